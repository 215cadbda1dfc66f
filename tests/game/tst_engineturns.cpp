/*
 * Checks when a room's engine is asked to move, greet, remind, pause or start again, without
 * running an engine process. EngineRoom ties an EngineTurns to a game of its own, to a
 * RecordingEngine that writes down the calls it gets, and to callbacks for chat, macros and the
 * draw. A test calls Start(), sets seat, turn and record with Seat(), reports an event and
 * compares the lines in calls and chat. Replies to a move pass through timers and are waited for,
 * while PlayIfDue(), Restart() and Resume() act at once.
 */
#include "GameAlone.h"
#include "model/EnginePlayer.h"
#include "model/EngineTurn.h"
#include "model/EngineTurns.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

// What the turns asked of the engine, one line a call.
class RecordingEngine : public EnginePlayer
{
public:
    void Start() override
    {
        running = true;
        moves = 0;
        calls << "start";
    }
    bool Running() const override { return running; }
    void Restart() override
    {
        moves = 0;
        calls << "restart";
    }
    int MoveCount() const override { return moves; }
    // Counts the stone so that MoveCount() follows what was placed. The colour is written as its
    // SGF number, 2 for black and 4 for white.
    void Place(int row, int column, int number, int colour) override
    {
        ++moves;
        calls << QStringLiteral("place %1 %2 %3 %4").arg(row).arg(column).arg(number).arg(colour);
    }
    void SetPaused(bool paused) override { calls << (paused ? "pause" : "resume"); }
    // Only the request is noted; no move comes back and the count stays as it is.
    void PlayMove() override { calls << "play"; }
    void Free() override
    {
        running = false;
        calls << "free";
    }
    bool running = false;
    int moves = 0;
    QStringList calls;
};

RoomEdition WithEngine(bool engineEdition)
{
    RoomEdition edition;
    edition.engine = engineEdition;
    return edition;
}

// A game of the engine editions' room with the engine in a seat.
struct EngineRoom
{
    // The default draw of 30 brings neither a greeting nor an extra wait. The member draw gets its
    // value after turns is built, so the callback may be used only later, and it needs this->
    // because the parameter hides the member.
    explicit EngineRoom(bool engineEdition = true, int draw = 30)
        : turns(alone.game, engine, WithEngine(engineEdition),
                {[this](const QString& line) { chat << line; }, [this](int n) { return macros[n]; },
                 [this] { return this->draw; }}),
          draw(draw)
    {
        // With no short wait left, a reply comes at the next pass of the event loop. The timer is
        // found by its object name, so renaming it breaks the tests.
        turns.findChild<QTimer*>("tmEngineMove")->setInterval(0);
    }
    // The engine takes seat role and the record holds moves black, white, ... from move 1.
    void Seat(int role, int movesPlayed, int state = RoomStates::Playing)
    {
        TCurRoomInfo& info = alone.Info();
        info.OwnRole = role;
        info.RoomState = state;
        info.MoveNo = movesPlayed;
        // Black is to move after an even number of moves. A test that wants another turn sets
        // ToMove afterwards.
        info.ToMove = movesPlayed % 2 == 0 ? RoomRoles::Black : RoomRoles::White;
        // Move n goes behind the handicap stones, at column n of row 0, so the calls of a replay
        // show its order.
        TMoveList& list = alone.game.Record().Moves;
        for (int n = 1; n <= movesPlayed; ++n)
            list.Store(list.HandicapCount + n, n, 0, n % 2 ? kSgfBlack : kSgfWhite);
    }

    // The game and the engine stand before turns because it is built from them, and members are
    // built in this order and destroyed in reverse.
    GameAlone alone;
    RecordingEngine engine;
    QStringList chat;
    // Indexed by macro number without a range check, so 0 to 12 are valid.
    QString macros[13];
    EngineTurns turns;
    int draw;
};

} // namespace

class TestEngineTurns : public QObject
{
    Q_OBJECT
private slots:
    void turnPlan_data();
    void turnPlan();
    void reminderCounts_data();
    void reminderCounts();
    void dueByRoleAndState_data();
    void dueByRoleAndState();
    void replyToAMove_data();
    void replyToAMove();
    void reminderToScore();
    void listAfterTheEngineMovedRestartsIt();
    void restartReplaysTheRecord();
    void pauseAndResume();
    void failureIsReportedOnce();
    void otherEditionsStartNoEngine();
};

// Up to move 30 nothing is added. From 31 on, draw 1 greets with macro 6, and draw 2 greets with
// macro 3 and adds ten seconds.
void TestEngineTurns::turnPlan_data()
{
    QTest::addColumn<int>("moveNo");
    QTest::addColumn<int>("draw");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("macro");
    QTest::addColumn<int>("extraWaitMs");
    QTest::newRow("quiet opening, lucky draw") << 30 << 1 << "" << 0 << 0;
    QTest::newRow("after move 30, draw 1") << 31 << 1 << "06" << 6 << 0;
    QTest::newRow("after move 30, draw 2 waits") << 31 << 2 << "03" << 3 << 10000;
    QTest::newRow("after move 30, any other draw") << 120 << 3 << "" << 0 << 0;
    QTest::newRow("last draw") << 200 << 30 << "" << 0 << 0;
}

