/*
 * Checks the ranking window and the parser of its rows. The parser tests feed RankRows::Parse with
 * bodies built by Record and Body. The window tests open TfrmRank on a connection to a hall server
 * run by the test, whose rankings command sets how many rows it serves. They press keys or
 * buttons, read what was asked through requests(), and wait for a page or a paging state before
 * looking at the list. Mode 1 is the RP ranking (7/6), mode 2 the points ranking (7/10). All tests
 * share one connection, so init() puts site, services and counters back.
 */
#include "../TestClientState.h"
#include "../core/Keyboard.h"
#include "../game/RoomTestBed.h"
#include "TfrmRank.h"
#include "TfrmSearchPoint.h"
#include "TfrmSearchRank.h"
#include "model/RankRows.h"
#include "protocol/Builders.h"
#include "records/Ranks.h"
#include "session/ClientState.h"
#include "system/DataFolder.h"
#include "windows/FileChooserService.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

namespace {

// An RP record (26 fields) or, with betting, a point record (28 fields).
QStringList Record(const QString& id, int grade, const QList<int>& wdl, qint64 points,
                   QList<int> betting = {})
{
    // Fields not set below stay empty strings, so the record keeps its full length. The two
    // betting numbers are appended as fields 26 and 27, which makes the longer point record.
    QStringList f(26);
    f[0] = "7";
    f[1] = id;
    f[2] = "Nick";
    f[3] = QString::number(grade);
    f[7] = "kr";
    // value() gives 0 for a missing entry, so a caller may pass {} for a record without games.
    f[11] = QString::number(wdl.value(0));
    f[14] = QString::number(wdl.value(1));
    f[17] = QString::number(wdl.value(2));
    f[20] = "10";
    f[21] = "2";
    f[22] = "8";
    f[24] = "2150";
    f[25] = QString::number(points);
    for (int b : betting)
        f << QString::number(b);
    return f;
}

QString Body(int count, const QList<QStringList>& records)
{
    // The count is written as given and not taken from the records, so a test can claim more
    // records than follow. Body(3, {}) would give "|3|".
    QStringList f{QString::number(count)};
    for (const QStringList& r : records)
        f << r;
    return "|" + f.join('|') + "|";
}

} // namespace

class TestRank : public QObject
{
    Q_OBJECT

    TestClientState m_state;
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void rows_data();
    void rows();
    void countReadsAsFarAsPresent();
    void pagingStopsAfterTheEmptyPage();
    void emptyFirstPageAsksNoMore();
    void unaskedPagesAreDropped();
    void repeatedPageEndsThePaging();
    void rowsAreBounded_data();
    void rowsAreBounded();
    void rangeDialogs_data();
    void rangeDialogs();
    void savedTextOnTheOperatorEditions();

private:
    // The ranking requests sent since the last call, once a keep-alive sent
    // after them has arrived, so none is still on its way.
    QStringList requests();
    // Moves to the last row of the shown list, which is what makes the window ask for its next
    // page while more may come.
    void pressEnd(TfrmRank& rank);

    TestServer m_server;
    HallServer* m_hall = nullptr;
    TComm m_comm;
    // Takes m_state, which is declared first in the class and is therefore built before the
    // dispatcher and destroyed after it.
    Dispatcher m_dispatcher{m_state};
    QList<TRRUrl> m_own;
    // Ranking pages the client asked for and received.
    int m_asked = 0;
    // Counts pages as they reach the client, whether or not the window keeps their rows, so a test
    // can wait for a page that is dropped.
    int m_pages = 0;
    QTemporaryDir m_dir;
    ScriptedFiles m_files;
    ScriptedDialogs m_boxes;
};

