#pragma once

#include "RoomOpening.h"

class RoomWindow;

// Makes the voice-lecture room windows for the main window's openers. The
// default makes none.
class LectureRoomMaker
{
public:
    virtual ~LectureRoomMaker() = default;
    // A new voice-lecture window for the opener; nullptr while there is none.
    virtual RoomWindow* CreateVoiceLectureRoom(const RoomOpening& room)
    {
        Q_UNUSED(room);
        return nullptr;
    }
};
