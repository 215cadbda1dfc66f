/*
 * Splits '|'-separated reply bodies into a status record or a list of bettor rows. ParseBettorList
 * hands its rows over already sorted by amount, and SortBettors can reorder the same list later by
 * another column. Rows keep the raw amount and grade code beside the display texts because sorting
 * works on those.
 */
#include "model/BettingReplies.h"

#include "Fields.h"
#include "records/ChatText.h"
#include "records/Ranks.h"

#include <QStringList>
#include <algorithm>

namespace BettingReplies {

namespace {

// A value that is not a number sorts as 0, so the order stays a strict one.
qint64 SortAmount(const BettorRow& row)
{
    bool ok = false;
    const qint64 value = TextToInt64(row.rawAmount, &ok);
    return ok ? value : 0;
}

} // namespace

MyBettingStatus ParseBettingStatus(const QString& body)
{
    MyBettingStatus s;
    s.blackWins = GetField(body, 1);
    s.blackLosses = GetField(body, 2);
    s.whiteWins = GetField(body, 3);
    s.whiteLosses = GetField(body, 4);
    s.points = GetFieldInt64(body, 5);
    s.successRate = GetField(body, 6);
    s.side = GetFieldInt(body, 7);
    s.amount = GetFieldInt64(body, 8);
    return s;
}

QList<BettorRow> ParseBettorList(const QString& ownKey, const QString& body)
{
    // parts[n] is field n; the text after the last separator is no field.
    const QStringList parts = body.split(QLatin1Char('|'));
    // Index 0 and the tail after the last separator are not fields, hence the 2. A body with three
    // leading fields and one bettor splits into 11 parts, so fields is 9 and present is (9 - 4 +
    // 1) / 6 = 1.
    const qsizetype fields = parts.size() - 2;
    constexpr int first = 4;
    const qsizetype present = fields >= first ? (fields - first + 1) / BettorFields : 0;
    // The smallest of the announced count, the capacity and the complete records wins, which keeps
    // each parts index below in range. A negative count becomes 0, and an incomplete last record
    // is dropped by the integer division.
    const qsizetype count =
        qMin<qsizetype>(qMin<qsizetype>(qMax(0, GetFieldInt(body, 3)), BettorCapacity), present);
    QList<BettorRow> rows;
    rows.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        const qsizetype at = first + i * BettorFields;
        BettorRow row;
        row.name = GetDisplayName(ownKey, parts[at], parts[at + 1], parts[at + 2]);
        row.gradeCode = TextToInt(parts[at + 3]);
        const QString classLetter = parts[at + 4].left(1);
        // Classes 1 and 2 show the text of grade code 21, but gradeCode keeps the value received,
        // so sorting by grade follows the received code and not the text shown.
        row.grade = GetGradeText(
            classLetter == QLatin1String("1") || classLetter == QLatin1String("2") ? 21
                                                                                   : row.gradeCode);
        row.rawAmount = parts[at + 5];
        row.amountText = FormatThousands(TextToInt64(row.rawAmount));
        rows << row;
    }
    SortBettors(rows, Column::Amount, 2);
    return rows;
}

void SortBettors(QList<BettorRow>& rows, Column column, int direction)
{
    const bool ascending = direction == 1;
    auto less = [column](const BettorRow& a, const BettorRow& b) {
        switch (column) {
        case Column::Name:
            return a.name < b.name;
        case Column::Grade:
            return GradeCodeToPos(a.gradeCode) < GradeCodeToPos(b.gradeCode);
        case Column::Amount:
            return SortAmount(a) < SortAmount(b);
        }
        return false;
    };
    // Descending order swaps the arguments instead of negating the result: equal rows then compare
    // false both ways, as a strict ordering requires, and stay in their previous order in either
    // direction.
    std::stable_sort(rows.begin(), rows.end(), [&](const BettorRow& a, const BettorRow& b) {
        return ascending ? less(a, b) : less(b, a);
    });
}

} // namespace BettingReplies
