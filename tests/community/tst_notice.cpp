/*
 * Drives the notice dialog against a local page server and checks its size, what its OK button
 * stores, which links and addresses it acts on, and how it gives up on silent or oversized pages.
 * initTestCase fills the server once with the fixed pages; init then resets the flags, removes the
 * user ini and installs the scripted dialogs before each test row. A test navigates and waits for
 * PageDone before it looks at size or clicks links, because loading runs through the event loop.
 * What OK stored is read back from the ini on disk.
 */
#include "../TestClientState.h"
#include "../core/DispatchFakes.h"
#include "../core/OpenWatch.h"
#include "../core/WhenShown.h"
#include "CommunityWindows.h"
#include "HallNoticePage.h"
#include "HallServer.h"
#include "IniFile.h"
#include "TestServer.h"
#include "TfrmNotice.h"
#include "services/DialogService.h"
#include "session/ClientState.h"
#include "session/MemberSettings.h"

#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>

namespace {

// With both arguments empty, the page's text is just "notice", which onlyHttpIsOpened compares
// exactly.
QByteArray Page(const QByteArray& marks, const QByteArray& links = {})
{
    return "<html><body>" + marks + "<p>notice</p>" + links + "</body></html>";
}

// Clicks the link whose address is href, where the view shows it.
void ClickLink(QTextBrowser* view, const QString& href)
{
    for (QTextBlock b = view->document()->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            // The address is compared as the page writes it, not resolved against the page's own,
            // so "/bye/Close" matches.
            if (f.charFormat().anchorHref() != href)
                continue;
            QTextCursor cursor(view->document());
            // One past the start puts the cursor between the first two letters, so the middle of
            // its rectangle lies inside the link text and not on its edge. cursorRect is in
            // viewport coordinates, hence the click on the viewport.
            cursor.setPosition(f.position() + 1);
            const QPoint at = view->cursorRect(cursor).center();
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
            return;
        }
    }
    // QFAIL records the failure and returns from this helper only; the calling test goes on with
    // its next line.
    QFAIL(qPrintable("no link " + href));
}

} // namespace

class TestNotice : public QObject
{
    Q_OBJECT

    TestClientState m_state;
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void sizedFromThePage_data();
    void sizedFromThePage();
    void okStoresTheChoice_data();
    void okStoresTheChoice();
    void closeLinkClosesWithoutStoring();
    void onlyHttpIsOpened_data();
    void onlyHttpIsOpened();
    void waitRunsOut();
    void namedFilesAreNotRead_data();
    void namedFilesAreNotRead();
    void largePageShowsNothing_data();
    void largePageShowsNothing();
    void shownModallyAsABox();
    void hallModeNotice();

private:
    QString userIni(const QString& key);

    HallNoticePage m_pages;
    QTemporaryDir m_dir;
    // Kept apart from m_dir, so that the watch on it in namedFilesAreNotRead does not see the ini
    // being used.
    QTemporaryDir m_probes;
    ScriptedDialogs m_boxes;
};

void TestNotice::initTestCase()
{
    QVERIFY(m_pages.listen());
    // The second mark is in capitals, yet sizedFromThePage expects its 355 to count: marks are
    // matched without regard to case.
    m_pages.setPage("/sized",
                    Page("<i id=\"client_width:430\"></i><b id=\"CLIENT_HEIGHT:355\"></b>"));
    m_pages.setPage("/plain", Page(""));
    m_pages.setPage("/one", Page("<i id=\"client_width:430\"></i>"));
    m_pages.setPage("/word",
                    Page("<i id=\"client_width:abc\"></i><b id=\"client_height:355\"></b>"));
    m_pages.setPage("/huge",
                    Page("<i id=\"client_width:99999\"></i><b id=\"client_height:99999\"></b>"));
    m_pages.setPage("/links",
                    Page("", "<a href=\"/bye/Close\">Close</a> <a href=\"file:///etc/hosts\">"
                             "file</a>"));
    m_pages.setSilent("/never");
    // Sizes are in bytes: 64 << 20 is 67,108,864, or 64 MiB. The last argument tells whether the
    // header states the length.
    m_pages.setStream("/endless", qint64(64) << 20, false);
    m_pages.setStream("/said-huge", qint64(400) << 20, true);
    m_pages.setStream("/two-mib", qint64(2) << 20, true);
    // The files the pages name; opening them is the fault.
    for (const char* name : {"probe.png", "probe.css"}) {
        // Both files get the same style text, since only their opening is watched. Each is closed
        // at the end of its round, long before a watch starts.
        QFile probe(m_probes.filePath(name));
        QVERIFY(probe.open(QIODevice::WriteOnly));
        probe.write("p { color: red }");
    }
}

