#pragma once

#include "model/BoardTypes.h"

#include <array>
#include <string>
#include <vector>

struct VariationStone
{
    Point point;
    Stone colour = Stone::Empty;
    int number = 0;
};

// What is marked on the board, kept apart from the stones: dead stones by
// their colour, seki points, area owners, and the numbered variation stones
// of a review that stand over the position without playing on it.
class BoardMarks
{
public:
    void Clear();

    // A dead mark names the colour of the stone it marks dead.
    Stone DeadAt(Point p) const { return OnBoard(p) ? m_dead[PointIndex(p)] : Stone::Empty; }
    void SetDead(Point p, Stone colour);
    // Stone::Empty clears the dead marks of both colours.
    void ClearDead(Stone colour);
    // Marks every stone of a string dead, or none when one of them was.
    void ToggleDead(const std::vector<Point>& string, Stone colour);
    std::vector<Point> DeadPoints(Stone colour) const;

    bool SekiAt(Point p) const { return OnBoard(p) && m_seki[PointIndex(p)]; }
    void SetSeki(Point p, bool on);
    void ClearSeki() { m_seki.fill(false); }
    std::vector<Point> SekiPoints() const;

    Stone AreaAt(Point p) const { return OnBoard(p) ? m_area[PointIndex(p)] : Stone::Empty; }
    void SetArea(Point p, Stone owner);
    void ClearArea() { m_area.fill(Stone::Empty); }

    // Clears every mark of one point.
    void ClearPoint(Point p);

    void AddVariation(const VariationStone& stone) { m_variations.push_back(stone); }
    bool TakeBackVariation();
    const std::vector<VariationStone>& Variations() const { return m_variations; }

private:
    std::array<Stone, kBoardPoints> m_dead{};
    std::array<bool, kBoardPoints> m_seki{};
    std::array<Stone, kBoardPoints> m_area{};
    std::vector<VariationStone> m_variations;
};

// A point as the counting messages write it: the column letter, then the
// row letter, 'a' to 's'.
std::string PointLetters(Point p);
// The board's text of a point list: "|" and the two letters for each point,
// three characters a point, so callers count points as length / 3.
std::string PointListText(const std::vector<Point>& points);
