#include "GameRooms.h"

#include "TfrmBadukRoom.h"

RoomWindow* GameRooms::CreateGameRoom(const RoomOpening& room)
{
    return new TfrmBadukRoom(room.hall, room.room);
}
