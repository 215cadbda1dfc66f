/*
 * Checks the board model: captures, move legality with ko and suicide, taking moves back, the side
 * to move, the dead, seki and area marks, and the conversions between indexes, points and text.
 * Positions are written as SGF-like move strings, column letter first, and played into a fresh
 * BoardPosition by the shared helpers. Placing a stone and judging a move are tested apart, since
 * a placed suicide is carried out while CheckMove reports it as illegal. Taking back is checked by
 * replaying a shorter move list and comparing the two positions.
 */
#include "BoardMoves.h"
#include "model/BoardMarks.h"
#include "model/BoardPosition.h"

#include <QTest>

// Lets the enum travel through a test data column and QFETCH. It has to stand at global scope,
// outside the unnamed namespace.
Q_DECLARE_METATYPE(BoardPosition::Legality)

namespace {

// Edge snapback: Black throws in at ba, White takes it at aa, Black retakes five.
const char* const kSnapbackSetup = "B[da]B[db]B[ac]B[bc]B[cc]B[dc]W[ca]W[ab]W[bb]W[cb]";
// Black at ab, ba, bc and White at ca, cc, db leave a ko at bb and cb.
const char* const kKoSetup = "B[ab]W[ca]B[ba]W[cc]B[bc]W[db]W[bb]";

// An empty list checks nothing. A failing QVERIFY2 returns from this helper alone, so the calling
// test goes on to its next comparison.
void CompareStones(const BoardPosition& position, const QString& points, Stone colour)
{
    for (const QString& letters : points.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const Point p = TestPoint(letters);
        QVERIFY2(position.At(p) == colour, qPrintable(letters));
    }
}

// Compares stones, their move numbers, ko point, side to move and captures, but the history by its
// length alone. A fault in a history entry shows up here once taking it back yields a wrong board.
bool SamePosition(const BoardPosition& a, const BoardPosition& b)
{
    for (int i = 0; i < kBoardPoints; ++i) {
        const Point p = PointFromIndex(i);
        if (a.At(p) != b.At(p) || a.NumberAt(p) != b.NumberAt(p))
            return false;
    }
    return a.KoPoint() == b.KoPoint() && a.SideToMove() == b.SideToMove() &&
           a.History().size() == b.History().size() &&
           a.StonesTaken(Stone::Black) == b.StonesTaken(Stone::Black) &&
           a.StonesTaken(Stone::White) == b.StonesTaken(Stone::White);
}

} // namespace

// Qt Test finds the private slots by name: a slot ending in _data fills the rows for the slot of
// the same name without the ending, so a pair has to be renamed together.
class TestBoardModel : public QObject
{
    Q_OBJECT

private slots:
    void captures_data();
    void captures();
    void legality_data();
    void legality();
    void takeBackRestoresEveryEarlierPosition_data();
    void takeBackRestoresEveryEarlierPosition();
    void refusedPlacementChangesNothing();
    void sideToMoveFollowsEveryEntry();
    void pointTexts_data();
    void pointTexts();
    void toggleDeadString();
    void clearDeadByColour();
    void indexings();
};

