/*
 * Reads the chat-ban reply into rows and sorts them on caption clicks. Read replaces the rows and
 * resets the sort directions; ColumnClick then reorders the rows in place. The directions are
 * static, so every list shares them and a Read by one resets them for the others.
 */
#include "model/ChatBanList.h"

#include "Codec.h"
#include "Fields.h"

#include <algorithm>

namespace {

constexpr int kFieldsPerRow = 4;
constexpr int kOneLineKind = 2;

// The text a column shows: 1 the id, 2 the end, 3 the start, 4 who set it.
QString ColumnText(const ChatBanRow& row, int column)
{
    // Columns 5 to 7 give empty text, so all rows tie there and the stable sort leaves their order
    // alone.
    switch (column) {
    case 0:
    case 1:
        return row.id;
    case 2:
        return row.end;
    case 3:
        return row.start;
    case 4:
        return row.setBy;
    default:
        return {};
    }
}

} // namespace

std::array<int, ChatBanList::Columns>& ChatBanList::Directions()
{
    static std::array<int, Columns> directions{2, 2, 2, 2, 2, 2, 2, 2};
    return directions;
}

QString ChatBanList::TimeText(const QString& t)
{
    if (t.size() != 14 || !std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); }))
        return t;
    return t.left(4) + QLatin1Char('.') + t.mid(4, 2) + QLatin1Char('.') + t.mid(6, 2) +
           QLatin1Char('-') + t.mid(8, 2) + QLatin1Char(':') + t.mid(10, 2) + QLatin1Char(':') +
           t.mid(12, 2);
}

void ChatBanList::Read(const QString& body)
{
    m_rows.clear();
    m_kind = GetFieldInt(body, 2);
    const int count = GetFieldInt(body, 1);
    // A body that ends early ends the list: the fields past its last '|' are not there.
    const int present = int(body.count(QLatin1Char('|'))) - 1;
    // One whole row has 7 bars, so present is 6 and its last field, 3 + 4 - 1 = 6, just fits.
    for (int i = 0; i < count; ++i) {
        const int first = 3 + i * kFieldsPerRow;
        if (first + kFieldsPerRow - 1 > present)
            break;
        ChatBanRow row;
        row.id = GetField(body, first);
        const QString end = GetField(body, first + 1);
        // For kind 2 the end is a number of seconds, not a time, so it gets a unit instead of
        // TimeText.
        row.end = m_kind == kOneLineKind ? end + QStringLiteral(" 초") : TimeText(end);
        row.start = TimeText(GetField(body, first + 2));
        row.setBy = GetField(body, first + 3);
        m_rows << row;
    }
    Directions().fill(2);
}

void ChatBanList::ColumnClick(int column)
{
    if (column < 0 || column >= Columns)
        return;
    int& direction = Directions()[std::size_t(column)];
    // From the reset value 2 the first click gives 1, ascending.
    direction = direction == 1 ? 2 : 1;
    const bool ascending = direction == 1;
    std::stable_sort(m_rows.begin(), m_rows.end(), [&](const ChatBanRow& a, const ChatBanRow& b) {
        const QByteArray x = Codec::Encode(ColumnText(a, column));
        const QByteArray y = Codec::Encode(ColumnText(b, column));
        return ascending ? x < y : y < x;
    });
}
