#include "engine/EngineHolder.h"

#include "session/ClientState.h"

EngineHolder::EngineHolder() = default;

EngineHolder::~EngineHolder() = default;

TAR* EngineHolder::Create(ClientState& state, TAR::RoomSource room, const EngineOptions& options)
{
    Free();
    m_engine = std::make_unique<TAR>(state, std::move(room), options);
    m_engine->StartEngine();
    m_engine->MoveCount = 0;
    state.EngineNegotiated = false;
    return m_engine.get();
}

void EngineHolder::Free()
{
    m_engine.reset();
}
