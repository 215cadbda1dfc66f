/*
 * Plays stones on the grid, removes what they capture and keeps a history from which each entry
 * can be undone. Place and Pass append one entry, and TakeBack pops it and reverses its effects.
 * Strings and liberties are not stored: they are searched for on the current stones whenever a
 * capture, a ko or a move's legality is decided, so the order of board changes and searches
 * matters.
 */
#include "model/BoardPosition.h"

namespace {

constexpr std::array<Point, 4> kSteps{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};

template <typename F> void ForNeighbours(Point p, F f)
{
    for (const Point step : kSteps) {
        const Point n{p.row + step.row, p.col + step.col};
        if (OnBoard(n))
            f(n);
    }
}

} // namespace

void BoardPosition::Clear()
{
    m_stones.fill(Stone::Empty);
    m_numbers.fill(0);
    m_history.clear();
    m_ko.reset();
}

void BoardPosition::put(Point p, Stone colour, int number)
{
    m_stones[PointIndex(p)] = colour;
    // An emptied point also loses its number, which keeps NumberAt at 0 wherever no stone stands.
    m_numbers[PointIndex(p)] = colour == Stone::Empty ? 0 : number;
}

std::vector<Point> BoardPosition::StringAt(Point p) const
{
    std::vector<Point> string;
    const Stone colour = At(p);
    if (colour == Stone::Empty)
        return string;
    std::array<bool, kBoardPoints> seen{};
    seen[PointIndex(p)] = true;
    string.push_back(p);
    // The result vector doubles as the search queue: points appended in the loop are visited later
    // in the same loop. It runs by index because push_back may reallocate and invalidate
    // iterators. The seen array stops a point from being queued twice.
    for (std::size_t i = 0; i < string.size(); ++i) {
        ForNeighbours(string[i], [&](Point n) {
            if (!seen[PointIndex(n)] && At(n) == colour) {
                seen[PointIndex(n)] = true;
                string.push_back(n);
            }
        });
    }
    return string;
}

int BoardPosition::LibertiesOf(Point p) const
{
    // An empty point that touches two stones of the string is one liberty, so it is counted at its
    // first sighting.
    std::array<bool, kBoardPoints> counted{};
    int liberties = 0;
    for (const Point s : StringAt(p)) {
        ForNeighbours(s, [&](Point n) {
            if (At(n) == Stone::Empty && !counted[PointIndex(n)]) {
                counted[PointIndex(n)] = true;
                ++liberties;
            }
        });
    }
    return liberties;
}

std::vector<NumberedStone> BoardPosition::removeString(Point p)
{
    std::vector<NumberedStone> removed;
    // StringAt returns the complete list before the first stone is cleared, so the removal cannot
    // cut its own search short.
    for (const Point s : StringAt(p)) {
        removed.push_back({s, NumberAt(s)});
        put(s, Stone::Empty, 0);
    }
    return removed;
}

// A single stone that took a single stone and has that point as its only
// liberty could be retaken at once: that point is the ko.
std::optional<Point> BoardPosition::koAfter(const HistoryEntry& entry) const
{
    if (entry.pass || entry.captured.size() != 1 || !entry.lost.empty())
        return std::nullopt;
    // A capturing stone that joined a friend, or that has a second liberty, cannot be retaken
    // alone at once, so there is no ko.
    if (StringAt(entry.point).size() != 1 || LibertiesOf(entry.point) != 1)
        return std::nullopt;
    return entry.captured.front().point;
}

bool BoardPosition::Place(Point p, Stone colour, int number)
{
    if (!OnBoard(p) || colour == Stone::Empty || At(p) != Stone::Empty)
        return false;
    HistoryEntry entry;
    entry.colour = colour;
    entry.point = p;
    entry.number = number;
    // Saved before m_ko is overwritten below, since TakeBack restores it from here.
    entry.koBefore = m_ko;
    put(p, colour, number);
    // Opposing strings come off before the mover's own liberties are tested, because a capture may
    // give the new stone its first liberty. If two neighbours belong to one string, the first
    // removal empties both points, so the string is recorded once.
    ForNeighbours(p, [&](Point n) {
        if (At(n) == Opponent(colour) && LibertiesOf(n) == 0) {
            for (const NumberedStone& s : removeString(n))
                entry.captured.push_back(s);
        }
    });
    // The placed stone is part of its own string, so it appears in lost as well.
    if (LibertiesOf(p) == 0)
        entry.lost = removeString(p);
    // koAfter counts liberties on the board, so it has to run after all removals.
    m_ko = koAfter(entry);
    m_history.push_back(std::move(entry));
    return true;
}

void BoardPosition::Pass(Stone colour, int number)
{
    HistoryEntry entry;
    entry.colour = colour;
    entry.pass = true;
    // Off the board for OnBoard, yet recognised by IsPassPoint.
    entry.point = {20, 20};
    entry.number = number;
    entry.koBefore = m_ko;
    m_ko.reset();
    m_history.push_back(std::move(entry));
}

bool BoardPosition::TakeBack()
{
    if (m_history.empty())
        return false;
    const HistoryEntry entry = std::move(m_history.back());
    m_history.pop_back();
    if (!entry.pass) {
        // The placed stone goes first, then the stones lost and captured return with their old
        // numbers. On a suicide, lost also lists the placed stone, which is skipped so that it
        // does not come back.
        put(entry.point, Stone::Empty, 0);
        for (const NumberedStone& s : entry.lost) {
            if (!(s.point == entry.point))
                put(s.point, entry.colour, s.number);
        }
        for (const NumberedStone& s : entry.captured)
            put(s.point, Opponent(entry.colour), s.number);
    }
    m_ko = entry.koBefore;
    return true;
}

BoardPosition::Legality BoardPosition::CheckMove(Point p, Stone colour) const
{
    if (!OnBoard(p) || colour == Stone::Empty)
        return Legality::OffBoard;
    if (At(p) != Stone::Empty)
        return Legality::Occupied;
    const HistoryEntry* last = LastEntry();
    // The ko binds the opponent of the last mover; the last mover's own colour may fill the point.
    if (m_ko && *m_ko == p && last && colour == Opponent(last->colour))
        return Legality::Ko;
    bool liberty = false;
    bool captures = false;
    bool connectsToLiving = false;
    // The move is judged without being played. The point p is itself a liberty of each
    // neighbouring string, so a friendly string needs more than one to survive, while an opposing
    // string with exactly one is captured by the move.
    ForNeighbours(p, [&](Point n) {
        const Stone there = At(n);
        if (there == Stone::Empty)
            liberty = true;
        else if (there == colour && LibertiesOf(n) > 1)
            connectsToLiving = true;
        else if (there == Opponent(colour) && LibertiesOf(n) == 1)
            captures = true;
    });
    return liberty || captures || connectsToLiving ? Legality::Legal : Legality::Suicide;
}

const HistoryEntry* BoardPosition::LastEntry() const
{
    return m_history.empty() ? nullptr : &m_history.back();
}

Stone BoardPosition::SideToMove() const
{
    const HistoryEntry* last = LastEntry();
    return last ? Opponent(last->colour) : Stone::Black;
}

int BoardPosition::StonesTaken(Stone colour) const
{
    int taken = 0;
    // An entry of this colour contributes its own suicides, an entry of the other colour its
    // captures. If Black takes three white stones, White's figure rises by 3. The sum is made
    // afresh each time, so entries taken back no longer count.
    for (const HistoryEntry& entry : m_history) {
        if (entry.colour == colour)
            taken += int(entry.lost.size());
        else
            taken += int(entry.captured.size());
    }
    return taken;
}
