#pragma once

#include "model/RoomRecord.h"

#include <QString>

// The lecture room's record of its room.
struct LectureRoomInfo
{
    int Channel = 0;
    int Kind = 0;
    int RoomNo = 0;
    int Handicap = 0;
    QString HandicapStones;
    QString Komi;
    QString Dm = QStringLiteral("0.0");
    int MainTime = 0;
    int MoveNo = 0;
    int ByoSeconds = 0;
    int ByoCount = 30;
    int ObserverCount = 0;
    int RoomState = 0;
    int OwnSeat = 0; // 0 listener, 1 black seat, 2 white seat
    int ToMove = 1;
    QString Result = QStringLiteral("?");
    // The seats; the room shows no clocks, so the time fields only time a
    // seated member's move.
    TRoomPlayer White; // the lecturer's seat
    TRoomPlayer Black;
    int MovesReceived = 0;
    QString RoomFlags;
    QString RoomType;
    QString OwnerId;
    QString RecordWhiteId, RecordWhiteNick;
    int RecordWhiteGrade = 0;
    QString RecordWhiteCountry;
    QString RecordBlackId, RecordBlackNick;
    int RecordBlackGrade = 0;
    QString RecordBlackCountry;
    QString Title;
    QString RecordDate;
    QString HeaderNumber;
    int ChatWaitSeconds = 0;
    QString LecturerId, LecturerNick;
    int LecturerGrade = 0;
    int LecturerMemberType = 0;
    QString LecturerCountry;
    bool LecturerPresent = false;
};

// A row of the listener list, and of the lecturer's question list, which
// copies it.
struct LectureListener
{
    QString Name; // the display name
    QString GradeText;
    int Grade = 0;
    int MemberType = 0;
    QString Id;
    QString Country;
    QString Nick;
};
