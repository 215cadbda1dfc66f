/*
 * Turns the body of a user-search reply into rows. ReadSearchResults finds where each record
 * starts, ReadRecord reads one from there, and HallOfChannel and LocationText make the hall and
 * the location text from its last two fields.
 */
#include "SearchResults.h"

#include "Catalogue.h"
#include "FieldList.h"
#include "records/ChatText.h"
#include "records/MenuInfo.h"

namespace {

constexpr int RecordFields = 12;
constexpr int ChatChannelOffset = 500;
constexpr int LastChatChannel = 989;
constexpr int OnlineText = 1472;
constexpr int HallRoomText = 1473;

// The record whose field 1 is field first of the list.
SearchResultRow ReadRecord(const QString& ownKey, const TMenuInfo& halls, const FieldList& f,
                           int first)
{
    // Numbers the fields from 1 within the record; the f.Int calls below use the list's own
    // numbers, so first + 10 is the record's field 11.
    const auto field = [&](int n) { return f.Field(first + n - 1); };
    SearchResultRow row;
    row.id = field(1);
    row.shownName = GetDisplayName(ownKey, row.id, field(2), field(7));
    row.channel = HallOfChannel(f.Int(first + 10));
    row.room = f.Int(first + 11);
    row.location = LocationText(halls, row.channel, row.room);
    return row;
}

} // namespace

int HallOfChannel(int channel)
{
    // 501 gives hall 1 and 989 hall 489; 500 and 990 lie outside the range and stay as they are.
    return channel > ChatChannelOffset && channel <= LastChatChannel ? channel - ChatChannelOffset
                                                                     : channel;
}

QString LocationText(const TMenuInfo& halls, int hall, int room)
{
    if (hall == 0)
        return MessageText(OnlineText);
    const QString title = halls.HallTitle(hall);
    if (room == 0)
        return title;
    return MessageText(HallRoomText, {title, QString::number(room)});
}

QList<SearchResultRow> ReadSearchResults(const QString& ownKey, const TMenuInfo& halls,
                                         const QString& body, int mode)
{
    const FieldList f(body);
    if (mode == 1)
        return {ReadRecord(ownKey, halls, f, 1)};
    // 26 fields give (26 - 2) / 12 = 2 records, so a count of 5 is cut to 2 and a negative one to
    // 0.
    const int count = qBound(0, f.Int(2), qMax(0, (f.Count() - 2) / RecordFields));
    QList<SearchResultRow> rows;
    for (int i = 0; i < count; ++i)
        rows << ReadRecord(ownKey, halls, f, 3 + RecordFields * i);
    return rows;
}
