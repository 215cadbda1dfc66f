#pragma once

struct ClientState;

// Taking the member to where another member is: into his hall, or into his
// room as an observer.
namespace MemberLocation {

enum class Move
{
    HallClosed,  // refused with text 15 of the second table
    LectureOpen, // refused with text 346 of the second table
    WatchRoom,
    EnterHall,
    OtherKind // a hall whose kind has no lobby; nothing happened
};

// Shows the refusals itself; the caller decides what another kind of hall gets.
Move GoTo(ClientState& state, int hall, int room);

} // namespace MemberLocation
