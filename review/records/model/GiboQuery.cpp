#include "model/GiboQuery.h"

#include "protocol/BuildersRecords.h"
#include "protocol/Protocol.h"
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
    return OfGrades(GradePosToCodeText(kStrongestPosition), GradePosToCodeText(lowestPosition));
}

void SendGiboQuery(WindowHandle window, const GiboQuery& q, int from, int count)
{
    switch (q.mode) {
    case GiboQuery::All:
        SendGiboListRequest(window, from);
        break;
    case GiboQuery::Player:
        SendGiboSearch(window, from, count, QStringLiteral("LI"), q.id);
        break;
    case GiboQuery::Grades:
        SendGiboSearch(window, from, count, QStringLiteral("LK"), QStringLiteral("O"), q.upper,
                       q.lower);
        break;
    case GiboQuery::Dates:
        SendGiboSearch(window, from, count, QStringLiteral("LD"), q.first, q.second);
        break;
    }
}
