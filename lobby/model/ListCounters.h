#pragma once

#include <QString>

// The counter labels of the lobby lists.
namespace ListCounters {

// "Waiting : n" of the user list.
QString UserCountText(int usersShown);
// " / Total : n": the users shown and the users in the shown rooms.
QString TotalCountText(int usersShown, qint64 usersInRooms);
// Rooms shown and the users in them.
QString RoomCountText(int roomsShown, qint64 usersInRooms);

} // namespace ListCounters
