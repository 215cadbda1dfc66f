#pragma once

#include <QString>
#include <array>

// The hall table of the lobby, filled from the hall list; entries 1..100.
struct TMenuInfo
{
    int Screen = 0;      // 0 none, 1 web menu, 2 lobby, 4 record library
    int MemoRequest = 0; // 1 the login asked for the memo list, 2 the member did
    std::array<qint32, 101> HallNo{};
    std::array<qint32, 101> HallKind{};
    std::array<qint32, 101> GradeClass{};
    std::array<QString, 101> TitleFirst;  // before the title's first '-'
    std::array<QString, 101> TitleSecond; // after it, or the whole title
    std::array<QString, 101> Spare;
    std::array<QString, 101> Status; // first character '0': closed
};

// The club table; entries 1..Count.
struct TGroupInfo
{
    int Count = 0;
    std::array<qint32, 101> ClubNo{};
    std::array<QString, 101> ClubName;
};

// The upload server for reports; held in memory only.
struct TFTPInfo
{
    QString Host, User, Password, Folder;
};

extern TMenuInfo MenuInfo;
extern TGroupInfo GroupInfo;
extern TFTPInfo FTPInfo;
