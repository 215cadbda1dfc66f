#pragma once

#include <QString>

// A waiting user of a hall as the server sends it: 18 '|'-fields. Fields 3,
// 14 and 16 are read by nothing and not kept: a hall holds thousands of users.
struct TUserEntry
{
    inline static constexpr int kFieldCount = 18;

    QString MemberId;        // 1, the key of changes and removals
    QString NickName;        // 2
    qint32 GradeCode = 0;    // 4, 100 added for a provisional grade
    qint32 ChatGroup = 0;    // 5
    qint32 MemberType = 0;   // 6, member class 1 ... 8
    qint32 MemberClass1 = 0; // 7
    QString CountryCode;     // 8
    QString DisplayKey;      // 9
    qint32 ClubNo = 0;       // 10
    QString ClassLetter;     // 11
    QString Affiliation;     // 12
    qint64 Points = 0;       // 13
    QString Status;          // 15, "Yes-" or "No-" and the lobby memo
    qint32 Wins = 0;         // 17
    qint32 Losses = 0;       // 18

    // Reads a record "|field 1|...|field 18|".
    static TUserEntry FromRecord(QStringView record);

    bool HasStatusDash() const;
    // The status up to its first "-", blanks trimmed.
    QStringView Availability() const;
    // What follows the first "-"; the whole status when it has none.
    QString Memo() const;
    // Operators, professionals and teachers (classes 1, 4, 5, 6) show fewer columns.
    bool IsClassGroupA() const;
};
