/*
 * Tests the record library and the two record pickers against a test server in the same process.
 * The main window, library and connection are made once in initTestCase and shared by the tests,
 * while init sets the store, the paging and the member type again. Clicks and keys make the client
 * send requests; requests() waits for the traffic to settle and returns the bodies the server has
 * received, and HallGiboStore supplies the records to compare with. Effects() logs messages shown
 * and replies reaching a RecordingWindow, so it is emptied before each test.
 */
#include "../TestClientState.h"
#include "../core/HallMembers.h"
#include "../core/WhenShown.h"
#include "Catalogue.h"
#include "HallGames.h"
#include "HallGiboStore.h"
#include "HallServer.h"
#include "ReviewWindows.h"
#include "Sites.h"
#include "TestServer.h"
#include "TfrmGibo.h"
#include "TfrmGiboData.h"
#include "TfrmRelay.h"
#include "TfrmRelayGibo.h"
#include "TfrmSearchGibo.h"
#include "model/RoomRequests.h"
#include "model/RoomRouter.h"
#include "protocol/Builders.h"
#include "records/GameRecordText.h"
#include "services/RelayPickers.h"
#include "session/ClientState.h"

#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <memory>

namespace {

struct Reader : HallMember
{
    using HallMember::HallMember;
    NoGame game;
};

// The pointer outlives the call, so SwitchMember is told which reader was active before. It is
// null for the first one.
void Activate(Reader& r)
{
    static Reader* active = nullptr;
    SwitchMember(active, r);
}

QString Text2(int number)
{
    return MessageText2(number);
}

} // namespace

class TestRecordLibrary : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void pagesToTheOldestRecord();
    void scriptedPages_data();
    void scriptedPages();
    void searches_data();
    void searches();
    void emptyIdIsRefused();
    void restrictedMember();
    void sortsByColumn();
    void viewerIsReused();
    void closeShowsTheLobby();
    void panelCoversTheLobby();
    void continueFromStoredRecord();
    void loadStoredRecord();
    void replyAfterCancelIsDropped();
    void roomTakesTheChosenMoves_data();
    void roomTakesTheChosenMoves();

private:
    TestClientState m_state;
    RoomRouter m_router;
    // The (6,x) requests the client sent since the last call, once every
    // frame before a keep-alive of ours has arrived.
    QStringList requests();
    void scrollToEnd();
    // Waits until every reply to what was sent has been taken in.
    void settle();
    void doubleClick(int row);
    void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    std::unique_ptr<TestServer> m_server;
    std::unique_ptr<HallServer> m_hall;
    std::unique_ptr<Reader> m_reader;
    std::unique_ptr<QWidget> m_main;
    // Not owned here: the library is a child of m_main and goes with it.
    TfrmGibo* m_library = nullptr;
    std::unique_ptr<ReviewWindows> m_review;
    // Handles of the marker windows that settle() used. requests() leaves out frames with these
    // routes, so the tests' own markers do not show up as requests of the library.
    QSet<qint32> m_settleRoutes;
};

// The order counts: the server has to listen before the hall is set up on it, and the reader joins
// through both. The library takes its state from the member who has joined, and ReviewWindows is
// given the finished library.
void TestRecordLibrary::initTestCase()
{
    SiteName = QStringLiteral("quibeng");
    m_server = std::make_unique<TestServer>();
    QVERIFY(m_server->listen());
    m_hall = std::make_unique<HallServer>(m_server.get());
    m_reader = JoinHall<Reader>(this, m_state, *m_server, *m_hall, QStringLiteral("kim"), Activate);
    QVERIFY(m_reader);
    Activate(*m_reader);
    // The main window the library's panel lives in.
    m_main = std::make_unique<QWidget>();
    m_main->resize(1000, 400);
    m_library = new TfrmGibo(m_state, RoomEdition::Current(), m_main.get());
    // The panel is taken out of the library's own window and placed in the main one, where the
    // clicks and the grabbed picture need it. The height of 400 leaves a page of 50 rows to be
    // scrolled.
    m_library->pnlGibo->setParent(m_main.get());
    m_library->pnlGibo->setGeometry(0, 0, 1000, 400);
    m_review = std::make_unique<ReviewWindows>(m_state, m_library, m_router);
    m_main->show();
}

