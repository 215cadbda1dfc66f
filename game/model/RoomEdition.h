#pragma once

#include "Sites.h"

// What the edition changes in a game room, read once when the room is
// built: on the engine editions the engine plays the member's games, no
// room box is shown and the questions are answered at once; the editions
// without betting show no betting panel and take no betting figures.
struct RoomEdition
{
    bool engine = false;
    bool betting = true;

    static RoomEdition OfSite(int site) { return {IsEngineEdition(site), !WithoutBetting(site)}; }
    static bool WithoutBetting(int site)
    {
        return site == 4 || site == 5 || site == 11 || site == 15 || site == 16;
    }
};
