#include "../TestClientState.h"
#include "../game/FakeTicker.h"
#include "../game/WholeGameFrames.h"
#include "LectureFrames.h"
#include "ObservationFrames.h"
#include "TeachingFrames.h"
#include "model/GameSender.h"
#include "model/Lecture.h"
#include "model/ObservationSlot.h"
#include "model/RoomGame.h"
#include "model/RoomRouter.h"
#include "model/TeachingBoard.h"
#include "session/ClientState.h"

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

// Two watched games, of rooms 1 and 2, that only the router feeds.
struct TwoWatched
{
    FakeSource clock;
    SilentSender sender;
    RoomRouter router;
    RoomGame first{Watching(1), clock, sender};
    RoomGame second{Watching(2), clock, sender};
    TwoWatched()
    {
        router.Add(first);
        router.Add(second);
    }
};

// What a lecture with no window asks of the server, one word a request.
struct LectureRequests : LectureSender
{
    QStringList sent;
    void Move(const QString& stone, const QString&) override { sent << "move " + stone; }
    void ReviewStone(const QString& stone) override { sent << "stone " + stone; }
    void LoadGibo(const QString&) override { sent << "load"; }
    void BoardMode(int, int mode) override { sent << QStringLiteral("mode %1").arg(mode); }
    void ReviewNext() override { sent << "next"; }
    void ReviewPrevious() override { sent << "previous"; }
    void ReviewRedraw() override { sent << "redraw"; }
    void ReviewGoTo(int move) override { sent << QStringLiteral("go %1").arg(move); }
    void HeaderRequest() override { sent << "header"; }
    bool JoinHeaderRequest() override
    {
        sent << "header";
        return true;
    }
    bool MoveListRequest() override
    {
        sent << "moves";
        return true;
    }
    void RoomStateRequest() override { sent << "room"; }
    void SeatStateRequest() override { sent << "seats"; }
};

} // namespace

// Games that only the router feeds, with no window open: what reaches each
// game is what its room key names and what it asked for.
class TestRoomRouter : public QObject
{
    Q_OBJECT
private slots:
    void init() { m_state.ResetFlags(); }
    void replaysAWatchedGame();
    void replaysAStoredRecordAsTheViewerShowsIt();
    void repliesGoToTheGamesInTheOrderTheyAsked();
    void keysAndLeftGamesRouteNothing();
    void replaysAGameRoomWithItsRepliesByRoute();
    void repliesGoToTheGameOfTheirRoute();
    void replaysALectureWithNoWindowOpen();
    void slotsAndTeachingBoardsTakeTheirRepliesByRoute();
    void lectureTakesItsRepliesByRoute();

private:
    TestClientState m_state;
};

// park watches kim and lee's game in room 1 and another in room 2; every
// frame of the whole game goes through the router.
void TestRoomRouter::replaysAWatchedGame()
{
    const QList<Frame> frames = Frames(QStringLiteral("kim"));
    QVERIFY2(frames.size() > 50, "the frames of the whole game are missing");
    TwoWatched games;
    RoomRouter& router = games.router;
    RoomGame& watched = games.first;
    RoomGame& other = games.second;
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
    QCOMPARE(games.sender.sent, QStringList());
}

