/*
 * Drives the TPlomarc board widget and the GameBoard model together: stones and marks go into the
 * model, and the checks read them back through the widget's accessors, its signals or the pixels
 * it paints. A click travels the other way, from a point's centre on the widget to a signal that
 * reports a position, an error or a mark toggle, and it places no stone by itself. Moves are
 * written as short record strings with the column letter first, while the calls take row first.
 * Spies are created before the action they watch, and a size is set before pixels are sampled.
 */
#include "../core/DrawnChecks.h"
#include "BoardConstants.h"
#include "TPlomarc.h"
#include "model/GameBoard.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace BoardNumbers;

namespace {

// Places record nodes "B[dd]W[tt]" with move numbers from 1.
void Place(GameBoard& board, const QString& moves)
{
    // Each record takes five characters, so "B[dp]W[pd]" gives two moves, numbered 1 and 2. An
    // incomplete record at the end is ignored, and an empty string places nothing. Numbering
    // starts at 1 again with every call.
    for (qsizetype i = 0; i + 5 <= moves.size(); i += 5) {
        const int colour = moves.at(i) == QLatin1Char('B') ? kColourBlack : kColourWhite;
        // The column letter comes before the row letter: "dp" is column 3, row 15. PlaceStone
        // takes them the other way round, so swapping the two here would mirror every position in
        // the tests.
        const int col = moves.at(i + 2).toLatin1() - 'a';
        const int row = moves.at(i + 3).toLatin1() - 'a';
        // The result is dropped, so a refused record does not stop the loop. Tests that care about
        // refusal call PlaceStone themselves or compare the length of the history.
        board.PlaceStone(row, col, int(i / 5) + 1, colour);
    }
}

// A game shown on a widget, wired as the windows wire theirs: a click while
// marking toggles the mark in the game.
struct ShownGame
{
    ShownGame()
    {
        board.ShowBoard(&game);
        QObject::connect(&board, &TPlomarc::OnMarkToggle, &game, &GameBoard::ToggleMark);
    }
    GameBoard game;
    TPlomarc board;
};

// The pixel comes from PointCentre for the board's current size and rotation, so both must be set
// before the click.
void Click(TPlomarc& board, int row, int col, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseClick(&board, button, Qt::NoModifier, board.PointCentre(row, col));
}

// What a click raised: "position r c colour", "error n", or "none".
QString ClickResult(TPlomarc& board, int row, int col)
{
    // The spies live only for this call, so signals from earlier clicks or from the set-up are not
    // counted.
    QSignalSpy positions(&board, &TPlomarc::OnPosition);
    QSignalSpy errors(&board, &TPlomarc::OnErrorEvent);
    Click(board, row, col);
    QStringList raised;
    for (const QList<QVariant>& args : positions)
        raised << QStringLiteral("position %1 %2 %3")
                      .arg(args.at(0).toInt())
                      .arg(args.at(1).toInt())
                      .arg(args.at(2).toInt());
    for (const QList<QVariant>& args : errors)
        raised << QStringLiteral("error %1").arg(args.at(0).toInt());
    // Positions are listed before errors whatever order they were raised in. A click that raised
    // two signals gives a joined text such as "position 9 9 2;error 1", which fails a comparison
    // with either one alone.
    return raised.isEmpty() ? QStringLiteral("none") : raised.join(QLatin1Char(';'));
}

// Dark and Light leave a gap from 90 to 200 that counts as neither. The bare wood has to fall in
// that gap, so a stone of either colour can be told from an empty point.
bool Dark(QRgb pixel)
{
    return qGray(pixel) < 90;
}

bool Light(QRgb pixel)
{
    return qGray(pixel) > 200;
}

} // namespace

// Qt Test runs the private slots as test functions and finds the rows for a test in the slot of
// the same name ending in _data. A renamed test therefore needs its _data slot renamed with it,
// and the QFETCH names must match the column names.
class TestTPlomarc : public QObject
{
    Q_OBJECT

private slots:
    void clicks_data();
    void clicks();
    void markingToggleStringsAndSeki();
    void markingNeedsTheMarkingMode_data();
    void markingNeedsTheMarkingMode();
    void rightClickReportsTheCoordinate_data();
    void rightClickReportsTheCoordinate();
    void rotatedBoardKeepsItsPoints();
    void capturesAreReported();
    void takeBackAndCaptureFigure();
    void passIsTakenBackAlone();
    void refusedStoneChangesNothing();
    void variationStonesAreTakenBackFirst();
    void triedStonesPlayLikeAnyStone();
    void marksAndTheirTexts();
    void resetDisplayKeepsPropertiesAndGame();
    void paintShowsStonesAndMarks();
    void lastMoveNumberStandsOut_data();
    void lastMoveNumberStandsOut();
    void oneGameOnTwoWidgets();
    void oneWidgetSwitchedBetweenGames();
    void printsHeaderAndBoard();
    void printDialogDoesNotBlock();
};

