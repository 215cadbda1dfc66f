#include "BoardConstants.h"
#include "model/GameBoard.h"
#include "model/GameCounting.h"
#include "model/RoomRecord.h"

#include <QTest>

using namespace BoardNumbers;

namespace {

// A counted position: a black pair at qq-pq and a white pair at ee-ef, the
// member in the seat the test gives.
struct Counted
{
    explicit Counted(int ownRole)
    {
        room.Info.OwnRole = ownRole;
        room.Info.RoomState = RoomStates::Playing;
        board.PlaceStone(16, 16, 1, kColourBlack);
        board.PlaceStone(4, 4, 2, kColourWhite);
        board.PlaceStone(16, 15, 3, kColourBlack);
        board.PlaceStone(5, 4, 4, kColourWhite);
    }
    RoomRecord room;
    GameBoard board;
    CountResult::Flags flags;
    GameCounting counting{room, board, flags};
};

RoomStone At(int row, int column)
{
    RoomStone s;
    s.row = row;
    s.column = column;
    return s;
}

} // namespace

class TestGameCounting : public QObject
{
    Q_OBJECT
private slots:
    void othersDeadStonesKeepTheOwnMarks_data();
    void othersDeadStonesKeepTheOwnMarks();
    void finishingSendsOnce();
    void refusedFiguresMarkAnew();
    void agreedFiguresEndTheGame_data();
    void agreedFiguresEndTheGame();
};

void TestGameCounting::othersDeadStonesKeepTheOwnMarks_data()
{
    QTest::addColumn<int>("ownRole");
    QTest::newRow("black marks white") << int(RoomRoles::Black);
    QTest::newRow("white marks black") << int(RoomRoles::White);
}

// The other side's dead stones arrive while the own marks stand: both show,
// and the engine's refusal of the other's leaves the own alone.
void TestGameCounting::othersDeadStonesKeepTheOwnMarks()
{
    QFETCH(int, ownRole);
    Counted c(ownRole);
    const bool black = ownRole == RoomRoles::Black;
    const Point own = black ? Point{4, 4} : Point{16, 16};
    const Point other = black ? Point{16, 16} : Point{4, 4};
    c.board.ToggleMark(own.row, own.col);
    RoomMessages::DeadStones dead;
    dead.colour = black ? "B" : "W";
    dead.points = {At(other.row, other.col)};
    c.counting.ReceiveDeadStones(dead);
    QVERIFY(c.flags.DeadStonesReceived);
    QCOMPARE(c.board.Marks().DeadAt(own), black ? Stone::White : Stone::Black);
    QCOMPARE(c.board.Marks().DeadAt(other), black ? Stone::Black : Stone::White);
    c.counting.RestoreOwnDeadMarks();
    QCOMPARE(c.board.Marks().DeadAt(other), Stone::Empty);
    QCOMPARE(c.board.Marks().DeadAt(own), black ? Stone::White : Stone::Black);
}

// The first to finish sends the dead stones only; who finishes after the
// other's dead stones arrived sends the seki points first; a second finish
// sends nothing.
void TestGameCounting::finishingSendsOnce()
{
    Counted first(RoomRoles::Black);
    first.board.ToggleMark(4, 4);
    first.board.ToggleMark(0, 0);
    const GameCounting::Finish f = first.counting.FinishMarking();
    QVERIFY(!f.already);
    QCOMPARE(f.sekiTail, QString());
    QCOMPARE(f.deadTail, QString("|2|ee|ef"));
    QVERIFY(first.counting.FinishMarking().already);

    Counted second(RoomRoles::White);
    second.board.ToggleMark(0, 0);
    second.counting.ReceiveDeadStones({"W", {At(4, 4), At(5, 4)}});
    const GameCounting::Finish s = second.counting.FinishMarking();
    QCOMPARE(s.sekiTail, QString("|1|aa"));
    QCOMPARE(s.deadTail, QString("|0||"));
    QCOMPARE(second.counting.OwnMarksTails(), QStringList({"|2|0|", "|3|1|aa"}));
}

void TestGameCounting::refusedFiguresMarkAnew()
{
    Counted c(RoomRoles::Black);
    c.counting.Start();
    c.board.ToggleMark(4, 4);
    c.board.ToggleMark(0, 0);
    c.flags.MarkingFinished = c.flags.DeadStonesReceived = true;
    RoomMessages::CountFiguresResult refused;
    QVERIFY(!c.counting.ReceiveFiguresResult(refused));
    QVERIFY(!c.flags.MarkingFinished && !c.flags.DeadStonesReceived);
    // The marks stay until the refusal has been told.
    QCOMPARE(c.board.Marks().DeadAt({4, 4}), Stone::White);
    c.counting.ClearMarks();
    QCOMPARE(c.board.Marks().DeadAt({4, 4}), Stone::Empty);
    QVERIFY(!c.board.Marks().SekiAt({0, 0}));
    QCOMPARE(c.room.Info.RoomState, RoomStates::Counting);
}

void TestGameCounting::agreedFiguresEndTheGame_data()
{
    QTest::addColumn<int>("ownRole");
    QTest::addColumn<QString>("result");
    QTest::newRow("player keeps the figures' result") << int(RoomRoles::Black) << "RE[W+6.5]";
    QTest::newRow("observer takes the message's") << int(RoomRoles::Observer) << "RE[B+0.5]";
}

void TestGameCounting::agreedFiguresEndTheGame()
{
    QFETCH(int, ownRole);
    QFETCH(QString, result);
    Counted c(ownRole);
    RoomMessages::CountFigures figures;
    figures.result = "RE[W+6.5]";
    c.counting.ReceiveFigures(figures);
    RoomMessages::CountFiguresResult agreed;
    agreed.yes = true;
    agreed.result = "RE[B+0.5]";
    // Column by column: the first digit is a1, the second a2.
    agreed.grid = "21";
    QVERIFY(c.counting.ReceiveFiguresResult(agreed));
    QCOMPARE(c.room.Info.Result, result);
    QCOMPARE(c.room.Info.RoomState, RoomStates::Over);
    QVERIFY(c.flags.TeachingRatingDue);
    if (ownRole == RoomRoles::Observer)
        QCOMPARE(c.board.Marks().AreaAt({1, 0}), Stone::Black);
}

QTEST_GUILESS_MAIN(TestGameCounting)
#include "tst_gamecounting.moc"
