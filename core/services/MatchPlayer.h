#pragma once

#include <QString>

// One player's block of the match result: the requester's or the requested member's.
struct MatchPlayer
{
    QString Id;
    QString SecondName;
    int Grade = 0; // grade code; 100 added for a provisional rank
    int MemberClass = 0;
    QString Country; // the country's name
    QString DisplayKey;
    int Club = 0;
    QString EntryFlag;
    QString Language; // client code: "Eng", "Jpn", "Cha", "PC" (an engine client) ...
    qint64 Points = 0;
    QString DisplayName; // GetDisplayName of id, second name and key
};
