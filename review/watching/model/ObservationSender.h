#pragma once

#include <QString>

// What the watching room and its slots send: entering and leaving rooms and
// a slot's join (header, move list, room state, the players' avatars), each
// routed by the window's handle. The watching window gives one over the
// core's builders, tests a recording one.
class ObservationSender
{
public:
    virtual ~ObservationSender() = default;
    virtual void SendEnterRoom(qint32 window, int kind, int hall, int room,
                               const QString& password) = 0;
    virtual void SendLeaveRoom(int kind, int hall, int room) = 0;
    virtual void SendGameHeaderRequest(qint32 window, int kind, int hall, int room) = 0;
    virtual void SendMoveListRequest(qint32 window, int kind, int hall, int room) = 0;
    virtual void SendRoomStateRequest(qint32 window, int kind, int hall, int room) = 0;
    virtual void SendAvatarRequest(qint32 window, const QString& id) = 0;
};
