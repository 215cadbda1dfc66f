/*
 * Runs the room window against a scripted server and checks what it sends, shows and leaves
 * behind. A test enters the prepared room 30, usually lets the handshake finish, and then drives
 * the window by hall commands, by messages handed straight to it, or by closing it. Outcomes are
 * read from the frames the server recorded, from the window's record and labels, and from the
 * global list of effects. The last tests follow the room's game, which the router holds apart from
 * the window, so the two can end at different times.
 */
#include "../TestClientState.h"
#include "BoardConstants.h"
#include "RoomTestBed.h"
#include "TPlomarc.h"
#include "model/RoomRouter.h"
#include "session/ClientState.h"

#include <QLabel>
#include <QPushButton>

namespace {

QString Label(const QWidget* w, const char* name)
{
    const auto* label = w->findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<none>");
}

int StonesOn(const TPlomarc* board)
{
    int n = 0;
    for (int row = 0; row < 19; ++row)
        for (int col = 0; col < 19; ++col)
            n += board->Position().At({row, col}) != Stone::Empty;
    return n;
}

} // namespace

class TestGameRoom : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void handshakeInOrderWithItsPause();
    void preparedGameIsShown();
    void leavingInEachState_data();
    void leavingInEachState();
    void failedRegistrationDisconnectsAfterTheHandler();
    void messagesAfterTheCloseTouchNothing();
    void gameOutlivesItsWindowUntilTheMemberLeaves();
    void closingTheRoomLetsItsGameGo();

private:
    TfrmBadukRoom* open();
    // Lets the one-second pause run out at once and waits for the room information.
    bool finishHandshake(TfrmBadukRoom* w);
    QList<RecordedFrame> roomFrames() const;
    bool sentRoomMinor(int minor) const;

    TestClientState m_state;
    RoomTestBed bed{m_state};
};

void TestGameRoom::initTestCase()
{
    QVERIFY(bed.start(this));
}

void TestGameRoom::init()
{
    bed.reset("quibeng");
}

void TestGameRoom::cleanup()
{
    bed.close();
}

TfrmBadukRoom* TestGameRoom::open()
{
    return bed.enter(RoomTestBed::Prepared(30));
}

bool TestGameRoom::finishHandshake(TfrmBadukRoom* w)
{
    return FinishRoomHandshake(w);
}

// Keeps the order in which the server recorded the frames, so a position in the list can be read
// as the order of sending.
QList<RecordedFrame> TestGameRoom::roomFrames() const
{
    QList<RecordedFrame> frames;
    for (const RecordedFrame& f : bed.server.frames())
        if (f.url.Major == 5)
            frames << f;
    return frames;
}

bool TestGameRoom::sentRoomMinor(int minor) const
{
    return !bed.sentFrames(minor).isEmpty();
}

void TestGameRoom::handshakeInOrderWithItsPause()
{
    TfrmBadukRoom* w = open();
    QVERIFY(w);
    const qint32 handle = Windows().HandleOf(w);
    auto* pause = w->findChild<QTimer*>("tmRoomInfoPause");
    QVERIFY(QTest::qWaitFor([&] { return pause->isActive(); }));
    QVERIFY(pause->isSingleShot());
    QCOMPARE(pause->interval(), 1000);

    // Before the pause ends the client has asked for the conditions and the moves only.
    QList<RecordedFrame> sent = roomFrames();
    QCOMPARE(sent.size(), 3);
    // 20 and 21 follow 8 in this order; 22 has to stay out until the pause timer has fired.
    const QList<int> minors{8, 20, 21};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(sent[i].url.Minor, minors[i]);
        QCOMPARE(sent[i].url.Route, handle);
    }
    QCOMPARE(Codec::Decode(sent[0].url.Body), QString("|1|30||"));
    QCOMPARE(Codec::Decode(sent[1].url.Body), QString("|1|30|"));
    QCOMPARE(Codec::Decode(sent[2].url.Body), QString("|1|30|"));

    // Setting the interval of a running QTimer restarts it with the new value, so zero lets it
    // fire on the next turn of the event loop instead of after a second.
    pause->setInterval(0);
    QVERIFY(QTest::qWaitFor([&] { return w->Record().RoomInfoSeen; }));
    sent = roomFrames();
    QCOMPARE(sent.size(), 4);
    QCOMPARE(sent[3].url.Minor, 22);
    QCOMPARE(sent[3].url.Route, handle);
    QCOMPARE(Codec::Decode(sent[3].url.Body), QString("|1|30|POM|"));
    // The table entry carries the window's handle from the own entry on.
    QCOMPARE(m_state.RoomInfo.Handle[m_state.RoomInfo.FindEntry(1, 30)], handle);
}