void TestNotice::init()
{
    m_state.ResetFlags();
    m_state.ProgramDir = m_dir.path() + QLatin1Char('/');
    // All tests share m_dir, so an ini stored by one would break the later checks that none
    // exists.
    QFile::remove(MemberSettings::UserIniPath(m_state.ProgramDir));
    SetDialogService(&m_boxes);
}

void TestNotice::cleanup()
{
    // The service is a pointer to a member of this object, so it is taken back after each test and
    // does not outlive it.
    SetDialogService(nullptr);
}

QString TestNotice::userIni(const QString& key)
{
    // A new IniFile for each call reads what is on disk rather than what the dialog holds. With
    // saving on destruction off, looking at a value does not write the file, and "(none)" tells a
    // missing key from a stored one.
    IniFile ini(MemberSettings::UserIniPath(m_state.ProgramDir));
    ini.setSaveOnDestroy(false);
    return ini.readString("GONGJI", key, "(none)");
}

void TestNotice::sizedFromThePage_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::newRow("both marks: width + 10, height + 50") << "/sized" << QSize(440, 405);
    QTest::newRow("no marks: the size it had") << "/plain" << QSize(300, 200);
    QTest::newRow("one mark") << "/one" << QSize(300, 200);
    QTest::newRow("not a number") << "/word" << QSize(300, 200);
    // A default QSize is invalid, which sends the test to its comparison with the screen.
    QTest::newRow("larger than the screen") << "/huge" << QSize();
}

void TestNotice::sizedFromThePage()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    TfrmNotice notice(m_state.ProgramDir);
    // Neither the 430 by 355 that waitRunsOut finds nor the marked 440 by 405, so a size left
    // alone and a size set by the page can't be confused.
    notice.SetWindowSize(QSize(300, 200));
    notice.show();
    notice.Navigate(QUrl(m_pages.address(path)));
    QTRY_VERIFY_WITH_TIMEOUT(notice.PageDone(), 10000);
    QVERIFY(notice.wbNotice->toPlainText().contains("notice"));
    const QRect screen = notice.screen()->availableGeometry();
    if (size.isValid()) {
        QCOMPARE(notice.size(), size);
    } else {
        // The frame, title bar included, has to fill the free area of the screen. Comparing
        // notice.size() would miss the borders.
        QCOMPARE(notice.frameGeometry().size(), screen.size());
        QVERIFY(screen.contains(notice.frameGeometry()));
    }
    QCOMPARE(notice.wbNotice->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // OK keeps its place from the right edge.
    QTRY_COMPARE(notice.width() - notice.ibtnOK->geometry().left(), 75);
}

void TestNotice::okStoresTheChoice_data()
{
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<QString>("viewChk");
    QTest::newRow("once a day") << true << "No";
    QTest::newRow("every time") << false << "Yes";
}

void TestNotice::okStoresTheChoice()
{
    QFETCH(bool, ticked);
    QFETCH(QString, viewChk);
    // A fixed day makes the stored date predictable and keeps the test independent of the clock.
    const QDate today(2026, 12, 27);
    TfrmNotice notice(m_state.ProgramDir);
    notice.SetToday([today] { return today; });
    notice.show();
    // The box starts unticked, so one click ticks it and the other row leaves it alone.
    if (ticked)
        QTest::mouseClick(notice.chkGongji, Qt::LeftButton);
    QTest::mouseClick(notice.ibtnOK, Qt::LeftButton);
    QCOMPARE(notice.result(), int(QDialog::Accepted));
    QCOMPARE(userIni("ViewChk"), viewChk);
    QCOMPARE(userIni("ViewChkDate"), QStringLiteral("2026-12-27"));
    // Switched off for that day only.
    QCOMPARE(MemberSettings::NoticeWanted(m_state.ProgramDir, today), !ticked);
    // With "No" stored for 2026-12-27 the notice is unwanted on the 27th and wanted again on the
    // 28th; with "Yes" it is wanted on both.
    QVERIFY(MemberSettings::NoticeWanted(m_state.ProgramDir, today.addDays(1)));
}

void TestNotice::closeLinkClosesWithoutStoring()
{
    TfrmNotice notice(m_state.ProgramDir);
    notice.show();
    notice.Navigate(QUrl(m_pages.address("/links")));
    QTRY_VERIFY_WITH_TIMEOUT(notice.PageDone(), 10000);
    // A link to a file is not followed.
    ClickLink(notice.wbNotice, "file:///etc/hosts");
    QVERIFY(notice.isVisible());
    QVERIFY(notice.PageDone());
    ClickLink(notice.wbNotice, "/bye/Close");
    QTRY_VERIFY(!notice.isVisible());
    QCOMPARE(notice.result(), int(QDialog::Accepted));
    // The close link is acted on by the dialog itself and never reaches the server. Its result is
    // Accepted, the same as for OK, so the missing ini is what tells the two apart.
    QCOMPARE(m_pages.requests("/bye/Close"), 0);
    QVERIFY(!QFile::exists(MemberSettings::UserIniPath(m_state.ProgramDir)));
}

