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
    TfrmQuibUpdate frmQuibUpdate(job, UpdaterSettings::Read(folder + QStringLiteral("Server.ini")),
                                 UpdaterTexts::ForSystem(), folder);
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) {
        // Where no one can see a box, its text goes to the error output.
        frmQuibUpdate.setBoxShower([](const QString& text, const QString& caption) {
            QTextStream(stderr) << caption << ": " << text << Qt::endl;
        });
    }
    frmQuibUpdate.show();
    return app.exec();
}
