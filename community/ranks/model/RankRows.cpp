/*
 * Turns the '|'-separated body of a ranking page into rows of display text, and rows of the RP
 * list into the lines of a text file. Parse wraps the body in a Page, which settles how many
 * records can be read, and RpRow or PointRow then builds each row from it by field number. LastId
 * relies on the same count, but does not know the limit given to Parse as most.
 */
#include "RankRows.h"

#include "Catalogue.h"
#include "Fields.h"
#include "MyInfoPanel.h"
#include "Sites.h"
#include "records/ChatText.h"
#include "records/Ranks.h"
#include "system/SystemHelpers.h"

namespace {

constexpr int RpRecordText = 1456;
constexpr int TotalRecordText = 1457;
constexpr int BettingRecordText = 1906;
constexpr int ClassNameText = 1909;

// The sites whose lists show the point figures without the class names.
bool PlainPointSite(int site)
{
    return site == 4 || site == 5 || site == 11 || site == 15 || site == 16;
}

// The records of a page as '|' fields, the count left out.
class Page
{
public:
    Page(const QString& body, int mode)
        : m_fields(body.split(QLatin1Char('|'))),
          m_size(mode == 2 ? RankRows::PointFields : RankRows::RpFields)
    {
        // What comes before the first '|' and after the last one is no field.
        const int present = int(m_fields.size()) - 3;
        // Rounded up, so a record cut short still counts: with 26 fields each, 52 fields give 2
        // records and 53 give 3, the third having only its first field. The count in the body can
        // lower this number but not raise it.
        const int available = present <= 0 ? 0 : (present + m_size - 1) / m_size;
        m_count = qBound(0, GetFieldInt(body, 1), available);
    }
    int Count() const { return m_count; }
    QString Text(int record, int field) const
    {
        // Piece 0 is the text before the first '|' and piece 1 the count, so field 1 of record 0
        // is at 2 and, with 26 fields each, field 1 of record 1 at 28. The last piece is left out
        // below, and a field past the end reads as empty.
        const qsizetype at = 2 + qsizetype(record) * m_size + field - 1;
        return at < m_fields.size() - 1 ? m_fields.at(at) : QString();
    }
    qint64 Number(int record, int field) const { return TextToInt64(Text(record, field)); }
    qint64 Sum(int record, int first) const
    {
        return Number(record, first) + Number(record, first + 1) + Number(record, first + 2);
    }

private:
    QStringList m_fields;
    int m_size;
    int m_count = 0;
};

QString Padded(qint64 value, int width)
{
    return PadLeftSpaces(QString::number(value), width);
}

QString Totals(const Page& page, int r)
{
    return MessageText(TotalRecordText,
                       {Padded(page.Number(r, 21), 4), Padded(page.Number(r, 22), 4),
                        Padded(page.Number(r, 23), 4)});
}

int Mark(qint64 points, int site)
{
    // Site 11 shows no mark at all.
    return site == 11 ? -1 : MyInfoPanel::PointImage(points, site);
}

RankRow RpRow(const QString& ownKey, const Page& page, int r, int site)
{
    // Each figure adds three neighbouring fields: 12 to 14 for the wins, 18 to 20 for the losses.
    // Fields 15 to 17 give the middle figure of the record text and do not enter the win rate.
    const qint64 wins = page.Sum(r, 12);
    const qint64 losses = page.Sum(r, 18);
    const QString record =
        MessageText(RpRecordText, {Padded(wins, 3), Padded(page.Sum(r, 15), 2), Padded(losses, 3),
                                   RankRows::WinRate(wins, losses)});
    const qint64 points = page.Number(r, 26);
    RankRow row;
    // The order is fixed by position: TextLines reads columns 1 to 7 by index, and markColumn
    // below points at the last one, which is empty on the plain sites although the mark remains.
    row.columns = {QString(),
                   QString::number(page.Number(r, 1)),
                   GetDisplayName(ownKey, page.Text(r, 2), page.Text(r, 3), page.Text(r, 8)),
                   GetGradeText(int(page.Number(r, 4))),
                   page.Text(r, 25),
                   record,
                   Totals(page, r),
                   PlainPointSite(site) ? QString() : RankRows::ClassName(GetPointTier(points))};
    row.id = page.Text(r, 2);
    row.markColumn = 7;
    row.mark = Mark(points, site);
    return row;
}

RankRow PointRow(const QString& ownKey, const Page& page, int r, int site)
{
    const qint64 points = page.Number(r, 26);
    const int pointClass = GetPointTier(points);
    QString shownPoints = FormatThousands(points);
    // Elsewhere the class name comes first with the figure in brackets; class 0 leaves the column
    // empty, so the points are not seen there.
    if (!PlainPointSite(site))
        shownPoints = pointClass == 0 ? QString()
                                      : RankRows::ClassName(pointClass) + QLatin1Char('(') +
                                            shownPoints + QLatin1Char(')');
    const qint64 wins = page.Number(r, 27);
    const qint64 losses = page.Number(r, 28);
    const QString betting =
        QStringLiteral("    ") + MessageText(BettingRecordText, {Padded(wins, 3), Padded(losses, 3),
                                                                 RankRows::WinRate(wins, losses)});
    RankRow row;
    row.columns = {QString(),
                   QString::number(page.Number(r, 1)),
                   GetDisplayName(ownKey, page.Text(r, 2), page.Text(r, 3), page.Text(r, 8)),
                   shownPoints,
                   GetGradeText(int(page.Number(r, 4))),
                   betting,
                   Totals(page, r)};
    row.id = page.Text(r, 2);
    row.markColumn = 3;
    row.mark = Mark(points, site);
    return row;
}

} // namespace