// Each row sets the widget's state, places some moves and names the one result a click may have.
// The last number in a position is the colour to play, 2 for black and 4 for white. A click is
// either reported, answered with error 1, or ignored without a signal.
void TestTPlomarc::clicks_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("userColour");
    QTest::addColumn<int>("turn");
    QTest::addColumn<int>("input");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("moves");
    QTest::addColumn<QString>("click");
    QTest::addColumn<QString>("expected");

    QTest::newRow("black on its turn") << kModePlay << kColourBlack << 1 << 1 << true << ""
                                       << "dp"
                                       << "position 15 3 2";
    QTest::newRow("white on its turn") << kModePlay << kColourWhite << 1 << 1 << true << "B[dp]"
                                       << "pd"
                                       << "position 3 15 4";
    QTest::newRow("out of turn") << kModePlay << kColourBlack << 0 << 1 << true << ""
                                 << "dp"
                                 << "error 1";
    // Shows the order of the checks: with the turn off, the error comes even on an occupied point,
    // where a click in turn is ignored.
    QTest::newRow("out of turn on a stone")
        << kModePlay << kColourBlack << 0 << 1 << true << "B[dp]"
        << "dp"
        << "error 1";
    QTest::newRow("occupied point") << kModePlay << kColourBlack << 1 << 1 << true << "W[dp]"
                                    << "dp"
                                    << "none";
    QTest::newRow("observer") << kModePlay << kColourObserver << 1 << 1 << true << ""
                              << "dp"
                              << "none";
    // White on ba and ab holds both neighbours of the corner, so a black stone on aa would have no
    // liberty and take nothing.
    QTest::newRow("suicide refused") << kModePlay << kColourBlack << 1 << 1 << true << "W[ba]W[ab]"
                                     << "aa"
                                     << "none";
    // Black's last stone on cb takes the white stone on bb and is left with bb as its single
    // liberty. White playing bb at once would take it back and repeat the position, so the click
    // raises nothing.
    QTest::newRow("ko retake refused")
        << kModePlay << kColourWhite << 1 << 1 << true << "B[ab]W[ca]B[ba]W[cc]B[bc]W[db]W[bb]B[cb]"
        << "bb"
        << "none";
    // The user's colour is black, yet the click reports 4: in replay the colour follows from the
    // moves already on the board, here one black stone.
    QTest::newRow("replay gives the side to move")
        << kModeReplay << kColourBlack << 1 << 1 << true << "B[dp]"
        << "pd"
        << "position 3 15 4";
    QTest::newRow("placement by click") << kModePlaceByClick << kColourBlack << 1 << 1 << true << ""
                                        << "jj"
                                        << "position 9 9 2";
    QTest::newRow("replay with the turn off") << kModeReplay << kColourWhite << 0 << 1 << true << ""
                                              << "jj"
                                              << "error 1";
    // Input switched off gives the same error as the turn switched off, although the turn is on
    // here.
    QTest::newRow("input off") << kModePlay << kColourBlack << 1 << 0 << true << ""
                               << "jj"
                               << "error 1";
    QTest::newRow("no play") << kModeNoPlay << kColourBlack << 1 << 1 << true << ""
                             << "jj"
                             << "none";
    QTest::newRow("numbers without play") << kModeShowNoPlay << kColourBlack << 1 << 1 << true << ""
                                          << "jj"
                                          << "none";
    QTest::newRow("counting figures") << kModeCountingMarks << kColourBlack << 1 << 1 << true << ""
                                      << "jj"
                                      << "none";
    QTest::newRow("not enabled") << kModePlay << kColourBlack << 1 << 1 << false << ""
                                 << "jj"
                                 << "none";
}

void TestTPlomarc::clicks()
{
    QFETCH(int, mode);
    QFETCH(int, userColour);
    QFETCH(int, turn);
    QFETCH(int, input);
    QFETCH(bool, enabled);
    QFETCH(QString, moves);
    QFETCH(QString, click);
    QFETCH(QString, expected);

    ShownGame shown;
    TPlomarc& board = shown.board;
    GameBoard& game = shown.game;
    board.resize(400, 400);
    // These go in by property name, which also checks that the names work. setProperty does not
    // stop the test on an unknown name, it merely returns false, so the spelling has to match the
    // widget's.
    board.setProperty("GameMode", mode);
    board.setProperty("UserColor", userColour);
    board.setProperty("Enable", enabled);
    board.SetTurn(turn);
    board.SetInput(input);
    Place(game, moves);
    const int col = click.at(0).toLatin1() - 'a';
    const int row = click.at(1).toLatin1() - 'a';
    QCOMPARE(ClickResult(board, row, col), expected);
    // The click must only report, never place, so the history still holds just the moves from the
    // record. Captured stones stay in it: the ko row has eight records and eight entries although
    // bb was taken.
    QVERIFY(board.Position().History().size() == std::size_t(moves.size() / 5));
}

