#pragma once

#include "services/GameService.h"

// The game subsystem's side of the core's game service: so far the game-room
// windows for the core's opener.
class GameRooms : public GameService
{
public:
    RoomWindow* CreateGameRoom(const RoomOpening& room) override;
};
