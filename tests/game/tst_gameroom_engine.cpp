/*
 * Plays games through a test server with the engine in one seat and a scripted member in the
 * other, and checks that the engine's board, the room's record and the frames sent agree. open
 * seats both and enters the room, opponentPlays sends a move and waits until the record has it,
 * and ownMoves reads back what the engine's side sent. Frames and engine replies arrive later, so
 * the checks wait with the event loop running. The bed and the engine options are shared by all
 * tests; init resets them and cleanup closes the room.
 */
#include "../TestClientState.h"
#include "EngineTestSupport.h"
#include "RoomMember.h"
#include "RoomTestBed.h"
#include "engine/EngineHolder.h"
#include "protocol/BuildersConnection.h"
#include "session/ClientState.h"

#include <QPushButton>

namespace {

// Matched as a whole entry of Effects(): absent when the engine opens normally, present exactly
// once when it cannot start.
const QString kFailureBox = QStringLiteral("main.ShowPlainMessage 인공지능대국 실패");

// The stone of the room's board at a point in the engine's colours.
int EngineColourOn(const TPlomarc& board, int row, int column)
{
    switch (board.Position().At({row, column})) {
    case Stone::Black:
        return kEngineBlack;
    case Stone::White:
        return kEngineWhite;
    default:
        return 0;
    }
}

// Compares all 361 points. It is polled inside qWaitFor, so a missing engine gives false instead
// of a crash.
bool EngineSeesTheBoard(const TAR* engine, const TPlomarc& board)
{
    if (!engine)
        return false;
    // The engine's board is indexed column first, the room's position row first; swapping one of
    // them would compare mirrored boards.
    for (int row = 0; row < 19; ++row)
        for (int column = 0; column < 19; ++column)
            if (engine->Board[column][row] != EngineColourOn(board, row, column))
                return false;
    return true;
}

} // namespace

class TestGameRoomEngine : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void engineOpensAsBlack();
    void firstMoveWaitsForTheRoomInformation();
    void greetingOnlyWithAMacro_data();
    void greetingOnlyWithAMacro();
    void engineFollowsTheRoomsRecord();
    void handicapStonesReachTheEngine();
    void pauseHoldsTheMoveAndResumptionSendsIt();
    void missingEngineFailsOnceAndTheRoomGoesOn();
    void otherEditionsStartNoEngine();
    void closedRoomCountsAPlayedGame();

private:
    // With settle false the room is returned straight after entering, so a test can watch the
    // order of its first frames. nullptr means that joining or entering failed.
    TfrmBadukRoom* open(const QString& ownSeat, const QString& opponentSeat, bool settle = true);
    QStringList ownMoves() const;
    // The rooms' one engine, nullptr when none runs.
    TAR* engine() const { return bed.engine.Current(); }
    // moveNo counts the moves of both sides. False means the record did not reach it in time.
    bool opponentPlays(const QString& move, int moveNo);

    TestClientState m_state;
    // bed is constructed from m_state, so m_state has to be declared before it.
    RoomTestBed bed{m_state};
    FakeSource source;
    EngineOptions options;
    std::unique_ptr<Member> opponent;
};

void TestGameRoomEngine::initTestCase()
{
    QVERIFY(bed.start(this));
    TfrmBadukRoom::UseClockSource(&source);
    // The address is handed over once; later each test changes options in place, before it opens
    // its room.
    TfrmBadukRoom::UseEngineOptions(&options);
}

void TestGameRoomEngine::init()
{
    bed.reset("quibaieng", {"clear 30"});
    m_state.MyInfo.AiLevel = "1";
    // Starts from defaults because missingEngineFailsOnceAndTheRoomGoesOn changes the program
    // path. The fixed seed keeps the engine's play repeatable.
    options = EngineOptions();
    options.Program = kGnuGo;
    options.Seed = 1;
}

void TestGameRoomEngine::cleanup()
{
    // The window goes first and the opponent next, while the bed is still open; the bed is closed
    // last.
    bed.closeWindow();
    opponent.reset();
    bed.close();
}

