/*
 * Turns a room's state reply into the rows of observers the teacher can pick from, and sorts them.
 * Read drops reserved accounts and formats each remaining observer once; Sort then works on those
 * texts alone.
 */
#include "model/ObserverPicks.h"

#include "model/RoomMessages.h"
#include "model/RoomRecord.h"
#include "records/ChatText.h"
#include "records/Ranks.h"

#include <algorithm>

namespace {

constexpr int kOperatorLevel = 1;

} // namespace

namespace ObserverPicks {

bool IsReserved(const QString& id)
{
    // The same service accounts that no room lists.
    return IsNeverListed(id);
}

QList<Row> Read(const QString& ownKey, const QString& body)
{
    QList<Row> rows;
    for (const RoomMessages::ObserverEntry& o : RoomMessages::ReadRoomInfo(body).observers) {
        if (IsReserved(o.id))
            continue;
        rows.append({GetDisplayName(ownKey, o.id, o.nick, o.displayKey),
                     o.memberClass == kOperatorLevel ? QString() : GetGradeText(o.grade),
                     QString::number(o.memberClass), o.id});
    }
    return rows;
}

void Sort(QList<Row>& rows, int column, bool ascending)
{
    // Any column other than 1 sorts by level.
    const auto text = [column](const Row& r) { return column == 1 ? r.grade : r.level; };
    std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
        const int order = QString::localeAwareCompare(text(a), text(b));
        // Both directions use a strict comparison, so rows with equal text keep their order.
        return ascending ? order < 0 : order > 0;
    });
}

} // namespace ObserverPicks
