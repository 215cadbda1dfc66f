/*
 * Steps a ReplayBoard through generated move lists and checks the position shown, the stones tried
 * on top of it and the lists and record made from both. List builds the game, Load shows it, and
 * the navigation calls move the current entry while AddTried adds stones after it. Previous takes
 * tried stones back before it touches the game, so many checks compare three values together: the
 * current entry, the length of the board's history and the count of tried stones. Entries count
 * from 1, and Store takes the column before the row while AddTried takes the row first.
 */
#include "model/ReplayBoard.h"

#include <QTest>

namespace {

// A list of handicap stones and then moves on points that never touch, so
// nothing is captured; after the handicap white moves first.
TMoveList List(int handicap, int moves)
{
    TMoveList list;
    list.HandicapCount = handicap;
    // Entry 1 goes to column 0, row 0, entry 5 to column 8, row 0, and entry 11 to column 0, row
    // 2. Using only even coordinates keeps a free point between neighbours. The time left is 100
    // plus the entry, so a record shows which entry a move came from.
    for (int entry = 1; entry <= handicap + moves; ++entry) {
        const int i = entry - 1;
        // With 2 handicap stones, entry 3 gives 1 % 2 = 1 and is white, and entry 4 is black.
        // Without handicap the odd entries are black.
        const bool black = entry <= handicap || (entry - handicap) % 2 == (handicap ? 0 : 1);
        list.Store(entry, 2 * (i % 10), 2 * (i / 10), black ? kSgfBlack : kSgfWhite, 100 + entry);
    }
    list.Current = list.Count;
    return list;
}

int Stones(const ReplayBoard& replay)
{
    // This is the length of the history, tried stones included, not a count of what stands on the
    // board. The two agree for lists from List, where nothing is captured or passed.
    return int(replay.Board().Position().History().size());
}

// A free point next to nothing placed by List.
constexpr int kFreeRow = 17, kFreeColumn = 1;

} // namespace

class TestReplayBoard : public QObject
{
    Q_OBJECT
private slots:
    void steps_data();
    void steps();
    void triedStonesFollowTheMoveShown();
    void listsNeverGrowPastTheirEnd();
    void recordOfTheShownMovesAndTriedStones_data();
    void recordOfTheShownMovesAndTriedStones();
    void analysisListHoldsTheTriedStones();
    void triedVariationStonesCapture();
};

void TestReplayBoard::steps_data()
{
    QTest::addColumn<int>("handicap");
    QTest::addColumn<int>("moves");
    // F first, P previous, N next, E end, R redraw, G<n> go to n, T a tried stone.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("stones");
    QTest::addColumn<int>("tried");
    QTest::newRow("loaded at the end") << 0 << 30 << "" << 30 << 30 << 0;
    QTest::newRow("go above the count") << 0 << 30 << "P P G400" << 30 << 30 << 0;
    QTest::newRow("go to 0 empties the board") << 0 << 30 << "G0" << 0 << 0 << 0;
    QTest::newRow("go to a move") << 2 << 30 << "G12" << 12 << 12 << 0;
    // First shows the handicap stones plus one move, here 3 + 1 = 4. The two rows below cover
    // lists too short for that, where it stops at the last entry.
    QTest::newRow("first with three handicap stones") << 3 << 20 << "F" << 4 << 4 << 0;
    QTest::newRow("first on an empty list") << 0 << 0 << "F" << 0 << 0 << 0;
    QTest::newRow("first on handicap stones alone") << 2 << 0 << "F" << 2 << 2 << 0;
    // Previous goes no lower than where First lands, here entry 2 + 1 = 3.
    QTest::newRow("previous stops at the first move") << 2 << 10 << "F P P" << 3 << 3 << 0;
    QTest::newRow("previous steps back") << 0 << 10 << "P P P" << 7 << 7 << 0;
    QTest::newRow("previous on an empty board") << 0 << 10 << "G0 P" << 0 << 0 << 0;
    // Two stones tried on move 5 make a history of 7. One Previous leaves 6 and one tried stone,
    // with the current entry still 5.
    QTest::newRow("previous takes tried stones first") << 0 << 10 << "G5 T T P" << 5 << 6 << 1;
    QTest::newRow("undo clamped to the board") << 0 << 0 << "T P P P" << 0 << 0 << 0;
    QTest::newRow("next after go") << 0 << 10 << "G4 N N" << 6 << 6 << 0;
    QTest::newRow("next at the end") << 0 << 10 << "N" << 10 << 10 << 0;
    // Next must do nothing while a tried stone is on the board, or the game's move 5 would land on
    // top of the variation.
    QTest::newRow("next while trying") << 0 << 10 << "G4 T N" << 4 << 5 << 1;
    QTest::newRow("redraw forgets tried stones") << 0 << 10 << "G4 T T R" << 4 << 4 << 0;
    QTest::newRow("end") << 1 << 10 << "F N E" << 11 << 11 << 0;
}