// The room's host loads a stored record: the watched game asks for its header
// and moves again, and ends on the position the viewer shows of that record.
void TestRoomRouter::replaysAStoredRecordAsTheViewerShowsIt()
{
    FakeSource clock;
    SilentSender sender;
    RoomRouter router;
    RoomGame watched(Watching(3), clock, sender);
    router.Add(watched);
    QSignalSpy loaded(&watched, &RoomGame::newGameLoaded);
    QVERIFY(router.Route(29, QStringLiteral("|1|3|")));
    QCOMPARE(loaded.size(), 1);
    QCOMPARE(watched.Info().RoomState, RoomStates::Review);
    QVERIFY(router.Route(20, QStringLiteral("|(;FF[4]GM[1]SZ[19]PB[kim::35:kim:kim]"
                                            "PW[lee::35:lee:lee]RE[B+R]KM[6.5]HA[0])|0|")));
    QVERIFY(router.Route(21, QStringLiteral("|;B[dd]BL[100];W[pp]WL[100];B[pd]BL[90];W[qd]WL[90];"
                                            "B[qe]BL[80];W[ce]WL[80];B[rd]BL[70];W[dq]WL[70];"
                                            "B[qc]BL[60]|")));
    // The moves were asked for once.
    QVERIFY(!router.Route(21, QStringLiteral("|;B[qq]BL[1]|")));

    TMoveList record;
    const QStringList points{"dd", "pp", "pd", "qd", "qe", "ce", "rd", "dq", "qc"};
    for (int i = 0; i < points.size(); ++i)
        record.Store(i + 1, points[i][0].unicode() - 'a', points[i][1].unicode() - 'a',
                     i % 2 == 0 ? 2 : 4);
    RoomGame viewer;
    viewer.LoadRecord(record);
    QCOMPARE(watched.Info().White.Id, QString("lee"));
    QCOMPARE(watched.Record().Moves.Count, 9);
    QCOMPARE(viewer.Record().Moves.Count, 9);
    // White's stone at qd is taken by the last move on both.
    QCOMPARE(viewer.Board().Position().At({3, 16}), Stone::Empty);
    QCOMPARE(viewer.Info().Black.Captures, 1);
    for (int i = 0; i < kBoardPoints; ++i)
        QCOMPARE(watched.Board().Position().At(PointFromIndex(i)),
                 viewer.Board().Position().At(PointFromIndex(i)));
}