void TestRank::initTestCase()
{
    QVERIFY(m_server.listen());
    m_hall = new HallServer(&m_server, this);
    m_dispatcher.Bind(&m_comm);
    QVERIFY(ConnectOwnMember(m_server, m_comm, m_own, this));
    // Counts on the client's side of the connection; the handler below counts requests on the
    // server's side. When m_pages equals m_asked, no answer is outstanding.
    connect(&m_comm, &TComm::OnUrlRR, this, [this](PRRUrl url) {
        if (url->Major == 7 && (url->Minor == 6 || url->Minor == 10))
            ++m_pages;
    });
    connect(&m_server, &TestServer::frameReceived, this,
            [this](TestConnection*, const RecordedFrame& f) {
                if (f.url.Major == 7 && (f.url.Minor == 6 || f.url.Minor == 10))
                    ++m_asked;
            });
}

void TestRank::init()
{
    m_state.ResetFlags();
    m_state.ProgramDir = m_dir.path() + QLatin1Char('/');
    // The tests for rows and for saved text change the site, so it is set again for each test.
    SiteName = "quibbaduk";
    SetFileChooserService(&m_files);
    SetDialogService(&m_boxes);
    Effects().clear();
    // The default ranking has 130 rows: two pages of 50 and a short one of 30.
    m_hall->runCommand("rankings 130");
    // Drains what the previous test may have left on its way. This has to come before the counters
    // are zeroed, or a late request would be counted for the new test.
    requests();
    m_pages = 0;
    m_asked = 0;
}

void TestRank::cleanup()
{
    // The services point to members of this class, so they are taken out again after each test.
    SetFileChooserService(nullptr);
    SetDialogService(nullptr);
}

QStringList TestRank::requests()
{
    // Frames on one connection arrive in order, so once the keep-alive is recorded as 0/3, the
    // requests sent before it are recorded too. If it does not come in time, the result is "lost",
    // which matches no expected list.
    SendKeepAlive(0);
    if (!QTest::qWaitFor(
            [&] { return !m_own.isEmpty() && m_own.last().Major == 0 && m_own.last().Minor == 3; }))
        return {"lost"};
    QStringList out;
    for (const TRRUrl& u : m_own)
        if (u.Major == 7 && (u.Minor == 6 || u.Minor == 10))
            out << QString("%1 %2").arg(u.Minor).arg(Codec::Decode(u.Body));
    // Clearing also removes the 0/3 just found. If it stayed, the next call would end its wait at
    // once, before its own keep-alive arrived.
    m_own.clear();
    return out;
}

void TestRank::pressEnd(TfrmRank& rank)
{
    // VisibleList() gives the list of the ranking on show, so the same key press serves both
    // modes. The list gets the focus first because the key is meant for it.
    QTreeWidget* list = rank.VisibleList();
    list->setFocus();
    Keyboard::Press(list, Qt::Key_End);
}