void TestNotice::onlyHttpIsOpened_data()
{
    QTest::addColumn<QString>("address");
    QTest::newRow("file") << "file://" + QString(QUIB_SOURCE_DIR) + "/README.md";
    QTest::newRow("ftp") << "ftp://127.0.0.1/notice";
    QTest::newRow("no scheme") << "notice.html";
    QTest::newRow("empty") << "";
}

void TestNotice::onlyHttpIsOpened()
{
    QFETCH(QString, address);
    TfrmNotice notice(m_state.ProgramDir);
    notice.show();
    notice.Navigate(QUrl(address));
    // A page that is fetched afterwards shows; the refused one never did.
    notice.Navigate(QUrl(m_pages.address("/plain")));
    QTRY_VERIFY_WITH_TIMEOUT(notice.PageDone(), 10000);
    // An exact match, so text left over from a refused address would show up here.
    QCOMPARE(notice.wbNotice->toPlainText().trimmed(), QStringLiteral("notice"));
}

void TestNotice::waitRunsOut()
{
    TfrmNotice notice(m_state.ProgramDir);
    // The server never answers this page, so PageDone can only come from the dialog's own limit of
    // 200 ms, far inside the 10 seconds the test waits.
    notice.SetLoadTimeout(200);
    notice.show();
    notice.Navigate(QUrl(m_pages.address("/never")));
    QTRY_VERIFY_WITH_TIMEOUT(notice.PageDone(), 10000);
    // The request did arrive, so it was the wait that ended the load and not a failed connection.
    QCOMPARE(m_pages.requests("/never"), 1);
    // The server sent no text, so what is shown comes from the dialog. An oversized page, by
    // contrast, leaves the view empty.
    QVERIFY(!notice.wbNotice->toPlainText().isEmpty());
    QCOMPARE(notice.size(), QSize(430, 355));
    QTest::mouseClick(notice.ibtnOK, Qt::LeftButton);
    QCOMPARE(notice.result(), int(QDialog::Accepted));
}

void TestNotice::namedFilesAreNotRead_data()
{
    QTest::addColumn<QString>("markup");
    // %1 is a name of the planted file, then of the device that never ends.
    QTest::newRow("picture") << "<img src=\"%1\">";
    QTest::newRow("picture by file address") << "<img src=\"file://%1\">";
    QTest::newRow("style sheet link") << "<link rel=\"stylesheet\" href=\"%1\">";
    QTest::newRow("style sheet import") << "<style>@import url(\"%1\");</style>";
    QTest::newRow("background picture") << "<p style=\"background-image: url(%1)\">b</p>";
    QTest::newRow("table background") << "<table background=\"%1\"><tr><td>t</td></tr></table>";
}

// A page naming a file of the machine, or /dev/zero, makes the client read
// neither: the page shows, with its text as it came, and the client goes on.
void TestNotice::namedFilesAreNotRead()
{
    QFETCH(QString, markup);
    // The link and import rows contain "style" but not "background" and get probe.css. The
    // background paragraph contains both words, so it gets probe.png like the remaining rows.
    const QString probe = m_probes.filePath(markup.contains(QLatin1String("style")) &&
                                                    !markup.contains(QLatin1String("background"))
                                                ? QStringLiteral("probe.css")
                                                : QStringLiteral("probe.png"));
    // Each row has its own path, such as /named/picture-by-file-address, so no row is answered
    // with another's page.
    const QString path =
        QStringLiteral("/named/") + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-');
    // The markup stands in the head and again in the body, each time once for the planted file and
    // once for /dev/zero, so a reference is tried in both places.
    m_pages.setPage(path, "<html><head>" + markup.arg(probe).toUtf8() +
                              markup.arg("/dev/zero").toUtf8() +
                              "</head><body><p>&lt;b&gt;notice</p>" + markup.arg(probe).toUtf8() +
                              markup.arg("/dev/zero").toUtf8() + "</body></html>");
    OpenWatch planted(m_probes.path());
    OpenWatch devices(QStringLiteral("/dev"));
    // Without this check a watch that failed to start would report nothing opened and the test
    // would pass for no reason.
    QVERIFY(planted.watching() && devices.watching());
    TfrmNotice notice(m_state.ProgramDir);
    notice.show();
    notice.Navigate(QUrl(m_pages.address(path)));
    QTRY_VERIFY_WITH_TIMEOUT(notice.PageDone(), 10000);
    // Laid out and painted, as the member sees it.
    notice.wbNotice->viewport()->repaint();
    // The page escapes the tag, so it must show as the characters <b>. Text decoded and parsed a
    // second time would lose them.
    QVERIFY(notice.wbNotice->toPlainText().contains(QLatin1String("<b>notice")));
    QCOMPARE(planted.opened(), QStringList());
    // Other devices may be opened while the test runs, so only zero counts here, while the planted
    // directory must stay wholly untouched.
    QVERIFY(!devices.opened().contains(QLatin1String("zero")));
}