void TestGameRoom::preparedGameIsShown()
{
    TfrmBadukRoom* w = open();
    QVERIFY(w);
    QVERIFY(finishHandshake(w));
    // Of the 30 stones played 4 were captured, which the two dead-stone labels below split into 3
    // and 1. So 26 are left on the board while the history still holds 30 moves.
    QCOMPARE(StonesOn(w->Board()), 30 - 4);
    QCOMPARE(w->Board()->Position().History().size(), size_t(30));
    QCOMPARE(Label(w, "lbBlackDead"), QString("3"));
    QCOMPARE(Label(w, "lbWhiteDead"), QString("1"));
    QCOMPARE(Label(w, "lbNo"), QString("30"));
    QCOMPARE(Label(w, "lbBlackID"), QString("sente"));
    QCOMPARE(Label(w, "lbWhiteID"), QString("gote"));
    QCOMPARE(Label(w, "lbStat"), MessageText(1050));
    QCOMPARE(Label(w, "lbObserverTV"), QString("(1)"));
    QCOMPARE(w->Record().Info.RoomState, 1);
    QCOMPARE(w->Record().Info.OwnRole, 0);
    QVERIFY(w->findChild<QWidget*>("pnl2")->isVisible());
    QVERIFY(w->findChild<QPushButton*>("ibtnExit")->isVisible());
    QVERIFY(!w->findChild<QWidget*>("pnl1")->isVisible());
}

void TestGameRoom::leavingInEachState_data()
{
    // An empty seat means an observer. The player rows expect the close to be refused in states 1,
    // 2 and 4 and to go through in 5, 6 and 7; both observer rows leave, even during the game.
    QTest::addColumn<QString>("seat");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("leaves");
    QTest::newRow("observer in a game") << "" << 1 << true;
    QTest::newRow("observer after it") << "" << 5 << true;
    QTest::newRow("black in a game") << "black" << 1 << false;
    QTest::newRow("white counting") << "white" << 4 << false;
    QTest::newRow("black paused late") << "black" << 2 << false;
    QTest::newRow("black after the game") << "black" << 5 << true;
    QTest::newRow("white waiting") << "white" << 6 << true;
    QTest::newRow("white in review") << "white" << 7 << true;
}

void TestGameRoom::leavingInEachState()
{
    QFETCH(QString, seat);
    QFETCH(int, state);
    QFETCH(bool, leaves);
    // The seat is given before the window opens, so the room information read in the handshake
    // already makes the member a player.
    if (!seat.isEmpty())
        bed.hall->runCommand("@kim seat 30 " + seat);
    TfrmBadukRoom* w = open();
    QVERIFY(w);
    QVERIFY(finishHandshake(w));
    QCOMPARE(w->Record().IsPlayer(), !seat.isEmpty());
    bed.hall->runCommand(QStringLiteral("state 30 %1").arg(state));
    QVERIFY(QTest::qWaitFor([&] { return w->Record().Info.RoomState == state; }));
    // Entering and the change of state have left frames and effects behind. Both lists are emptied
    // so that what is found below comes from the close.
    bed.server.clearFrames();
    Effects().clear();

    w->close();
    // A refused close has no frame to wait for, so both outcomes get the same fixed time.
    QTest::qWait(50);
    QCOMPARE(sentRoomMinor(9), leaves);
    // FindEntry gives 0 when the room has no entry in the table, so a member who left must find 0
    // and one who was refused must not.
    QCOMPARE(m_state.RoomInfo.FindEntry(1, 30) == 0, leaves);
    QCOMPARE(bool(bed.window), !leaves);
    const bool refused = Effects().filter("roombox").filter(MessageText2(226)).size() == 1;
    QCOMPARE(refused, !leaves);
    if (leaves) {
        const QList<RecordedFrame> sent = roomFrames();
        QCOMPARE(Codec::Decode(sent.last().url.Body), QString("|1|30|"));
    } else {
        QVERIFY(w->isVisible());
    }
}

void TestGameRoom::failedRegistrationDisconnectsAfterTheHandler()
{
    TfrmBadukRoom* w = open();
    QVERIFY(w);
    // Three other rooms hold the table and this room's entry is gone when
    // the conditions, which come by the window's handle, arrive.
    m_state.RoomInfo.RemoveRoomWindow(1, 30);
    for (int room = 101; room <= 103; ++room)
        QVERIFY(m_state.RoomInfo.RegisterRoomWindow(room, 1, room, 0, 0));
    QVERIFY(Windows().Deliver(Windows().HandleOf(w), 20, 0, "|(;TM[60])|0|"));
    QCOMPARE(Effects().filter(MessageText2(88)).size(), 1);
    // Nothing is disconnected yet when Deliver returns. The entry appears once the event loop
    // runs, so the handler has finished by then.
    QVERIFY(Effects().filter("login.Disconnect").isEmpty());
    QVERIFY(QTest::qWaitFor([] { return Effects().filter("login.Disconnect 2").size() == 1; }));
    // The handshake stops at the failed registration, so the request that would follow the
    // conditions is not sent.
    QVERIFY(!sentRoomMinor(21));
}