// Puts back what single tests change: the size of the store, the paging script and the member
// type. The library is opened before requests() and the clearing of the log, so whatever the
// opening caused is gone when the test begins.
void TestRecordLibrary::init()
{
    HallGiboStore::SetSize(107);
    m_hall->runCommand(QStringLiteral("gibopage normal"));
    m_state.MyInfo.MemberType = 2;
    m_review->ShowRecordLibrary();
    requests();
    Effects().clear();
}

// The viewers are children of the library and would be found by the next test. findChildren
// returns a list of its own, so deleting them does not disturb the loop.
void TestRecordLibrary::cleanup()
{
    for (TfrmGiboData* viewer : m_library->findChildren<TfrmGiboData*>())
        delete viewer;
}

// Takes things down against the order of their making: the review windows before the library they
// point to, the client before the hall, and the hall before the server it was built on.
void TestRecordLibrary::cleanupTestCase()
{
    m_review.reset();
    m_main.reset();
    Services::Reset();
    SetDialogService(nullptr);
    m_reader.reset();
    m_hall.reset();
    m_server.reset();
}

// Sends a list request of its own under a fresh handle and waits for the answer. Replies come in
// the order of the requests, so once this one is in, the earlier ones have been taken in as well.
void TestRecordLibrary::settle()
{
    RecordingWindow settled(QStringLiteral("settled"));
    // Noted before the request leaves, so that its frame can be told apart when requests() looks
    // through them.
    m_settleRoutes << settled.handle;
    SendGiboListRequest(settled.handle, -1);
    QVERIFY(QTest::qWaitFor([] { return !Effects().filter("settled<-").isEmpty(); }, 10000));
    // The marker is taken out of the log again; otherwise the next call would find it and return
    // without waiting.
    Effects().removeIf([](const QString& e) { return e.startsWith("settled<-"); });
    // Rows that arrived are checked for the next page from the event loop.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// The row must be within the visible part of the list, since the click goes to the middle of its
// cell in column 3. A plain click comes first, as with a real double click, and both go to the
// viewport, whose coordinates visualRect uses.
void TestRecordLibrary::doubleClick(int row)
{
    QTableView* list = m_library->lvGibo;
    const QPoint at = list->visualRect(list->model()->index(row, 3)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

// Settles first, so that a follow-up page caused by a reply has been asked for too. Then a
// keep-alive, frame (0,3), is sent, and once it is the last frame at the server the ones before it
// have arrived. The result has one entry a request, minor code and body, such as "1:|-1|50|". The
// frames are cleared, so a second call returns just what came in between.
QStringList TestRecordLibrary::requests()
{
    settle();
    SendKeepAlive(0);
    if (!QTest::qWaitFor(
            [&] {
                const auto& f = m_server->frames();
                return !f.isEmpty() && f.last().url.Major == 0 && f.last().url.Minor == 3;
            },
            10000))
        return {"keep-alive lost"};
    QStringList got;
    for (const RecordedFrame& f : m_server->frames())
        if (f.url.Major == 6 && !m_settleRoutes.contains(f.url.Route))
            got << QStringLiteral("%1:").arg(f.url.Minor) + Codec::Decode(f.url.Body);
    m_server->clearFrames();
    return got;
}

void TestRecordLibrary::scrollToEnd()
{
    // Without a current row the first press only takes the first one.
    QTest::keyClick(m_library->lvGibo, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(m_library->lvGibo, Qt::Key_End, Qt::ControlModifier);
}

// A request names the highest record wanted, -1 being the newest. With 107 records the first page
// holds 107 to 58, the next starts at 57 and ends at 8, and the last starts at 7 and brings the
// remaining seven. Row 106 is then record 1, and the final scroll asks for nothing more.
void TestRecordLibrary::pagesToTheOldestRecord()
{
    QTableView* list = m_library->lvGibo;
    click(m_library->ibtnAll);
    QTRY_COMPARE_WITH_TIMEOUT(list->model()->rowCount(), 50, 10000);
    QCOMPARE(requests(), QStringList{"1:|-1|50|"});
    scrollToEnd();
    QTRY_COMPARE_WITH_TIMEOUT(list->model()->rowCount(), 100, 10000);
    scrollToEnd();
    QTRY_COMPARE_WITH_TIMEOUT(list->model()->rowCount(), 107, 10000);
    scrollToEnd();
    QCOMPARE(requests(), QStringList({"1:|57|50|", "1:|7|50|"}));
    QCOMPARE(m_library->Library().Model().RecordNumber(106), 1);
    QCOMPARE(m_library->Library().Model().RecordNumber(0), 107);
}

// The columns give the rows listed and the requests sent in the end. An empty or malformed first
// page ends the paging after one request, and a repeated page after two. With 7 rows a page, 15
// pages bring 105 of the 107 records, so a 16th is needed for the last two.
void TestRecordLibrary::scriptedPages_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("requests");
    QTest::newRow("empty first page") << "empty" << 0 << 1;
    QTest::newRow("malformed numbers") << "malformed" << 50 << 1;
    QTest::newRow("repeated page") << "repeat" << 100 << 2;
    // Short pages never fill the list, so each asks for the next at once.
    QTest::newRow("short pages") << "short 7" << 107 << 16;
}

void TestRecordLibrary::scriptedPages()
{
    QFETCH(QString, script);
    QFETCH(int, rows);
    m_hall->runCommand(QStringLiteral("@kim gibopage ") + script);
    QTableView* list = m_library->lvGibo;
    click(m_library->ibtnAll);
    QStringList sent;
    // Twenty rounds are more than the 16 requests of the longest script, so paging that failed to
    // stop would show up as a number too high.
    for (int i = 0; i < 20; ++i) {
        sent << requests();
        scrollToEnd();
    }
    QCOMPARE(list->model()->rowCount(), rows);
    // QTEST fetches the expected number from the table itself. No local variable is made for it,
    // as that would hide the requests() method.
    QTEST(int(sent.size()), "requests");
    QCOMPARE(sent.first(), QStringLiteral("1:|-1|50|"));
}

// The button is one of the library's; a radio button is named just for the rows that go through
// the search dialog. The bodies differ after the page size: LI with an id, LK with a range of
// grades, LD with two dates.
void TestRecordLibrary::searches_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<int>("grade2");
    QTest::addColumn<QString>("body");
    QTest::newRow("own records") << "ibtnMyGibo"
                                 << "" << QStringList() << 0 << "2:|-1|50|LI|kim|";
    QTest::newRow("professional 9-dan to 2-dan")
        << "ibtnProGibo"
        << "" << QStringList() << 0 << "2:|-1|50|LK|O|11|18|";
    QTest::newRow("by player") << "ibtnSelect"
                               << "rbtnID" << QStringList{"lee"} << 0 << "2:|-1|50|LI|lee|";
    QTest::newRow("by grade") << "ibtnSelect"
                              << "rbtnGrade" << QStringList() << 8 << "2:|-1|50|LK|O|11|19|";
    QTest::newRow("by period") << "ibtnSelect"
                               << "rbtnDate" << QStringList{"20261120", "20261201"} << 0
                               << "2:|-1|50|LD|20261120|20261201|";
}

void TestRecordLibrary::searches()
{
    QFETCH(QString, button);
    QFETCH(QString, radio);
    QFETCH(QStringList, typed);
    QFETCH(int, grade2);
    if (!radio.isEmpty()) {
        // Left before the click, because the click opens the dialog and comes back after it is
        // closed.
        WhenShown<TfrmSearchGibo>([=](TfrmSearchGibo& d) {
            QTest::mouseClick(d.findChild<QRadioButton*>(radio), Qt::LeftButton);
            QList<QLineEdit*> edits;
            if (radio == "rbtnID")
                edits = {d.edID};
            else if (radio == "rbtnDate")
                edits = {d.edDate1, d.edDate2};
            for (qsizetype i = 0; i < edits.size(); ++i) {
                edits[i]->clear();
                QTest::keyClicks(edits[i], typed.value(i));
            }
            // Moves the second grade down from its first entry; eight steps make it 19 in the
            // request. For the other rows the number is 0 and the list stays where it is.
            for (int i = 0; i < grade2; ++i)
                QTest::keyClick(d.cbGrade2, Qt::Key_Down);
            // Return is pressed in the grade list for every kind of search, as it answers the
            // dialog from there too.
            QTest::keyClick(d.cbGrade2, Qt::Key_Return);
        });
    }
    click(m_library->pnlGibo->findChild<QPushButton*>(button));
    QStringList sent;
    // requests() empties the server's list, so what a try returns must be added to sent or it
    // would be lost. The comma expression does that on each try and then tests whether anything
    // has come.
    QTRY_VERIFY_WITH_TIMEOUT((sent << requests(), !sent.isEmpty()), 10000);
    QTEST(sent.first(), "body");
    // What the store found is listed.
    QTRY_VERIFY_WITH_TIMEOUT(m_library->Library().Model().rowCount() > 0, 10000);
    QCOMPARE(m_library->Library().OwnRecords(), button == "ibtnMyGibo");
}

// With no id typed, Return must show message 74 once and send no search. The dialog has to survive
// the refusal, or the Escape after it would have nothing to close.
void TestRecordLibrary::emptyIdIsRefused()
{
    WhenShown<TfrmSearchGibo>([](TfrmSearchGibo& d) {
        QTest::keyClick(d.edID, Qt::Key_Return);
        // The refusal keeps the dialog open; Escape cancels it.
        QTest::keyClick(d.edID, Qt::Key_Escape);
    });
    click(m_library->ibtnSelect);
    QCOMPARE(Effects().filter(Text2(74)).size(), 1);
    QCOMPARE(requests(), QStringList());
}

// Member type 3 may not list all records, those of professionals or search results: each of the
// three buttons shows message 75 and sends nothing. His own records are open to him, but without
// further pages, although the store is enlarged to 2000 records and the list is scrolled to its
// end.
void TestRecordLibrary::restrictedMember()
{
    m_state.MyInfo.MemberType = 3;
    for (QPushButton* b : {m_library->ibtnAll, m_library->ibtnProGibo, m_library->ibtnSelect})
        click(b);
    QCOMPARE(Effects().filter(Text2(75)).size(), 3);
    QCOMPARE(requests(), QStringList());
    // His own records, the first page only.
    HallGiboStore::SetSize(2000);
    click(m_library->ibtnMyGibo);
    const GiboListModel& model = m_library->Library().Model();
    QTRY_COMPARE_WITH_TIMEOUT(model.rowCount(), 50, 10000);
    scrollToEnd();
    QCOMPARE(requests(), QStringList{"2:|-1|50|LI|kim|"});
    // Lost games are grey, won ones and draws as the winner cell says.
    int grey = 0;
    for (int r = 0; r < model.rowCount(); ++r) {
        QCOMPARE(model.Grey(r), model.Cell(r, GiboListModel::kWinnerColumn) != "1");
        grey += model.Grey(r);
    }
    // Both kinds of row must occur. If all were grey, or none, the comparison in the loop would
    // prove little.
    QVERIFY(grey > 0 && grey < model.rowCount());
}

void TestRecordLibrary::sortsByColumn()
{
    click(m_library->ibtnAll);
    const GiboListModel& model = m_library->Library().Model();
    QTRY_COMPARE_WITH_TIMEOUT(model.rowCount(), 50, 10000);
    QHeaderView* header = m_library->lvGibo->horizontalHeader();
    // The numbers of moves are compared as numbers, because as text "100" would come before "99".
    // Spaces around them are trimmed first.
    const auto moves = [&] {
        QList<int> m;
        for (int r = 0; r < model.rowCount(); ++r)
            m << model.Cell(r, 9).trimmed().toInt();
        return m;
    };
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(9) + 5, 5));
    QList<int> sorted = moves();
    QVERIFY(std::is_sorted(sorted.begin(), sorted.end()));
    // Rules out a page in which all games have the same length, which would pass as sorted either
    // way.
    QVERIFY(sorted.first() < sorted.last());
    // A second click in the same section, 20 pixels further on, turns the order round. The
    // reversed iterators check that the numbers now fall.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(9) + 25, 5));
    sorted = moves();
    QVERIFY(std::is_sorted(sorted.rbegin(), sorted.rend()));
}