void TestRank::rows_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("record");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    // The expected picture number of the row, with -1 for no mark.
    QTest::addColumn<int>("mark");

    // 150000000000 points belong to the highest class, which the range dialog asks for as
    // 100000000 to 200000000000. Its name is text 1909 + 15 = 1924 and its mark 35.
    const QStringList top = Record("kim", 33, {4, 1, 2}, 150000000000LL, {3, 1});
    const QString top15 = MessageText(1909 + 15);
    QTest::newRow("RP class name") << "quibbaduk" << 1 << top << 7 << top15 << 35;
    QTest::newRow("RP class on site 4: mark only") << "quibeng" << 1 << top << 7 << "" << 35;
    QTest::newRow("RP site 11: neither") << "quibjapan" << 1 << top << 7 << "" << -1;
    QTest::newRow("RP grade") << "quibbaduk" << 1 << top << 3 << GetGradeText(33) << 35;
    // The rate leaves out the middle number, 1: 4 of 4 + 2 is 66.66..., cut to 66.6 and not
    // rounded to 66.7.
    QTest::newRow("RP record and rate")
        << "quibbaduk" << 1 << top << 5 << MessageText(1456, {"   4", "  1", "   2", " 66.6"})
        << 35;
    QTest::newRow("no wins: 0.0 with two blanks")
        << "quibbaduk" << 1 << Record("lee", 55, {0, 0, 5}, 500) << 5
        << MessageText(1456, {"   0", "  0", "   5", "  0.0"}) << 15;
    // 500 points in the row above lie in the lowest class, 0 to 999, and give mark 15. With -1 the
    // points lie below it, so there is neither name nor mark.
    QTest::newRow("class 0 has no mark")
        << "quibbaduk" << 1 << Record("lee", 55, {0, 0, 5}, -1) << 7 << "" << -1;
    QTest::newRow("points with the class name")
        << "quibbaduk" << 2 << top << 3 << top15 + "(" + FormatThousands(150000000000LL) + ")"
        << 35;
    QTest::newRow("points on site 4: figures only")
        << "quibeng" << 2 << top << 3 << FormatThousands(150000000000LL) << 35;
    // The two betting fields are 3 and 1, so the rate is 3 of 4, 75.0.
    QTest::newRow("betting record")
        << "quibbaduk" << 2 << top << 5
        << "    " + MessageText(1906, {"   3", "   1", " 75.0", "  0.0"}) << 35;
    QTest::newRow("totals") << "quibbaduk" << 2 << top << 6
                            << MessageText(1457, {"   10", "    2", "    8", "  0.0"}) << 35;
}

void TestRank::rows()
{
    QFETCH(QString, site);
    QFETCH(int, mode);
    QFETCH(QStringList, record);
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(int, mark);
    // Has to be set before the parse, because CurrentSite() is read for the call and the class
    // name and mark differ by site.
    SiteName = site;
    const QList<RankRow> rows =
        RankRows::Parse(m_state.MyInfo.DisplayKey, Body(1, {record}), mode, CurrentSite());
    QCOMPARE(rows.size(), 1);
    // value() gives an empty text for a column that is not there, so a wrong column number fails
    // the comparison and does not stop the test. The number of columns is checked last.
    QCOMPARE(rows[0].columns.value(column), text);
    QCOMPARE(rows[0].mark, mark);
    QCOMPARE(rows[0].columns.size(), mode == 1 ? RankRows::RpColumns : RankRows::PointColumns);
}

void TestRank::countReadsAsFarAsPresent()
{
    // The count claims two billion records and one follows. The parser has to go by the fields
    // present and return the one row, without relying on the count for its size.
    const QString body = Body(2000000000, {Record("kim", 33, {1, 0, 1}, 10)});
    QCOMPARE(RankRows::Parse(m_state.MyInfo.DisplayKey, body, 1, CurrentSite()).size(), 1);
    QCOMPARE(RankRows::Parse(m_state.MyInfo.DisplayKey, body, 1, CurrentSite()).first().id,
             QStringLiteral("kim"));
    const QString many =
        Body(3, {Record("a", 33, {}, 0), Record("b", 33, {}, 0), Record("c", 33, {}, 0)});
    // The last argument limits the rows: three records are there, two are returned.
    QCOMPARE(RankRows::Parse(m_state.MyInfo.DisplayKey, many, 1, CurrentSite(), 2).size(), 2);
    // LastId reads the same body and must also stop at the record that is there, since its result
    // becomes the starting point of the next request.
    QCOMPARE(RankRows::LastId(body, 1), QStringLiteral("kim"));
    // A count without records and an empty body both give an empty list.
    QCOMPARE(RankRows::Parse(m_state.MyInfo.DisplayKey, "|3|", 1, CurrentSite()).size(), 0);
    QCOMPARE(RankRows::Parse(m_state.MyInfo.DisplayKey, QString(), 2, CurrentSite()).size(), 0);
}

