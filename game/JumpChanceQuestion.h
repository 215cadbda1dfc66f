#pragma once

#include "model/JumpChance.h"

struct ClientState;

// The point-jump chance at the end of a game, on the room's side: the
// chance's record filled, the member asked when he is the winner and his
// answer sent, Yes with the start sound first.
JumpChance::Offer AskJumpChance(ClientState& state, const JumpChance::Winner& winner, int hall,
                                int roomKind, int room);