// Row 2 is record 107 - 2 = 105, and that number follows the viewer through the test. While it is
// open, a second double click must send no request and make no second window; after it is closed,
// the record has to be fetched again.
void TestRecordLibrary::viewerIsReused()
{
    click(m_library->ibtnAll);
    QTableView* list = m_library->lvGibo;
    QTRY_COMPARE_WITH_TIMEOUT(list->model()->rowCount(), 50, 10000);
    // Takes the list request out of the way, so the next comparison sees the record request alone.
    requests();
    doubleClick(2);
    QCOMPARE(requests(), QStringList{"3:|105|"});
    // Viewer(105) is null until the record has come, so it is tested before its visibility.
    QTRY_VERIFY_WITH_TIMEOUT(m_library->Viewer(105) && m_library->Viewer(105)->isVisible(), 10000);
    QCOMPARE(m_library->Viewer(105)->windowTitle(),
             MessageText(
                 1121, {"105", m_library->Library().Model().Cell(2, GiboListModel::kKindColumn)}));
    QVERIFY(m_library->Viewer(105)->Viewer().Moves().Count > 0);
    // The viewer shows the grades as the list does.
    QCOMPARE(m_library->Viewer(105)->lbWhiteGrade->text(), m_library->Library().Model().Cell(2, 5));
    QCOMPARE(m_library->Viewer(105)->lbBlackGrade->text(), m_library->Library().Model().Cell(2, 7));
    // The record's viewer is open: it comes to the front, nothing is asked for.
    doubleClick(2);
    QCOMPARE(requests(), QStringList());
    QCOMPARE(m_library->findChildren<TfrmGiboData*>().size(), 1);
    // Once closed, the record is asked for again.
    m_library->Viewer(105)->close();
    QTRY_VERIFY(!m_library->Viewer(105));
    doubleClick(2);
    QCOMPARE(requests(), QStringList{"3:|105|"});
    QTRY_VERIFY_WITH_TIMEOUT(m_library->Viewer(105), 10000);
}