void TestNotice::largePageShowsNothing_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("endless, without a length") << "/endless";
    QTest::newRow("400 MiB said in its header") << "/said-huge";
    // This row needs MaxPageBytes to stay below 2 MiB; with a higher bound the page would show.
    QTest::newRow("2 MiB") << "/two-mib";
}

// A page beyond the bound is not read on: the transfer stops, the notice
// shows nothing and keeps its size, and the next page shows.
void TestNotice::largePageShowsNothing()
{
    QFETCH(QString, path);
    TfrmNotice notice(m_state.ProgramDir);
    notice.SetWindowSize(QSize(300, 200));
    notice.show();
    notice.Navigate(QUrl(m_pages.address(path)));
    QTRY_VERIFY_WITH_TIMEOUT(notice.PageDone(), 20000);
    QCOMPARE(notice.wbNotice->toPlainText(), QString());
    QCOMPARE(notice.size(), QSize(300, 200));
    // The server can hand over more than the dialog reads, because sockets buffer, so the limit is
    // a loose eight times the bound. It is still far below an endless transfer.
    QVERIFY2(m_pages.streamed(path) < 8 * TfrmNotice::MaxPageBytes,
             qPrintable(QString::number(m_pages.streamed(path))));
    // The same dialog is used again. PageDone was already true for the first page, so the wait is
    // on the text instead.
    notice.Navigate(QUrl(m_pages.address("/plain")));
    QTRY_VERIFY_WITH_TIMEOUT(notice.wbNotice->toPlainText().contains("notice"), 10000);
}

// The login's call: the window is sized as asked and shown modally, and
// counts as an open box while it is.
void TestNotice::shownModallyAsABox()
{
    CommunityWindows windows(m_state, nullptr, nullptr);
    QSize shown;
    int boxes = -1;
    // Set up before ShowNoticePage, which returns only once the dialog is closed; the click in
    // here closes it. The -1 in boxes shows whether this ran at all.
    WhenShown<TfrmNotice>([&](TfrmNotice& notice) {
        boxes = OpenMessageBoxes();
        shown = notice.size();
        QTest::mouseClick(notice.ibtnOK, Qt::LeftButton);
    });
    windows.ShowNoticePage(m_pages.address("/plain"), 350, 250, true);
    QCOMPARE(boxes, 1);
    QCOMPARE(shown, QSize(350, 250));
    QCOMPARE(OpenMessageBoxes(), 0);
    // OK with the box unticked stores "Yes", as in okStoresTheChoice.
    QCOMPARE(userIni("ViewChk"), QStringLiteral("Yes"));
    // An address that is a close link shows nothing.
    boxes = -1;
    windows.ShowNoticePage(m_pages.address("/bye/CLOSE"), 350, 250, true);
    QCOMPARE(boxes, -1);
}

// The notice that the hall mode names in its login replies sizes the window
// and closes by its link.
void TestNotice::hallModeNotice()
{
    TestServer server;
    HallServer hall(&server);
    QVERIFY(HallNoticePage::LoginField(hall).isEmpty());
    HallNoticePage::Serve(hall);
    // The field is empty until Serve is called and then has three parts split by commas. Only the
    // first, the address, is used here, so the size must come from the marks in the page: 430 + 10
    // by 355 + 50.
    const QStringList field = HallNoticePage::LoginField(hall).split(',');
    QCOMPARE(field.size(), 3);
    TfrmNotice notice(m_state.ProgramDir);
    notice.show();
    notice.Navigate(QUrl(field[0]));
    QTRY_VERIFY_WITH_TIMEOUT(notice.PageDone(), 10000);
    QCOMPARE(notice.size(), QSize(440, 405));
    ClickLink(notice.wbNotice, "/notice/Close");
    QTRY_VERIFY(!notice.isVisible());
    QVERIFY(!QFile::exists(MemberSettings::UserIniPath(m_state.ProgramDir)));
}

QTEST_MAIN(TestNotice)
#include "tst_notice.moc"
