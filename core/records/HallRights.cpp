/*
 * Tests a hall's status text by position: rights count from 1, so EntryRight is character 0.
 */
#include "records/HallRights.h"

bool IsHallRightClosed(const QString& status, HallRight right)
{
    const int at = int(right) - 1;
    return at >= 0 && at < status.size() && status.at(at) == QLatin1Char('0');
}

bool IsHallClosed(const QString& status)
{
    return status.isEmpty() || IsHallRightClosed(status, EntryRight);
}