// A click in marking mode acts on a whole string of stones, or on a single empty point as seki.
// The marks change because ShownGame connects the toggle signal to the game, and error 8
// accompanies each of these clicks.
void TestTPlomarc::markingToggleStringsAndSeki()
{
    ShownGame shown;
    TPlomarc& board = shown.board;
    GameBoard& game = shown.game;
    board.resize(400, 400);
    board.SetUserColor(kColourBlack);
    Place(game, "B[dp]W[pd]B[pp]W[pe]");
    board.SetGameMode(kModeCounting);
    board.SetCountingMode(kCountingMarking);

    // The click is on pe, but pd touches it and has the same colour, so both are marked as dead
    // white. The text writes a bar, then column and row letters, for each point.
    QCOMPARE(ClickResult(board, 4, 15), QStringLiteral("error 8"));
    QCOMPARE(board.MarkedPointsText(kMarkDeadWhite), QStringLiteral("|pd|pe"));
    QCOMPARE(board.MarkedPointsText(kMarkDeadBlack), QString());
    QCOMPARE(ClickResult(board, 15, 3), QStringLiteral("error 8"));
    QCOMPARE(board.MarkedPointsText(kMarkDeadBlack), QStringLiteral("|dp"));
    QCOMPARE(board.MarkedPointsText(kMarkDead), QStringLiteral("|pd|pe|dp"));

    // This click is on pd, the other stone of the string marked through pe. It clears both, so a
    // string can be unmarked from a different stone than the one that marked it.
    QCOMPARE(ClickResult(board, 3, 15), QStringLiteral("error 8"));
    QCOMPARE(board.MarkedPointsText(kMarkDeadWhite), QString());

    // An empty point goes to seki instead of dead stones, and a second click on it takes the mark
    // away again.
    QCOMPARE(ClickResult(board, 9, 9), QStringLiteral("error 8"));
    QCOMPARE(board.SekiPointsText(kMarkSeki), QStringLiteral("|jj"));
    QCOMPARE(ClickResult(board, 9, 9), QStringLiteral("error 8"));
    QCOMPARE(board.SekiPointsText(kMarkSeki), QString());
    QCOMPARE(board.Position().History().size(), std::size_t(4));
}

// Marking needs both kModeCounting and kCountingMarking. Each row leaves one of them out, and the
// click must then raise nothing and mark nothing.
void TestTPlomarc::markingNeedsTheMarkingMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("counting");

    QTest::newRow("display only") << kModeCounting << kCountingDisplay;
    QTest::newRow("figures shown") << kModeCountingMarks << kCountingMarking;
}

void TestTPlomarc::markingNeedsTheMarkingMode()
{
    QFETCH(int, mode);
    QFETCH(int, counting);

    ShownGame shown;
    TPlomarc& board = shown.board;
    GameBoard& game = shown.game;
    board.resize(400, 400);
    Place(game, "B[dp]");
    board.SetGameMode(mode);
    board.SetCountingMode(counting);
    QCOMPARE(ClickResult(board, 15, 3), QStringLiteral("none"));
    QCOMPARE(board.MarkedPointsText(kMarkDead), QString());
}

// With letters, rows count up from the bottom, so row 15 gives 19 - 15 = 4. With numbers, both
// values count from 1 at the top left, so row 2 and column 16 give 3 and "17".
void TestTPlomarc::rightClickReportsTheCoordinate_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("x");
    QTest::addColumn<int>("y");

    QTest::newRow("letters, top left") << kLabelsLetters << 0 << 0 << "A" << 19;
    QTest::newRow("letters skip I") << kLabelsLetters << 15 << 8 << "J" << 4;
    QTest::newRow("letters, bottom right") << kLabelsLetters << 18 << 18 << "T" << 1;
    QTest::newRow("numbers") << kLabelsNumbers << 2 << 16 << "17" << 3;
    QTest::newRow("numbers, top left") << kLabelsNumbers << 0 << 0 << "1" << 1;
}

void TestTPlomarc::rightClickReportsTheCoordinate()
{
    QFETCH(int, language);
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(QString, x);
    QFETCH(int, y);

    // No game is attached, so this also requires the coordinate report to work on a widget showing
    // none.
    TPlomarc board;
    board.resize(400, 400);
    board.setProperty("GameLanguage", language);
    board.SetGameMode(kModePlay);
    board.SetUserColor(kColourBlack);
    QSignalSpy coordinates(&board, &TPlomarc::OnCoordinate);
    QSignalSpy positions(&board, &TPlomarc::OnPosition);
    Click(board, row, col, Qt::RightButton);
    QCOMPARE(coordinates.count(), 1);
    QCOMPARE(coordinates.at(0).at(0).toString(), x);
    QCOMPARE(coordinates.at(0).at(1).toInt(), y);
    QCOMPARE(positions.count(), 0);
}

