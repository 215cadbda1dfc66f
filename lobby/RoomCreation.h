#pragma once

#include "TfrmNewRoom.h"
#include "model/LobbyEdition.h"

#include <functional>
#include <optional>

struct ClientState;

// Creating rooms from the lobby: the refusals of the two create buttons, the
// new-room dialog and the create messages of each class.
namespace RoomCreation {

// Shows the new-room dialog: the choice after OK, nothing after Cancel.
using NewRoomDialog = std::function<std::optional<NewRoomChoice>(const NewRoomContext&)>;

// The create buttons are disabled while the teaching or the observation
// window is open.
bool CreateEnabled();
// "Make Room".
void ibtnNewRoomClick(ClientState& state, const NewRoomDialog& dialog,
                      const LobbyEdition& edition = LobbyEdition::Current());
// The picture button beside it, with the older codes.
void ibtnNewRoom1Click(ClientState& state, const NewRoomDialog& dialog,
                       const LobbyEdition& edition = LobbyEdition::Current());
// What OK starts: the member is made available, then the class's messages
// are sent (or the teaching or observation window opened).
void CreateRooms(ClientState& state, const NewRoomChoice& choice, CreateButton button);

} // namespace RoomCreation
