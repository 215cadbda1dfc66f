#pragma once

#include "services/GameService.h"

// The game subsystem's side of the core's game service: the game-room
// windows for the core's opener and what the core asks of the open ones.
class GameRoomService : public GameService
{
public:
    RoomWindow* CreateGameRoom(const RoomOpening& room) override;
    QList<GameRoomRecord> GameRooms() const override;
};
