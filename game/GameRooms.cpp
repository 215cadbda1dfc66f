#include "GameRooms.h"

#include "TfrmBadukRoom.h"
#include "dispatch/WindowRegistry.h"
#include "records/RoomTable.h"

RoomWindow* GameRoomService::CreateGameRoom(const RoomOpening& room)
{
    return new TfrmBadukRoom(room);
}

QList<GameRoomRecord> GameRoomService::GameRooms() const
{
    QList<GameRoomRecord> rooms;
    for (qint32 handle : RoomInfo.Handles()) {
        const auto* window = qobject_cast<const TfrmBadukRoom*>(Windows().Window(handle));
        if (!window)
            continue;
        const TCurRoomInfo& info = window->Record().Info;
        rooms.append({info.Channel, info.RoomNo, info.White.Id, info.Black.Id, info.RoomState});
    }
    return rooms;
}
