#pragma once

#include "../core/HallMembers.h"
#include "GameRooms.h"
#include "ReviewWindows.h"
#include "TfrmVoiceTeachRoom.h"
#include "engine/EngineHolder.h"
#include "session/ClientState.h"

// A member with his own lecture window, and the lecture flags he runs with.
struct LectureMember : HallMember
{
    // The members share the test's state, each with his values put in place
    // in turn; his games take their rooms' frames from his dispatcher.
    explicit LectureMember(ClientState& shared) : HallMember(shared)
    {
        game.Subscribe(dispatcher.Routes());
    }
    // The member's games and his lecture go through his own router, as the
    // client's go through its one.
    RoomRouter router;
    EngineHolder engine;
    GameRoomService game{state, router, engine};
    ReviewWindows lectures{state, nullptr, router};
    bool musicLib = false;

    void SaveValues()
    {
        HallMember::SaveValues();
        musicLib = state.LectureMusicLib;
        Windows().SetKind(window(), WindowKind::Any);
    }
    template <typename Game> void PutInPlace(Game& g)
    {
        HallMember::PutInPlace(g);
        Services::Install(&lectures);
        state.LectureMusicLib = musicLib;
        Windows().SetKind(window(), WindowKind::VoiceLecture);
    }
    TfrmVoiceTeachRoom* window() const { return lectures.VoiceLectureRoom(); }
};