// Rotation changes where a point is drawn, not its row and column. The click goes to the turned
// place of (2, 5) and must still report 2 and 5.
void TestTPlomarc::rotatedBoardKeepsItsPoints()
{
    ShownGame shown;
    TPlomarc& board = shown.board;
    GameBoard& game = shown.game;
    board.resize(400, 400);
    board.SetGameMode(kModeReplay);
    const QPoint unturned = board.PointCentre(2, 5);
    board.setProperty("Rotate", 1);
    QVERIFY(board.PointCentre(2, 5) != unturned);
    QCOMPARE(ClickResult(board, 2, 5), QStringLiteral("position 2 5 2"));
    game.PlaceStone(2, 5, 1, kColourBlack);
    const QImage image = board.grab().toImage();
    // Both places are sampled 4 pixels off the centre, since grid lines cross in the middle of an
    // empty point. The stone must be at the turned place and absent from the old one.
    QVERIFY(Dark(image.pixel(board.PointCentre(2, 5) + QPoint(4, 4))));
    QVERIFY(!Dark(image.pixel(unturned + QPoint(4, 4))));
}

// The game raises one captured signal per capturing move, with the colour and number of the stones
// taken, however many strings they formed.
void TestTPlomarc::capturesAreReported()
{
    ShownGame shown;
    TPlomarc& board = shown.board;
    GameBoard& game = shown.game;
    QSignalSpy eaten(&game, &GameBoard::captured);
    Place(game, "W[aa]W[ca]B[ab]B[cb]B[da]");
    QCOMPARE(eaten.count(), 0);
    // The five tt records have row and column 19, off a board that ends at 18, and take nothing.
    // The stone on ba then fills the last liberty of both aa and ca, two separate strings, so a
    // single signal reports 2. The capture figure is 3: the two stones and the one just played.
    Place(game, "B[tt]B[tt]B[tt]B[tt]B[tt]B[ba]");
    QCOMPARE(eaten.count(), 1);
    QCOMPARE(eaten.at(0).at(0).toInt(), kColourWhite);
    QCOMPARE(eaten.at(0).at(1).toInt(), 2);
    QCOMPARE(board.CaptureFigure(), 3);

    eaten.clear();
    game.PlaceStone(0, 18, 20, kColourBlack);
    game.PlaceStone(1, 17, 21, kColourWhite);
    game.PlaceStone(0, 17, 22, kColourWhite);
    QCOMPARE(eaten.count(), 0);
    // The corner stone at (0, 18) has two neighbours. White already holds (0, 17), so this move on
    // (1, 18) takes it.
    game.PlaceStone(1, 18, 23, kColourWhite);
    QCOMPARE(eaten.count(), 1);
    QCOMPARE(eaten.at(0).at(0).toInt(), kColourBlack);
    QCOMPARE(eaten.at(0).at(1).toInt(), 1);
}

// After a take-back the capture figure describes the stone removed, counting that stone plus those
// it had captured. Taking back W[pp] gives 1, and taking back B[ba], which had captured two, gives
// 3.
void TestTPlomarc::takeBackAndCaptureFigure()
{
    ShownGame shown;
    TPlomarc& board = shown.board;
    GameBoard& game = shown.game;
    Place(game, "W[aa]W[ca]B[ab]B[cb]B[da]B[ba]W[pp]");
    QCOMPARE(board.LastStoneColour(), kColourWhite);
    QVERIFY(game.TakeBackLastStone());
    QCOMPARE(board.CaptureFigure(), 1);
    QCOMPARE(board.LastStoneColour(), kColourBlack);
    QVERIFY(game.TakeBackLastStone());
    QCOMPARE(board.CaptureFigure(), 3);
    QCOMPARE(board.Position().At({0, 0}), Stone::White);
    QCOMPARE(board.Position().At({0, 2}), Stone::White);
    QCOMPARE(board.Position().At({0, 1}), Stone::Empty);
    // A restored stone keeps its old move number: ca was the second record, so it is 2 again.
    QCOMPARE(board.Position().NumberAt({0, 2}), 2);
    game.Clear();
    QCOMPARE(board.LastStoneColour(), kColourNone);
    // With no stones left, a take-back changes nothing and returns false.
    QVERIFY(!game.TakeBackLastStone());
}

