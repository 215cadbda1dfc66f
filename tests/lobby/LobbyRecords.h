/*
 * Builds the pipe-separated texts a lobby server would send, so that a test sets just the fields
 * it cares about. A test fills a UserFields or RoomFields, calls record() for one record, and
 * passes the result to Page for a list or to Change for a single update. Records neither start
 * with a bar nor omit the closing one, which lets the two wrappers append them without a
 * separator.
 */
#pragma once

#include <QString>
#include <QStringList>

// Wire records of the lobby lists for tests: the fields a test names, the
// rest empty or plausible.
struct UserFields
{
    QString id;
    int grade = 55; // 5 kyu
    int type = 3;
    QString status = QStringLiteral("Yes-");
    QString letter = QString();
    QString nick = QString();
    QString key = QStringLiteral("kr");
    qint64 points = 0;
    int wins = 0;
    int losses = 0;
    int chatGroup = 0;
    int class1 = 0;

    // Position carries the meaning: 18 fields, each closed by a bar, with the empty ones holding
    // their places. Dropping an empty entry would shift everything after it.
    QString record() const
    {
        return QStringList{id,
                           nick,
                           {},
                           QString::number(grade),
                           QString::number(chatGroup),
                           QString::number(type),
                           QString::number(class1),
                           QStringLiteral("kr"),
                           key,
                           QStringLiteral("0"),
                           letter,
                           QStringLiteral("club"),
                           QString::number(points),
                           {},
                           status,
                           {},
                           QString::number(wins),
                           QString::number(losses)}
                   .join(QLatin1Char('|')) +
               QLatin1Char('|');
    }
};

struct RoomFields
{
    int number = 1;
    QString code = QStringLiteral("000000");
    int whiteGrade = 55;
    int blackGrade = 55;
    QString whiteId = QStringLiteral("white");
    QString blackId = QStringLiteral("black");
    int state = 1;
    int moves = 10;
    int observers = 0;
    int lock = 0;
    QString points = QString();
    QString title = QStringLiteral("room");

    // Gives the 12 fields of one player, of which only id and grade vary; record() uses it twice.
    static QStringList player(const QString& id, int grade)
    {
        return {id,
                {},
                {},
                QString::number(grade),
                {},
                QStringLiteral("3"),
                QStringLiteral("0"),
                {},
                QStringLiteral("kr"),
                {},
                {},
                {}};
    }
    // Black's block comes before white's, unlike the member order above. The total is 34 fields: 2
    // for the room, 12 for each player and 8 at the end.
    QString record() const
    {
        QStringList f{QString::number(number), title};
        f << player(blackId, blackGrade) << player(whiteId, whiteGrade);
        f << QString::number(observers) << QString::number(moves) << QString::number(state)
          << QString::number(lock) << QString() << QString() << points << code;
        return f.join(QLatin1Char('|')) + QLatin1Char('|');
    }
};

// A list page: page, last page, count, then the records back to back.
inline QString Page(int page, int last, const QStringList& records, int claimed = -1)
{
    // A negative claimed means the true count; zero or more is written as given, so a test can
    // announce a count that differs from the records. One record r on page 1 of 1 gives "|1|1|1|"
    // followed by r.
    return QStringLiteral("|%1|%2|%3|")
               .arg(page)
               .arg(last)
               .arg(claimed < 0 ? records.size() : claimed) +
           records.join(QString());
}

// A single change: |hall|record|.
inline QString Change(int hall, const QString& record)
{
    return QStringLiteral("|%1|").arg(hall) + record;
}
