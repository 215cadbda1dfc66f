#pragma once

#include "RoomOpening.h"

class RoomWindow;

// Makes the game-room windows for the main window's openers. The default
// makes none.
class GameRoomMaker
{
public:
    virtual ~GameRoomMaker() = default;
    // A new game-room window for the opener; nullptr while there is none.
    virtual RoomWindow* CreateGameRoom(const RoomOpening& room)
    {
        Q_UNUSED(room);
        return nullptr;
    }
};
