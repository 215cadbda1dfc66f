#pragma once

#include "model/SelectedRoom.h"
#include "services/RoomOpening.h"

#include <QString>
#include <functional>
#include <optional>

struct ClientState;

// Entering a room of the lobby's list: the lobby's refusals, the password
// prompt for a locked room and the hand-over to the opener of the room's
// type, which opens the window and sends the entry. The row is a copy taken
// before the prompt opens.
namespace RoomEntry {

// Asks for a room password: the typed text, empty when cancelled.
using PasswordPrompt = std::function<QString()>;

void Enter(ClientState& state, const std::optional<SelectedRoom>& row,
           const PasswordPrompt& askPassword);

// The opening of the row for the lobby's hall; a locked room asks for its
// password, empty when cancelled. The room list stops on an empty one, the
// hall chat ("/N" and room links) goes on with it and lets the server judge.
RoomOpening OpeningOf(const SelectedRoom& row, const PasswordPrompt& askPassword);

} // namespace RoomEntry
