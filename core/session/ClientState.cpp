/*
 * Gives callers the ClientState last installed, or a built-in one while none is.
 */
#include "session/ClientState.h"

namespace {
ClientState* inUse = nullptr;
} // namespace

ClientState& Client()
{
    static ClientState own;
    return inUse ? *inUse : own;
}

void UseClientState(ClientState* state)
{
    inUse = state;
}