void TestRoomRouter::repliesGoToTheGamesInTheOrderTheyAsked()
{
    TwoWatched games;
    RoomRouter& router = games.router;
    // Room 2 has a record loaded before room 1 does.
    QVERIFY(router.Route(29, QStringLiteral("|1|2|")));
    QVERIFY(router.Route(29, QStringLiteral("|1|1|")));
    const QString header =
        QStringLiteral("|(;FF[4]GM[1]SZ[19]PB[kim::35:kim:kim]PW[%1::35:%1:%1])|0|");
    QVERIFY(router.Route(20, header.arg("lee")));
    QVERIFY(router.Route(20, header.arg("choi")));
    QVERIFY(!router.Route(20, header.arg("han")));
    QCOMPARE(games.second.Info().White.Id, QString("lee"));
    QCOMPARE(games.first.Info().White.Id, QString("choi"));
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

// kim plays lee in room 1 with no window open: the header, the move lists
// and the avatars come back by the route kim's game asked with, the rest by
// room key, and the game ends as kim's window showed it.
void TestRoomRouter::replaysAGameRoomWithItsRepliesByRoute()
{
    const QList<Frame> frames = Frames(QStringLiteral("kim"));
    QVERIFY2(frames.size() > 50, "the frames of the whole game are missing");
    FakeSource clock;
    SilentSender sender;
    RoomRouter router;
    RoomGame::Setup setup = Watching(1);
    setup.ownId = QStringLiteral("kim");
    RoomGame game(setup, clock, sender);
    game.SetRoute(1001);
    router.Add(game);
    QSignalSpy avatars(&game, &RoomGame::avatarReceived);
    QSignalSpy ended(&game, &RoomGame::ended);
    int replies = 0;
    for (const Frame& f : frames) {
        const bool reply = f.code == 4 || f.code == 20 || f.code == 21;
        replies += reply ? 1 : 0;
        QVERIFY2(reply ? router.RouteReply(1001, f.code, f.body) : router.Route(f.code, f.body),
                 qPrintable(QString::number(f.code) + f.body));
    }
    QCOMPARE(replies, 7);

    const TCurRoomInfo& info = game.Info();
    QCOMPARE(info.OwnRole, 1);
    QCOMPARE(info.Black.Id, QString("kim"));
    QCOMPARE(info.White.Id, QString("lee"));
    QCOMPARE(info.Black.AvatarCode, 123);
    QCOMPARE(info.White.AvatarCode, 123);
    QCOMPARE(avatars.size(), 4);
    QCOMPARE(avatars.first().at(1).toInt(), 1);
    QCOMPARE(info.RoomState, RoomStates::Over);
    QCOMPARE(info.Result, QString("RE[W+6.5]"));
    QCOMPARE(info.MoveNo, 26);
    QCOMPARE(ended.size(), 1);
    QCOMPARE(game.Board().Position().At({3, 3}), Stone::Black);
    QCOMPARE(game.Board().Position().At({15, 15}), Stone::White);
    QCOMPARE(game.Clock().Running(), 0);
}

void TestRoomRouter::repliesGoToTheGameOfTheirRoute()
{
    TwoWatched games;
    RoomRouter& router = games.router;
    games.first.SetRoute(1001);
    games.second.SetRoute(1002);
    const QString header =
        QStringLiteral("|(;FF[4]GM[1]SZ[19]PB[kim::35:kim:kim]PW[%1::35:%1:%1])|0|");
    // Both games ask for their headers; the second's comes back first.
    QVERIFY(router.Route(29, QStringLiteral("|1|1|")));
    QVERIFY(router.Route(29, QStringLiteral("|1|2|")));
    QVERIFY(router.RouteReply(1002, 20, header.arg("lee")));
    QCOMPARE(games.second.Info().White.Id, QString("lee"));
    QCOMPARE(games.first.Info().White.Id, QString());
    // The reply took the second game's request off the queue.
    QVERIFY(router.Route(20, header.arg("choi")));
    QCOMPARE(games.first.Info().White.Id, QString("choi"));
    QVERIFY(!router.Route(20, header.arg("han")));
    QVERIFY(router.RouteReply(1001, 4, QStringLiteral("|choi|115|")));
    QCOMPARE(games.first.Info().White.AvatarCode, 115);
    QCOMPARE(games.second.Info().White.AvatarCode, 0);
    // A route no game asked with, no route, a code that is no reply, a left
    // game: the window of that handle takes the message.
    QVERIFY(!router.RouteReply(1003, 20, header.arg("han")));
    QVERIFY(!router.RouteReply(0, 20, header.arg("han")));
    QVERIFY(!router.RouteReply(1001, 32, QStringLiteral("|1|1|1|B[dd]|BL[1796]|")));
    games.first.Leave();
    QVERIFY(!router.RouteReply(1001, 4, QStringLiteral("|choi|116|")));
    QCOMPARE(games.first.Info().White.AvatarCode, 115);
}

// park listens to teach's lecture in room 7 while he watches room 1: the
// lecture reads its own messages, its board's codes too, and takes the
// header and the moves it asked for in turn with the watched game.
void TestRoomRouter::replaysALectureWithNoWindowOpen()
{
    FakeSource clock;
    SilentSender sender;
    RoomRouter router;
    RoomGame watched(Watching(1), clock, sender);
    router.Add(watched);
    LectureRequests requests;
    Lecture lecture(Watching(7), requests);
    router.Add(lecture.Game());
    QCOMPARE(router.Find({1, 7}), &lecture.Game());
    QSignalSpy board(&lecture, &Lecture::boardReceived);
    QSignalSpy windowOnly(&lecture, &Lecture::delivered);

    QVERIFY(router.Route(8, QStringLiteral("|1|1|park|park||20||2|||KR||||3|0||Room 1|")));
    QVERIFY(router.Route(8, QStringLiteral("|1|7|park|park||20||2|||KR||||3|2||Lecture|1|0|0|")));
    QCOMPARE(requests.sent, QStringList({"header", "seats"}));
    const QString header =
        QStringLiteral("|(;FF[4]GM[1]SZ[19]PB[kim::35:kim:kim]PW[%1::35:%1:%1]KM[6.5]HA[0])|0|");
    QVERIFY(router.Route(20, header.arg("lee")));
    QVERIFY(router.Route(20, header.arg("teach")));
    QCOMPARE(watched.Info().White.Id, QString("lee"));
    QCOMPARE(lecture.Room().Info.White.Id, QString("teach"));
    // The watched game's moves were asked for first; this list is its.
    QVERIFY(router.Route(21, QStringLiteral("|;B[dd]BL[100];W[pp]WL[100]|")));
    QCOMPARE(lecture.Board().MainList().Count, 0);
    QVERIFY(router.Route(21, QStringLiteral("|;B[dd]BL[100];W[pp]WL[100]|")));
    QCOMPARE(lecture.Board().MainList().Count, 2);
    QCOMPARE(requests.sent, QStringList({"header", "seats", "moves", "room"}));

    QVERIFY(router.Route(22, RoomState("W", "teach", {"park"}, -1, "00r000", 1, 7)));
    QCOMPARE(lecture.Room().Lecturer.Id, QString("teach"));
    QCOMPARE(lecture.Room().Role, 2);
    QCOMPARE(lecture.Room().Listeners.size(), 1);

    // A move and its undo, then the lecturer's review with a reference stone.
    QVERIFY(router.Route(32, QStringLiteral("|1|7|3|B[pd]|BL[90]|")));
    QCOMPARE(lecture.Board().Main().Position().At({3, 15}), Stone::Black);
    QVERIFY(router.Route(33, QStringLiteral("|1|7|1|2|")));
    QCOMPARE(lecture.Board().MainList().Count, 2);
    QCOMPARE(lecture.Board().Main().Position().At({3, 15}), Stone::Empty);
    QVERIFY(router.Route(60, QStringLiteral("|1|7|1|teach|teach|KR|")));
    QCOMPARE(lecture.Room().Info.RoomState, 7);
    QCOMPARE(lecture.Board().Main().Position().At({15, 15}), Stone::Empty);
    QVERIFY(router.Route(62, QStringLiteral("|1|7|2|")));
    QCOMPARE(lecture.Board().Main().Position().At({15, 15}), Stone::White);
    QVERIFY(router.Route(65, QStringLiteral("|1|7|0|B[qq]|")));
    QCOMPARE(lecture.Board().Reference().Count, 1);
    QCOMPARE(lecture.Board().Main().Marks().Variations().front().number, 3);
    // The board's own code names no game room message.
    QVERIFY(router.Route(79, QStringLiteral("|1|7|0|3|")));
    QCOMPARE(lecture.Room().BoardMode, 11);
    QCOMPARE(board.size(), 8);

    // A chat line is the window's; with none open it changes nothing.
    QVERIFY(router.Route(10, QStringLiteral("|1|7|kim|kim||||KR|99hello|")));
    QCOMPARE(windowOnly.size(), 1);
    // Room 1's move stays in room 1.
    QVERIFY(router.Route(32, QStringLiteral("|1|1|3|B[qq]|BL[90]|")));
    QCOMPARE(lecture.Board().MainList().Count, 2);
    QCOMPARE(sender.sent, QStringList());

    lecture.Leave();
    QVERIFY(!router.Route(32, QStringLiteral("|1|7|3|B[pd]|BL[90]|")));
    QCOMPARE(router.Find({1, 7}), nullptr);
}

// Two observation slots ask with their window's one handle and a teaching
// board with its room: each header and move list reaches the game that asked
// for it by the router, with no window between.
void TestRoomRouter::slotsAndTeachingBoardsTakeTheirRepliesByRoute()
{
    RoomRouter router;
    constexpr qint32 window = 1 << 30;
    ObservationFrames watching;
    ObservationSlot first(1, watching, router);
    ObservationSlot second(2, watching, router);
    first.Load(1, 2, 30, window, QStringLiteral("obs"), m_state.MyInfo.DisplayKey);
    second.Load(1, 2, 31, window, QStringLiteral("obs"), m_state.MyInfo.DisplayKey);
    TeachingFrames frames;
    TeachingBoard board(1, frames, router);
    board.Load(1, 2, 12, window, QStringLiteral("tea"), m_state.MyInfo.DisplayKey);
    QSignalSpy headerRead(&board, &TeachingBoard::headerRead);
    const QString entry = QStringLiteral("|1|%1|obs|obs||20||2|||KR||||1|2||Room|");
    QVERIFY(router.Route(8, entry.arg(31)));
    QVERIFY(router.Route(8, entry.arg(30)));
    QVERIFY(second.AwaitsHeader());
    QVERIFY(first.AwaitsHeader());
    const QString header =
        QStringLiteral("|(;GM[1]SZ[19]PB[kim::20:kim:KR]PW[%1::18:%1:KR]KM[6.5]HA[0])|0|");
    // Room 31 asked first: its header is the first to come back.
    QVERIFY(router.RouteReply(window, 20, header.arg("lee")));
    QVERIFY(router.RouteReply(window, 20, header.arg("choi")));
    QCOMPARE(second.Game()->Info().White.Id, QString("lee"));
    QCOMPARE(first.Game()->Info().White.Id, QString("choi"));
    QVERIFY(second.AwaitsMoveList());
    QVERIFY(router.RouteReply(window, 21, QStringLiteral("|;B[dd]BL[100];W[pp]WL[100]|")));
    QVERIFY(router.RouteReply(window, 21, QStringLiteral("|;B[qq]BL[100]|")));
    QCOMPARE(second.Game()->Record().Moves.Count, 2);
    QCOMPARE(first.Game()->Record().Moves.Count, 1);
    QCOMPARE(first.Game()->Board().Position().At({16, 16}), Stone::Black);
    // An avatar goes to every slot that shows its member.
    QVERIFY(router.RouteReply(window, 4, QStringLiteral("|kim|115|")));
    QCOMPARE(first.BlackAvatar(), 115);
    QCOMPARE(second.BlackAvatar(), 115);
    QCOMPARE(second.WhiteAvatar(), 0);

    QVERIFY(router.RouteReply(12, 20, header.arg("tea")));
    QCOMPARE(headerRead.size(), 1);
    QCOMPARE(board.StudentId(), QString("kim"));
    QCOMPARE(board.Game()->Info().White.Id, QString("tea"));
    QVERIFY(router.RouteReply(12, 21, QStringLiteral("|;B[pd]BL[600];W[dd]WL[600]|")));
    QCOMPARE(board.Game()->Record().Moves.Count, 2);
    QCOMPARE(first.Game()->Record().Moves.Count, 1);
    // A slot emptied takes nothing more by the route it shared.
    first.Clear();
    QVERIFY(router.RouteReply(window, 4, QStringLiteral("|kim|120|")));
    QCOMPARE(second.BlackAvatar(), 120);
    QCOMPARE(first.BlackAvatar(), 0);
}

// The lecture asks with its window's handle as its game's route; the router
// hands the replies to the lecture's own reader.
void TestRoomRouter::lectureTakesItsRepliesByRoute()
{
    RoomRouter router;
    LectureRequests requests;
    Lecture lecture(Watching(7), requests);
    lecture.Game().SetRoute(1002);
    router.Add(lecture.Game());
    QVERIFY(router.Route(8, QStringLiteral("|1|7|park|park||20||2|||KR||||3|2||Lecture|1|0|0|")));
    QVERIFY(router.RouteReply(
        1002, 20,
        QStringLiteral("|(;FF[4]GM[1]SZ[19]PB[kim::35:kim:kim]PW[teach::35:teach:teach]KM[6.5]"
                       "HA[0])|0|")));
    QCOMPARE(lecture.Room().Info.White.Id, QString("teach"));
    QVERIFY(router.RouteReply(1002, 21, QStringLiteral("|;B[dd]BL[100];W[pp]WL[100]|")));
    QCOMPARE(lecture.Board().MainList().Count, 2);
    QCOMPARE(requests.sent, QStringList({"header", "seats", "moves", "room"}));
}

QTEST_GUILESS_MAIN(TestRoomRouter)
#include "tst_roomrouter.moc"
