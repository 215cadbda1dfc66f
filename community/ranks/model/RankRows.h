#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <climits>

// One shown row of a ranking list: the column texts (column 0 is the hidden
// one) and the main image list's point mark of the row's marked column.
struct RankRow
{
    QString id; // the member's id, the paging key
    QStringList columns;
    int markColumn = 0;
    int mark = -1; // -1 for none
};

// The rows of the ranking pages and the text file the operators save.
namespace RankRows {

constexpr int RpFields = 26;
constexpr int PointFields = 28;
constexpr int RpColumns = 8;
constexpr int PointColumns = 7;

// The rows of an RP page (mode 1) or a point page (mode 2) for the site, at
// most `most` of them. A count larger than the records the body holds reads
// only those.
QList<RankRow> Parse(const QString& ownKey, const QString& body, int mode, int site,
                     int most = INT_MAX);
// The member id of a page's last record, empty for an empty page.
QString LastId(const QString& body, int mode);

// The win rate as the lists show it: one decimal, padded to five characters.
QString WinRate(qint64 wins, qint64 losses);
// The point class's name for classes 1 to 17, empty for any other.
QString ClassName(int pointClass);

// The saved text's heading and its '=' rule.
QString Heading();
QString Rule();
// The lines of the saved file for rows of the RP list.
QStringList TextLines(const QList<QStringList>& rpRows);

} // namespace RankRows