// Three full pages and an empty one: the first request and three follow-ups,
// each with the last id received, and none once the empty page came.
void TestRank::pagingStopsAfterTheEmptyPage()
{
    // 150 is an exact multiple of the page size, so no short page hints at the end.
    m_hall->runCommand("rankings 150");
    TfrmRank rank(m_state, CommunityEdition::Current());
    rank.show();
    rank.StartRanking(1);
    QTreeWidget* list = rank.lvRank;
    QTRY_COMPARE_WITH_TIMEOUT(list->topLevelItemCount(), 50, 10000);
    QCOMPARE(rank.lbTitle->text(), MessageText(1870));
    QVERIFY(!rank.lvPoint->isVisible());
    // The first page fills more than the list shows: nothing more is asked.
    QCOMPARE(requests(), QStringList{"6 ||50|0|"});
    // Round 1 asks after rank050, round 2 after rank100 and round 3 after rank150. The last answer
    // is empty, so the row count stays at 150 and does not reach 200.
    for (int page = 1; page <= 3; ++page) {
        // Read before the key press, because requests() runs the event loop and the answer may
        // already arrive there.
        const int pages = m_pages;
        pressEnd(rank);
        QCOMPARE(requests(),
                 QStringList{QString("6 |rank%1|50|0|").arg(page * 50, 3, 10, QChar('0'))});
        QTRY_COMPARE_WITH_TIMEOUT(m_pages, pages + 1, 10000);
        QCOMPARE(list->topLevelItemCount(), qMin(150, 50 * (page + 1)));
        // The rows received so far stay, the previous last row selected.
        QCOMPARE(list->currentItem(), list->topLevelItem(50 * page - 1));
    }
    QVERIFY(rank.Paging().NoMore());
    QCOMPARE(list->topLevelItemCount(), 150);
    QCOMPARE(list->topLevelItem(149)->text(2), QStringLiteral("rank150"));
    // Scrolling up and down again asks for nothing.
    Keyboard::Press(list, Qt::Key_Home);
    // The last row comes into view again, but NoMore() is set, so no request may follow.
    pressEnd(rank);
    QCOMPARE(requests(), QStringList{});
}

void TestRank::emptyFirstPageAsksNoMore()
{
    m_hall->runCommand("rankings 0");
    TfrmRank rank(m_state, CommunityEdition::Current());
    rank.show();
    rank.StartRanking(2);
    // Checked before the page is awaited: the title is set by StartRanking itself and does not
    // depend on the answer.
    QCOMPARE(rank.lbTitle->text(), MessageText(1871));
    QTRY_COMPARE_WITH_TIMEOUT(m_pages, 1, 10000);
    QVERIFY(rank.Paging().NoMore());
    // The points ranking sends two bounds, here 0 and 999999999999 for the whole ranking; the RP
    // ranking sends a single 0. The empty first field means that there is no last id yet.
    QCOMPARE(requests(), QStringList{"10 ||50|0|999999999999|"});
    QCOMPARE(rank.lvPoint->topLevelItemCount(), 0);
    // Pressing End and making the window taller would both be reasons to ask for more in a list
    // with free space. After an empty first page neither may.
    pressEnd(rank);
    rank.resize(rank.width(), rank.height() + 50);
    QCOMPARE(requests(), QStringList{});
}

