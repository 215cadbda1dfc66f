#pragma once

#include <QtGlobal>

// Where the lobby is: its window and its current hall, as the dispatch and
// the rooms ask. The default is in no hall and has no window.
class LobbyHallInfo
{
public:
    virtual ~LobbyHallInfo() = default;
    // Handle of the lobby window, 0 while there is none.
    virtual qint32 LobbyWindow() const { return 0; }
    // The lobby's current hall, 0 before one was entered.
    virtual int CurrentHall() const { return 0; }
    // Kind of the lobby's current hall.
    virtual int CurrentHallKind() const { return 0; }
};
