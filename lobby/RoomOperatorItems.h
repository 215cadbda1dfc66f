#pragma once

#include "model/SelectedRoom.h"

#include <QString>

// The operator items of the room list's pop-up menu (operator editions),
// each acting on a copy of the selected row in the lobby's hall.
namespace RoomOperatorItems {

void KeepRoom(const SelectedRoom& row);
void ReleaseRoom(const SelectedRoom& row);
// The information and profile requests for one of the row's players.
void PlayerInformation(const QString& id);
// The notice of a winning-streak or league game to the hall, and its line
// in the own lobby chat; nothing for a room of another class.
void StreakNotice(const SelectedRoom& row);
// The same for a betting game (class '7').
void BettingNotice(const SelectedRoom& row);

// The changes of the room type code that the betting and jump items send.
enum class CodeChange
{
    BettingOn,
    BettingOff,
    JumpOn,
    JumpOff
};
QString ChangedTypeCode(const QString& code, CodeChange change);
void ChangeRoomCode(const SelectedRoom& row, CodeChange change);

} // namespace RoomOperatorItems
