#pragma once

#include "model/EnginePlayer.h"

#include <QObject>
#include <QPointer>

struct ClientState;
class EngineHolder;
class RoomGame;
class TAR;
struct EngineOptions;

// The engine editions' one engine (the holder's) for a room's game: it reads
// the game's seats and clocks when it sends its move.
class RoomEngine : public QObject, public EnginePlayer
{
    Q_OBJECT
public:
    RoomEngine(ClientState& state, EngineHolder& holder, const RoomGame& game,
               QObject* parent = nullptr);
    ~RoomEngine() override;

    // The engine of the rooms opened from now on; nullptr for the deployed one.
    static void UseOptions(const EngineOptions* options);

    void Start() override;
    bool Running() const override;
    void Restart() override;
    int MoveCount() const override;
    void Place(int row, int column, int number, int colour) override;
    void SetPaused(bool paused) override;
    void PlayMove() override;
    void Free() override;

signals:
    void failed();

private:
    ClientState& m_state;
    EngineHolder& m_holder;
    const RoomGame& m_game;
    QPointer<TAR> m_engine;
};