void TestReplayBoard::steps()
{
    QFETCH(int, handicap);
    QFETCH(int, moves);
    QFETCH(QString, steps);
    QFETCH(int, current);
    QFETCH(int, stones);
    QFETCH(int, tried);
    ReplayBoard replay;
    replay.Load(List(handicap, moves));
    int triedRow = kFreeRow;
    // Skipping empty parts makes the empty steps string run no step at all and keeps step.at(0)
    // within bounds.
    for (const QString& step : steps.split(' ', Qt::SkipEmptyParts)) {
        switch (step.at(0).toLatin1()) {
        case 'F':
            replay.First();
            break;
        case 'P':
            replay.Previous();
            break;
        case 'N':
            replay.Next();
            break;
        case 'E':
            replay.End();
            break;
        case 'R':
            replay.Redraw();
            break;
        case 'G':
            replay.GoTo(step.mid(1).toInt());
            break;
        case 'T': {
            // The colour is read from the board before each stone, so tried stones alternate
            // properly after any move. The row drops by one each time, so that a second T meets a
            // free point.
            const int colour =
                replay.Board().Position().SideToMove() == Stone::Black ? kSgfBlack : kSgfWhite;
            QVERIFY(replay.AddTried(triedRow--, kFreeColumn, colour, true));
            break;
        }
        }
    }
    QCOMPARE(replay.Moves().Current, current);
    QCOMPARE(Stones(replay), stones);
    QCOMPARE(replay.TriedCount(), tried);
}

// A tried stone after black's move 50 is white's and numbered 51, the next 52.
void TestReplayBoard::triedStonesFollowTheMoveShown()
{
    ReplayBoard replay;
    replay.Load(List(2, 80));
    replay.GoTo(50);
    QCOMPARE(replay.Moves().Color[50], kSgfBlack);
    QCOMPARE(replay.Board().Position().SideToMove(), Stone::White);
    QVERIFY(replay.AddTried(kFreeRow, kFreeColumn, kSgfWhite, true));
    QVERIFY(replay.AddTried(kFreeRow, kFreeColumn + 2, kSgfBlack, true));
    // Tried().Count is the number of the last tried stone, 50 + 2, while TriedCount is how many
    // there are. It falls back to 0, not 50, once the last one is taken back.
    QCOMPARE(replay.Tried().Count, 52);
    QCOMPARE(replay.Board().Position().NumberAt({kFreeRow, kFreeColumn}), 51);
    QCOMPARE(replay.Board().Position().NumberAt({kFreeRow, kFreeColumn + 2}), 52);
    QCOMPARE(replay.Tried().Color[1], kSgfWhite);
    // The board refuses an occupied point, and the counter stays.
    QVERIFY(!replay.AddTried(kFreeRow, kFreeColumn, kSgfWhite, true));
    QCOMPARE(replay.TriedCount(), 2);
    QVERIFY(replay.Previous());
    QCOMPARE(replay.Tried().Count, 51);
    QVERIFY(replay.Previous());
    QCOMPARE(replay.Tried().Count, 0);
    QCOMPARE(replay.Moves().Current, 50);
}

void TestReplayBoard::listsNeverGrowPastTheirEnd()
{
    TMoveList passes;
    // Passes fill the list while leaving the board empty, so a refused stone below can only be due
    // to the list's length, not an occupied point.
    for (int entry = 1; entry <= TMoveList::kCapacity; ++entry)
        passes.Store(entry, TMoveList::kPass, TMoveList::kPass, entry % 2 ? kSgfBlack : kSgfWhite);
    passes.Count = TMoveList::kCapacity + 40;
    passes.HandicapCount = 900;
    ReplayBoard replay;
    replay.Load(passes);
    QCOMPARE(replay.Moves().Count, TMoveList::kCapacity);
    QCOMPARE(replay.Moves().HandicapCount, TMoveList::kCapacity);
    QVERIFY(!replay.AddTried(9, 9, kSgfBlack, true));

    // One entry is left free: the first tried stone takes it and the second must be refused.
    passes.Count = TMoveList::kCapacity - 1;
    passes.HandicapCount = 0;
    replay.Load(passes);
    QVERIFY(replay.AddTried(9, 9, kSgfBlack, true));
    QCOMPARE(replay.Tried().Count, TMoveList::kCapacity);
    QVERIFY(!replay.AddTried(9, 11, kSgfWhite, true));
    QCOMPARE(replay.TriedCount(), 1);
    QCOMPARE(replay.AnalysisList().Count, TMoveList::kCapacity);
}

