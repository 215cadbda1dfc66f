/*
 * Puts the protocol's builder functions behind the ObservationSender interface, so code that holds
 * the interface can send without calling them directly. The class adds no state of its own.
 */
#pragma once

#include "model/ObservationSender.h"

// The watching window's sender: the core's builders.
class ObservationFrames : public ObservationSender
{
public:
    void SendEnterRoom(qint32 window, int kind, int hall, int room,
                       const QString& password) override;
    // Leaving names just the room; unlike the other requests it carries no window.
    void SendLeaveRoom(int kind, int hall, int room) override;
    void SendGameHeaderRequest(qint32 window, int kind, int hall, int room) override;
    void SendMoveListRequest(qint32 window, int kind, int hall, int room) override;
    void SendRoomStateRequest(qint32 window, int kind, int hall, int room) override;
    void SendAvatarRequest(qint32 window, const QString& id) override;
};
