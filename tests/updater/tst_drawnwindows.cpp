/*
 * Opens the updater's window once for each language row and fails with the list of faults that
 * WindowCheck finds in it. The window is built from a made-up command line, default settings and
 * an empty temporary folder, and its timer and message boxes are silenced before it is shown.
 */
#include "../core/WindowCheck.h"
#include "TfrmQuibUpdate.h"
#include "UpdateFiles.h"

#include <QTemporaryDir>
#include <QTest>

using WindowCheck::Place;

// The updater's window as a member sees it as it opens, in English and Korean.
class TestDrawnUpdater : public QObject
{
    Q_OBJECT
private slots:
    void drawn_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("English TfrmQuibUpdate") << int(UpdaterTexts::Language::English);
        QTest::newRow("Korean TfrmQuibUpdate") << int(UpdaterTexts::Language::Korean);
    }

    void drawn()
    {
        QFETCH(int, language);
        QTemporaryDir folder;
        TfrmQuibUpdate window(UpdaterJob::FromCommandLine(UpdaterCommandLine(
                                  "quibeng", "3.66", "quibver.ini", "QuibBaduk", "kim", "0")),
                              UpdaterSettings(),
                              UpdaterTexts::For(UpdaterTexts::Language(language)), folder.path());
        // Must come before the window is shown, so that the timer can't fire while the window is
        // being checked.
        window.tmStart->stop();
        window.setBoxShower([](const QString&, const QString&) {});
        const auto faults = WindowCheck::FaultsOfOpened(
            "TfrmQuibUpdate", [&] { window.show(); },
            [](QWidget* w) { return WindowCheck::Faults(w, Place::CentredOnScreen); });
        // No value fails with the window's name alone; an empty list passes.
        QVERIFY2(faults.has_value(), "TfrmQuibUpdate");
        QVERIFY2(faults->isEmpty(), qPrintable(faults->join(QLatin1Char('\n'))));
    }
};

QUIB_SMALL_SCREEN_MAIN(TestDrawnUpdater)
#include "tst_drawnwindows.moc"