// A closed window lives on until the event loop deletes it; what reaches it
// meanwhile changes neither its game nor what it shows.
void TestGameRoom::messagesAfterTheCloseTouchNothing()
{
    TfrmBadukRoom* w = open();
    QVERIFY(w);
    QVERIFY(finishHandshake(w));
    // The QPointer turns null when the window is deleted, so the last check can wait for that
    // without using a dangling pointer.
    const QPointer<TfrmBadukRoom> closing(w);
    QVERIFY(w->close());
    Effects().clear();
    // Calling the handler directly reaches the window although it is closed. This message carries
    // move 31, so a move number still at 30 shows that it was dropped.
    w->OnCopyData(32, 0, "|1|30|31|B[aa]|BL[100]|");
    w->OnCopyData(42, 0, "|1|30|1||");
    QCOMPARE(w->Record().Info.MoveNo, 30);
    QCOMPARE(w->Record().Info.RoomState, RoomStates::Playing);
    QCOMPARE(w->Board()->Position().History().size(), size_t(30));
    // The filter matches part of an entry, so "box" finds "roombox" entries as well.
    QVERIFY(Effects().filter("box").isEmpty());
    QVERIFY(QTest::qWaitFor([&] { return closing.isNull(); }));
}

// The room's game is the router's while the member is in the room: with its
// window gone it still takes the room's messages and the replies to its
// requests, and it goes once the member has left.
void TestGameRoom::gameOutlivesItsWindowUntilTheMemberLeaves()
{
    TfrmBadukRoom* w = open();
    QVERIFY(w);
    QVERIFY(finishHandshake(w));
    RoomRouter& router = bed.router;
    const QPointer<RoomGame> game = router.Find({1, 30});
    QCOMPARE(game.data(), &w->Game());
    // Route, player id and move count are taken while the window stands; the messages sent after
    // its deletion are addressed by them and measured against them.
    const qint32 route = game->Route();
    QVERIFY(route != 0);
    const QString black = game->Info().Black.Id;
    QVERIFY(!black.isEmpty());
    const int listed = game->Record().Moves.Count;
    // Deleting the window is not the same as closing it: a close that goes through also ends the
    // game's place in the router, while here the member is still in the room.
    delete w;

    QVERIFY(game);
    QCOMPARE(router.Find({1, 30}), game.data());
    QVERIFY(router.Route(32, QStringLiteral("|1|30|31|B[aa]|BL[100]|")));
    QCOMPARE(game->Info().MoveNo, 31);
    QCOMPARE(game->Record().Moves.Count, listed + 1);
    // The reply is addressed by the game's route and names the black player, so 115 must land in
    // that player's avatar code.
    QVERIFY(router.RouteReply(route, 4, QStringLiteral("|%1|115|").arg(black)));
    QCOMPARE(game->Info().Black.AvatarCode, 115);
    const QList<GameRoomRecord> rooms = bed.rooms.GameRooms();
    QCOMPARE(rooms.size(), 1);
    QCOMPARE(rooms.first().room, 30);

    game->Leave();
    QCOMPARE(router.Find({1, 30}), nullptr);
    // Once the member has left, the router answers false for the room's messages. The game object
    // itself may live a little longer, which is why its end is waited for below.
    QVERIFY(!router.Route(32, QStringLiteral("|1|30|32|W[bb]|WL[100]|")));
    QVERIFY(bed.rooms.GameRooms().isEmpty());
    QTRY_VERIFY(game.isNull());
}

void TestGameRoom::closingTheRoomLetsItsGameGo()
{
    TfrmBadukRoom* w = open();
    QVERIFY(w);
    QVERIFY(finishHandshake(w));
    const QPointer<RoomGame> game = bed.router.Find({1, 30});
    QVERIFY(game);
    QVERIFY(w->close());
    // The router lets go of the game during the close itself, without waiting for the event loop;
    // the deletion of the object is what has to be waited for.
    QCOMPARE(bed.router.Find({1, 30}), nullptr);
    QVERIFY(bed.rooms.GameRooms().isEmpty());
    QTRY_VERIFY(game.isNull());
}

QTEST_MAIN(TestGameRoom)
#include "tst_gameroom.moc"
