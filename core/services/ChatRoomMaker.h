#pragma once

#include "RoomOpening.h"

class RoomWindow;

// Makes the chat-room windows for the main window's openers. The default
// makes none.
class ChatRoomMaker
{
public:
    virtual ~ChatRoomMaker() = default;
    // A new chat-room window for the opener; nullptr while there is none.
    virtual RoomWindow* CreateChatRoom(const RoomOpening& room)
    {
        Q_UNUSED(room);
        return nullptr;
    }
};
