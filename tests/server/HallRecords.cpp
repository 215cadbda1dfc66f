/*
 * Builds the bar-delimited text of user records, room records and list pages. The record functions
 * return bare field lists, so Page can flatten several of them behind its three header fields
 * before Body adds the bars once.
 */
#include "HallRecords.h"

#include "HallServer.h"

namespace HallRecords {

QString Body(const QStringList& fields)
{
    return QLatin1Char('|') + fields.join(QLatin1Char('|')) + QLatin1Char('|');
}

QStringList UserRecord(const HallClient& c)
{
    const QString zero = QStringLiteral("0");
    return {c.memberId, c.memberId,
            QString(),  QStringLiteral("35"),
            zero,       QStringLiteral("2"),
            zero,       QStringLiteral("KR"),
            c.memberId, zero,
            QString(),  QString(),
            zero,       QString(),
            c.status,   QString(),
            zero,       zero};
}

QStringList RoomRecord(const HallRoom& r)
{
    QStringList f{QString::number(r.number), r.title};
    // A kept room with two players of its own (the bots' game) is listed as played.
    const bool played = r.kept && r.state == 1 && !r.black.isEmpty() && !r.white.isEmpty();
    // Each seat takes its id twice and ten blanks, 12 fields, so number, title and both seats make
    // 26 and the eight below bring the record to 34. An unplayed room still needs the blanks,
    // because a field is known only by its position.
    for (const QString& id : {r.black, r.white}) {
        f << (played ? id : QString()) << (played ? id : QString());
        for (int i = 0; i < 10; ++i)
            f << QString();
    }
    f << QString::number(r.members.size()) << QStringLiteral("0")
      << (played ? QStringLiteral("1") : QStringLiteral("6"))
      << QString::number(r.password.isEmpty() ? 0 : 2) << QString() << QString() << r.points
      << r.type;
    return f;
}

QString Page(int page, int lastPage, const QList<QStringList>& records)
{
    QStringList f{QString::number(page), QString::number(lastPage),
                  QString::number(records.size())};
    for (const QStringList& r : records)
        f << r;
    return Body(f);
}

} // namespace HallRecords
