#include "Catalogue.h"
#include "InstallJournal.h"
#include "PermanentWindows.h"
#include "SingleInstanceGuard.h"
#include "engine/EngineHolder.h"
#include "model/RoomRouter.h"
#include "session/ClientState.h"
#include "system/StartUp.h"
#include "windows/RealDialogBox.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTextStream>

// A plain message before any window exists. Where no one can see a window
// (the offscreen platform) the text goes to the error output instead.
static void showPlainMessage(const QString& text)
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) {
        QTextStream(stderr) << text << Qt::endl;
        return;
    }
    QMessageBox::information(nullptr, QString(), text);
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The one state of the client, handed to the windows and the services that need it.
    ClientState state;
    // The router of the member's games and the engine editions' one engine,
    // shared by the game, watching and teaching rooms.
    RoomRouter router;
    EngineHolder engine;
    // The message boxes open the membership pages of the state's deployment.
    RealDialogBox dialogs(state.Deploy);
    SetDialogService(&dialogs);
    // An install that a killed updater left halfway is undone before anything of the folder is
    // read.
    InstallJournal::RecoverUnfinishedInstall(QCoreApplication::applicationDirPath());
    SingleInstanceGuard guard;
    if (!StartUp::InitializeMainUnit(state, guard)) {
        showPlainMessage(MessageText2(1));
        SetDialogService(nullptr);
        return 0;
    }
    InitializeApplication();
    const QList<QWidget*> windows = CreatePermanentWindows(state, router, engine, true);
    windows.first()->show();
    const int result = app.exec();
    qDeleteAll(windows);
    SetDialogService(nullptr);
    return result;
}
