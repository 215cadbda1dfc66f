#include "../game/FakeTicker.h"
#include "../game/WholeGameFrames.h"
#include "model/GameSender.h"
#include "model/RoomGame.h"
#include "model/RoomRouter.h"
#include "records/SharedGlobals.h"

#include <QSignalSpy>
#include <QTest>

namespace {

class SilentSender : public GameSender
{
public:
    void SendMove(const QString& move, const QString&) override { sent << move; }
    void SendRemainingTime(const QString&) override {}
    void SendTimeLoss(int) override {}
    void SendCountMarks(const QString& tail) override { sent << tail; }
    QStringList sent;
};

RoomGame::Setup Watching(int room)
{
    RoomGame::Setup s;
    s.hall = 1;
    s.room = room;
    s.kind = 2;
    s.ownId = QStringLiteral("park");
    return s;
}

} // namespace

// Games that only the router feeds, with no window open: what reaches each
// game is what its room key names and what it asked for.
class TestRoomRouter : public QObject
{
    Q_OBJECT
private slots:
    void init() { ResetSharedGlobals(); }
    void replaysAWatchedGame();
    void keysAndLeftGamesRouteNothing();
};

// park watches kim and lee's game in room 1 and another in room 2; every
// frame of the whole game goes through the router.
void TestRoomRouter::replaysAWatchedGame()
{
    const QList<Frame> frames = Frames(QStringLiteral("kim"));
    QVERIFY2(frames.size() > 50, "the frames of the whole game are missing");
    FakeSource clock;
    SilentSender sender;
    RoomRouter router;
    RoomGame watched(Watching(1), clock, sender);
    RoomGame other(Watching(2), clock, sender);
    router.Add(watched);
    router.Add(other);
    QSignalSpy otherChanged(&other, &RoomGame::recordChanged);
    QSignalSpy ended(&watched, &RoomGame::ended);
    // park's own entry: the game asks for its header, then its move list.
    QVERIFY(router.Route(8, QStringLiteral("|1|1|park|park||20||2|||KR||||3|0||Room 1|")));
    int routed = 0;
    for (const Frame& f : frames)
        routed += router.Route(f.code, f.body) ? 1 : 0;

    const TCurRoomInfo& info = watched.Info();
    QCOMPARE(info.OwnRole, 0);
    QCOMPARE(info.Black.Id, QString("kim"));
    QCOMPARE(info.White.Id, QString("lee"));
    QCOMPARE(info.RoomState, RoomStates::Over);
    QCOMPARE(info.Result, QString("RE[W+6.5]"));
    QCOMPARE(info.MoveNo, 26);
    QCOMPARE(ended.size(), 1);
    QCOMPARE(watched.Board().Position().At({3, 3}), Stone::Black);
    QCOMPARE(watched.Board().Position().At({15, 15}), Stone::White);
    QCOMPARE(watched.Clock().Running(), 0);
    // The avatars go to the window that asked, and the second move list
    // was asked for by nobody.
    QVERIFY(routed < frames.size());
    QCOMPARE(otherChanged.size(), 0);
    QCOMPARE(other.Info().MoveNo, 0);
    QCOMPARE(sender.sent, QStringList());
}

void TestRoomRouter::keysAndLeftGamesRouteNothing()
{
    FakeSource clock;
    SilentSender sender;
    RoomRouter router;
    const QString move = QStringLiteral("|1|%1|1|B[dd]|BL[1796]|");
    QVERIFY(!router.Route(32, move.arg(1)));
    {
        RoomGame game(Watching(1), clock, sender);
        router.Add(game);
        QCOMPARE(router.Find({1, 1}), &game);
        QVERIFY(!router.Route(32, move.arg(2)));
        QVERIFY(!router.Route(32, QStringLiteral("|2|1|1|B[dd]|BL[1796]|")));
        // A header nobody asked for goes to no game.
        QVERIFY(!router.Route(20, QStringLiteral("|(;SZ[19])|0|")));
        game.Leave();
        QVERIFY(!router.Route(32, move.arg(1)));
        QCOMPARE(router.Find({1, 1}), nullptr);
    }
    QVERIFY(!router.Route(32, move.arg(1)));
}

QTEST_GUILESS_MAIN(TestRoomRouter)
#include "tst_roomrouter.moc"