void TestRecordLibrary::closeShowsTheLobby()
{
    QWidget lobby(m_main.get());
    m_library->SetLobbyPanel(&lobby);
    // Hidden at first, so that its being visible later can only come from closing the library.
    lobby.hide();
    click(m_library->ibtnMyGibo);
    QVERIFY(m_library->Library().OwnRecords());
    click(m_library->ibtnClose);
    QVERIFY(!m_library->pnlGibo->isVisible());
    QVERIFY(lobby.isVisible());
    QVERIFY(!m_library->Library().OwnRecords());
    // The lobby here is a local widget. The library must let go of it before the function ends, or
    // it would keep a pointer to a destroyed panel.
    m_library->SetLobbyPanel(nullptr);
    m_review->ShowRecordLibrary();
    QVERIFY(m_library->pnlGibo->isVisible());
}

void TestRecordLibrary::panelCoversTheLobby()
{
    // A lobby of one colour beneath: none of it shows between the bar's buttons.
    QLabel lobby(QStringLiteral("lobby"), m_main.get());
    lobby.setAutoFillBackground(true);
    QPalette red = lobby.palette();
    red.setColor(QPalette::Window, Qt::red);
    lobby.setPalette(red);
    lobby.setGeometry(m_main->rect());
    // The lobby was made after the panel and so lies above it among the children of the main
    // window. Opening the library has to bring the panel back to the front.
    lobby.show();
    m_review->ShowRecordLibrary();
    const QImage shown = m_main->grab().toImage();
    // The bar's geometry is relative to the panel, and adding the panel's position turns it into
    // coordinates of the grabbed picture.
    const QRect bar =
        m_library->ibtnProGibo->parentWidget()->geometry().translated(m_library->pnlGibo->pos());
    // A point half way between the right edge of one button and the left edge of the other, where
    // the bar itself has to be painted.
    const QPoint between(
        (m_library->ibtnProGibo->geometry().right() + m_library->ibtnClose->geometry().left()) / 2,
        m_library->ibtnClose->geometry().center().y());
    const QColor colour = shown.pixelColor(bar.topLeft() + between);
    QVERIFY2(colour != QColor(Qt::red), qPrintable(colour.name()));
}

