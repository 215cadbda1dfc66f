#pragma once

#include <QString>

// One player block of a room record: 12 '|'-fields. Fields 3, 5, 8 and 10
// to 12 are read by nothing and not kept: a hall holds thousands of rooms.
struct TRoomEntryPlayer
{
    QString Id;              // 1
    QString NickName;        // 2
    qint32 GradeCode = 0;    // 4
    qint32 MemberType = 0;   // 6
    qint32 MemberClass1 = 0; // 7
    QString DisplayKey;      // 9
};

// A room of a hall as the server sends it: 34 '|'-fields.
struct TRoomEntry
{
    inline static constexpr int kFieldCount = 34;
    inline static constexpr int kTypeCodeLength = 6;

    qint32 RoomNumber = 0;  // 1, the key of changes and removals
    QString Title;          // 2
    TRoomEntryPlayer Black; // 3 to 14
    TRoomEntryPlayer White; // 15 to 26
    qint32 Observers = 0;   // 27
    qint32 Moves = 0;       // 28
    qint32 State = 0;       // 29
    qint32 LockFlag = 0;    // 30, 2 when the room has a password
    QString PointsText;     // 33
    // 34, padded with blanks to six characters so that every character the
    // lobby reads is there (an empty field is six blanks).
    QString TypeCode;

    // Reads a record "|field 1|...|field 34|".
    static TRoomEntry FromRecord(QStringView record);

    // Character n (1 ... 6) of the type code.
    QChar TypeChar(int n) const;
    bool Locked() const { return LockFlag == 2; }
};