void TestTPlomarc::passIsTakenBackAlone()
{
    ShownGame shown;
    TPlomarc& board = shown.board;
    GameBoard& game = shown.game;
    Place(game, "B[dd]");
    // Both coordinates beyond the board make a pass. It is accepted and becomes the last move for
    // white, but it leaves the capture figure at 0 because no stone was put down.
    QVERIFY(game.PlaceStone(20, 20, 2, kColourWhite));
    QCOMPARE(board.LastStoneColour(), kColourWhite);
    QCOMPARE(board.CaptureFigure(), 0);
    QVERIFY(game.TakeBackLastStone());
    QCOMPARE(board.CaptureFigure(), 0);
    // Taking back the pass must not also remove the black stone played before it.
    QCOMPARE(board.Position().At({3, 3}), Stone::Black);
    QCOMPARE(board.LastStoneColour(), kColourBlack);
}

// PlaceStone returns false for an occupied point, for a point off the board and for a colour that
// is neither black nor white.
void TestTPlomarc::refusedStoneChangesNothing()
{
    ShownGame shown;
    TPlomarc& board = shown.board;
    GameBoard& game = shown.game;
    QSignalSpy changes(&game, &GameBoard::changed);
    Place(game, "B[dd]");
    QVERIFY(!game.PlaceStone(3, 3, 2, kColourWhite));
    // Row 19 with column 2 is no pass, since only one of the coordinates is off the board.
    QVERIFY(!game.PlaceStone(19, 2, 2, kColourWhite));
    QVERIFY(!game.PlaceStone(5, 5, 2, kColourObserver));
    // The single change comes from B[dd]. A refused move must not raise the signal, or everything
    // listening would update for nothing.
    QCOMPARE(changes.count(), 1);
    QCOMPARE(board.Position().History().size(), std::size_t(1));
}

// Variation stones are kept with the marks, apart from the position, so (9, 9) stays empty and the
// history stays at two.
void TestTPlomarc::variationStonesAreTakenBackFirst()
{
    ShownGame shown;
    TPlomarc& board = shown.board;
    GameBoard& game = shown.game;
    Place(game, "B[dd]W[pp]");
    game.PlaceVariationStone(9, 9, 3, kColourBlack);
    game.PlaceVariationStone(9, 10, 4, kColourWhite);
    QCOMPARE(board.Marks().Variations().size(), std::size_t(2));
    QCOMPARE(board.Position().At({9, 9}), Stone::Empty);
    // The first two take-backs empty the variations and leave the game's moves alone. The third
    // removes W[pp].
    QVERIFY(game.TakeBackLastStone());
    QVERIFY(game.TakeBackLastStone());
    QVERIFY(board.Marks().Variations().empty());
    QCOMPARE(board.Position().History().size(), std::size_t(2));
    QVERIFY(game.TakeBackLastStone());
    QCOMPARE(board.Position().History().size(), std::size_t(1));
}

// Tried stones capture game stones and are captured, a take-back restores
// what they took, and only they are drawn see-through.
void TestTPlomarc::triedStonesPlayLikeAnyStone()
{
    GameBoard game;
    game.PlaceStone(0, 0, 1, kColourWhite);
    game.PlaceStone(0, 1, 2, kColourBlack);
    QVERIFY(game.TriedPoints().empty());
    // The white corner stone has black on (0, 1), so the tried stone on (1, 0) takes its last
    // liberty. A tried stone enters the real position, unlike a variation stone.
    QVERIFY(game.PlaceTriedStone(1, 0, 3, kColourBlack));
    QCOMPARE(game.Position().At({0, 0}), Stone::Empty);
    QCOMPARE(game.Position().StonesTaken(Stone::White), 1);
    QCOMPARE(game.TriedPoints(), (std::vector<Point>{{1, 0}}));

    QVERIFY(game.PlaceTriedStone(17, 0, 4, kColourWhite));
    QVERIFY(game.PlaceTriedStone(18, 18, 5, kColourBlack));
    QVERIFY(game.PlaceTriedStone(18, 17, 6, kColourWhite));
    QVERIFY(game.PlaceTriedStone(0, 18, 7, kColourBlack));
    // White on (17, 18) and (18, 17) encloses the tried black stone in the corner. Six stones were
    // tried and one is taken, so five tried points remain.
    QVERIFY(game.PlaceTriedStone(17, 18, 8, kColourWhite));
    QCOMPARE(game.Position().At({18, 18}), Stone::Empty);
    QCOMPARE(game.TriedPoints().size(), std::size_t(5));

    TPlomarc board;
    board.resize(380, 380);
    board.ShowBoard(&game);
    const QImage shown = board.grab().toImage();
    const QPoint offset(3, 3);
    // Neither black stone compared here is the last one played, so the last-move mark cannot
    // affect the result. The tried stone lets the wood through and must be lighter by more than 20
    // grey levels.
    const int gameBlack = qGray(shown.pixel(board.PointCentre(0, 1) + offset));
    const int triedBlack = qGray(shown.pixel(board.PointCentre(1, 0) + offset));
    QVERIFY2(triedBlack > gameBlack + 20,
             qPrintable(QStringLiteral("%1 %2").arg(triedBlack).arg(gameBlack)));

    // Six take-backs undo the six tried moves, including the one whose stone was captured. The two
    // game moves stay, and the white corner stone returns.
    for (int i = 0; i < 6; ++i)
        QVERIFY(game.TakeBackLastStone());
    QCOMPARE(game.Position().At({0, 0}), Stone::White);
    QVERIFY(game.TriedPoints().empty());
    // A refused stone leaves no tried stone behind.
    QVERIFY(!game.PlaceTriedStone(0, 1, 3, kColourWhite));
    QVERIFY(game.TriedPoints().empty());
    game.PlaceTriedStone(9, 9, 3, kColourWhite);
    game.Clear();
    QVERIFY(game.TriedPoints().empty());
}