// The member kim takes ownSeat of room 30 and the opponent gote the other;
// the room opens on an empty board.
TfrmBadukRoom* TestGameRoomEngine::open(const QString& ownSeat, const QString& opponentSeat,
                                        bool settle)
{
    bed.hall->runCommand("@kim seat 30 " + ownSeat);
    opponent = std::make_unique<Member>(opponentSeat == QLatin1String("white") ? RoomRoles::White
                                                                               : RoomRoles::Black);
    // Joining does not yet mean that the hall knows gote, and the seat command below names that
    // client, so wait until it is listed.
    if (!opponent->Join(bed.server, "gote") ||
        !QTest::qWaitFor([&] { return bed.hall->client("gote") != nullptr; }))
        return nullptr;
    bed.hall->runCommand("@gote seat 30 " + opponentSeat);
    QTest::qWait(50);
    if (!bed.enter(RoomTestBed::Prepared(30, "Engine game", {})))
        return nullptr;
    // The engine's turn comes with the next pass of the event loop, without the room's usual
    // delay.
    bed.window->findChild<QTimer*>("tmEngineMove")->setInterval(0);
    return settle ? bed.settle(true) : bed.window.data();
}

QStringList TestGameRoomEngine::ownMoves() const
{
    return bed.ownSent(32);
}

bool TestGameRoomEngine::opponentPlays(const QString& move, int moveNo)
{
    // "B[aa]" becomes "|1|30|B[aa]|BL[n]|", n being kMainTime: the first letter of the move also
    // names the clock.
    opponent->Send(32, QStringLiteral("|1|30|%1|%2L[%3]|").arg(move, move.left(1)).arg(kMainTime));
    // At least, not exactly: the engine may already have answered when the record is looked at, so
    // waiting for move 1 can find 2.
    return QTest::qWaitFor([&] { return bed.window->Record().Info.MoveNo >= moveNo; });
}

void TestGameRoomEngine::engineOpensAsBlack()
{
    REQUIRE_ENGINE();
    TfrmBadukRoom* w = open("black", "white");
    QVERIFY(w);
    QVERIFY(engine());
    QCOMPARE(engine()->EngineColor, kEngineBlack);
    QCOMPARE(w->engineSeat(), RoomRoles::Black);
    // The game header and the empty move list leave black to move: the engine's move goes out.
    QVERIFY(QTest::qWaitFor([&] { return w->Record().Info.MoveNo == 1; }, kWait));
    const QStringList sent = ownMoves();
    QCOMPARE(sent.size(), 1);
    // One point within a to s, the 19 lines, and a whole number on black's clock. A pass or a
    // white move would not match.
    QVERIFY2(
        QRegularExpression(R"(^\|1\|30\|B\[[a-s]{2}\]\|BL\[\d+\]\|$)").match(sent[0]).hasMatch(),
        qPrintable(sent[0]));
    QVERIFY(w->engineMovedLast());
    // The record can be ahead of the engine's own board, so the two are given time to agree.
    QVERIFY(QTest::qWaitFor([&] { return EngineSeesTheBoard(engine(), *w->Board()); }, kWait));
    QVERIFY(!Effects().contains(kFailureBox));
}

void TestGameRoomEngine::firstMoveWaitsForTheRoomInformation()
{
    REQUIRE_ENGINE();
    TfrmBadukRoom* w = open("black", "white", false);
    QVERIFY(w);
    QVERIFY(QTest::qWaitFor([&] { return !ownMoves().isEmpty(); }, kWait));
    int roomInfo = -1;
    int move = -1;
    // Keeps the index of the first frame of each kind; the "< 0" tests stop later ones from
    // replacing it.
    for (int i = 0; i < bed.ownFrames.size(); ++i) {
        const TRRUrl& u = bed.ownFrames[i];
        if (u.Major == 5 && u.Minor == 22 && roomInfo < 0)
            roomInfo = i;
        if (u.Major == 5 && u.Minor == 32 && move < 0)
            move = i;
    }
    QVERIFY(roomInfo >= 0);
    QVERIFY2(roomInfo < move, "the engine answered before the room information was asked for");
    // The header leaves the waiting list through the lobby, which knows whether it lists him.
    QVERIFY(Effects().contains("lobby.LeaveWaitingList"));
    // The window must not send this frame itself as well, since leaving the list is left to the
    // lobby.
    QVERIFY(BodiesOf(bed.ownFrames, 5, 4).isEmpty());
}

void TestGameRoomEngine::greetingOnlyWithAMacro_data()
{
    QTest::addColumn<QString>("macro");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("a greeting macro") << "hello" << QStringList{"|1|30|01hello|"};
    QTest::newRow("no greeting macro") << "" << QStringList{};
    // A macro of spaces only counts as none.
    QTest::newRow("a blank one") << "  " << QStringList{};
}

