/*
 * Opens the launcher's status window or its transfer window on a small screen and fails with the
 * list of drawing faults found. Four data rows combine the two languages with the two windows, and
 * both kinds go through the same WindowCheck calls. The transfer window belongs to the status
 * window, so that one is built in either case.
 */
#include "../core/WindowCheck.h"
#include "Sites.h"
#include "TfrmQuibConn.h"
#include "TfrmQuibConnSub.h"
#include "UpdateFiles.h"

#include <QTemporaryDir>
#include <QTest>

using WindowCheck::Place;

// The launcher's two windows as a member sees them, in English and Korean
// texts: the status window as it opens, and the transfer window during a
// download.
class TestDrawnLauncher : public QObject
{
    Q_OBJECT
private slots:
    void drawn_data()
    {
        // The language travels as an int and is cast back in the test, so the enum needs no
        // metatype.
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("transfer");
        for (const auto& [name, language] :
             {std::pair{"English", LauncherTexts::Language::English},
              std::pair{"Korean", LauncherTexts::Language::Korean}}) {
            QTest::addRow("%s TfrmQuibConn", name) << int(language) << false;
            QTest::addRow("%s TfrmQuibConnSub", name) << int(language) << true;
        }
    }

    void drawn()
    {
        QFETCH(int, language);
        QFETCH(bool, transfer);
        SiteName = QStringLiteral("quibeng");
        const LauncherTexts texts = LauncherTexts::For(LauncherTexts::Language(language));
        QTemporaryDir folder;
        TfrmQuibConn window(LauncherJob::FromCommandLine(LauncherUpdateLine(
                                "3.66", "127.0.0.1", "/quibupgrade/", "quibeng", "kim")),
                            LauncherSettings(), texts, folder.path());
        // The window as it opens, before its run starts.
        window.tmStart->stop();
        // Message boxes are swallowed, so none can cover the window or wait for a click.
        window.setBoxShower([](const QString&) {});
        const char* cls = transfer ? "TfrmQuibConnSub" : "TfrmQuibConn";
        const auto faults = WindowCheck::FaultsOfOpened(
            cls,
            [&] {
                if (!transfer) {
                    window.show();
                    return;
                }
                TfrmQuibConnSub* sub = window.frmQuibConnSub();
                sub->stMsg->setText(texts.Downloading);
                // A transfer in progress, with 4194304 and 1048576 as its amounts.
                sub->SetProgress(4 << 20, 1 << 20, QStringLiteral("pack1.zip"));
                sub->show();
            },
            [](QWidget* w) { return WindowCheck::Faults(w, Place::CentredOnScreen); });
        // No result at all fails with the class name; an empty list passes.
        QVERIFY2(faults.has_value(), cls);
        QVERIFY2(faults->isEmpty(), qPrintable(faults->join(QLatin1Char('\n'))));
    }
};

QUIB_SMALL_SCREEN_MAIN(TestDrawnLauncher)
#include "tst_drawnwindows.moc"
