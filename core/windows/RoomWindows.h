#pragma once

struct ClientState;
struct RoomOpening;

// The main window's room openers and the closing of every room window.
namespace RoomWindows {

void OpenGameRoom(ClientState& state, const RoomOpening& room);
void OpenChatRoom(ClientState& state, const RoomOpening& room);
// AsPlayer and the room type are not used.
void OpenVoiceLectureRoom(ClientState& state, const RoomOpening& room);
// Mode 1 when the member is logged out or disconnected, 0 before he enters a
// room as a player.
void CloseAllRoomWindows(ClientState& state, int mode);
// A room window that closes frees its quick-switch button with this; the
// opener also frees it when the window is destroyed without.
void ReleaseRoomButton(int window);

} // namespace RoomWindows
