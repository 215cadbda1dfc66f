#pragma once

// The hall whose lists the lobby shows, as the lobby entered it.
struct LobbyHall
{
    int Number = 0;
    int Kind = 0;
    int HallClass = 0;
};
