/*
 * Turns the club's member list messages into sorted rows and the texts each row shows. Apply cuts
 * a body into ten-field records, fills in name and location with the help of two callbacks,
 * replaces or updates the rows and then sorts them with the same SortByColumn that header clicks
 * use. Sorting compares the SubItem texts, so what a column shows also sets its order. The two
 * free readers at the end keep no state.
 */
#include "ClubMembers.h"

#include "Catalogue.h"
#include "FieldList.h"
#include "Fields.h"

#include <algorithm>

namespace {

constexpr int RoomSuffixText = 1150;
constexpr int ChattingImage = 10;
constexpr int NotChattingImage = 11;
constexpr int RestrictedChattingImage = 8;
constexpr int RestrictedNotChattingImage = 9;

} // namespace

QString ClubMember::SubItem(int index) const
{
    switch (index) {
    case 0:
        return displayName;
    case 1:
        return chatState == 1 ? QStringLiteral("Y") : QStringLiteral("N");
    case 2:
        return location;
    case 3:
        return memo;
    case 4:
        return locationCode;
    case 5:
        return number;
    case 6:
        return id;
    case 7:
        return type;
    default:
        return {};
    }
}

int ClubMember::Image() const
{
    // An offline member counts as not chatting even with chat state 1, unlike the letter of
    // sub-item 1, which looks at the chat state alone.
    const bool chatting = online && chatState == 1;
    if (type == QLatin1String("3"))
        return chatting ? RestrictedChattingImage : RestrictedNotChattingImage;
    return chatting ? ChattingImage : NotChattingImage;
}

void ClubMembers::Locate(const QString& hallTitle, int hall, int room, QString& text, QString& code)
{
    // The text drops everything up to the first dash and the code keeps the whole title: "A-Hall"
    // with hall 3 and room 0 gives "Hall" and "A-Hall[3]". A title without a dash is used whole
    // for both.
    const int dash = hallTitle.indexOf(QLatin1Char('-'));
    text = dash < 0 ? hallTitle : hallTitle.mid(dash + 1);
    code = hallTitle + QLatin1Char('[') + QString::number(hall) + QLatin1Char(']');
    if (room == 0)
        return;
    const QString roomText = QString::number(room) + MessageText(RoomSuffixText) + QLatin1Char(')');
    text += QStringLiteral(" - (") + roomText;
    code += QLatin1Char(':') + roomText;
}

void ClubMembers::Apply(const QString& body, const HallTitle& hallTitle,
                        const DisplayName& displayName)
{
    const FieldList fields(body);
    const int count = fields.Int(3);
    // The count is the server's; only records that came are read.
    const int present = std::max(0, (fields.Count() - FirstRecordField + 1) / RecordFields);
    const auto record = [&](int k) {
        const auto field = [&](int n) {
            // k counts from 0 and n from 1, so field 1 of the second record is body field 14.
            return fields.Field(FirstRecordField + RecordFields * k + n - 1);
        };
        ClubMember m;
        m.id = field(1);
        m.nick = field(2);
        m.number = QString::number(field(3).toInt());
        m.type = field(4);
        m.key = field(5);
        m.online = field(6).toInt() == 1;
        m.hall = field(7).toInt();
        m.room = field(8).toInt();
        m.chatState = field(9).toInt();
        m.memo = field(10);
        m.displayName = displayName(m.id, m.nick, m.key);
        if (m.online)
            Locate(hallTitle ? hallTitle(m.hall) : QString(), m.hall, m.room, m.location,
                   m.locationCode);
        return m;
    };
    // A one-member update leaves the club name as it was.
    if (count > 1)
        m_clubName = fields.Field(2);
    std::fill(std::begin(m_sortState), std::end(m_sortState), 2);
    if (count == 1) {
        if (present >= 1) {
            const ClubMember m = record(0);
            const auto row = std::find_if(m_rows.begin(), m_rows.end(), [&](const ClubMember& r) {
                return r.displayName == m.displayName;
            });
            if (row != m_rows.end())
                *row = m;
            else
                m_rows << m;
        }
    } else {
        // A count of 0 or less leaves the list empty, and a count above the records present reads
        // just those.
        m_rows.clear();
        for (int k = 0; k < std::min(count, present); ++k)
            m_rows << record(k);
    }
    // Preset to ascending because SortByColumn flips the state first: the sort then runs
    // descending, which puts the empty locations of offline members last.
    m_sortState[LocationColumn] = 1;
    SortByColumn(LocationColumn);
}

void ClubMembers::SortByColumn(int column)
{
    if (column < FirstSortColumn || column > LastSortColumn)
        return;
    int& state = m_sortState[column];
    state = state == 1 ? 2 : 1;
    const bool ascending = state == 1;
    // Rows that compare equal keep their former order. Columns count from 1 and sub-items from 0,
    // so column 3 sorts by sub-item 2.
    std::stable_sort(m_rows.begin(), m_rows.end(), [&](const ClubMember& a, const ClubMember& b) {
        const int order = a.SubItem(column - 1).localeAwareCompare(b.SubItem(column - 1));
        return ascending ? order < 0 : order > 0;
    });
}

int ClubMembers::SortState(int column) const
{
    return column >= FirstSortColumn && column <= LastSortColumn ? m_sortState[column] : 0;
}

// The pointer leads into the row list, so use it before the next Apply or sort, which can move or
// remove the row behind it.
const ClubMember* ClubMembers::Find(const QString& id) const
{
    for (const ClubMember& m : m_rows)
        if (m.id == id)
            return &m;
    return nullptr;
}

ClubMemberListReply ReadClubMemberList(const QString& body)
{
    return {GetFieldInt(body, 3), body};
}

std::optional<ClubChatLine> ReadClubChatLine(const QString& body)
{
    const FieldList f(body);
    ClubChatLine line{f.Field(1), f.Field(2), f.Field(3), f.Field(4)};
    if (line.id.isEmpty() || line.text.isEmpty())
        return std::nullopt;
    return line;
}
