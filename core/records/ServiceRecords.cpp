/*
 * Scans the club table for a number; the first match wins.
 */
#include "records/ServiceRecords.h"

#include <QtGlobal>

QString TGroupInfo::GroupName(qint32 club) const
{
    for (int i = 1; i <= qMin(Count, 100); ++i) {
        if (ClubNo[i] == club)
            return ClubName[i];
    }
    return {};
}
