#pragma once

#include "model/GameSender.h"

struct TCurRoomInfo;

// The game room's sender: the core's builders with the room's major and key.
class RoomFrameSender : public GameSender
{
public:
    // The record whose kind, hall and room address the messages.
    void SetRoom(const TCurRoomInfo* room) { m_room = room; }

    void SendMove(const QString& move, const QString& time) override;
    void SendRemainingTime(const QString& time) override;
    void SendTimeLoss(int side) override;
    void SendCountMarks(const QString& tail) override;

private:
    const TCurRoomInfo* m_room = nullptr;
};
