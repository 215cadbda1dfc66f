#include "CompanionLook.h"
#include "InstallJournal.h"
#include "ProgramInput.h"
#include "TfrmQuibUpdate.h"
#include "UpdateFiles.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    const QString line = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (line.isEmpty())
        return 0;
    UpdaterJob job = UpdaterJob::FromCommandLine(line);
    // The password comes on standard input, never on the command line.
    const QString secret = QString::fromLatin1(ReadInputLine());
    if (!secret.isEmpty())
        job.Password = secret;

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velupdate"));
    const QString folder = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    // An install that a killed run left halfway is undone before anything of the folder is read.
    InstallJournal::RecoverUnfinishedInstall(folder);
    TfrmQuibUpdate frmQuibUpdate(job, UpdaterSettings::Read(folder + QStringLiteral("Server.ini")),
                                 UpdaterTexts::ForSystem(), folder);
    if (NoOneSeesWindows()) {
        frmQuibUpdate.setBoxShower([](const QString& text, const QString& caption) {
            QTextStream(stderr) << caption << ": " << text << Qt::endl;
        });
    }
    frmQuibUpdate.show();
    return app.exec();
}