void TestTPlomarc::marksAndTheirTexts()
{
    ShownGame shown;
    TPlomarc& board = shown.board;
    GameBoard& game = shown.game;
    Place(game, "B[dp]W[pd]B[pp]");
    game.MarkPoint(3, 15, kMarkDeadWhite);
    game.MarkPoint(15, 15, kMarkDeadBlack);
    game.MarkPoint(15, 3, kMarkDeadBlack);
    game.MarkSeki(3, 4);
    // Row 19 and row -1 lie outside the board. These marks must be ignored, so the seki text below
    // holds only ed, from row 3, column 4.
    game.MarkSeki(19, 0);
    game.MarkSeki(-1, 0);
    game.MarkPoint(0, 0, kMarkBlackArea);
    QCOMPARE(board.MarkedPointsText(kMarkDeadWhite), QStringLiteral("|pd"));
    // The order is that of the board, not of marking: pp was marked first, yet dp comes first.
    QCOMPARE(board.MarkedPointsText(kMarkDeadBlack), QStringLiteral("|dp|pp"));
    QCOMPARE(board.SekiPointsText(kMarkSeki), QStringLiteral("|ed"));
    QCOMPARE(board.Marks().AreaAt({0, 0}), Stone::Black);

    // Clearing one kind leaves the others: dead black goes while dead white stays. Clearing
    // kMarkDead then removes the remaining dead marks.
    game.ClearMarks(kMarkDeadBlack);
    QCOMPARE(board.MarkedPointsText(kMarkDeadBlack), QString());
    QCOMPARE(board.MarkedPointsText(kMarkDeadWhite), QStringLiteral("|pd"));
    game.ClearMarks(kMarkDead);
    QCOMPARE(board.MarkedPointsText(kMarkDeadWhite), QString());
    game.ClearMarks(kMarkSeki);
    QCOMPARE(board.SekiPointsText(kMarkSeki), QString());
    game.ClearMarks(kMarkArea);
    QCOMPARE(board.Marks().AreaAt({0, 0}), Stone::Empty);

    game.MarkPoint(4, 4, kMarkWhiteArea);
    // Marking a point with kMarkNone removes the area mark it had.
    game.MarkPoint(4, 4, kMarkNone);
    QCOMPARE(board.Marks().AreaAt({4, 4}), Stone::Empty);
}

// A reset returns the display's passing state, such as coordinates and counting mode, to its
// start. Mode, user colour and label language are kept, and the stones and marks survive because
// the game holds them.
void TestTPlomarc::resetDisplayKeepsPropertiesAndGame()
{
    ShownGame shown;
    TPlomarc& board = shown.board;
    GameBoard& game = shown.game;
    board.SetGameMode(kModePlay | kModeMoveNumbers);
    board.SetUserColor(kColourWhite);
    board.SetGameLanguage(kLabelsNumbers);
    board.ToggleCoordinates();
    board.SetCountingMode(kCountingMarking);
    board.ShowCountdown(9, kColourBlack);
    Place(game, "B[dd]");
    game.MarkPoint(3, 3, kMarkDeadBlack);
    board.ResetDisplay();
    QCOMPARE(board.Position().History().size(), std::size_t(1));
    QCOMPARE(board.MarkedPointsText(kMarkDead), QStringLiteral("|dd"));
    QVERIFY(!board.CoordinatesShown());
    QCOMPARE(board.CountingMode(), kCountingDisplay);
    // The move-number flag is combined with a mode in one value, and the whole combination must
    // come back unchanged.
    QCOMPARE(board.GameMode(), kModePlay | kModeMoveNumbers);
    QCOMPARE(board.UserColor(), kColourWhite);
    QCOMPARE(board.GameLanguage(), kLabelsNumbers);
    // Toggling once must show the coordinates, which proves that the reset left the switch itself
    // off.
    board.ToggleCoordinates();
    QVERIFY(board.CoordinatesShown());
}

