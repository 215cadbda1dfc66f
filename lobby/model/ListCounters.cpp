/*
 * Fills the numbers of the lobby's counter labels into catalogue texts, so the wording stays in
 * the catalogue.
 */
#include "ListCounters.h"

#include "Catalogue.h"

namespace ListCounters {

QString UserCountText(int usersShown)
{
    return MessageText(1575, {QString::number(usersShown)});
}

QString TotalCountText(int usersShown, qint64 usersInRooms)
{
    // The sum is taken in 64 bits because usersInRooms is a qint64.
    return MessageText(1577, {QString::number(usersShown + usersInRooms)});
}

QString RoomCountText(int roomsShown, qint64 usersInRooms)
{
    return MessageText(1576, {QString::number(roomsShown), QString::number(usersInRooms)});
}

} // namespace ListCounters
