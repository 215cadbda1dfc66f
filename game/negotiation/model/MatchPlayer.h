#pragma once

#include "services/MatchPlayer.h"

// The club whose accounts are the engine players.
inline constexpr int kEngineClub = 146;
