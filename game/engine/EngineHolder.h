#pragma once

#include "engine/TAR.h"

#include <memory>

struct ClientState;

// The engine editions' one engine, which the game rooms share: a room that
// starts an engine frees the one another room had, and the room that freed
// it, or lost it so, plays without.
class EngineHolder
{
public:
    EngineHolder();
    ~EngineHolder();
    EngineHolder(const EngineHolder&) = delete;
    EngineHolder& operator=(const EngineHolder&) = delete;

    // The engine in use, nullptr when none.
    TAR* Current() const { return m_engine.get(); }
    // A fresh engine, started, in place of the one before; the negotiation
    // has to answer for it again.
    TAR* Create(ClientState& state, TAR::RoomSource room, const EngineOptions& options = {});
    void Free();

private:
    std::unique_ptr<TAR> m_engine;
};
