#pragma once

#include "model/CountResult.h"
#include "model/RoomMessages.h"
#include "model/RoomPlay.h"

class GameBoard;
class RoomRecord;

// The counting of one game: the state the counting messages leave in the
// record and its flags, the dead-stone, seki and area marks on the game's
// board, and what the own marking sends. The questions and boxes are the
// window's; it tells the game what came of them.
class GameCounting
{
public:
    GameCounting(RoomRecord& room, GameBoard& board, CountResult::Flags& flags)
        : m_room(room), m_board(board), m_flags(flags)
    {
    }

    // Code 37 agreed: the room counts.
    void Start();
    // Code 18: the other player's marks, as the play read them.
    void ShowMarks(const RoomPlay::CountMarks& marks);
    // Code 51: the other player's dead stones over the own marks.
    void ReceiveDeadStones(const RoomMessages::DeadStones& dead);
    // The own marks back alone, after the engine refused the other's.
    void RestoreOwnDeadMarks();
    // Code 50; false when the dead stones were refused.
    bool ReceiveDeadStonesResult(const RoomMessages::DeadStonesResult& dead);
    // The own seki marks back alone, after the engine refused seki.
    void RestoreOwnSeki();
    // Code 52; false when the seki points were refused.
    bool ReceiveSekiResult(const RoomMessages::SekiResult& seki);
    // Code 54: the result to agree to and the server's area grid.
    void ReceiveFigures(const RoomMessages::CountFigures& figures);
    // Code 55: the marking starts anew on a refusal (ClearMarks once it is
    // told); an agreed count ends the game, an observer's with the result
    // and grid the message carries. Returns whether it was agreed.
    bool ReceiveFiguresResult(const RoomMessages::CountFiguresResult& result);
    void ClearMarks();
    // Code 88 agreed: the engine's result and grid end the game.
    void ReceiveEngineOutcome(const RoomMessages::EngineCountOutcome& outcome);
    void DrawEngineGrid(const QString& grid);
    // A resignation, a judgment or an agreed count ends the game with this result.
    void End(const QString& result);
    // The marking starts anew: the counting was left for play, or paused.
    void ClearFlags();

    // The own marking finished: the tails of (K,52), sent first when the
    // other side finished before (empty when no seki point is marked), and
    // of (K,50). already is set for a second finish, which sends nothing.
    struct Finish
    {
        bool already = false;
        QString sekiTail;
        QString deadTail;
    };
    Finish FinishMarking();
    // The tails of the two (K,18) that show the own marks to the observers.
    QStringList OwnMarksTails() const;

private:
    void markPoints(const QList<RoomStone>& points, int kind);
    void markSeki(const QList<RoomStone>& points);
    void drawGrid(const QString& digits, bool engineGrid);
    int ownDeadMark() const;

    RoomRecord& m_room;
    GameBoard& m_board;
    CountResult::Flags& m_flags;
};