// Pages the window did not ask for, of its ranking or the other one, add no
// row and ask for nothing, however short they are.
void TestRank::unaskedPagesAreDropped()
{
    TfrmRank rank(m_state, CommunityEdition::Current());
    rank.show();
    rank.StartRanking(1);
    QTRY_COMPARE_WITH_TIMEOUT(rank.lvRank->topLevelItemCount(), 50, 10000);
    // The first page is settled and its request taken out, so a request seen later must come from
    // the frames sent below.
    QCOMPARE(requests(), QStringList{"6 ||50|0|"});
    TestConnection* c = m_server.lastConnection();
    const int pages = m_pages;
    for (int i = 0; i < 2000; ++i) {
        // The ids x0 to x1999 are all new and each record has the longer 28 fields, so neither a
        // repeated id nor a missing field can be why the rows are dropped.
        const QString body = Body(1, {Record(QString("x%1").arg(i), 33, {1, 0, 1}, 10, {1, 1})});
        // Sent to the window's own handle, in turn as 7/6 and 7/10, so both the ranking on show
        // and the hidden one are tried.
        c->sendFrame(rank.Handle(), 7, i % 2 ? 10 : 6, 1, body.toUtf8());
    }
    // Waits until all 2000 frames have arrived; checking the lists earlier would prove nothing.
    QTRY_COMPARE_WITH_TIMEOUT(m_pages, pages + 2000, 30000);
    QCOMPARE(requests(), QStringList{});
    QCOMPARE(rank.lvRank->topLevelItemCount(), 50);
    QCOMPARE(rank.lvPoint->topLevelItemCount(), 0);
    QCOMPARE(rank.lvRank->topLevelItem(49)->text(2), QStringLiteral("rank050"));
}

// A server that answers every request with the first page: the page is
// taken once, the next one repeats the last row held and ends the paging.
void TestRank::repeatedPageEndsThePaging()
{
    m_hall->runCommand("rankings 130 repeat");
    TfrmRank rank(m_state, CommunityEdition::Current());
    rank.show();
    rank.StartRanking(1);
    QTRY_COMPARE_WITH_TIMEOUT(rank.lvRank->topLevelItemCount(), 50, 10000);
    QCOMPARE(requests(), QStringList{"6 ||50|0|"});
    pressEnd(rank);
    QCOMPARE(requests(), QStringList{"6 |rank050|50|0|"});
    // Waits for the paging state and not for a row count, since the repeated page adds no rows.
    // Its last id is rank050, the same as the last row held.
    QTRY_VERIFY_WITH_TIMEOUT(!rank.Paging().Waiting(), 10000);
    QVERIFY(rank.Paging().NoMore());
    QCOMPARE(rank.lvRank->topLevelItemCount(), 50);
    QTest::keyClick(rank.lvRank, Qt::Key_Home);
    pressEnd(rank);
    QCOMPARE(requests(), QStringList{});
}

// Both cases serve 3500 rows, more than the bound of 3000, so the paging cannot end for lack of
// rows. Pages of 50 reach the bound after 60 pages, pages of one row after 3000.
void TestRank::rowsAreBounded_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("pages of one row, each in view") << "rankings 3500 page 1";
    QTest::newRow("pages of 50 rows") << "rankings 3500";
}

// Rows that keep coming, page after page, stop at the bound: the paging ends
// there and asks for nothing more.
void TestRank::rowsAreBounded()
{
    QFETCH(QString, command);
    m_hall->runCommand(command);
    TfrmRank rank(m_state, CommunityEdition::Current());
    // A short list paints few rows for each of the pages.
    rank.resize(rank.width(), 160);
    rank.show();
    rank.StartRanking(1);
    QTreeWidget* list = rank.lvRank;
    // Both conditions are needed: the paging must be closed and no answer may still be due.
    const auto ended = [&] { return rank.Paging().NoMore() && !rank.Paging().Waiting(); };
    // Each page is taken as it comes, the member bringing the last row into
    // view whenever nothing is asked; a timer wakes the loop at least every
    // 100 ms.
    QTimer wake;
    // Without the timer, processEvents could wait forever for an event when nothing arrives, and
    // the limit of 240 seconds would not be looked at again.
    wake.start(100);
    QElapsedTimer waited;
    waited.start();
    while (!ended() && waited.elapsed() < 240000) {
        // The key is pressed only between requests, so that it does not pile up while a page is on
        // its way.
        if (!rank.Paging().Waiting())
            pressEnd(rank);
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    QVERIFY(ended());
    QCOMPARE(list->topLevelItemCount(), RankPaging::MaxRows);
    QCOMPARE(list->topLevelItem(RankPaging::MaxRows - 1)->text(2), QStringLiteral("rank3000"));
    const int asked = m_asked;
    QTest::keyClick(list, Qt::Key_Home);
    pressEnd(rank);
    // Called here to let a late request arrive; its result is not compared, because it also holds
    // the requests of the whole loop. The server's count shows whether one was added.
    requests();
    QCOMPARE(m_asked, asked);
}

// Home picks the first entry of the box and End the last. An RP range is sent as one grade number,
// a points range as a low and a high bound.
void TestRank::rangeDialogs_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("request");
    QTest::addColumn<int>("titleText");
    QTest::newRow("30-kyu") << 1 << int(Qt::Key_End) << "6 ||50|80|" << 1458;
    QTest::newRow("amateur 7-dan") << 1 << int(Qt::Key_Home) << "6 ||50|31|" << 1458;
    QTest::newRow("highest class")
        << 2 << int(Qt::Key_Home) << "10 ||50|100000000|200000000000|" << 1890;
    QTest::newRow("lowest class") << 2 << int(Qt::Key_End) << "10 ||50|0|999|" << 1890;
}

