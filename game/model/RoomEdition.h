#pragma once

#include "Sites.h"

// What the edition changes in a game room, read once when the room is
// built: on the engine editions the engine plays the member's games, no
// room box is shown and the questions are answered at once.
struct RoomEdition
{
    bool engine = false;

    static RoomEdition OfSite(int site) { return {IsEngineEdition(site)}; }
};
