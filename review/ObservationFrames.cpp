/*
 * Passes each request of the watching window to the free builder function of the same name, with
 * the arguments unchanged.
 */
#include "ObservationFrames.h"

#include "protocol/Builders.h"

// The leading :: in these bodies picks the free function; without it the name would find the
// method itself, which would call itself without end.
void ObservationFrames::SendEnterRoom(qint32 window, int kind, int hall, int room,
                                      const QString& password)
{
    ::SendEnterRoom(window, kind, hall, room, password);
}

void ObservationFrames::SendLeaveRoom(int kind, int hall, int room)
{
    ::SendLeaveRoom(kind, hall, room);
}

void ObservationFrames::SendGameHeaderRequest(qint32 window, int kind, int hall, int room)
{
    ::SendGameHeaderRequest(window, kind, hall, room);
}

void ObservationFrames::SendMoveListRequest(qint32 window, int kind, int hall, int room)
{
    ::SendMoveListRequest(window, kind, hall, room);
}

void ObservationFrames::SendRoomStateRequest(qint32 window, int kind, int hall, int room)
{
    ::SendRoomStateRequest(window, kind, hall, room);
}

void ObservationFrames::SendAvatarRequest(qint32 window, const QString& id)
{
    ::SendAvatarRequest(window, id);
}