void TestEngineTurns::turnPlan()
{
    QFETCH(int, moveNo);
    QFETCH(int, draw);
    QFETCH(QString, kind);
    QFETCH(int, macro);
    QFETCH(int, extraWaitMs);
    const EngineTurn turn = PlanEngineTurn(moveNo, draw);
    QCOMPARE(turn.greetingKind, kind);
    QCOMPARE(turn.greetingMacro, macro);
    QCOMPARE(turn.extraWaitMs, extraWaitMs);
}

void TestEngineTurns::reminderCounts_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("due");
    // Each fifty from 150 to 400 is due together with the count after it. When black began, an
    // engine with white replies at odd counts and one with black at even counts, so either seat
    // meets each pair once.
    for (int n : {150, 151, 200, 201, 250, 251, 300, 301, 350, 351, 400, 401})
        QTest::addRow("%d", n) << n << true;
    // Counts just outside the pairs, and 450, where the reminders have stopped.
    for (int n : {0, 149, 152, 199, 202, 402, 450})
        QTest::addRow("%d", n) << n << false;
}

void TestEngineTurns::reminderCounts()
{
    QFETCH(int, count);
    QFETCH(bool, due);
    QCOMPARE(EngineReminderDue(count), due);
}

void TestEngineTurns::dueByRoleAndState_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("played");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("movedLast");
    QTest::addColumn<bool>("plays");
    QTest::newRow("black to move") << 1 << 0 << int(RoomStates::Playing) << false << true;
    QTest::newRow("black has moved") << 1 << 1 << int(RoomStates::Playing) << true << false;
    QTest::newRow("white to move") << 2 << 1 << int(RoomStates::Playing) << false << true;
    QTest::newRow("white has moved") << 2 << 2 << int(RoomStates::Playing) << true << false;
    // From here on it is the engine's turn, so only the room's state holds the move back.
    QTest::newRow("game over") << 2 << 1 << int(RoomStates::Over) << false << false;
    QTest::newRow("counting") << 2 << 1 << int(RoomStates::Counting) << false << false;
    QTest::newRow("review") << 2 << 1 << int(RoomStates::Review) << false << false;
}

void TestEngineTurns::dueByRoleAndState()
{
    QFETCH(int, role);
    QFETCH(int, played);
    QFETCH(int, state);
    EngineRoom room;
    room.turns.Start({});
    room.Seat(role, played, state);
    // The seat was set after Start(), so this has to follow the room as it is now.
    QCOMPARE(room.turns.Seat(), role);
    QTEST(room.turns.MovedLast(), "movedLast");
    room.turns.PlayIfDue();
    QFETCH(bool, plays);
    QCOMPARE(room.engine.calls.contains("play"), plays);
}

void TestEngineTurns::replyToAMove_data()
{
    QTest::addColumn<int>("moveNo");
    QTest::addColumn<int>("draw");
    QTest::addColumn<QString>("macro");
    QTest::addColumn<QStringList>("chat");
    QTest::addColumn<bool>("waits");
    QTest::newRow("quiet opening") << 31 - 2 << 1 << "hi" << QStringList{} << false;
    QTest::newRow("draw 1 greets") << 31 << 1 << "hi" << QStringList{"06hi"} << false;
    QTest::newRow("draw 2 greets and waits") << 31 << 2 << "hi" << QStringList{"03hi"} << true;
    // A blank macro suppresses the chat line but not the ten seconds.
    QTest::newRow("draw 2 without a macro waits") << 31 << 2 << " " << QStringList{} << true;
    QTest::newRow("another draw") << 31 << 7 << "hi" << QStringList{} << false;
}

// White's engine answers black's move once its short wait has passed.
void TestEngineTurns::replyToAMove()
{
    QFETCH(int, moveNo);
    QFETCH(int, draw);
    QFETCH(QString, macro);
    EngineRoom room(true, draw);
    room.macros[3] = room.macros[6] = macro;
    room.turns.Start({});
    room.Seat(RoomRoles::White, moveNo);
    room.turns.MovePlayed({3, 3, moveNo, kSgfBlack});
    // The stone is passed on at once; only the answer waits.
    QCOMPARE(room.engine.calls.last(), QStringLiteral("place 3 3 %1 2").arg(moveNo));
    QFETCH(bool, waits);
    auto* wait = room.turns.findChild<QTimer*>("tmEngineWait");
    // Ends with whichever comes first, the long wait starting or the move being asked for. The
    // next check tells which one was expected.
    QTRY_COMPARE_WITH_TIMEOUT(wait->isActive() || room.engine.calls.last() == "play", true, 5000);
    QCOMPARE(wait->isActive(), waits);
    QTEST(room.chat, "chat");
    if (waits) {
        QCOMPARE(wait->interval(), 10000);
        // The game went on meanwhile: the engine's move is no longer due.
        room.alone.Info().ToMove = RoomRoles::Black;
        // Lets the ten seconds run out at once. The turn is looked at again when the timer ends,
        // so no move is asked for.
        wait->setInterval(0);
        wait->start();
        QTRY_VERIFY(!wait->isActive());
        QVERIFY(!room.engine.calls.contains("play"));
    }
}

