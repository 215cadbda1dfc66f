#pragma once

#include <QString>

// A seat of the lecture room: the member there and the values his entry
// and the room state carry; the room shows no clocks, so the time fields
// only time a seated member's move.
struct LecturePlayerBlock
{
    QString Id;
    QString Nick;
    int Grade = 0;
    int MemberType = 0;
    int Field7 = 0;
    int Field5 = 0;
    int Field10 = 0;
    QString Field8;
    QString Country;
    QString Field11;
    QString Field12;
    int TimeLeft = 0;
    int StoredPeriods = 0;
    int ByoSeconds = 0;
    int Captures = 0;
    bool Present = false;
    int AvatarCode = 0;
    qint64 Points = 0;
};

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
    LecturePlayerBlock White; // the lecturer's seat
    LecturePlayerBlock Black;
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