void TestReplayBoard::recordOfTheShownMovesAndTriedStones_data()
{
    QTest::addColumn<bool>("empty");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("tried");
    QTest::addColumn<QString>("moves");
    // Nothing is loaded for this row, so the expected record is the header alone.
    QTest::newRow("empty list") << true << 0 << 0 << "";
    QTest::newRow("moves 1 to 2 and two tried stones")
        << false << 2 << 2 << ";B[aa]BL[101];W[tt]WL[-3];B[br]BL[0];W[dr]WL[0]";
    QTest::newRow("entries of no colour left out")
        << false << 5 << 0 << ";B[aa]BL[101];W[tt]WL[-3];B[ia]BL[105]";
}

// The saved record holds moves 1 to the one shown, a pass as "tt", and the
// tried stones with no time left.
void TestReplayBoard::recordOfTheShownMovesAndTriedStones()
{
    QFETCH(bool, empty);
    QFETCH(int, shown);
    QFETCH(int, tried);
    QFETCH(QString, moves);
    // Entry 2 becomes a pass with negative time, which is written as it stands. Entries 3 and 4
    // lose their colour, so showing 5 moves must yield only entries 1, 2 and 5.
    TMoveList list = List(0, 12);
    list.Store(2, TMoveList::kPass, TMoveList::kPass, kSgfWhite, -3);
    list.Color[3] = 0;
    list.Color[4] = 0;
    list.Count = 12;
    ReplayBoard replay;
    if (!empty) {
        replay.Load(list);
        replay.GoTo(shown);
    }
    // The tried stones lie at row 17, columns 1 and 3, which the record writes column first as
    // "br" and "dr".
    for (int i = 0; i < tried; ++i)
        QVERIFY(
            replay.AddTried(kFreeRow, kFreeColumn + 2 * i, i % 2 ? kSgfWhite : kSgfBlack, true));
    QCOMPARE(WriteTryOutRecord(replay.RecordMoves()),
             "(;FF[4]GM[1]SZ[19]PB[ :: ::]PW[ :: ::]RE[ ]TM[0]OT[0:0]DT[00000000000000]"
             "KM[ ]DM[0.0]HA[0]" +
                 moves + ";)");
}

// The list for analysis is the 8 shown moves with the tried stone as entry 9. The game's own
// entries from 9 on are left out, and the handicap count is carried over.
void TestReplayBoard::analysisListHoldsTheTriedStones()
{
    ReplayBoard replay;
    replay.Load(List(2, 20));
    replay.GoTo(8);
    replay.AddTried(kFreeRow, kFreeColumn, kSgfBlack, true);
    const TMoveList list = replay.AnalysisList();
    QCOMPARE(list.Count, 9);
    QCOMPARE(list.Current, 9);
    QCOMPARE(list.HandicapCount, 2);
    QCOMPARE(list.X[8], replay.Moves().X[8]);
    QCOMPARE(list.Y[9], kFreeRow);
    QCOMPARE(list.X[9], kFreeColumn);
    QCOMPARE(list.Color[9], kSgfBlack);
}

// A tried variation stone takes the game's stones off and gives them back
// when it is taken back; tried on an empty list, stones are the game's own.
void TestReplayBoard::triedVariationStonesCapture()
{
    // White sits in the corner with black beside it in row 0. Black at row 1, column 0 takes its
    // last liberty.
    TMoveList list;
    list.Store(1, 0, 0, kSgfWhite);
    list.Store(2, 1, 0, kSgfBlack);
    ReplayBoard replay;
    replay.Load(list);
    QVERIFY(replay.AddTried(1, 0, kSgfBlack, true));
    QCOMPARE(replay.Board().Position().At({0, 0}), Stone::Empty);
    QCOMPARE(replay.Board().TriedPoints(), (std::vector<Point>{{1, 0}}));
    QVERIFY(replay.Previous());
    QCOMPARE(replay.Board().Position().At({0, 0}), Stone::White);

    // Clearing also restarts the numbering: the next stone is number 1, not 3 as it would be after
    // the two moves loaded above.
    replay.Clear();
    QVERIFY(replay.AddTried(3, 3, kSgfBlack, false));
    QCOMPARE(replay.Board().Position().NumberAt({3, 3}), 1);
    QVERIFY(replay.Board().TriedPoints().empty());
}

QTEST_MAIN(TestReplayBoard)
#include "tst_replayboard.moc"
