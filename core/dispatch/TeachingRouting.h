#pragma once

struct RoomOpening;

// The windows that show several rooms at once: the teaching window with up
// to six boards and the observation window with up to four games.
namespace Teaching {

// Opens the teaching window, or brings it back reset, and takes the teacher
// off the hall's waiting list.
void OpenTeachingRoom();
// Adds a board for a room the server confirmed, up to six; a seventh is
// dropped without a message.
void OpenTeachingBoard(const RoomOpening& room);
// Opens the observation window, or brings it back with its slots cleared.
void OpenMultiView();

} // namespace Teaching
