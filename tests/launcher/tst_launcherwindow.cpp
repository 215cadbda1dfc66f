/*
 * Drives the real windows through a whole update against a local host and records what appears in
 * them. run() connects lambdas to the transfer window, shows the main window, waits for its
 * finished signal and checks that both windows are gone. The tests then compare what was gathered
 * in Seen. A failed check inside run() returns from run() alone, so a test has to ask
 * currentTestFailed() before it goes on.
 */
#include "Sites.h"
#include "TfrmQuibConn.h"
#include "TfrmQuibConnSub.h"
#include "UpdateHost.h"

#include <QLabel>
#include <QProgressBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// The two windows over a run against the fixtures: what a member sees.
class TestLauncherWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void updateShowsItsProgress();
    void failedPackageShowsTheBox();

private:
    // Passed by reference to the lambdas in run(), so it has to outlive the window; the tests own
    // it.
    struct Seen
    {
        QStringList titles, statuses, shownCaptions;
        // Starts true and turns false for good at the first caption wider than its label.
        bool captionsWhole = true;
        int mostProgress = 0;
        bool subShown = false;
        int updaterStarts = 0;
        QStringList boxes;
    };
    // Not a slot, so Qt Test does not call it as a test.
    void run(const QString& scenario, Seen& seen, LauncherRun::Outcome expected);

    QTemporaryDir m_settingsDir;
};

void TestLauncherWindow::initTestCase()
{
    QVERIFY(m_settingsDir.isValid());
    SiteName = QStringLiteral("quibeng");
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settingsDir.path());
    LauncherRegistryKey{"QuibBaduk", "quibver.ini", "0"}.Write("quibeng");
    Transfer::GlobalInit();
}

void TestLauncherWindow::run(const QString& scenario, Seen& seen, LauncherRun::Outcome expected)
{
    UpdateHost host;
    QVERIFY2(host.start(scenario), qPrintable(host.error()));
    QTemporaryDir folder;
    LauncherSettings settings;
    settings.FtpPort = host.ftpPort;
    settings.HttpPort = host.httpPort;
    const LauncherTexts texts = LauncherTexts::For(LauncherTexts::Language::English);
    TfrmQuibConn window(LauncherJob::FromCommandLine(LauncherUpdateLine(
                            "3.66", "127.0.0.1", "/quibupgrade/", "quibeng", "kim")),
                        settings, texts, folder.path());
    // Stands in for the start of a process: it counts the call and reports success.
    window.setUpdaterStarter([&](const QString&, const QStringList&, const QString&) {
        ++seen.updaterStarts;
        return true;
    });
    // Collects the text instead of opening a box, which would wait for a click nobody makes.
    window.setBoxShower([&](const QString& text) { seen.boxes << text; });
    TfrmQuibConnSub* sub = window.frmQuibConnSub();
    connect(sub, &QWidget::windowTitleChanged, this, [&](const QString& title) {
        seen.titles << title;
        // The same count stands in the window, whole, for desktops without title bars.
        seen.shownCaptions << sub->lbCaption->text();
        const int needed = sub->lbCaption->fontMetrics().horizontalAdvance(title);
        seen.captionsWhole = seen.captionsWhole && needed <= sub->lbCaption->width();
    });
    connect(sub->ProgressBar1, &QProgressBar::valueChanged, this,
            [&](int value) { seen.mostProgress = qMax(seen.mostProgress, value); });
    // The status texts as they change, and whether the transfer window came up.
    QTimer watch;
    // Polled, so a status that lasts less than one interval can be missed. Repeats of the last
    // text are dropped.
    connect(&watch, &QTimer::timeout, this, [&] {
        seen.subShown = seen.subShown || sub->isVisible();
        const QString status = sub->stMsg->text();
        if (!status.isEmpty() && (seen.statuses.isEmpty() || seen.statuses.last() != status))
            seen.statuses << status;
    });
    watch.start(5);
    // Made before show(), so that the signal cannot come too early to be counted.
    QSignalSpy finished(&window, &TfrmQuibConn::finished);
    window.show();
    // No event loop has run since show(), so these checks see the window in its first state.
    QCOMPARE(window.windowTitle(), QStringLiteral("Baduk"));
    QCOMPARE(window.stMsg->text(), texts.Connecting);
    QCOMPARE(window.size(), QSize(360, 70));
    QVERIFY(!window.ProgressBar1->isVisible());
    // Runs the event loop while it waits, which the timer and the windows need.
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 120000);
    QCOMPARE(finished.at(0).at(0).value<LauncherRun::Outcome>(), expected);
    // Closing ends the program.
    QTRY_VERIFY(!window.isVisible());
    QVERIFY(!sub->isVisible());
}

void TestLauncherWindow::updateShowsItsProgress()
{
    // A reason text means that the host cannot run here; the test is then skipped, not failed.
    if (!UpdateHost::Missing().isEmpty())
        QSKIP(qPrintable(UpdateHost::Missing()));
    Seen seen;
    run("three", seen, LauncherRun::Outcome::UpdaterStarted);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(seen.titles, (QStringList{"1 / 3", "2 / 3", "3 / 3"}));
    QCOMPARE(seen.shownCaptions, seen.titles);
    QVERIFY(seen.captionsWhole);
    QVERIFY(seen.subShown);
    QCOMPARE(seen.statuses, QStringList{"Is downloading necessary file in upgrade"});
    QCOMPARE(seen.mostProgress, 1000);
    QCOMPARE(seen.updaterStarts, 1);
    QCOMPARE(seen.boxes, QStringList());
}

void TestLauncherWindow::failedPackageShowsTheBox()
{
    if (!UpdateHost::Missing().isEmpty())
        QSKIP(qPrintable(UpdateHost::Missing()));
    Seen seen;
    run("bad-hash", seen, LauncherRun::Outcome::FileFailed);
    if (QTest::currentTestFailed())
        return;
    // The caption comes before the hash can be checked, so it is seen even though the package
    // fails.
    QCOMPARE(seen.titles, QStringList{"1 / 1"});
    QCOMPARE(seen.boxes, QStringList{"Had not received file normally. Retry after a moment."});
    QCOMPARE(seen.updaterStarts, 0);
}

QTEST_MAIN(TestLauncherWindow)
#include "tst_launcherwindow.moc"