// Pixels are read from grab(), which paints the widget without opening a window. Stones are
// sampled 4 pixels beside the centre.
void TestTPlomarc::paintShowsStonesAndMarks()
{
    ShownGame shown;
    TPlomarc& board = shown.board;
    GameBoard& game = shown.game;
    board.resize(380, 380);
    Place(game, "B[dd]W[pp]B[jj]");
    const QImage plain = board.grab().toImage();
    const QPoint offset(4, 4);
    QVERIFY(Dark(plain.pixel(board.PointCentre(3, 3) + offset)));
    QVERIFY(Light(plain.pixel(board.PointCentre(15, 15) + offset)));
    const QRgb wood = plain.pixel(board.PointCentre(6, 6) + offset);
    QVERIFY(!Dark(wood) && !Light(wood));
    // The last stone carries a light ring that the other black stone has not.
    const auto lightAround = [&plain](QPoint centre) {
        int light = 0;
        // Counts the light pixels in a square of 11 by 11 around the point. On the last black
        // stone there must be more than 4, on the other black stone none.
        for (int y = -5; y <= 5; ++y)
            for (int x = -5; x <= 5; ++x)
                light += Light(plain.pixel(centre + QPoint(x, y)));
        return light;
    };
    QVERIFY(lightAround(board.PointCentre(9, 9)) > 4);
    QCOMPARE(lightAround(board.PointCentre(3, 3)), 0);

    board.SetGameMode(kModeReplay | kModeMoveNumbers);
    board.ToggleCoordinates();
    game.MarkPoint(15, 15, kMarkDeadWhite);
    game.MarkSeki(0, 0);
    board.ShowCountdown(8, kColourWhite);
    game.PlaceVariationStone(10, 10, 4, kColourWhite);
    const QImage marked = board.grab().toImage();
    // Numbers, coordinates, marks, countdown and variation are checked only together, by the
    // picture having changed. The black stone must still be dark beneath them.
    QVERIFY(marked != plain);
    QVERIFY(Dark(marked.pixel(board.PointCentre(3, 3) + offset)));
}

// The last move is on pp in both rows, with black and white swapped, so the number's colour is
// tested on either kind of stone.
void TestTPlomarc::lastMoveNumberStandsOut_data()
{
    QTest::addColumn<QString>("moves");
    QTest::newRow("on a black stone") << "W[dd]B[pp]";
    QTest::newRow("on a white stone") << "B[dd]W[pp]";
}

// The red number of the last move read against the stone it is drawn on.
void TestTPlomarc::lastMoveNumberStandsOut()
{
    QFETCH(QString, moves);
    ShownGame shown;
    TPlomarc& board = shown.board;
    GameBoard& game = shown.game;
    board.resize(500, 500);
    board.SetGameMode(kModeReplay);
    Place(game, moves);
    const QPoint centre = board.PointCentre(15, 15);
    // Taken before the numbers are switched on, so it is the stone's own colour where the number
    // will be drawn.
    const QColor face = board.grab().toImage().pixelColor(centre);
    board.SetGameMode(kModeReplay | kModeMoveNumbers);
    const QImage numbered = board.grab().toImage();
    // The reddest pixel of the stone is the number's own colour.
    const int reach = (board.PointCentre(15, 16).x() - centre.x()) / 2;
    QColor number = face;
    for (int y = centre.y() - reach; y <= centre.y() + reach; ++y)
        for (int x = centre.x() - reach; x <= centre.x() + reach; ++x) {
            const QColor c = numbered.pixelColor(x, y);
            // Redness is red minus the larger of green and blue, so white and grey score 0. Pixels
            // at the edge of a digit are blended with the stone and score lower than the full
            // colour, which is the one kept.
            if (c.red() - std::max(c.green(), c.blue()) >
                number.red() - std::max(number.green(), number.blue()))
                number = c;
        }
    QVERIFY2(number.red() > number.green() + 60, qPrintable(number.name()));
    const double ratio = DrawnChecks::ContrastRatio(number, face);
    QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1 on %2: %3:1")
                                          .arg(number.name(), face.name())
                                          .arg(ratio, 0, 'f', 2)));
}

