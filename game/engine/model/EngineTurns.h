#pragma once

#include "model/RoomEdition.h"
#include "model/RoomRecord.h"

#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class EnginePlayer;
class QTimer;
class RoomGame;

// The engine's turns in an engine edition's room, over the room's game: the
// engine starts with the game's header, follows its move list and moves,
// answers a move when it is the engine's turn, now and then with a greeting
// line first, and reminds the players to score at fixed lengths of the game.
// On other editions it does nothing.
class EngineTurns : public QObject
{
    Q_OBJECT
public:
    // What the turns need of their room besides the game.
    struct Room
    {
        // A room chat line, its kind first.
        std::function<void(const QString&)> sendChat;
        // The member's greeting macro n.
        std::function<QString(int)> macro;
        // A number 1 to 30 drawn for each turn.
        std::function<int()> draw;
    };

    EngineTurns(const RoomGame& game, EnginePlayer& engine, const RoomEdition& edition, Room room,
                QObject* parent = nullptr);

    // The game's header arrived: a fresh engine with the handicap stones.
    void Start(const QList<RoomStone>& handicapStones);
    void MovesListed(const QList<RoomStone>& listed);
    void MovePlayed(const RoomStone& stone);
    // The engine started again from the game's move record alone, handicap stones first.
    void Restart();
    void Free();

    // The engine's seat, 1 black or 2 white; 0 when the room has no engine.
    int Seat() const;
    // Whether the record's last entry is the engine's own stone or pass.
    bool MovedLast() const;
    // The engine makes no move while paused; the resumption makes the
    // engine's move when it is its turn.
    void Pause();
    void Resume();
    // The engine's move when the game's side to move is the engine's.
    void PlayIfDue();
    // A greeting line of a kind with one of the member's macros; nothing when it is empty.
    void SendGreeting(const QString& lineKind, int macro);
    // The engine is missing or died.
    void EngineFailed();

signals:
    // The engine failed; once for the room.
    void failed();

private:
    bool due() const;
    void turn();
    void finishTurn();

    const RoomGame& m_game;
    EnginePlayer& m_engine;
    const RoomEdition m_edition;
    Room m_room;
    QTimer* m_tmMove = nullptr;
    QTimer* m_tmWait = nullptr;
    bool m_failureReported = false;
};