void TestBoardModel::captures_data()
{
    QTest::addColumn<QString>("moves");
    QTest::addColumn<int>("blackTaken");
    QTest::addColumn<int>("whiteTaken");
    QTest::addColumn<QString>("empty");
    QTest::addColumn<QString>("black");
    QTest::addColumn<QString>("white");

    QTest::newRow("edge") << "W[fa]B[ea]B[ga]B[fb]" << 0 << 1 << "fa"
                          << "ea ga fb"
                          << "";
    // A corner stone has two liberties, here ba and ab, so two stones take it.
    QTest::newRow("corner") << "W[aa]B[ba]B[ab]" << 0 << 1 << "aa"
                            << "ba ab"
                            << "";
    // Black's ba fills the last liberty of aa and of ca, which are not connected, so one move has
    // to remove two strings.
    QTest::newRow("two groups at once") << "W[aa]W[ca]B[ab]B[cb]B[da]B[ba]" << 0 << 2 << "aa ca"
                                        << "ab cb da ba"
                                        << "";
    // Black's aa has no liberty of its own, but it is the last liberty of both ba-ca and ab.
    // Captures must come off before the new stone's liberties are counted, or aa would be removed
    // as suicide.
    QTest::newRow("three stones by an otherwise suicidal stone")
        << "W[ba]W[ca]W[ab]B[bb]B[cb]B[da]B[ac]B[aa]" << 0 << 3 << "ba ca ab"
        << "aa bb cb da ac"
        << "";
    // White's aa takes the single stone at ba and joins ab, bb, cb and ca into a string of five
    // whose one liberty is ba. Black plays there again and takes all five, giving 1 black and 5
    // white stones taken.
    QTest::newRow("snapback") << QString(kSnapbackSetup) + "B[ba]W[aa]B[ba]" << 1 << 5
                              << "aa ca ab bb cb"
                              << "ba da db"
                              << "";
    QTest::newRow("ko capture") << QString(kKoSetup) + "B[cb]" << 0 << 1 << "bb"
                                << "cb ab ba bc"
                                << "ca cc db";
    // Black's ca takes aa and ba and is left with ba as its single liberty. The legality rows use
    // the same moves to show that this is not a ko.
    QTest::newRow("two stones leaving one liberty")
        << "W[aa]W[ba]W[da]W[cb]B[ab]B[bb]B[ca]" << 0 << 2 << "aa ba"
        << "ab bb ca"
        << "da cb";
    // Playing a suicide takes the mover's own stone off and counts it as taken from that colour.
    // The legality test refuses the same move, so placing does not depend on CheckMove.
    QTest::newRow("relayed suicide removes the mover's stone")
        << "W[ba]W[ab]B[aa]" << 1 << 0 << "aa"
        << ""
        << "ba ab";
    // Black's aa joins ba, and the pair has no liberty between ab, bb and ca, so both stones leave
    // the board.
    QTest::newRow("relayed suicide of a string") << "B[ba]W[ca]W[bb]W[ab]B[aa]" << 2 << 0 << "aa ba"
                                                 << ""
                                                 << "ca bb ab";
}

void TestBoardModel::captures()
{
    QFETCH(QString, moves);
    QFETCH(int, blackTaken);
    QFETCH(int, whiteTaken);
    QFETCH(QString, empty);
    QFETCH(QString, black);
    QFETCH(QString, white);

    BoardPosition position;
    PlayTestMoves(position, moves);
    QCOMPARE(position.StonesTaken(Stone::Black), blackTaken);
    QCOMPARE(position.StonesTaken(Stone::White), whiteTaken);
    CompareStones(position, empty, Stone::Empty);
    CompareStones(position, black, Stone::Black);
    CompareStones(position, white, Stone::White);
}

void TestBoardModel::legality_data()
{
    QTest::addColumn<QString>("moves");
    QTest::addColumn<QString>("point");
    QTest::addColumn<bool>("white");
    QTest::addColumn<BoardPosition::Legality>("expected");

    using L = BoardPosition::Legality;
    QTest::newRow("free point") << "B[dd]"
                                << "pp" << true << L::Legal;
    QTest::newRow("occupied") << "B[dd]"
                              << "dd" << true << L::Occupied;
    QTest::newRow("suicide in the corner") << "W[ba]W[ab]"
                                           << "aa" << false << L::Suicide;
    QTest::newRow("suicide of a string") << "B[ba]W[ca]W[bb]W[ab]"
                                         << "aa" << false << L::Suicide;
    QTest::newRow("a capture makes the point legal") << "W[ba]W[ca]W[ab]B[bb]B[cb]B[da]B[ac]"
                                                     << "aa" << false << L::Legal;
    // aa has no empty neighbour, but the stone joins ba, ab and bb, which have liberties outside.
    QTest::newRow("own eye of a living string") << "B[ba]B[ab]B[bb]"
                                                << "aa" << false << L::Legal;
    // Black's cb has just taken one stone at bb and stands alone with bb as its one liberty, so
    // White may not retake at once.
    QTest::newRow("ko retake refused") << QString(kKoSetup) + "B[cb]"
                                       << "bb" << true << L::Ko;
    QTest::newRow("ko retake allowed after another move") << QString(kKoSetup) + "B[cb]W[pp]B[pd]"
                                                          << "bb" << true << L::Legal;
    // The ko binds White alone; Black may fill bb.
    QTest::newRow("ko point open to the capturer") << QString(kKoSetup) + "B[cb]"
                                                   << "bb" << false << L::Legal;
    // tt is the pass point {19, 19}. Two passes lift the ko just as two moves elsewhere do in the
    // row above.
    QTest::newRow("ko lifted by a pass") << QString(kKoSetup) + "B[cb]W[tt]B[tt]"
                                         << "bb" << true << L::Legal;
    QTest::newRow("snapback throw-in") << kSnapbackSetup << "ba" << false << L::Legal;
    // White's aa took a single stone, but it belongs to a string of five, so Black's answer at ba
    // repeats no position and is legal.
    QTest::newRow("snapback retake is no ko") << QString(kSnapbackSetup) + "B[ba]W[aa]"
                                              << "ba" << false << L::Legal;
    // Two stones were taken, so White's ba, which takes ca back, cannot restore the earlier
    // position.
    QTest::newRow("two-stone capture is no ko") << "W[aa]W[ba]W[da]W[cb]B[ab]B[bb]B[ca]"
                                                << "ba" << true << L::Legal;
}