// Two widgets show one game: what the game places or either marks is on both,
// drawn alike, and a capture is reported once, by the game.
void TestTPlomarc::oneGameOnTwoWidgets()
{
    GameBoard game;
    TPlomarc left;
    TPlomarc right;
    for (TPlomarc* w : {&left, &right}) {
        w->resize(380, 380);
        w->ShowBoard(&game);
        QObject::connect(w, &TPlomarc::OnMarkToggle, &game, &GameBoard::ToggleMark);
    }
    QSignalSpy eaten(&game, &GameBoard::captured);
    Place(game, "B[ba]W[aa]B[ab]");
    QCOMPARE(left.Position().At({0, 1}), Stone::Black);
    QCOMPARE(right.Position().At({0, 1}), Stone::Black);
    QCOMPARE(right.Position().At({0, 0}), Stone::Empty);
    QCOMPARE(eaten.size(), 1);
    // One stone taken plus the stone played. The widget that is asked placed nothing itself, so
    // the figure has to come from the shared game.
    QCOMPARE(right.CaptureFigure(), 2);

    right.SetGameMode(kModeCounting);
    right.SetCountingMode(kCountingMarking);
    // Only the right widget is in marking mode and only it is clicked, so the game toggles the
    // mark once. The left widget must show it although its own mode was never set.
    Click(right, 0, 1);
    QCOMPARE(left.Marks().DeadAt({0, 1}), Stone::Black);
    QCOMPARE(left.grab().toImage(), right.grab().toImage());
    QVERIFY(game.TakeBackLastStone());
    QCOMPARE(right.Position().At({0, 0}), Stone::White);
    QCOMPARE(left.grab().toImage(), right.grab().toImage());
}

// One widget shows one game, then another; the first goes on without it,
// and a game that goes away leaves the widget an empty board.
void TestTPlomarc::oneWidgetSwitchedBetweenGames()
{
    GameBoard first;
    // Held by pointer so that the game can be destroyed in the middle of the test while the widget
    // still shows it.
    auto second = std::make_unique<GameBoard>();
    first.PlaceStone(3, 3, 1, kColourBlack);
    second->PlaceStone(15, 15, 1, kColourWhite);
    TPlomarc board;
    board.resize(380, 380);
    board.ShowBoard(&first);
    const QImage shownFirst = board.grab().toImage();
    QCOMPARE(board.Position().At({3, 3}), Stone::Black);
    board.ShowBoard(second.get());
    QCOMPARE(board.Position().At({3, 3}), Stone::Empty);
    QCOMPARE(board.Position().At({15, 15}), Stone::White);
    QVERIFY(board.grab().toImage() != shownFirst);
    // The widget shows the second game now, so this stone must not appear on it. It does appear
    // once the first game is shown again, because the widget reads the game's current state.
    first.PlaceStone(9, 9, 2, kColourWhite);
    QCOMPARE(board.Position().At({9, 9}), Stone::Empty);
    board.ShowBoard(&first);
    QCOMPARE(board.Position().At({9, 9}), Stone::White);
    board.ShowBoard(second.get());
    // The shown game is destroyed here. The widget must notice and fall back to an empty board
    // instead of reading the lost game, and the first game keeps its two moves.
    second.reset();
    QCOMPARE(board.Position().History().size(), size_t(0));
    QCOMPARE(board.Position().At({15, 15}), Stone::Empty);
    QCOMPARE(first.Position().At({3, 3}), Stone::Black);
    QCOMPARE(first.Position().History().size(), size_t(2));
}

// Prints to a PDF in a temporary directory, which is removed when dir goes out of scope. Being
// declared first, dir outlives the printer that writes into it.
void TestTPlomarc::printsHeaderAndBoard()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    ShownGame shown;
    TPlomarc& board = shown.board;
    GameBoard& game = shown.game;
    Place(game, "B[dd]W[pp]");
    board.SetPrintHeader(QStringLiteral("black (3d)     2024-01-01   komi"),
                         QStringLiteral("0:10:00"), QStringLiteral("white (2d)"),
                         QStringLiteral("0:09:00"), QString());
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString path = dir.filePath(QStringLiteral("board.pdf"));
    printer.setOutputFileName(path);
    board.PrintTo(printer);
    // Checks that a file of some substance was written, not what the page looks like. PrintTo must
    // have finished the document by the time it returns.
    QVERIFY(QFileInfo(path).size() > 1000);
}

// PrintBoard has to return while its dialog is open. If it ran the dialog in a loop of its own,
// the test would hang on that call and never reach the checks.
void TestTPlomarc::printDialogDoesNotBlock()
{
    TPlomarc board;
    board.PrintBoard();
    auto* dialog = board.findChild<QPrintDialog*>();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    dialog->reject();
    // The dialog may be deleted only when events are processed, so this check keeps running the
    // event loop while it waits. The dialog pointer must not be used after this.
    QTRY_VERIFY(!board.findChild<QPrintDialog*>());
}

// Supplies main with the application object that widgets need. The moc output is included after it
// because the test class with Q_OBJECT is declared in a source file rather than a header.
QTEST_MAIN(TestTPlomarc)
#include "tst_tplomarc.moc"
