/*
 * Checks how a room's record changes when a pause, resume, cancel or continue message arrives.
 * Each case builds a fresh fixture that stands in Counting with both marking flags set, hands one
 * message to the requests object, and reads the outcome back from the room record, the flags and
 * the pause countdown. No window or server takes part.
 */
#include "BoardConstants.h"
#include "model/GameBoard.h"
#include "model/GameCounting.h"
#include "model/GameRequests.h"
#include "model/RoomRecord.h"

#include <QTest>

using namespace BoardNumbers;

namespace {

// Members are built in the order they are declared, so room, board, flags and pause must stay
// above counting and requests, whose initialisers use them.
struct Game
{
    Game()
    {
        room.Info.Black.Id = "kim";
        room.Info.White.Id = "lee";
        room.Info.RoomState = RoomStates::Counting;
        // Both flags start true, so a message that clears them can be told from one that leaves
        // them alone.
        flags.DeadStonesReceived = flags.MarkingFinished = true;
    }
    RoomRecord room;
    GameBoard board;
    CountResult::Flags flags;
    RoomRequests::PauseCountdown pause;
    GameCounting counting{room, board, flags};
    GameRequests requests{room, board, pause, counting};
};

} // namespace

class TestGameRequests : public QObject
{
    Q_OBJECT
private slots:
    void pause_data();
    void pause();
    void resumeReadsTheSeatAgain_data();
    void resumeReadsTheSeatAgain();
    void cancelAndContinue();
};

void TestGameRequests::pause_data()
{
    QTest::addColumn<bool>("yes");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("tag");
    QTest::addColumn<bool>("flags");
    QTest::newRow("agreed") << true << int(RoomStates::Paused) << 1 << false;
    QTest::newRow("refused") << false << int(RoomStates::Counting) << 0 << true;
}

// The length is kept either way; only an agreed pause stops the counting
// and starts the countdown.
void TestGameRequests::pause()
{
    QFETCH(bool, yes);
    QFETCH(int, state);
    QFETCH(int, tag);
    QFETCH(bool, flags);
    Game g;
    g.requests.ReceivePause({120, yes});
    QCOMPARE(g.pause.Length(), 120);
    QCOMPARE(g.room.Info.RoomState, state);
    QCOMPARE(g.pause.Tag(), tag);
    QCOMPARE(g.flags.MarkingFinished, flags);
    QCOMPARE(g.flags.DeadStonesReceived, flags);
}

void TestGameRequests::resumeReadsTheSeatAgain_data()
{
    QTest::addColumn<QString>("ownId");
    QTest::addColumn<int>("role");
    QTest::newRow("black") << "kim" << int(RoomRoles::Black);
    QTest::newRow("white") << "lee" << int(RoomRoles::White);
    QTest::newRow("observer") << "park" << int(RoomRoles::Observer);
}

void TestGameRequests::resumeReadsTheSeatAgain()
{
    QFETCH(QString, ownId);
    QFETCH(int, role);
    Game g;
    // Starting as an observer makes the black and white rows pass only if the role is worked out
    // again from the id; "park" matches neither player and stays an observer.
    g.room.Info.OwnRole = RoomRoles::Observer;
    g.requests.ReceiveResume(ownId);
    QCOMPARE(g.room.Info.OwnRole, role);
    QCOMPARE(g.room.Info.RoomState, RoomStates::Playing);
}

void TestGameRequests::cancelAndContinue()
{
    Game cancelled;
    cancelled.requests.ReceiveCancel(false);
    QCOMPARE(cancelled.room.Info.RoomState, RoomStates::Over);
    QCOMPARE(cancelled.room.Info.Result, QString("RE[C]"));
    Game engine;
    // With true a result already in the record is kept, while false above leaves RE[C].
    engine.room.Info.Result = "RE[?]";
    engine.requests.ReceiveCancel(true);
    QCOMPARE(engine.room.Info.RoomState, RoomStates::Over);
    QCOMPARE(engine.room.Info.Result, QString("RE[?]"));
    Game continued;
    continued.requests.ReceiveContinue();
    QCOMPARE(continued.room.Info.RoomState, RoomStates::Playing);
    QVERIFY(!continued.flags.MarkingFinished && !continued.flags.DeadStonesReceived);
}

QTEST_GUILESS_MAIN(TestGameRequests)
#include "tst_gamerequests.moc"