void TestBoardModel::legality()
{
    QFETCH(QString, moves);
    QFETCH(QString, point);
    QFETCH(bool, white);
    QFETCH(BoardPosition::Legality, expected);

    BoardPosition position;
    PlayTestMoves(position, moves);
    QCOMPARE(position.CheckMove(TestPoint(point), white ? Stone::White : Stone::Black), expected);
}

void TestBoardModel::takeBackRestoresEveryEarlierPosition_data()
{
    QTest::addColumn<QString>("moves");

    QTest::newRow("snapback") << QString(kSnapbackSetup) + "B[ba]W[aa]B[ba]";
    QTest::newRow("ko and retake") << QString(kKoSetup) + "B[cb]W[pp]B[pd]W[bb]";
    // The last W[aa] falls between ba and ab and is itself a suicide, so this row undoes a
    // capture, passes and a removed own stone.
    QTest::newRow("passes between captures") << "W[aa]B[ba]W[tt]B[ab]B[tt]W[aa]";
    QTest::newRow("relayed suicide") << "B[ba]W[ca]W[bb]W[ab]B[aa]W[dd]";
    QTest::newRow("two groups at once") << "W[aa]W[ca]B[ab]B[cb]B[da]B[ba]W[tt]";
}

void TestBoardModel::takeBackRestoresEveryEarlierPosition()
{
    QFETCH(QString, moves);
    const std::vector<TestMove> list = ParseTestMoves(moves);

    BoardPosition position;
    PlayTestMoves(position, list, list.size());
    // The decrement inside the condition lets the unsigned counter reach 0 without wrapping. With
    // six moves, left runs from 5 down to 0, and each round compares one take-back with a replay
    // of the first left moves.
    for (std::size_t left = list.size(); left-- > 0;) {
        QVERIFY(position.TakeBack());
        BoardPosition replayed;
        PlayTestMoves(replayed, list, left);
        QVERIFY2(SamePosition(position, replayed), qPrintable(QString::number(left)));
    }
    // With no entry left, TakeBack reports false.
    QVERIFY(!position.TakeBack());
}

void TestBoardModel::refusedPlacementChangesNothing()
{
    BoardPosition position;
    QVERIFY(position.Place({3, 3}, Stone::Black, 1));
    // Three refusals follow: an occupied point, a row off the board and a stone without a colour.
    // None may add to the history or touch the stone already there.
    QVERIFY(!position.Place({3, 3}, Stone::White, 2));
    QVERIFY(!position.Place({19, 0}, Stone::White, 2));
    QVERIFY(!position.Place({4, 4}, Stone::Empty, 2));
    QCOMPARE(position.History().size(), std::size_t(1));
    QCOMPARE(position.At({3, 3}), Stone::Black);
    QCOMPARE(position.NumberAt({3, 3}), 1);
}

void TestBoardModel::sideToMoveFollowsEveryEntry()
{
    BoardPosition position;
    QCOMPARE(position.SideToMove(), Stone::Black);
    // Two black stones in a row leave White to move, so the turn follows the colour of the last
    // entry and not the number of entries.
    PlayTestMoves(position, "B[dp]B[pd]");
    QCOMPARE(position.SideToMove(), Stone::White);
    position.Pass(Stone::White, 3);
    QCOMPARE(position.SideToMove(), Stone::Black);
    QVERIFY(position.TakeBack());
    QCOMPARE(position.SideToMove(), Stone::White);
    // dp is column 3, row 15, so the row comes first in a Point. Taking back the pass leaves the
    // stones alone.
    QCOMPARE(position.At({15, 3}), Stone::Black);
}

