#pragma once

#include "records/MenuInfo.h"

#include <QString>
#include <array>

// The club table; entries 1..Count.
struct TGroupInfo
{
    int Count = 0;
    std::array<qint32, 101> ClubNo{};
    std::array<QString, 101> ClubName;

    // The club's name, empty when it is not listed.
    QString GroupName(qint32 club) const;
};

// The upload server for reports; held in memory only.
struct TFTPInfo
{
    QString Host, User, Password, Folder;
};
