/*
 * Works on positions in the strongest-first grade list, where a smaller number means a stronger
 * grade. Position maps a grade code into that list, StrengthRange builds a range around a member's
 * own position, and the remaining functions test or label such ranges.
 */
#include "GradeRange.h"

#include "Catalogue.h"
#include "Sites.h"
#include "records/Ranks.h"

#include <algorithm>

namespace GradeRange {

int Position(int gradeCode)
{
    const int base = BaseGradeCode(gradeCode);
    for (int pos = 0; pos < kGradeCount; ++pos) {
        if (GradeCodeAt(pos) == base)
            return pos;
    }
    return -1;
}

bool InForce(int start, int end)
{
    return start >= 0 && end >= 0;
}

bool IsGradeInRange(int start, int end, int a, int b)
{
    const int low = std::min(start, end);
    const int high = std::max(start, end);
    const auto inside = [&](int code) {
        const int pos = Position(code);
        // An unknown code has position -1, which would match a range whose lower end is -1 without
        // the first test.
        return pos >= 0 && pos >= low && pos <= high;
    };
    return inside(a) || inside(b);
}

QString Label(int site, int position)
{
    // Keeps the list lookup below within its bounds.
    if (position < 0 || position > kLastPosition)
        return {};
    const SiteLanguage language = GradeLanguage(site);
    // The English table is the plain grade list; the others read like the
    // marked list, and the Chinese one keeps its own wording of amateur 6-dan.
    if (language == SiteLanguage::Chinese && position == 10)
        return QStringLiteral("也于6段");
    return GradeDisplayList(language, language != SiteLanguage::English).at(position);
}

QString GetGradeRangeText(int start, int end, int site)
{
    if (!InForce(start, end))
        return MessageText(1570);
    // The larger position is the weaker grade, so it is written first whichever way the ends
    // stand.
    return Label(site, std::max(start, end)) + QLatin1Char('~') + Label(site, std::min(start, end));
}

Range StrengthRange(int mode, int ownGradeCode)
{
    const int p = Position(ownGradeCode);
    // For position 10, Up gives 0 to 9, Even 9 to 11 and Down 11 to 45.
    switch (mode) {
    case 1:
        return {0, kLastPosition};
    case 2:
        // The strongest grade has none above it, so it gets itself; p - 1 would be -1 and put the
        // range out of force.
        return p == 0 ? Range{0, 0} : Range{0, p - 1};
    case 3:
        if (p == 0)
            return {0, 1};
        if (p == kLastPosition)
            return {kLastPosition - 1, kLastPosition};
        return {p - 1, p + 1};
    case 4:
        return p == kLastPosition ? Range{kLastPosition, kLastPosition}
                                  : Range{p + 1, kLastPosition};
    default:
        return {};
    }
}

} // namespace GradeRange
