#pragma once

#include <QDate>
#include <QString>

struct TGroupInfo;

// What the user information window shows of a member's record, the reply
// (7,1): the header boxes, the record against each grade group, the streak
// boxes, the kingdom league and, on the operator editions, the expiry.
struct UserRecordTexts
{
    QString shownName;
    QString name;
    QString grade;
    QString country;
    QString belonging;
    QString lastLogin;
    QString higher;
    QString equal;
    QString lower;
    QString sum;
    QString total;
    QString rp;
    QString stoppedGames;
    QString streakTotal;
    QString bestStreak;
    QString latestRun;
    // The kingdom-league box and its rank in the header.
    bool kingdomShown = false;
    QString kingdomBox;
    QString kingdomRank;
    // The operator editions show the expiry label; it is empty without a date.
    bool expiryShown = false;
    QString expiry;
};

// The record's texts on a site; the expiry's days are counted from today.
// Fields that are missing or too short read as empty text or 0; groups names
// the clubs.
UserRecordTexts ReadUserRecord(const QString& ownKey, const QString& body, int site,
                               const QDate& today, const TGroupInfo& groups);

// The fixed label of a kingdom of the kingdom league ('o', 'p' or 'q'), which
// ends with the word for rank and an opening parenthesis; empty for other codes.
QString KingdomLabel(QChar league);
