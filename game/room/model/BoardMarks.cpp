/*
 * Keeps dead, seki and area marks in three arrays indexed by PointIndex, and variation stones in a
 * vector used as a stack. Setting or reading a mark off the board does nothing or gives the empty
 * value, so callers may pass unchecked coordinates. The list methods walk the arrays in index
 * order, row by row, and the text helpers turn such lists into letters.
 */
#include "model/BoardMarks.h"

void BoardMarks::Clear()
{
    m_dead.fill(Stone::Empty);
    m_seki.fill(false);
    m_area.fill(Stone::Empty);
    m_variations.clear();
}

void BoardMarks::SetDead(Point p, Stone colour)
{
    if (OnBoard(p))
        m_dead[PointIndex(p)] = colour;
}

void BoardMarks::ClearDead(Stone colour)
{
    for (Stone& mark : m_dead) {
        if (colour == Stone::Empty || mark == colour)
            mark = Stone::Empty;
    }
}

void BoardMarks::ToggleDead(const std::vector<Point>& string, Stone colour)
{
    // The whole string is read before the first write. With one of four stones already marked, all
    // four end up unmarked.
    bool marked = false;
    for (const Point p : string)
        marked = marked || DeadAt(p) != Stone::Empty;
    for (const Point p : string)
        SetDead(p, marked ? Stone::Empty : colour);
}

std::vector<Point> BoardMarks::DeadPoints(Stone colour) const
{
    std::vector<Point> points;
    for (int i = 0; i < kBoardPoints; ++i) {
        // Without the first test, asking for Stone::Empty would return all the unmarked points.
        if (m_dead[i] != Stone::Empty && m_dead[i] == colour)
            points.push_back(PointFromIndex(i));
    }
    return points;
}

void BoardMarks::SetSeki(Point p, bool on)
{
    if (OnBoard(p))
        m_seki[PointIndex(p)] = on;
}

std::vector<Point> BoardMarks::SekiPoints() const
{
    std::vector<Point> points;
    for (int i = 0; i < kBoardPoints; ++i) {
        if (m_seki[i])
            points.push_back(PointFromIndex(i));
    }
    return points;
}

void BoardMarks::SetArea(Point p, Stone owner)
{
    if (OnBoard(p))
        m_area[PointIndex(p)] = owner;
}

void BoardMarks::ClearPoint(Point p)
{
    SetDead(p, Stone::Empty);
    SetSeki(p, false);
    SetArea(p, Stone::Empty);
}

bool BoardMarks::TakeBackVariation()
{
    if (m_variations.empty())
        return false;
    m_variations.pop_back();
    return true;
}

std::string PointLetters(Point p)
{
    // Column comes before row: row 3, column 15 gives "pd".
    return {char('a' + p.col), char('a' + p.row)};
}

std::string PointListText(const std::vector<Point>& points)
{
    std::string text;
    for (const Point p : points)
        text += '|' + PointLetters(p);
    return text;
}