void TestEngineTurns::reminderToScore()
{
    EngineRoom room;
    room.turns.Start({});
    // 151 is a reminder count and the default draw brings no greeting, so "23" is the only chat
    // line.
    room.Seat(RoomRoles::White, 151);
    room.turns.MovePlayed({3, 3, 151, kSgfBlack});
    QTRY_COMPARE(room.engine.calls.last(), QString("play"));
    QCOMPARE(room.chat, QStringList{"23"});
    // The black side's own move makes no reply.
    room.Seat(RoomRoles::White, 0);
    room.alone.Info().ToMove = RoomRoles::Black;
    room.turns.MovePlayed({4, 4, 150, kSgfWhite});
    // A reply would have come within this time, as its timer is set to zero. The one play counted
    // is the one from above.
    QTest::qWait(20);
    QCOMPARE(room.engine.calls.count("play"), 1);
}

// When the first list arrives the engine holds just the handicap stone, and the listed move is
// added. The second list finds two stones, and adding it again would put a stone on a taken point.
void TestEngineTurns::listAfterTheEngineMovedRestartsIt()
{
    EngineRoom room;
    room.turns.Start({{3, 15, 1, kSgfBlack}});
    room.alone.game.Record().Moves.HandicapCount = 1;
    room.Seat(RoomRoles::White, 0);
    room.turns.MovesListed({{5, 5, 2, kSgfWhite}});
    QCOMPARE(room.engine.calls, (QStringList{"start", "place 3 15 1 2", "place 5 5 2 4"}));
    // The same list again, once the engine has played: the record alone rebuilds it.
    room.engine.calls.clear();
    room.turns.MovesListed({{5, 5, 2, kSgfWhite}});
    QCOMPARE(room.engine.calls.first(), QString("restart"));
}

void TestEngineTurns::restartReplaysTheRecord()
{
    EngineRoom room;
    room.turns.Start({});
    room.Seat(RoomRoles::Black, 3);
    room.engine.calls.clear();
    room.turns.Restart();
    QCOMPARE(room.engine.calls,
             (QStringList{"restart", "place 0 1 1 2", "place 0 2 2 4", "place 0 3 3 2"}));
    // An engine another room took over is left alone.
    room.engine.running = false;
    room.engine.calls.clear();
    room.turns.Restart();
    // The room still gives the engine black's seat; the answer is 0 because the engine no longer
    // runs.
    QCOMPARE(room.turns.Seat(), 0);
    QVERIFY(room.engine.calls.isEmpty());
}

void TestEngineTurns::pauseAndResume()
{
    EngineRoom room;
    room.turns.Start({});
    room.Seat(RoomRoles::White, 1);
    room.turns.Pause();
    // White is to move after one move, so resuming also asks for the move, and only after the
    // engine was told to go on.
    room.turns.Resume();
    QCOMPARE(room.engine.calls, (QStringList{"start", "pause", "resume", "play"}));
    // Not the engine's turn: the resumption sends nothing.
    room.Seat(RoomRoles::White, 0);
    room.alone.Info().ToMove = RoomRoles::Black;
    room.engine.calls.clear();
    room.turns.Resume();
    QCOMPARE(room.engine.calls, QStringList{"resume"});
}

void TestEngineTurns::failureIsReportedOnce()
{
    EngineRoom room;
    QSignalSpy failed(&room.turns, &EngineTurns::failed);
    room.turns.EngineFailed();
    room.turns.EngineFailed();
    QCOMPARE(failed.size(), 1);
}

// Black holds the seat and is to move, which would be due with an engine edition. Here the edition
// alone keeps the calls from reaching the engine.
void TestEngineTurns::otherEditionsStartNoEngine()
{
    EngineRoom room(false);
    room.turns.Start({});
    room.Seat(RoomRoles::Black, 0);
    room.turns.PlayIfDue();
    room.turns.MovePlayed({3, 3, 1, kSgfWhite});
    room.turns.Resume();
    QCOMPARE(room.turns.Seat(), 0);
    QVERIFY(room.engine.calls.isEmpty());
}

// The timers need an event loop but no display, and this main gives just that.
QTEST_GUILESS_MAIN(TestEngineTurns)
#include "tst_engineturns.moc"
