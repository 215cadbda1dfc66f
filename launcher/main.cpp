#include "CompanionLook.h"
#include "InstallJournal.h"
#include "LauncherSettings.h"
#include "LauncherTexts.h"
#include "ProgramInput.h"
#include "SingleInstanceGuard.h"
#include "TfrmQuibConn.h"
#include "Transfer.h"
#include "UpdateFiles.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    // One launcher at a time; a second one ends before any window, silently.
    SingleInstanceGuard guard;
    if (!guard.acquire({QStringLiteral("Velbaduk.exe")}))
        return 0;
    const QString line = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    LauncherJob job = LauncherJob::FromCommandLine(line);
    if (job.Mode != QLatin1String("1") && job.Mode != QLatin1String("2"))
        return 0;
    // The password of either mode comes on standard input, never on the command line.
    const QString secret = QString::fromLatin1(ReadInputLine());
    if (!secret.isEmpty())
        (job.Mode == QLatin1String("1") ? job.Password : job.FtpPassword) = secret;

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velbaduk"));
    Transfer::GlobalInit();
    const QString folder = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    // An install that a killed updater left halfway is undone before anything of the folder is
    // read.
    InstallJournal::RecoverUnfinishedInstall(folder);
    TfrmQuibConn frmQuibConn(job, LauncherSettings::Read(folder + QStringLiteral("Server.ini")),
                             LauncherTexts::ForSystem(), folder);
    if (NoOneSeesWindows()) {
        // Where no one can see a box, its text goes to the error output.
        frmQuibConn.setBoxShower(
            [](const QString& text) { QTextStream(stderr) << "Baduk: " << text << Qt::endl; });
    }
    frmQuibConn.show();
    return app.exec();
}
