/*
 * Runs a game server and hall inside the test, with raw members kim and lee playing in room 30
 * while obs watches through the real multi-game window. Moves and answers are sent as protocol
 * frames by the players, pass through the server and must turn up in the watcher's slots. The
 * tests compare the window's state with the hall's own game and with the frames the server
 * recorded. initTestCase() builds one server, hall and lobby for both tests, and the watching test
 * is a single sequence in which later steps rely on earlier ones.
 */
#include "../SharedData.h"
#include "../TestClientState.h"
#include "../core/HallMembers.h"
#include "../core/RawHallMember.h"
#include "../game/BoardMoves.h"
#include "Catalogue.h"
#include "HallGames.h"
#include "HallServer.h"
#include "ReviewWindows.h"
#include "TPlomarc.h"
#include "TestServer.h"
#include "TfrmViewBadukRoom.h"
#include "dispatch/TeachingRouting.h"
#include "model/RoomRouter.h"
#include "protocol/Builders.h"
#include "records/RoomTable.h"
#include "services/LobbyRoomList.h"
#include "session/ClientState.h"
#include "system/Sounds.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <memory>

namespace {

constexpr int kRoom = 30;
constexpr int kHandicapRoom = 31;
constexpr int kLockedRoom = 33;

// The watcher's lobby: the shown room rows of hall 1 and its create buttons.
class WatchLobby : public FakeLobby
{
public:
    // The test fills these rows by hand, and the picker's choices come from them.
    QList<LobbyRoomRow> rows;
    bool createEnabled = true;
    int pin = 1;
    QList<LobbyRoomRow> ShownRoomRows() const override { return rows; }
    int RoomListPinMode() const override { return pin; }
    void SetRoomListPinMode(int mode) override { pin = mode; }
    void SetCreateButtonsEnabled(bool enabled) override { createEnabled = enabled; }
};

// Fills the columns the tests need and leaves the rest of the twenty empty. Column 0 holds the
// room number, which pick() reads back to find its row.
LobbyRoomRow Row(int room, const QString& white, const QString& black, int image = -1)
{
    LobbyRoomRow r;
    r.image = image;
    r.subItems = QStringList(20);
    r.subItems[0] = QString::number(room);
    r.subItems[3] = white;
    r.subItems[5] = black;
    r.subItems[17] = QStringLiteral("002000");
    return r;
}

struct Watcher : HallMember
{
    using HallMember::HallMember;
    NoGame game;
};

void Activate(Watcher& w)
{
    // Static, so the member last made active is remembered between calls and handed to
    // SwitchMember() with the new one.
    static Watcher* active = nullptr;
    SwitchMember(active, w);
}

// A corner capture at move 13 (Black's ab takes White's aa), then moves
// that take nothing, to thirty after the undo of two.
const QStringList kFirst = QString("ba aa pp dd pd dp jj cc qq ee ff gg ab").split(' ');
// Entry i is move 12 + i. The first two repeat the undone gg and ab, so the corner capture happens
// again, and the nineteenth, mc, is move 30.
const QStringList kAfterUndo =
    QString("gg ab kc kd ke kf kg kh ki lk ll lm ln lo lp lq lr ls mc").split(' ');

} // namespace

class TestWatchGame : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void watcherFollowsTheGame();
    void botsReplayRecords();
    void cleanupTestCase();

private:
    TestClientState m_state;
    RoomRouter m_router;
    // The slot's load button, then the picker's row of the room and OK.
    void pick(int slot, int room);
    void play(int number, const QString& point);
    bool slotMatchesServer(int slot) const;
    QStringList watcherFrames(int from) const;

    std::unique_ptr<TestServer> m_server;
    std::unique_ptr<HallServer> m_hall;
    std::unique_ptr<Watcher> m_watcher;
    std::unique_ptr<RawHallMember> m_black, m_white;
    WatchLobby m_lobby;
    std::unique_ptr<ReviewWindows> m_review;
    // Names of the sounds played, in order. The list is never emptied, so checks use running
    // totals.
    QStringList m_sounds;
};

