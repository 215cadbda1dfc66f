/*
 * Cuts a record-list reply into rows of 36 fields. ReadGiboPage splits the body once, works out
 * how many rows are whole and has FromFields read each by its offset in that one list.
 */
#include "model/TGiboEntry.h"

#include <QStringList>

namespace {

// A malformed number reads as 0, as the field readers do.
int IntField(const QString& text)
{
    return text.trimmed().toInt();
}

} // namespace

QChar TGiboEntry::KindChar() const
{
    return RoomType.size() >= 3 ? RoomType.at(2) : QChar();
}

TGiboEntry TGiboEntry::FromFields(const QStringList& f, qsizetype first)
{
    // n is the field's number within the row: with first = 2, at(1) is f[2] and at(33) is f[34].
    const auto at = [&](int n) { return f.value(first + n - 1); };
    TGiboEntry e;
    e.Number = IntField(at(1));
    e.Date = at(2);
    e.BlackId = at(3);
    e.BlackName = at(4);
    e.BlackGrade = IntField(at(6));
    e.WhiteId = at(7);
    e.WhiteName = at(8);
    e.WhiteGrade = IntField(at(10));
    e.Komi = at(11);
    e.Handicap = IntField(at(12));
    e.Moves = IntField(at(13));
    e.Result = at(14);
    e.BlackKey = at(18);
    e.WhiteKey = at(25);
    e.RoomType = at(31);
    e.Points = IntField(at(33));
    return e;
}

QList<TGiboEntry> ReadGiboPage(const QString& body)
{
    const QStringList fields = body.split(QLatin1Char('|'));
    const int count = IntField(fields.value(1));
    // fields[0] is what stands before the first '|'; the last one after the final '|'.
    const qsizetype whole = (fields.size() - 2) / TGiboEntry::kFieldCount;
    // Two whole rows split into 75 fields, and 73 / 36 gives 2. An empty body gives (1 - 2) / 36,
    // which truncates to 0.
    const qsizetype rows = std::min<qsizetype>(std::max(count, 0), whole);
    QList<TGiboEntry> page;
    page.reserve(rows);
    for (qsizetype i = 0; i < rows; ++i)
        page << TGiboEntry::FromFields(fields, 2 + i * TGiboEntry::kFieldCount);
    return page;
}