// Works out from the store which records the picker should offer for a room with two handicap
// stones, then lets the picker choose one and cuts it off at entry 5. The expected moves are taken
// from the stored record, not from the dialog.
void TestRecordLibrary::continueFromStoredRecord()
{
    if (!QDir(QStringLiteral(QUIB_SHARED_DIR "/testdata/sgf")).exists())
        QSKIP("../shared/testdata is not there: the store holds no handicap games");
    HallGiboStore::SetSize(2000);
    // kim's first hundred records, and those of the room's handicap among them.
    QList<int> two;
    int found = 0;
    // Goes from the newest record down and stops at a hundred of kim's, matching the single page
    // of 100 that the picker asks for. The order of two is therefore that of the list.
    for (int n = 2000; n >= 1 && found < 100; --n) {
        const TGameRecord r = ReadGameRecord(HallGiboStore::RecordText(n));
        if (r.Black.Id != "kim" && r.White.Id != "kim")
            continue;
        ++found;
        if (r.Handicap == 2)
            two << n;
    }
    // There must be records with the right handicap and others without it, or the test could not
    // tell whether the picker filters at all.
    QVERIFY(!two.isEmpty() && two.size() < found);
    const TGameRecord chosen = ReadGameRecord(HallGiboStore::RecordText(two.first()));
    QVERIFY(chosen.Moves.size() >= 5);
    QList<int> listed;
    QList<int> startRange;
    WhenShown<TfrmRelay>([&](TfrmRelay& d) {
        QTest::keyClicks(d.edID, "kim");
        QTest::keyClick(d.edID, Qt::Key_Return);
        // A failed wait cancels the picker, so the test goes on to fail.
        if (!QTest::qWaitFor([&] { return d.lvGibo->topLevelItemCount() > 0; }, 10000))
            return d.reject();
        for (int i = 0; i < d.lvGibo->topLevelItemCount(); ++i)
            listed << d.lvGibo->topLevelItem(i)->text(1).toInt();
        const QPoint at = d.lvGibo->visualRect(d.lvGibo->model()->index(0, 1)).center();
        QTest::mouseClick(d.lvGibo->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(d.lvGibo->viewport(), Qt::LeftButton, {}, at);
        // The double click asks the server for the record. LastIndex leaves 0 when its moves have
        // been taken in, and until then the start move has no range.
        if (!QTest::qWaitFor([&] { return d.Store().LastIndex() > 0; }, 10000))
            return d.reject();
        startRange = {d.seStartNo->maximum(), d.seStartNo->value(), d.Store().LastIndex()};
        // The field already proposes the last entry, so its text is selected for the 5 to replace
        // it.
        d.seStartNo->selectAll();
        QTest::keyClicks(d.seStartNo, "5");
        QTest::mouseClick(d.ibtnOK, Qt::LeftButton);
    });
    const std::optional<RelayChoice> choice =
        m_review->RunRelayPicker(m_main->frameGeometry(), 2, "[dp][pd]");
    QCOMPARE(listed, two);
    QVERIFY(choice);
    // The start move offers every entry and proposes the last.
    QCOMPARE(startRange.value(0), startRange.value(2));
    QCOMPARE(startRange.value(1), startRange.value(2));
    // Entries 3 to 5: the first three moves after the two handicap stones.
    QString moves = "|";
    for (int i = 0; i < 3; ++i)
        moves += SgfMoveText(chosen.Moves.at(i)) + "|";
    QCOMPARE(choice->moveText, moves);
    QCOMPARE(choice->lastRecord, two.first());
    // The server keeps its frames until requests() clears them, so the picker's search can still
    // be read after the dialog has closed. value(0) gives an empty string if there was none.
    QCOMPARE(requests().value(0), QStringLiteral("2:|-1|100|LI|kim|"));
}

// Loads a record in the other picker, from the professional list, and compares the text handed
// back with the stored record: result first, a player's id and name in between, and the last move
// at the end.
void TestRecordLibrary::loadStoredRecord()
{
    QString text;
    WhenShown<TfrmRelayGibo>([&](TfrmRelayGibo& d) {
        // Opened on the member's own records, one page.
        if (!QTest::qWaitFor([&] { return d.lvGibo->topLevelItemCount() > 0; }, 10000))
            return d.reject();
        QTest::mouseClick(d.ibtnProGibo, Qt::LeftButton);
        // Rows alone would not do as a sign, as those of the first list may still be there. The
        // loading label has to be gone as well.
        if (!QTest::qWaitFor(
                [&] { return d.lvGibo->topLevelItemCount() > 0 && !d.lbLoading->isVisible(); },
                10000))
            return d.reject();
        d.lvGibo->setCurrentItem(d.lvGibo->topLevelItem(0));
        // The record's number is kept for after the dialog, when the stored record is looked up by
        // it.
        text = d.lvGibo->topLevelItem(0)->text(1);
        QTest::mouseClick(d.ibtnLoadData, Qt::LeftButton);
        if (!QTest::qWaitFor([&] { return d.Store().LastIndex() > 0; }, 10000))
            return d.reject();
        QTest::mouseClick(d.ibtnOK, Qt::LeftButton);
    });
    const std::optional<QString> record =
        m_review->RunRelayGiboPicker(m_main->frameGeometry(), 0, QString(), "kim");
    QVERIFY(record);
    const TGameRecord stored = ReadGameRecord(HallGiboStore::RecordText(text.toInt()));
    QVERIFY(record->startsWith("|" + stored.Result + "|"));
    QVERIFY(record->contains("|" + stored.White.Id + "|" + stored.White.Name + "|"));
    QVERIFY(record->endsWith(SgfMoveText(stored.Moves.last()) + "|"));
    // The first two requests are the lists; the request for the record follows them and is left
    // out. The professional list here runs from 11 to 19, while the library's own button asks for
    // 11 to 18.
    QCOMPARE(requests().mid(0, 2), QStringList({"2:|-1|50|LI|kim|", "2:|-1|50|LK|O|11|19|"}));
}

// Cancels straight after asking for a record, before the event loop can deliver the reply. The
// picker object still exists when the reply comes, so it has to drop the record itself.
void TestRecordLibrary::replyAfterCancelIsDropped()
{
    TfrmRelayGibo picker(m_state, RoomEdition::Current());
    picker.show();
    picker.ShowAllGibo();
    QTRY_VERIFY_WITH_TIMEOUT(picker.lvGibo->topLevelItemCount() == 50, 10000);
    picker.lvGibo->setCurrentItem(picker.lvGibo->topLevelItem(0));
    QTest::mouseClick(picker.ibtnLoadData, Qt::LeftButton);
    QTest::mouseClick(picker.ibtnCancel, Qt::LeftButton);
    QCOMPARE(picker.result(), int(QDialog::Rejected));
    // A reply asked for after it has come in order before this one's.
    RecordingWindow after(QStringLiteral("after"));
    // This reply follows the picker's on the same connection. When it has come, the other one has
    // too, and an empty store means it was dropped and is not just late.
    SendGiboRequest(after.handle, 1);
    QTRY_VERIFY_WITH_TIMEOUT(!Effects().filter("after<-3/").isEmpty(), 10000);
    QCOMPARE(picker.Store().LastIndex(), 0);
}

// The two rows send the same three moves in different ways, which the server tells apart by the
// state the room ends in: 1 for a continued game and 7 for a loaded record.
void TestRecordLibrary::roomTakesTheChosenMoves_data()
{
    QTest::addColumn<bool>("continued");
    QTest::newRow("continued game (K,28)") << true;
    QTest::newRow("loaded record (K,29)") << false;
}

void TestRecordLibrary::roomTakesTheChosenMoves()
{
    QFETCH(bool, continued);
    HallClient* kim = m_hall->client(QStringLiteral("kim"));
    QVERIFY(kim);
    m_hall->room(1, 30);
    // Both rows use the same room. The moves of the first would otherwise satisfy the wait of the
    // second at once, before its message had arrived.
    HallGameOf(1, 30).moves.clear();
    // Lists kim as being in the room for this row; the entry is taken out again at the end so that
    // it does not pile up.
    kim->rooms << qMakePair(1, 30);
    const QString moves = "|B[pd]|W[dd]|B[qp]|";
    // The continued game sends a head and a tail with the moves between, the loaded record one
    // text in which the moves follow the result, the time settings and both players.
    if (continued)
        SendRelayGame(2, RoomRequests::RelayGameHead(1, 30, "lee"),
                      RoomRequests::RelayGameTail("", moves, 12));
    else
        SendLoadGibo(2, RoomRequests::LoadGiboBody(
                            1, 30, "|RE[B+R]|600|3|30|6.5|0||lee|Lee|33|KR|kim|Kim|55|KR" + moves));
    // The server keeps the bare points, so "|B[pd]|W[dd]|B[qp]|" has to arrive as pd, dd and qp in
    // that order.
    QTRY_COMPARE_WITH_TIMEOUT(HallGameOf(1, 30).moves, QStringList({"pd", "dd", "qp"}), 10000);
    QCOMPARE(m_hall->findRoom(1, 30)->state, continued ? 1 : 7);
    kim->rooms.removeAll(qMakePair(1, 30));
}

QTEST_MAIN(TestRecordLibrary)
#include "tst_recordlibrary.moc"
