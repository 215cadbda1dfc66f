#pragma once

#include <memory>

struct ClientState;
struct RoomOpening;

// The main window's room openers as the dispatcher and the login reach them:
// each makes the room's window, registers and places it, enters it in the
// open-room table and sends the entry. The windows layer gives the real ones.
class RoomOpener
{
public:
    virtual ~RoomOpener() = default;
    virtual void OpenGameRoom(const RoomOpening& room) = 0;
    virtual void OpenChatRoom(const RoomOpening& room) = 0;
    virtual void OpenVoiceLectureRoom(const RoomOpening& room) = 0;
};

// The client's openers for the state's tables, defined beside the windows they open.
std::unique_ptr<RoomOpener> RoomOpeners(ClientState& state);
