#pragma once

#include "model/GameBoard.h"
#include "model/RoomGame.h"
#include "model/TMoveList.h"
#include "records/GameRecordText.h"

#include <QList>

// A record's game, loaded with no room or sender, stepped through with the
// stones the member tries after the move shown. The game's board always holds
// entries 1 to Current of its move list and, on them, the tried stones,
// numbered from Current + 1; nothing is ever written past the 500 entries of
// a list. The try-out board and the record viewer step through their records
// with it.
class ReplayBoard
{
public:
    const RoomGame& Game() const { return m_game; }
    GameBoard& Board() { return m_game.Board(); }
    const GameBoard& Board() const { return m_game.Board(); }
    const TMoveList& Moves() const { return m_game.Record().Moves; }
    // Entries 1 to TriedCount() hold the tried stones; Count is the number
    // of the last one, 0 while there is none.
    const TMoveList& Tried() const { return m_tried; }
    int TriedCount() const { return m_triedCount; }
    bool AtEnd() const { return Moves().Current >= Moves().Count; }

    // An empty list on an empty board.
    void Clear();
    // Copies the list and shows all of it.
    void Load(const TMoveList& moves);

    // A stone tried at the point in the colour the board reported, as a
    // variation stone or as a stone of the game. False, and nothing changes,
    // when the board refuses it or its number would pass the list's end.
    bool AddTried(int row, int column, int colour, bool variation);

    // The handicap stones and the first move, as far as the list holds them.
    void First();
    // Takes back the last tried stone, else the last move down to the first
    // one after the handicap; false when there is nothing of that to take back.
    bool Previous();
    // Shows moves 1 to number, limited to the list.
    void GoTo(int number);
    // The next move; false at the last one or while stones are tried.
    bool Next();
    void End();
    // The move shown again without the tried stones.
    void Redraw();

    // Moves 1 to Current and then the tried stones, for the estimate.
    TMoveList AnalysisList() const;
    // The same as record moves: the tried stones with no time left, and
    // entries that are neither black nor white left out.
    QList<TSgfMove> RecordMoves() const;

private:
    void rebuild(int upTo);
    void forgetTried();

    TMoveList& moves() { return m_game.Record().Moves; }

    RoomGame m_game;
    TMoveList m_tried;
    int m_triedCount = 0;
};