void TestGameRoomEngine::greetingOnlyWithAMacro()
{
    QFETCH(QString, macro);
    QFETCH(QStringList, lines);
    // Set before open, because the greeting goes out on entering the room.
    m_state.MyInfo.GreetingMacros[1] = macro;
    // The engine opens as white, so the greeting is the one line it sends.
    TfrmBadukRoom* w = open("white", "black");
    QVERIFY(w);
    // A keep-alive behind the greeting's place: once the server has it, the line would have come.
    SendKeepAlive(0);
    QVERIFY(QTest::qWaitFor([&] { return !BodiesOf(bed.ownFrames, 3, 0).isEmpty(); }));
    // The whole list is compared, so a greeting sent twice would fail too.
    QCOMPARE(bed.ownSent(10), lines);
}

void TestGameRoomEngine::engineFollowsTheRoomsRecord()
{
    REQUIRE_ENGINE();
    TfrmBadukRoom* w = open("white", "black");
    QVERIFY(w);
    QCOMPARE(engine()->EngineColor, kEngineWhite);
    // Black's stones where the engine is unlikely to play, so no move is refused.
    const QStringList black{"B[aa]", "B[sa]", "B[as]", "B[ss]"};
    // Black's moves are 1, 3, 5 and 7 and the engine answers with 2, 4, 6 and 8: for i = 1 the
    // opponent plays 3 and the record must reach 4.
    for (int i = 0; i < black.size(); ++i) {
        QVERIFY(opponentPlays(black[i], 2 * i + 1));
        QVERIFY(!w->engineMovedLast());
        QVERIFY2(QTest::qWaitFor([&] { return w->Record().Info.MoveNo == 2 * i + 2; }, kWait),
                 qPrintable(QString::number(i)));
        QVERIFY(w->engineMovedLast());
        QVERIFY(QTest::qWaitFor([&] { return EngineSeesTheBoard(engine(), *w->Board()); }, kWait));
    }
    const QStringList sent = ownMoves();
    QCOMPARE(sent.size(), black.size());
    for (const QString& move : sent)
        QVERIFY2(move.contains("|W[") && move.contains("|WL["), qPrintable(move));

    // After an undo the engine is rebuilt from the record alone.
    w->restartEngineFromRecord();
    // The count is right as soon as the restart returns; only the position on the board needs
    // waiting for.
    QCOMPARE(engine()->MoveCount, w->Record().Moves.Count);
    QVERIFY(QTest::qWaitFor([&] { return EngineSeesTheBoard(engine(), *w->Board()); }, kWait));
    // Rebuilt, the engine plays on from the same position.
    QVERIFY(opponentPlays("B[ia]", 9));
    QVERIFY(QTest::qWaitFor([&] { return w->Record().Info.MoveNo == 10; }, kWait));
    QVERIFY(QTest::qWaitFor([&] { return EngineSeesTheBoard(engine(), *w->Board()); }, kWait));

    // The opponent enters again: the whole list comes once more and must not
    // be played over the engine's position a second time.
    const int entries = w->Record().Moves.Count;
    w->OnCopyData(8, 0, "|1|30|gote|gote||35||0|||gote||||1|3||Engine game|");
    QVERIFY(QTest::qWaitFor([&] { return w->Record().Moves.Count == entries; }, kWait));
    // Playing the list over the old position would push the engine's count above entries.
    QCOMPARE(engine()->MoveCount, entries);
    QVERIFY(QTest::qWaitFor([&] { return EngineSeesTheBoard(engine(), *w->Board()); }, kWait));
}

void TestGameRoomEngine::handicapStonesReachTheEngine()
{
    REQUIRE_ENGINE();
    TfrmBadukRoom* w = open("white", "black");
    QVERIFY(w);
    // Cleared so that first() below finds the answer to the handicap header and nothing sent
    // earlier.
    bed.ownFrames.clear();
    w->OnCopyData(20, 0, "|(;PB[gote::20:G:KR]PW[kim::20:K:KR]TM[1800]OT[3:30]HA[2]AB[dp][pd])|0|");
    QVERIFY(engine());
    QCOMPARE(engine()->EngineColor, kEngineWhite);
    // With the handicap stones on the board white moves first: the engine.
    QVERIFY(QTest::qWaitFor([&] { return !ownMoves().isEmpty(); }, kWait));
    QVERIFY2(ownMoves().first().contains("|W["), qPrintable(ownMoves().first()));
    // SGF points name the column first, with a as 0: dp is column 3, row 15, and pd is column 15,
    // row 3.
    QCOMPARE(engine()->Board[3][15], kEngineBlack);
    QCOMPARE(engine()->Board[15][3], kEngineBlack);
}

