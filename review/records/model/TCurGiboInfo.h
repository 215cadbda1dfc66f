#pragma once

#include <QString>

struct TRecordRead;

// A game record's header as the viewer keeps it, with the times left and
// captures of the position shown.
struct TCurGiboInfo
{
    int RecordNumber = 0; // the server's number; 0 for a file from disk
    // "RE[" + value + "]" as in the record, "?" when it has none.
    QString Result = QStringLiteral("?");
    int MainTime = 0;
    int OverPeriods = 0;
    int OverSeconds = 0;
    QString DateProperty; // DT
    QString Komi;         // KM
    QString KomiAdjust;   // DM, a signed number as text
    int Handicap = 0;     // HA
    QString HandicapPoints;
    QString WhiteId;
    QString WhiteGrade; // a grade code in decimal, or a grade text in old records
    QString WhiteName;
    QString WhiteKey;
    int WhiteTimeLeft = 0;
    int WhiteDead = 0; // white stones taken off
    QString BlackId;
    QString BlackGrade;
    QString BlackName;
    QString BlackKey;
    QString BlackText; // BC
    QString WhiteText; // WC
    int BlackTimeLeft = 0;
    int BlackDead = 0;
    QString Date; // yyyymmddhhmmss, the 14 characters after "DT["

    // The header of a record as read; defaultDate stands in when it has no DT.
    static TCurGiboInfo FromRecord(const TRecordRead& read, int recordNumber,
                                   const QString& defaultDate);
};
