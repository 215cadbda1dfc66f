#include "RoomEngine.h"

#include "engine/EngineHolder.h"
#include "model/RoomGame.h"

namespace {

const EngineOptions* g_options = nullptr;

EngineRoomRecord RecordOf(const TCurRoomInfo& info)
{
    EngineRoomRecord record;
    record.Channel = info.Channel;
    record.Kind = info.Kind;
    record.RoomNo = info.RoomNo;
    record.OwnRole = info.OwnRole;
    record.ToMove = info.ToMove;
    record.ByoSeconds = info.ByoSeconds;
    record.BlackTimeLeft = info.Black.TimeLeft;
    record.BlackPeriodsLeft = info.Black.PeriodsLeft;
    record.WhiteTimeLeft = info.White.TimeLeft;
    record.WhitePeriodsLeft = info.White.PeriodsLeft;
    return record;
}

} // namespace

RoomEngine::RoomEngine(ClientState& state, EngineHolder& holder, const RoomGame& game,
                       QObject* parent)
    : QObject(parent), m_state(state), m_holder(holder), m_game(game)
{
}

// The engine reads this room's game, so it goes with the room.
RoomEngine::~RoomEngine()
{
    Free();
}

void RoomEngine::UseOptions(const EngineOptions* options)
{
    g_options = options;
}

void RoomEngine::Start()
{
    m_engine = m_holder.Create(
        m_state, [this] { return RecordOf(m_game.Info()); },
        g_options ? *g_options : EngineOptions{});
    connect(m_engine, &TAR::EngineFailed, this, &RoomEngine::failed);
}

bool RoomEngine::Running() const
{
    // An engine another room took over, or that went with its holder, is
    // null here, and the holder is not asked.
    return m_engine && m_engine == m_holder.Current();
}

void RoomEngine::Restart()
{
    if (!Running())
        return;
    m_engine->StartEngine();
    m_engine->MoveCount = 0;
}

int RoomEngine::MoveCount() const
{
    return Running() ? m_engine->MoveCount : 0;
}

void RoomEngine::Place(int row, int column, int number, int colour)
{
    if (Running())
        m_engine->PlaceStone(row, column, number, colour);
}

void RoomEngine::SetPaused(bool paused)
{
    if (Running())
        m_engine->SetPaused(paused);
}

void RoomEngine::PlayMove()
{
    if (Running())
        m_engine->PlayEngineMove();
}

void RoomEngine::Free()
{
    // Another room may have taken the one engine over; that one is not ours to free.
    if (Running())
        m_holder.Free();
    m_engine = nullptr;
}
