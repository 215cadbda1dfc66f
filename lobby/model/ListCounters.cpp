#include "ListCounters.h"

#include "Catalogue.h"

namespace ListCounters {

QString UserCountText(int usersShown)
{
    MsgParam1 = QString::number(usersShown);
    return MessageText(1575);
}

QString TotalCountText(int usersShown, qint64 usersInRooms)
{
    MsgParam1 = QString::number(usersShown + usersInRooms);
    return MessageText(1577);
}

QString RoomCountText(int roomsShown, qint64 usersInRooms)
{
    MsgParam1 = QString::number(roomsShown);
    MsgParam2 = QString::number(usersInRooms);
    return MessageText(1576);
}

} // namespace ListCounters
