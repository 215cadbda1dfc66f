/*
 * Picks the request that fits the query's mode and fills it from the query's fields.
 */
#include "GiboQueryFrames.h"

#include "protocol/BuildersRecords.h"

void SendGiboQuery(WindowHandle window, const GiboQuery& q, int from, int count)
{
    switch (q.mode) {
    case GiboQuery::All:
        // This request takes no row count, so count has no effect in this mode.
        SendGiboListRequest(window, from);
        break;
    case GiboQuery::Player:
        SendGiboSearch(window, from, count, QStringLiteral("LI"), q.id);
        break;
    case GiboQuery::Grades:
        // The upper grade goes before the lower one; swapping them would change the request.
        SendGiboSearch(window, from, count, QStringLiteral("LK"), QStringLiteral("O"), q.upper,
                       q.lower);
        break;
    case GiboQuery::Dates:
        SendGiboSearch(window, from, count, QStringLiteral("LD"), q.first, q.second);
        break;
    }
}
