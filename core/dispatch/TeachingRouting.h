#pragma once

struct ClientState;
struct RoomOpening;

// The windows that show several rooms at once: the teaching window with up
// to six boards and the observation window with up to four games.
namespace Teaching {

// Whether room frames go to the teaching window: only while it exists. A
// mode set without the window (or left after it closed) is cleared here, so
// the rooms opened later get their frames.
bool ModeOn();

// Opens the teaching window, or brings it back reset, and takes the teacher
// off the hall's waiting list.
void OpenTeachingRoom();
// Adds a board for a room the server confirmed, up to six; a seventh is
// dropped without a message.
void OpenTeachingBoard(ClientState& state, const RoomOpening& room);
// Opens the observation window, or brings it back with its slots cleared.
void OpenMultiView();

} // namespace Teaching
