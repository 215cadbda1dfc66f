#pragma once

#include <QString>

// Grade ranges of the lobby lists, counted in positions of the strongest-first
// list of the 46 grade codes. A range is in force only when both ends are 0 or
// more; the ends may stand in either order.
namespace GradeRange {

inline constexpr int kLastPosition = 45;

// The position of a grade code (a code above 100 without its 100); -1 when
// the code is not among the 46.
int Position(int gradeCode);

bool InForce(int start, int end);

// True when code a or code b sits between the smaller and the larger end, both
// included; a code outside the 46 never matches.
bool IsGradeInRange(int start, int end, int a, int b);

// The label of a position in the range tables of a site.
QString Label(int site, int position);

// Text 1570 when an end is below 0, else the weaker grade, "~", the stronger.
QString GetGradeRangeText(int start, int end, int site);

struct Range
{
    int start = -1;
    int end = -1;
};

// The range that the filter modes 1 (all), 2 (Up), 3 (Even) and 4 (Down)
// give around a member's grade code; other modes give no range.
Range StrengthRange(int mode, int ownGradeCode);

} // namespace GradeRange
