/*
 * Builds list queries: each factory starts from a default query and sets the mode with just the
 * fields that mode uses.
 */
#include "model/GiboQuery.h"

#include "records/Ranks.h"

namespace {

constexpr int kStrongestPosition = 45;

} // namespace

GiboQuery GiboQuery::OfPlayer(const QString& id)
{
    GiboQuery q;
    q.mode = Player;
    q.id = id;
    return q;
}

GiboQuery GiboQuery::OfGrades(const QString& upper, const QString& lower)
{
    GiboQuery q;
    q.mode = Grades;
    q.upper = upper;
    q.lower = lower;
    return q;
}

GiboQuery GiboQuery::OfDates(const QString& first, const QString& second)
{
    GiboQuery q;
    q.mode = Dates;
    q.first = first;
    q.second = second;
    return q;
}

GiboQuery GiboQuery::Professional(int lowestPosition)
{
    // OfGrades stores grade codes, not positions, so both ends are converted first.
    return OfGrades(GradePosToCodeText(kStrongestPosition), GradePosToCodeText(lowestPosition));
}