void TestRank::rangeDialogs()
{
    QFETCH(int, mode);
    QFETCH(int, key);
    QFETCH(QString, request);
    QFETCH(int, titleText);
    TfrmRank rank(m_state, CommunityEdition::Current());
    rank.show();
    rank.StartRanking(mode);
    QTRY_COMPARE_WITH_TIMEOUT(rank.VisibleList()->topLevelItemCount(), 50, 10000);
    requests();
    QString chosen;
    const auto choose = [&](QComboBox* box) {
        Keyboard::Press(box, Qt::Key(key));
        // Read before Return closes the dialog, since the title checked later is built from this
        // text.
        chosen = box->currentText();
        Keyboard::Press(box, Qt::Key_Return);
    };
    if (mode == 1)
        WhenShown<TfrmSearchRank>([&](TfrmSearchRank& d) { choose(d.cbxGrade); });
    else
        WhenShown<TfrmSearchPoint>([&](TfrmSearchPoint& d) { choose(d.cbxPoint); });
    // The callback is set up before this click, because the dialog it has to answer opens during
    // the click.
    QTest::mouseClick(rank.ibtnSelect, Qt::LeftButton);
    // Only the first request is compared, as the short page may already have asked for the next
    // one. With no request at all, value(0) is empty and the comparison fails.
    QCOMPARE(requests().value(0), request);
    QCOMPARE(rank.lbTitle->text(),
             MessageText(titleText, {mode == 1 ? chosen : chosen.left(chosen.indexOf(':'))}));
    // The new range starts from the top: its first page replaces the list.
    // A short page shows its last row, which asks for the next, empty one.
    QTRY_VERIFY_WITH_TIMEOUT(m_pages >= 2 && m_pages == m_asked && rank.Paging().NoMore(), 10000);
    // The whole ranking had filled 50 rows, so fewer rows show that the old ones were replaced and
    // not added to.
    QVERIFY(rank.VisibleList()->topLevelItemCount() < 50);
    // Takes out the follow-up requests, so the check after Cancel sees only what Cancel causes.
    requests();

    // Cancel changes nothing; All goes back to the whole ranking.
    const auto cancel = [](QComboBox* box) { Keyboard::Press(box, Qt::Key_Escape); };
    if (mode == 1)
        WhenShown<TfrmSearchRank>([&](TfrmSearchRank& d) { cancel(d.cbxGrade); });
    else
        WhenShown<TfrmSearchPoint>([&](TfrmSearchPoint& d) { cancel(d.cbxPoint); });
    QTest::mouseClick(rank.ibtnSelect, Qt::LeftButton);
    QCOMPARE(requests(), QStringList{});
    QTest::mouseClick(rank.ibtnAll, Qt::LeftButton);
    QCOMPARE(requests(), QStringList{mode == 1 ? "6 ||50|0|" : "10 ||50|0|999999999999|"});
    // The title changes to another text but still carries the range chosen before.
    QCOMPARE(rank.lbTitle->text(),
             MessageText(mode == 1 ? 1459 : 1891,
                         {mode == 1 ? chosen : chosen.left(chosen.indexOf(':'))}));
}

