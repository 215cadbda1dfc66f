/*
 * Turns a list reply into rows, sorts them, and writes and reads the location codes that name a
 * hall and room. Fill reads the records and has Locate build a text to show and a code for each
 * online member; PlaceOf later gets the numbers back from such a code. Locate and PlaceOf must
 * therefore agree on its form, title[hall]:room.
 */
#include "model/FriendList.h"

#include "Catalogue.h"
#include "FieldList.h"
#include "records/ChatText.h"

#include <algorithm>

namespace {

constexpr int RoomSuffixText = 1150;

// On these sites the hall's own title is replaced by a fixed one.
bool RenamesLocations(int site)
{
    return site == 4 || site == 11 || site == 15;
}

QString SortKey(const FriendRow& row, int column)
{
    switch (column) {
    case 1:
        return row.displayName;
    case 2:
        return row.location;
    default:
        return row.memo;
    }
}

} // namespace

// Starts afresh with each reply: the old rows go, and so does any sorting. State 2 counts as
// descending, so the first click on a column sorts it ascending.
void FriendList::Fill(const QString& ownKey, const QString& body, bool restricted, int site,
                      const HallTitle& hallTitle)
{
    m_rows.clear();
    std::fill(std::begin(m_sortState), std::end(m_sortState), 2);
    const FieldList fields(body);
    // The count is the server's; only records that came are read.
    int count = qBound(0, fields.Int(1), (fields.Count() - 1) / RecordFields);
    if (restricted)
        count = std::min(count, RestrictedRows);
    for (int k = 0; k < count; ++k) {
        // Field 1 is the count and n starts at 1, so the first record's id is field 2 and the next
        // one's is field RecordFields + 2.
        const auto field = [&](int n) { return fields.Field(1 + RecordFields * k + n); };
        FriendRow row;
        row.id = field(1);
        row.displayName = GetDisplayName(ownKey, row.id, field(2), field(7));
        row.alarm = field(11).toInt() == 1 ? QStringLiteral("Y") : QStringLiteral("N");
        row.online = field(12).toInt() == 1;
        row.memo = field(16);
        // An offline member keeps an empty location and code.
        if (row.online) {
            const int hall = field(13).toInt();
            Locate(site, hallTitle ? hallTitle(hall) : QString(), hall, field(14).toInt(),
                   row.location, row.locationCode);
        }
        m_rows.append(row);
    }
}

// For hall 3, room 12 and a title "Hall-A", the text starts "Hall - (12" and the code
// "Hall-A[3]:12". A title without a dash leaves the name out of the text. With room 0 on a
// renaming site the code is empty, so PlaceOf finds no place in it.
void FriendList::Locate(int site, const QString& hallTitle, int hall, int room, QString& text,
                        QString& code)
{
    QString title = hallTitle;
    if (RenamesLocations(site))
        title = room != 0 ? QStringLiteral("Game Lounge-") : QStringLiteral("Wating-");
    const int dash = title.indexOf(QLatin1Char('-'));
    text = dash < 0 ? QString() : title.left(dash);
    const QString roomText = QString::number(room) + MessageText(RoomSuffixText) + QLatin1Char(')');
    const QString hallCode = title + QLatin1Char('[') + QString::number(hall) + QLatin1Char(']');
    if (room != 0) {
        text += QStringLiteral(" - (") + roomText;
        code = hallCode + QLatin1Char(':') + roomText;
    } else {
        code = RenamesLocations(site) ? QString() : hallCode;
    }
}

FriendPlace FriendList::PlaceOf(const QString& code)
{
    FriendPlace place;
    const int open = code.indexOf(QLatin1Char('['));
    const int close = code.indexOf(QLatin1Char(']'), open + 1);
    if (open >= 0 && close > open)
        place.hall = code.mid(open + 1, close - open - 1).toInt();
    // The search starts at the closing bracket, so a colon in the hall's title is not taken for
    // the one before the room.
    const int colon = code.indexOf(QLatin1Char(':'), std::max(close, 0));
    if (colon >= 0) {
        // The room number ends at the first blank, or at the end of the code if there is none;
        // text that is not a number gives 0.
        const int blank = code.indexOf(QLatin1Char(' '), colon + 1);
        place.room = code.mid(colon + 1, blank < 0 ? -1 : blank - colon - 1).toInt();
    }
    return place;
}

// Each call on a column turns its direction round, and a column that can't be sorted leaves the
// rows alone. The caller must redraw afterwards.
void FriendList::SortByColumn(int column)
{
    if (column < FirstSortColumn || column > LastSortColumn)
        return;
    int& state = m_sortState[column];
    state = state == 1 ? 2 : 1;
    const bool ascending = state == 1;
    // Stable, so rows with equal keys keep their order: sorting by memo and then by location
    // leaves each location's rows in memo order.
    std::stable_sort(m_rows.begin(), m_rows.end(), [&](const FriendRow& a, const FriendRow& b) {
        const int order = SortKey(a, column).localeAwareCompare(SortKey(b, column));
        return ascending ? order < 0 : order > 0;
    });
}

// Gives 1 for ascending, 2 for descending or not yet sorted, and 0 for a column that can't be
// sorted.
int FriendList::SortState(int column) const
{
    if (column < FirstSortColumn || column > LastSortColumn)
        return 0;
    return m_sortState[column];
}

QStringList FriendList::Ids() const
{
    QStringList ids;
    for (const FriendRow& row : m_rows)
        ids << row.id;
    return ids;
}
