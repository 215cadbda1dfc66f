#pragma once

#include <QString>

// The characters of a hall's status text in the hall table, '0' where the
// right is closed.
enum HallRight
{
    EntryRight = 1,
    PlayingRight = 2,
    LobbyChatRight = 3,
    RoomChatRight = 4,
    ObservingRight = 5
};

// True when the status has '0' at the right's character; a status too short
// to have that character leaves the right open.
bool IsHallRightClosed(const QString& status, HallRight right);
// A hall whose status is empty or begins with '0' cannot be entered.
bool IsHallClosed(const QString& status);