void TestRank::savedTextOnTheOperatorEditions()
{
    {
        TfrmRank member(m_state, CommunityEdition::Current());
        QCOMPARE(member.lvRank->contextMenuPolicy(), Qt::DefaultContextMenu);
    }
    // Set before the window is built, since the edition is handed to its constructor. The member's
    // window above is gone by then.
    SiteName = "admin";
    TfrmRank rank(m_state, CommunityEdition::Current());
    QCOMPARE(rank.lvRank->contextMenuPolicy(), Qt::CustomContextMenu);
    rank.show();
    rank.StartRanking(1);
    QTRY_COMPARE_WITH_TIMEOUT(rank.lvRank->topLevelItemCount(), 50, 10000);
    const QString path = m_dir.filePath("ranks.txt");
    m_files.answers = {path};
    m_files.asked.clear();
    rank.pmnuRank->actions().first()->trigger();
    QCOMPARE(m_files.asked.size(), 1);
    QCOMPARE(m_files.asked[0].proposedName, rank.lbTitle->text());
    QCOMPARE(m_files.asked[0].suffix, QStringLiteral("txt"));
    QCOMPARE(m_files.asked[0].folder, DataFolder::Path(m_state.ProgramDir));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    QCOMPARE(lines.size(), 50 + 3 + 1);
    QVERIFY(lines.last().isEmpty());
    QVERIFY(lines[0].endsWith('\r'));
    // Splitting at the line feed leaves the carriage return on each line, so it is cut off before
    // decoding.
    QCOMPARE(Codec::Decode(lines[0].chopped(1)), RankRows::Heading());
    // The heading's 96 characters are 112 bytes on the Korean code page.
    QCOMPARE(lines[0].size() - 1, 112);
    // The rule is as long as the heading in bytes, not in characters.
    QCOMPARE(lines[1], QByteArray(112, '=') + '\r');
    QCOMPARE(lines[52], lines[1]);
    const QTreeWidgetItem* first = rank.lvRank->topLevelItem(0);
    const QString row = Codec::Decode(lines[2].chopped(1));
    // Columns 1 to 7 are written, joined by one blank; column 0 of the list is not in the file.
    QCOMPARE(row,
             QStringList({PadLeftSpaces(first->text(1), 5), PadRightSpaces(first->text(2), 16),
                          PadLeftSpaces(first->text(3), 10), PadLeftSpaces(first->text(4), 10),
                          PadRightSpaces(first->text(5), 10), PadRightSpaces(first->text(6), 10),
                          PadLeftSpaces(first->text(7), 10)})
                 .join(' '));
    QVERIFY(row.startsWith("     1 rank001"));
    // A cancelled dialog writes nothing; a file that can't be written says why.
    QFile::remove(path);
    // The earlier save used the only scripted answer, so this dialog ends without a path. The file
    // was removed first, so that one written now would be noticed.
    rank.pmnuRank->actions().first()->trigger();
    QVERIFY(!QFile::exists(path));
    QVERIFY(Effects().filter("box ").isEmpty());
    // The folder "missing" does not exist, so the file cannot be opened and one message box must
    // appear.
    m_files.answers = {m_dir.filePath("missing/ranks.txt")};
    rank.pmnuRank->actions().first()->trigger();
    QCOMPARE(Effects().filter("box 3/1/").size(), 1);
    QVERIFY(!QFile::exists(m_dir.filePath("missing/ranks.txt")));
}

QTEST_MAIN(TestRank)
#include "tst_rank.moc"
