/*
 * Shows the updater's real window over a one-package run, once with a sound package and once with
 * a damaged one, and checks what the user would see. The client starter and the box shower are
 * replaced by lambdas that record their calls. The run goes on while the test waits in the event
 * loop, and the log is read from the window after it has closed.
 */
#include "PackageMaker.h"
#include "TfrmQuibUpdate.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The window over a run: what it shows while the run goes, the boxes of a
// failed one, and that it closes at the end.
class TestUpdaterWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void showsTheRunAndCloses_data();
    void showsTheRunAndCloses();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestUpdaterWindow::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// A damaged package must give one box and no client start, a good one the reverse.
void TestUpdaterWindow::showsTheRunAndCloses_data()
{
    QTest::addColumn<bool>("damaged");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<int>("starts");
    QTest::newRow("installed") << false << QStringList() << 1;
    QTest::newRow("damaged")
        << true
        << QStringList{"Update: " + UpdaterTexts::For(UpdaterTexts::Language::English).Problem}
        << 0;
}

void TestUpdaterWindow::showsTheRunAndCloses()
{
    QFETCH(bool, damaged);
    QFETCH(QStringList, boxes);
    QFETCH(int, starts);
    const QString folder = m_dir->path() + "/";
    const QString package = folder + PackageDownloadFolder() + "/pack1.zip";
    QVERIFY(MakePackage(package, {{"readme.txt", "NEW contents"}}));
    QVERIFY(WriteVersionList(folder + "quibver.ini", {"|3.67|pack1.zip|0||"}, {}, {"pack1.zip"}));
    // Flipped after the list was written, so the package no longer matches its hash.
    if (damaged)
        QVERIFY(FlipByteOf(package, "NEW"));
    const UpdaterJob job = UpdaterJob::FromCommandLine(
        UpdaterCommandLine("quibeng", "3.66", "quibver.ini", "QuibBaduk", "kim", "0"));
    TfrmQuibUpdate window(job, UpdaterSettings(),
                          UpdaterTexts::For(UpdaterTexts::Language::English), folder);
    int started = 0;
    window.setClientStarter([&started](const QString&, const QStringList&, const QString&) {
        ++started;
        return true;
    });
    QStringList shown;
    // Without this a box could wait for a click that never comes.
    window.setBoxShower(
        [&shown](const QString& text, const QString& caption) { shown << caption + ": " + text; });
    // Attached before the window is shown, so the signal cannot be missed.
    QSignalSpy finished(&window, &TfrmQuibUpdate::finished);
    window.show();
    QCOMPARE(window.windowTitle(), QStringLiteral("Update"));
    QCOMPARE(window.size(), QSize(360, 120));
    // Checked before the test enters the event loop, so this is the window as it first appears.
    QCOMPARE(window.stMsg->text(), QStringLiteral("Begin upgrade."));
    QVERIFY(window.pbUpdate1->isVisible());
    QVERIFY(!window.Infowin->isVisible());

    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 30000);
    // Waited for separately, so the window may close a little after the signal.
    QTRY_VERIFY(!window.isVisible());
    QCOMPARE(shown, boxes);
    QCOMPARE(started, starts);
    // The log is filled even though its widget was hidden.
    const QString log = window.Infowin->toPlainText();
    QVERIFY2(log.startsWith("|quibeng|3.66|quibver.ini|QuibBaduk|kim||0|"), qPrintable(log));
    QVERIFY(log.contains(damaged ? "No Files Unzipped!" : "1 Files Unzipped!"));
    QCOMPARE(window.pbUpdate1->value(), 0);
}

// Widgets need a QApplication, which this macro creates.
QTEST_MAIN(TestUpdaterWindow)
#include "tst_updaterwindow.moc"
