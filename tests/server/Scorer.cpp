/*
 * Counts a finished game from its move list and the points the players agreed on. ScoreGame
 * replays the moves on a BoardPosition to get captures, copies the stones into a flat array,
 * removes the dead ones, and lets Owners flood the empty regions. Territory, prisoners and komi
 * then go through EstimateTotalsOf, and ResultText words the difference. The dead stones must be
 * gone before seki points are accepted and regions grown, since both steps read the same array.
 */
#include "Scorer.h"

#include "engine/EstimateScore.h"
#include "model/BoardPosition.h"

#include <QRegularExpression>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace {

constexpr std::array<Point, 4> kSteps{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};

std::optional<Point> PointOf(const QString& letters)
{
    int row = 0;
    int column = 0;
    if (!ScorePoint(letters, row, column))
        return std::nullopt;
    return Point{row, column};
}

// Takes each bracketed pair in turn, so "[dd][pp]" gives "dd" and "pp". The pattern admits only a
// to s, so any other pair is passed over.
QStringList HandicapPoints(const QString& handicap)
{
    QStringList points;
    static const QRegularExpression bracketed(QStringLiteral(R"(\[([a-s]{2})\])"));
    for (const QRegularExpressionMatch& m : bracketed.globalMatch(handicap))
        points << m.captured(1);
    return points;
}

// Every empty point after the dead stones are gone, grouped into regions
// that seki points cut; a region belongs to the one colour it touches.
std::array<Stone, kBoardPoints> Owners(const std::array<Stone, kBoardPoints>& stones,
                                       const std::array<bool, kBoardPoints>& seki)
{
    std::array<Stone, kBoardPoints> owners{};
    std::array<bool, kBoardPoints> seen{};
    for (int start = 0; start < kBoardPoints; ++start) {
        if (seen[start] || stones[start] != Stone::Empty || seki[start])
            continue;
        // The vector is both the region and its work queue. It grows while it is walked, hence the
        // index: push_back may reallocate and would invalidate iterators.
        std::vector<int> region{start};
        seen[start] = true;
        bool black = false;
        bool white = false;
        for (std::size_t i = 0; i < region.size(); ++i) {
            const Point p = PointFromIndex(region[i]);
            for (const Point step : kSteps) {
                const Point n{p.row + step.row, p.col + step.col};
                if (!OnBoard(n))
                    continue;
                // A seki point sets neither flag and is not entered, so it acts as a colourless
                // wall: a region bounded by black stones and seki points is still black's.
                const int index = PointIndex(n);
                if (stones[index] == Stone::Black)
                    black = true;
                else if (stones[index] == Stone::White)
                    white = true;
                else if (!seen[index] && !seki[index]) {
                    // Marked on entry to the queue, not when visited, so a point reached from two
                    // neighbours is queued once.
                    seen[index] = true;
                    region.push_back(index);
                }
            }
        }
        // The flags are equal when the region touches both colours or, on an empty board, none;
        // either way it is nobody's.
        const Stone owner = black == white ? Stone::Empty : (black ? Stone::Black : Stone::White);
        for (const int index : region)
            owners[index] = owner;
    }
    return owners;
}

// The sign picks the winner and the size is printed without it: 3.5 gives "RE[B+3.5]", -0.5 gives
// "RE[W+0.5]".
QString ResultText(double blackLead)
{
    if (blackLead == 0)
        return QStringLiteral("RE[V]");
    const QChar winner = blackLead > 0 ? QLatin1Char('B') : QLatin1Char('W');
    return QStringLiteral("RE[%1+%2]").arg(winner).arg(QString::number(std::abs(blackLead)));
}

} // namespace

bool ScorePoint(const QString& letters, int& row, int& column)
{
    if (letters.size() != 2)
        return false;
    // Both outputs are written before the range check, so for "tt" they hold 19 and 19 although
    // the result is false. Use them only after true.
    column = letters.at(0).unicode() - u'a';
    row = letters.at(1).unicode() - u'a';
    return OnBoard(Point{row, column});
}

ScoreFigures ScoreGame(const ScoreInput& input)
{
    BoardPosition board;
    int number = 0;
    for (const QString& letters : HandicapPoints(input.handicap)) {
        if (const std::optional<Point> p = PointOf(letters))
            board.Place(*p, Stone::Black, 0);
    }
    // Any non-empty handicap text hands White the first move, even if no point could be read from
    // it.
    Stone colour = input.handicap.isEmpty() ? Stone::Black : Stone::White;
    for (const QString& move : input.moves) {
        ++number;
        if (const std::optional<Point> p = PointOf(move))
            board.Place(*p, colour, number);
        else
            board.Pass(colour, number);
        // A pass uses up a turn too, so the colour changes after every entry.
        colour = Opponent(colour);
    }

    ScoreFigures figures;
    figures.blackPrisoners = board.StonesTaken(Stone::White);
    figures.whitePrisoners = board.StonesTaken(Stone::Black);
    std::array<Stone, kBoardPoints> stones{};
    for (int i = 0; i < kBoardPoints; ++i)
        stones[i] = board.At(PointFromIndex(i));
    for (const QString& letters : input.dead) {
        const std::optional<Point> p = PointOf(letters);
        if (!p)
            continue;
        // A reference, so clearing it below edits the array. A point listed twice is Empty the
        // second time and adds no second prisoner.
        Stone& stone = stones[PointIndex(*p)];
        if (stone == Stone::White)
            ++figures.blackPrisoners;
        else if (stone == Stone::Black)
            ++figures.whitePrisoners;
        stone = Stone::Empty;
    }
    // Only points empty after the removal count as seki; one that still holds a stone is ignored.
    std::array<bool, kBoardPoints> seki{};
    for (const QString& letters : input.seki) {
        if (const std::optional<Point> p = PointOf(letters);
            p && stones[PointIndex(*p)] == Stone::Empty)
            seki[PointIndex(*p)] = true;
    }

    const std::array<Stone, kBoardPoints> owners = Owners(stones, seki);
    figures.grid.reserve(kBoardPoints);
    for (int i = 0; i < kBoardPoints; ++i) {
        // The grid runs down the columns: digit 1 is column 0, row 1, and digit 19 is column 1,
        // row 0. The tallies below use i directly, as their order does not matter.
        const Stone owner = owners[PointIndex(PointFromColumnMajorIndex(i))];
        figures.grid.append(owner == Stone::Black   ? QLatin1Char('1')
                            : owner == Stone::White ? QLatin1Char('2')
                                                    : QLatin1Char('0'));
        if (owners[i] == Stone::Black)
            ++figures.blackTerritory;
        else if (owners[i] == Stone::White)
            ++figures.whiteTerritory;
    }

    EstimateResult counted;
    counted.BlackScore = figures.blackTerritory;
    counted.WhiteScore = figures.whiteTerritory;
    const EstimateTotals totals = EstimateTotalsOf(
        counted, figures.whitePrisoners, figures.blackPrisoners, input.komi, input.komiGiven);
    figures.result = ResultText(totals.Black - totals.White);
    return figures;
}