void TestGameRoomEngine::pauseHoldsTheMoveAndResumptionSendsIt()
{
    REQUIRE_ENGINE();
    TfrmBadukRoom* w = open("white", "black");
    QVERIFY(w);
    QVERIFY(opponentPlays("B[aa]", 1));
    QVERIFY(QTest::qWaitFor([&] { return w->Record().Info.MoveNo == 2; }, kWait));

    w->pauseEngine();
    QVERIFY(engine()->Paused());
    // The pause holds only the engine: the opponent's move still enters the record.
    QVERIFY(opponentPlays("B[sa]", 3));
    auto* turn = w->findChild<QTimer*>("tmEngineMove");
    // Lets the engine's turn come up and pass while paused; otherwise the count below could be
    // taken before the turn was due.
    QVERIFY(QTest::qWaitFor([&] { return !turn->isActive(); }));
    // Time enough for a move that should not come to reach the server and back.
    QTest::qWait(500);
    // Still just the reply to the first move, made before the pause.
    QCOMPARE(ownMoves().size(), 1);
    QCOMPARE(w->Record().Info.MoveNo, 3);

    w->resumeEngine();
    QVERIFY(!engine()->Paused());
    QVERIFY(QTest::qWaitFor([&] { return w->Record().Info.MoveNo == 4; }, kWait));
    // The held move went out once: one reply from before the pause and one after it.
    QCOMPARE(ownMoves().size(), 2);
    QVERIFY(QTest::qWaitFor([&] { return EngineSeesTheBoard(engine(), *w->Board()); }, kWait));

    // A resumption when it is not the engine's turn sends nothing.
    w->pauseEngine();
    w->resumeEngine();
    QTest::qWait(500);
    QCOMPARE(ownMoves().size(), 2);
}

void TestGameRoomEngine::missingEngineFailsOnceAndTheRoomGoesOn()
{
    // Set before open, so the room already meets the missing program when it starts its engine.
    options.Program = bed.dir.path() + "/no-such-engine";
    TfrmBadukRoom* w = open("white", "black");
    QVERIFY(w);
    QVERIFY(QTest::qWaitFor([&] { return Effects().contains(kFailureBox); }));
    QVERIFY(opponentPlays("B[dd]", 1));
    // The member can still play in the engine's place.
    TPlomarc* board = w->Board();
    // A click on the board plays white's answer by hand, which becomes move 2.
    QTest::mouseClick(board, Qt::LeftButton, {}, board->PointCentre(15, 15));
    QVERIFY(QTest::qWaitFor([&] { return w->Record().Info.MoveNo == 2; }));
    // Restart, pause and resumption all touch the engine again; none of them may bring up the
    // failure box a second time.
    w->restartEngineFromRecord();
    QVERIFY(opponentPlays("B[dp]", 3));
    w->pauseEngine();
    w->resumeEngine();
    QTest::qWait(200);
    QCOMPARE(Effects().count(kFailureBox), 1);
    // The one own move is the clicked one, and the record ends at 3: black, white, black.
    QCOMPARE(ownMoves().size(), 1);
    QCOMPARE(w->Record().Info.MoveNo, 3);
}

void TestGameRoomEngine::otherEditionsStartNoEngine()
{
    // Replaces the edition chosen by init, and must come before open.
    SiteName = "quibeng";
    TfrmBadukRoom* w = open("black", "white");
    QVERIFY(w);
    QVERIFY(!engine());
    QCOMPARE(w->engineSeat(), 0);
    QVERIFY(!w->engineMovedLast());
    // Without an engine these calls must do nothing, and above all not start one, though black is
    // to move on the empty board.
    w->restartEngineFromRecord();
    w->resumeEngine();
    QVERIFY(!engine());
    QVERIFY(ownMoves().isEmpty());
}

void TestGameRoomEngine::closedRoomCountsAPlayedGame()
{
    // Set before open, since the room's button already has to show the number when it is read
    // below.
    bed.fakes->lobby.playedGames = QStringLiteral("4");
    TfrmBadukRoom* room = open("black", "white");
    QVERIFY(room);
    QCOMPARE(room->findChild<QPushButton*>("fbtnOrder")->text(), QStringLiteral("4"));
    // Closing is what reports the game to the lobby, so the effect is looked for afterwards.
    // cleanup calls closeWindow again, on a room that is already closed.
    bed.closeWindow();
    QVERIFY(Effects().contains("lobby.CountPlayedGame"));
}

QTEST_MAIN(TestGameRoomEngine)
#include "tst_gameroom_engine.moc"