void TestWatchGame::initTestCase()
{
    m_server = std::make_unique<TestServer>();
    QVERIFY(m_server->listen());
    m_hall = std::make_unique<HallServer>(m_server.get());
    // A reference, so these edits reach the hall's game that slotMatchesServer() reads later.
    // Clearing the moves lets play() start at number 1.
    PreparedGame& game = HallGameOf(1, kRoom);
    game.blackId = QStringLiteral("kim");
    game.whiteId = QStringLiteral("lee");
    game.moves.clear();
    m_hall->room(1, kLockedRoom).password = QStringLiteral("secret");
    m_black = JoinHallRoom(this, *m_server, *m_hall, QStringLiteral("kim"), kRoom);
    m_white = JoinHallRoom(this, *m_server, *m_hall, QStringLiteral("lee"), kRoom);
    QVERIFY(m_black && m_white);
    m_watcher =
        JoinHall<Watcher>(this, m_state, *m_server, *m_hall, QStringLiteral("obs"), Activate);
    QVERIFY(m_watcher);
    Activate(*m_watcher);
    // The sound counts further down rest on this setting.
    m_state.MyInfo.StoneSound = true;
    m_lobby.hall = 1;
    m_lobby.hallKind = 2;
    // Room 40 lists the watcher's own id, obs, as White, for the check that his own game can't be
    // picked. Room 33 carries the locked image to match the password set above.
    m_lobby.rows = {Row(kRoom, "lee", "kim"), Row(kHandicapRoom, "gote", "sente"),
                    Row(kLockedRoom, "a", "b", RoomPicker::kLockedImage), Row(40, "obs", "b")};
    m_review = std::make_unique<ReviewWindows>(m_state, nullptr, m_router);
    Services::Install(&m_lobby);
    Services::Install(m_review.get());
    // The callback captures this, so cleanupTestCase() has to take it out again.
    Sounds::SetPlayer([this](const QString& name) { m_sounds << name; });
}

void TestWatchGame::cleanupTestCase()
{
    Sounds::SetPlayer({});
    // The window is still there if the watching test stopped before its closing step; otherwise
    // the pointer is null and delete does nothing. It goes before the services are reset.
    delete m_review->ObservationRoom();
    Services::Reset();
    SetDialogService(nullptr);
    // Members go first, then the hall, then the server, because the hall was built on a pointer to
    // the server.
    m_black.reset();
    m_white.reset();
    m_watcher.reset();
    m_hall.reset();
    m_server.reset();
}

// Loads a room into a slot as a user would, by clicks. It returns right after OK, so the caller
// must wait for the slot's join step.
void TestWatchGame::pick(int slot, int room)
{
    TfrmViewBadukRoom* w = m_review->ObservationRoom();
    // Slots count from 1 and the widget array from 0, so slot 1 is slotWidgets[0].
    QTest::mouseClick(w->slotWidgets[std::size_t(slot - 1)].load, Qt::LeftButton);
    QTRY_VERIFY(w->pnlRoomList->isVisible());
    // The row is looked up by room number, since its place in the picker need not match its place
    // in the lobby's rows.
    for (int r = 0; r < w->Picker().RowCount(); ++r)
        if (w->Picker().Row(r).subItems[0].toInt() == room)
            w->lvRoomListView->setCurrentIndex(w->lvRoomListView->model()->index(r, 1));
    QTest::mouseClick(w->ibtnOK, Qt::LeftButton);
}

// Sends a move from the player whose turn the number implies: odd is Black, even is White. It
// doesn't wait for delivery, so callers wait for the slot's move count.
void TestWatchGame::play(int number, const QString& point)
{
    const bool black = number % 2 == 1;
    RawHallMember& mover = black ? *m_black : *m_white;
    // play(13, "ab") makes Black send |1|30|B[ab]|BL[100]|, and play(12, "gg") makes White send
    // |1|30|W[gg]|WL[100]|.
    mover.send(5, 32,
               QStringLiteral("|1|%1|%2[%3]|%4L[100]|")
                   .arg(kRoom)
                   .arg(black ? 'B' : 'W')
                   .arg(point)
                   .arg(black ? 'B' : 'W'),
               kRoom);
}