namespace RankRows {

QList<RankRow> Parse(const QString& ownKey, const QString& body, int mode, int site, int most)
{
    const Page page(body, mode);
    // A limit above the page's count is cut to it, and a negative one gives no rows.
    const int count = qBound(0, most, page.Count());
    QList<RankRow> rows;
    rows.reserve(count);
    for (int r = 0; r < count; ++r)
        rows << (mode == 2 ? PointRow(ownKey, page, r, site) : RpRow(ownKey, page, r, site));
    return rows;
}

QString LastId(const QString& body, int mode)
{
    const Page page(body, mode);
    return page.Count() == 0 ? QString() : page.Text(page.Count() - 1, 2);
}

QString WinRate(qint64 wins, qint64 losses)
{
    // Testing the wins alone is enough: it also catches a member without any game, where the
    // division would be 0 by 0.
    const double rate = wins == 0 ? 0.0 : double(wins) / double(wins + losses) * 100.0;
    const QString text = FormatFloatDigits(1, rate);
    // Widens the text to five characters so the rates line up: 1 win and 10 losses give "9.1" with
    // two spaces in front, 3 wins and 1 loss "75.0" with one, and "100.0" stays as it is.
    if (text.size() == 3)
        return QStringLiteral("  ") + text;
    if (text.size() == 4)
        return QLatin1Char(' ') + text;
    return text;
}

QString ClassName(int pointClass)
{
    if (pointClass < 1 || pointClass > 17)
        return {};
    // The names follow the base number directly, class 1 at 1910 and class 17 at 1926.
    return MessageText(ClassNameText + pointClass);
}

QString Heading()
{
    return QStringLiteral("  순위   대국명            급 수             RP        현재 급수전적    "
                          "         총   전   적              Point");
}

QString Rule()
{
    return QString(112, QLatin1Char('='));
}

QStringList TextLines(const QList<QStringList>& rpRows)
{
    QStringList lines{Heading(), Rule()};
    for (const QStringList& c : rpRows) {
        // value() gives an empty text for a column the row lacks, so a short row still yields a
        // full line. Column 0, the hidden one, is left out.
        lines << QStringList{PadLeftSpaces(c.value(1), 5),   PadRightSpaces(c.value(2), 16),
                             PadLeftSpaces(c.value(3), 10),  PadLeftSpaces(c.value(4), 10),
                             PadRightSpaces(c.value(5), 10), PadRightSpaces(c.value(6), 10),
                             PadLeftSpaces(c.value(7), 10)}
                     .join(QLatin1Char(' '));
    }
    lines << Rule();
    return lines;
}

} // namespace RankRows