void TestBoardModel::pointTexts_data()
{
    QTest::addColumn<QString>("points");
    QTest::addColumn<QString>("text");

    QTest::newRow("none") << ""
                          << "";
    QTest::newRow("one") << "ba"
                         << "|ba";
    // The order is by row, then by column, whatever order the points were marked in: ba and sa lie
    // on row 0 and cs on row 18.
    QTest::newRow("row by row") << "cs ba sa"
                                << "|ba|sa|cs";
    QTest::newRow("corners") << "ss aa sa as"
                             << "|aa|sa|as|ss";
}

void TestBoardModel::pointTexts()
{
    QFETCH(QString, points);
    QFETCH(QString, text);

    BoardMarks marks;
    for (const QString& letters : points.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        marks.SetDead(TestPoint(letters), Stone::White);
        marks.SetSeki(TestPoint(letters), true);
    }
    QCOMPARE(QString::fromStdString(PointListText(marks.DeadPoints(Stone::White))), text);
    QCOMPARE(QString::fromStdString(PointListText(marks.SekiPoints())), text);
    QVERIFY(marks.DeadPoints(Stone::Black).empty());
    // Each point takes three characters, a bar and two letters.
    QCOMPARE(PointListText(marks.DeadPoints(Stone::White)).size() % 3, std::size_t(0));
}

void TestBoardModel::toggleDeadString()
{
    BoardPosition position;
    PlayTestMoves(position, "W[dd]W[de]B[pp]");
    BoardMarks marks;
    marks.SetDead({3, 3}, Stone::White);
    // The string holds dd and de, with dd alone marked dead. One dead stone makes the toggle clear
    // the whole string; flipping stone by stone would have left de marked.
    marks.ToggleDead(position.StringAt({4, 3}), Stone::White);
    QVERIFY(marks.DeadPoints(Stone::White).empty());
    marks.ToggleDead(position.StringAt({4, 3}), Stone::White);
    QCOMPARE(PointListText(marks.DeadPoints(Stone::White)), std::string("|dd|de"));
    QCOMPARE(marks.DeadAt({15, 15}), Stone::Empty);
}

void TestBoardModel::clearDeadByColour()
{
    BoardMarks marks;
    marks.SetDead({0, 0}, Stone::Black);
    marks.SetDead({1, 1}, Stone::White);
    marks.SetSeki({2, 2}, true);
    marks.SetArea({3, 3}, Stone::Black);
    marks.ClearDead(Stone::Black);
    QCOMPARE(marks.DeadAt({0, 0}), Stone::Empty);
    QCOMPARE(marks.DeadAt({1, 1}), Stone::White);
    // Stone::Empty as the colour clears the dead marks that remain, while the seki and area marks
    // stay.
    marks.ClearDead(Stone::Empty);
    QCOMPARE(marks.DeadAt({1, 1}), Stone::Empty);
    QVERIFY(marks.SekiAt({2, 2}));
    QCOMPARE(marks.AreaAt({3, 3}), Stone::Black);
    marks.ClearPoint({2, 2});
    QVERIFY(!marks.SekiAt({2, 2}));
}

void TestBoardModel::indexings()
{
    QCOMPARE(PointFromIndex(0), (Point{0, 0}));
    QCOMPARE(PointFromIndex(20), (Point{1, 1}));
    // The same index 3 * 19 + 15 = 72 gives row 3, column 15 when counted by rows, and row 15,
    // column 3 when counted by columns.
    QCOMPARE(PointFromIndex(3 * 19 + 15), (Point{3, 15}));
    QCOMPARE(PointFromColumnMajorIndex(3 * 19 + 15), (Point{15, 3}));
    QCOMPARE(PointFromIndex(360), (Point{18, 18}));
    QVERIFY(IsPassPoint({20, 20}));
    QVERIFY(IsPassPoint({19, 19}));
    // One coordinate off the board does not make a pass; {19, 0} is simply no point.
    QVERIFY(!IsPassPoint({19, 0}));
}

QTEST_APPLESS_MAIN(TestBoardModel)
#include "tst_boardmodel.moc"