// Rebuilds the position from the hall's move list and compares it with the slot's board point by
// point. A slot without a game gives false.
bool TestWatchGame::slotMatchesServer(int slot) const
{
    const RoomGame* game = m_review->ObservationRoom()->Room().Slot(slot).Game();
    if (!game)
        return false;
    QString nodes;
    const QStringList& moves = HallGameOf(1, kRoom).moves;
    // Index 0 is move 1, so even indexes are Black: the list ba, aa becomes B[ba]W[aa].
    for (int i = 0; i < moves.size(); ++i)
        nodes += QStringLiteral("%1[%2]").arg(i % 2 ? 'W' : 'B').arg(moves[i]);
    BoardPosition expected;
    PlayTestMoves(expected, nodes);
    const BoardPosition& shown = game->Board().Position();
    for (int row = 0; row < 19; ++row)
        for (int col = 0; col < 19; ++col)
            if (shown.At({row, col}) != expected.At({row, col}))
                return false;
    // The count is compared as well, because equal boards can come from different numbers of
    // moves.
    return game->Record().Moves.Count == moves.size();
}

// Lists the window's frames from index from onwards, as text such as "5/20 |1|30|". Callers note
// the frame count before an action, so older traffic stays out.
QStringList TestWatchGame::watcherFrames(int from) const
{
    const qint32 handle = m_review->ObservationWindow();
    QStringList sent;
    const auto& frames = m_server->frames();
    for (int i = from; i < frames.size(); ++i) {
        const TRRUrl& url = frames[i].url;
        // The handle is read at the time of the call and is 0 once the window has closed. Leave
        // frames, 5/9, are therefore taken by number, whatever their route.
        if (url.Route == handle || (url.Major == 5 && url.Minor == 9))
            sent << QStringLiteral("%1/%2 ").arg(url.Major).arg(url.Minor) +
                        Codec::Decode(url.Body);
    }
    return sent;
}

