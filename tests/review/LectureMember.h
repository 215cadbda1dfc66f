#pragma once

#include "../core/HallMembers.h"
#include "GameRooms.h"
#include "ReviewWindows.h"
#include "TfrmVoiceTeachRoom.h"
#include "services/GameService.h"
#include "session/ClientState.h"

// A member with his own lecture window, and the lecture flags he runs with.
struct LectureMember : HallMember
{
    // The member's games and his lecture go through his own router, as the
    // client's go through its one.
    RoomRouter router;
    GameRoomService game{Client(), router};
    ReviewWindows lectures{nullptr, router};
    bool lectureOpen = false;
    bool musicLib = false;

    void SaveValues()
    {
        HallMember::SaveValues();
        lectureOpen = Client().VoiceLectureOpen;
        musicLib = Client().LectureMusicLib;
    }
    void PutInPlace(GameService& g)
    {
        HallMember::PutInPlace(g);
        Services::SetReview(&lectures);
        Client().VoiceLectureOpen = lectureOpen;
        Client().LectureMusicLib = musicLib;
    }
    TfrmVoiceTeachRoom* window() const { return lectures.VoiceLectureRoom(); }
};
