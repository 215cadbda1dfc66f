#pragma once

#include "model/GameBoard.h"

struct TMoveList;

// A second board of one game: the game's move list shown at an entry of its
// own, while the game's board shows another (a lecture's live game at its last
// move while the lecturer browses back). Its board holds entries 1 to Shown()
// of the list and nothing else, and only the view changes it; the list's
// entries up to Shown() change only after Clear(), so the view places just the
// entries that came since.
class MoveView
{
public:
    explicit MoveView(const TMoveList& moves) : m_moves(moves) {}

    const GameBoard& Board() const { return m_board; }
    int Shown() const { return m_shown; }

    // Entries 1 to entry, within the list.
    void ShowEntry(int entry);
    void ShowLast();
    // An empty board, shown until the next ShowEntry.
    void Clear();

private:
    const TMoveList& m_moves;
    GameBoard m_board;
    int m_shown = 0;
};