void TestWatchGame::watcherFollowsTheGame()
{
    // What the lobby's multi-view button calls: the room opens and greys the
    // create buttons.
    Teaching::OpenMultiView();
    TfrmViewBadukRoom* w = m_review->ObservationRoom();
    QVERIFY(w);
    QVERIFY(m_review->ObservationOpen());
    QVERIFY(!m_lobby.createEnabled);
    const qint32 handle = m_review->ObservationWindow();

    const int before = int(m_server->frames().size());
    pick(1, kRoom);
    const ObservationRoom& room = w->Room();
    QTRY_COMPARE_WITH_TIMEOUT(int(room.Slot(1).JoinStep()), int(ObservationSlot::Step::Watching),
                              10000);
    QCOMPARE(room.Selected(), 1);
    // The join: entry, header, move list and room state, all by the window's handle.
    QStringList join = watcherFrames(before).mid(0, 4);
    QCOMPARE(join, (QStringList{"5/8 |1|30||", "5/20 |1|30|", "5/21 |1|30|", "5/22 |1|30|POM|"}));
    // watcherFrames() filters by route, so it would pass over a request sent with another one.
    // This loop looks at all 5/20 to 5/22 frames since the pick and would catch it.
    for (int i = before; i < m_server->frames().size(); ++i)
        if (m_server->frames()[i].url.Major == 5 && m_server->frames()[i].url.Minor <= 22 &&
            m_server->frames()[i].url.Minor >= 20)
            QCOMPARE(m_server->frames()[i].url.Route, handle);

    // The watcher talks in the selected game; the room's one-line rule reaches him.
    QTest::keyClicks(w->edChat, QStringLiteral("hello"));
    QTest::keyClick(w->edChat, Qt::Key_Return);
    QVERIFY(m_black->waitFor(5, 10));
    QTRY_VERIFY_WITH_TIMEOUT(room.Chat().Memo().contains(QStringLiteral("[obs] hello")), 10000);
    // A last field of 10 sets the chat waiting, and 0 ends it.
    m_black->send(5, 58, "|1|30|1|10|", kRoom);
    QTRY_VERIFY_WITH_TIMEOUT(room.Chat().Waiting(), 10000);
    m_black->send(5, 58, "|1|30|1|0|", kRoom);
    QTRY_VERIFY_WITH_TIMEOUT(!room.Chat().Waiting(), 10000);

    // Thirteen moves, Black capturing at the last; White's undo takes two back.
    for (int i = 0; i < kFirst.size(); ++i) {
        play(i + 1, kFirst[i]);
        // The players send over separate connections, so each move must arrive before the next is
        // sent, or their order would not be certain.
        QTRY_COMPARE_WITH_TIMEOUT(room.Slot(1).Game()->Record().Moves.Count, i + 1, 10000);
    }
    QCOMPARE(room.Slot(1).Game()->Info().Black.Captures, 1);
    m_white->send(5, 33, "|1|30|", kRoom);
    // Black agrees only after White's request has reached him. The undo removes moves 12 and 13,
    // leaving 11, and the capture made at 13 is taken back with them.
    QVERIFY(m_black->waitFor(5, 34));
    m_black->send(5, 34, "|1|30|1|", kRoom);
    QTRY_COMPARE_WITH_TIMEOUT(room.Slot(1).Game()->Record().Moves.Count, 11, 10000);
    QCOMPARE(room.Slot(1).Game()->Info().Black.Captures, 0);
    QVERIFY(slotMatchesServer(1));

    // On to move 29 with the slot selected: a stone sound each.
    for (int i = 0; i + 1 < kAfterUndo.size(); ++i) {
        // The loop stops one short of the list's end: i runs from 0 to 17, giving moves 12 to 29.
        // The last point is kept for the move made while another slot is selected.
        play(12 + i, kAfterUndo[i]);
        QTRY_COMPARE_WITH_TIMEOUT(room.Slot(1).Game()->Record().Moves.Count, 12 + i, 10000);
    }
    // Thirteen moves before the undo and eighteen after make 31 sounds; the undo itself adds none.
    QCOMPARE(m_sounds.size(), 13 + 18);

    // The handicap game in slot 2 becomes the selected one; room 30's last
    // move plays no sound there.
    pick(2, kHandicapRoom);
    QTRY_COMPARE_WITH_TIMEOUT(int(room.Slot(2).JoinStep()), int(ObservationSlot::Step::Watching),
                              10000);
    QCOMPARE(room.Selected(), 2);
    QCOMPARE(w->bpMain->Position().At(TestPoint("pp")), Stone::Black);
    const int sounds = int(m_sounds.size());
    play(30, kAfterUndo.last());
    QTRY_COMPARE_WITH_TIMEOUT(room.Slot(1).Game()->Record().Moves.Count, 30, 10000);
    // Slot 1 is no longer selected but must keep following its game.
    QVERIFY(slotMatchesServer(1));
    QCOMPARE(m_sounds.size(), sounds);
    QVERIFY(room.Slot(1).Labels().titleBar.startsWith("No30-30 "));

    // Counting: the state reaches the slot, then the agreed result and its area.
    m_black->send(5, 37, "|1|30|", kRoom);
    QVERIFY(m_white->waitFor(5, 38));
    m_white->send(5, 38, "|1|30|1|", kRoom);
    QTRY_COMPARE_WITH_TIMEOUT(room.Slot(1).State(), 4, 10000);
    QVERIFY(room.Slot(1).Highlighted());
    // Each player's 5/50 is accepted by the other with 5/51, first Black's and then White's. Both
    // send 5/55 after Black has received 5/54. The waits keep the two connections in step.
    m_black->send(5, 50, "|1|30|0|", kRoom);
    QVERIFY(m_white->waitFor(5, 51));
    m_white->send(5, 51, "|1|30|1|", kRoom);
    m_white->send(5, 50, "|1|30|0|", kRoom);
    QVERIFY(m_black->waitFor(5, 51));
    m_black->send(5, 51, "|1|30|1|", kRoom);
    QVERIFY(m_black->waitFor(5, 54));
    m_black->send(5, 55, "|1|30|1|", kRoom);
    m_white->send(5, 55, "|1|30|1|", kRoom);
    QTRY_VERIFY_WITH_TIMEOUT(!room.Slot(1).ResultText().isEmpty(), 10000);
    QCOMPARE(room.Slot(1).ResultProp(), HallGameOf(1, kRoom).result);
    int area = 0;
    // Each marked point adds 1. The test asks just that some area is marked, not how much.
    for (int row = 0; row < 19; ++row)
        for (int col = 0; col < 19; ++col)
            area += room.Slot(1).Game()->Board().Marks().AreaAt({row, col}) != Stone::Empty;
    QVERIFY(area > 0);

    // A locked room with a wrong password: refused, the slot says so.
    w->SetPasswordAsker([] { return QStringLiteral("wrong"); });
    pick(3, kLockedRoom);
    QTRY_COMPARE_WITH_TIMEOUT(int(room.Slot(3).JoinStep()), int(ObservationSlot::Step::Refused),
                              10000);
    // The member's own game is not offered as a pick.
    QTest::mouseClick(w->slotWidgets[3].load, Qt::LeftButton);
    QTRY_VERIFY(w->pnlRoomList->isVisible());
    // After OK the picker stays open and slot 4 keeps room 0, which shows that the choice was not
    // taken.
    pick(4, 40);
    QVERIFY(w->pnlRoomList->isVisible());
    QCOMPARE(room.Slot(4).Room(), 0);
    QTest::mouseClick(w->ibtnCancel, Qt::LeftButton);

    // Closing leaves the three rooms and gives the lobby its buttons back.
    const int beforeClose = int(m_server->frames().size());
    // Becomes null when the window is destroyed, which is how the test sees the close finish. The
    // plain pointer w must not be used after that.
    QPointer<TfrmViewBadukRoom> window = w;
    QTest::mouseClick(w->ibtnClose, Qt::LeftButton);
    QTRY_VERIFY(!window);
    QTRY_COMPARE_WITH_TIMEOUT(watcherFrames(beforeClose).size(), 3, 10000);
    // The refused slot 3 sends a leave too, for room 33, and the frames follow slot order.
    QCOMPARE(watcherFrames(beforeClose), (QStringList{"5/9 |1|30|", "5/9 |1|31|", "5/9 |1|33|"}));
    QVERIFY(m_lobby.createEnabled);
    QVERIFY(!m_review->ObservationOpen());
    QCOMPARE(m_review->ObservationWindow(), 0);
}

// Uses the hall that initTestCase() started. Without the folder of shared records the test is
// skipped, not failed.
void TestWatchGame::botsReplayRecords()
{
    if (!QDir(SharedRecordsFolder()).exists())
        QSKIP("no shared records: QUIB_SHARED_DIR names their folder");
    m_hall->runCommand(QStringLiteral("replay"));
    // The three games it names, each in a room of its own.
    for (int room = 35; room <= 37; ++room)
        QVERIFY2(m_hall->findRoom(1, room), qPrintable(QString::number(room)));
    auto member = JoinHallRoom(this, *m_server, *m_hall, QStringLiteral("fan"), 35);
    QVERIFY(member);
    // A newcomer to room 35 must be sent a move that begins with Black's, and the header he then
    // asks for with 5/20 must name the room's bot as Black.
    const QString move = member->bodyOf(5, 32);
    QVERIFY2(move.startsWith("|1|35|1|B["), qPrintable(move));
    member->send(5, 20, "|1|35|", 77);
    QVERIFY(member->bodyOf(5, 20).contains("PB[bot35b"));
}

QTEST_MAIN(TestWatchGame)
#include "tst_watchgame.moc"
