/*
 * Replays a move list on a board and lets stones be tried on top of the move shown. Current in the
 * list marks the recorded move shown, while tried stones live in a separate list and never alter
 * the record. Jumps go through rebuild, which drops tried stones and replays from an empty board;
 * Next and Previous change the board by one stone.
 */
#include "model/ReplayBoard.h"

#include <algorithm>

void ReplayBoard::Clear()
{
    Load(TMoveList());
}

void ReplayBoard::Load(const TMoveList& list)
{
    forgetTried();
    m_game.LoadRecord(list);
}

bool ReplayBoard::AddTried(int row, int column, int colour, bool variation)
{
    // Continues the numbering shown: at move 10 with two stones tried, the next is 13.
    const int number = Moves().Current + m_triedCount + 1;
    if (number > TMoveList::kCapacity)
        return false;
    const bool placed = variation ? Board().PlaceTriedStone(row, column, number, colour)
                                  : Board().PlaceStone(row, column, number, colour);
    if (!placed)
        return false;
    // Counted only once the board has accepted the stone. Entries are indexed from 1 by try,
    // whereas Count holds the board number of the last one.
    ++m_triedCount;
    m_tried.X[m_triedCount] = column;
    m_tried.Y[m_triedCount] = row;
    m_tried.Color[m_triedCount] = colour;
    m_tried.Seconds[m_triedCount] = 0;
    m_tried.Count = number;
    return true;
}

void ReplayBoard::First()
{
    // Shows the handicap and the first move; a record without moves stops at its last handicap
    // stone.
    rebuild(std::min(Moves().HandicapCount + 1, Moves().Count));
}

bool ReplayBoard::Previous()
{
    // Only stones the board holds are taken back, so a step back never runs
    // past the first stone even when the list and the board disagree.
    if (Board().Position().History().empty())
        return false;
    if (m_triedCount > 0) {
        Board().TakeBackLastStone();
        --m_triedCount;
        m_tried.Count = m_triedCount > 0 ? Moves().Current + m_triedCount : 0;
        return true;
    }
    // With 2 handicap stones, stepping back stops at entry 3, the same place First shows.
    if (Moves().Current <= Moves().HandicapCount + 1)
        return false;
    Board().TakeBackLastStone();
    --moves().Current;
    return true;
}

void ReplayBoard::GoTo(int number)
{
    // 0 is allowed and shows an empty board, without handicap stones.
    rebuild(std::clamp(number, 0, Moves().Count));
}

bool ReplayBoard::Next()
{
    if (m_triedCount > 0 || AtEnd())
        return false;
    ++moves().Current;
    Board().PlaceEntries(Moves(), Moves().Current, Moves().Current);
    return true;
}

void ReplayBoard::End()
{
    rebuild(Moves().Count);
}

void ReplayBoard::Redraw()
{
    rebuild(Moves().Current);
}

TMoveList ReplayBoard::AnalysisList() const
{
    TMoveList list;
    const int shown = std::clamp(Moves().Current, 0, Moves().Count);
    list.HandicapCount = std::min(Moves().HandicapCount, shown);
    for (int entry = 1; entry <= shown; ++entry)
        list.Store(entry, Moves().X[entry], Moves().Y[entry], Moves().Color[entry]);
    // Tried stones follow directly after the shown entries, so later moves of the record are left
    // out.
    for (int i = 1; i <= m_triedCount; ++i)
        list.Store(shown + i, m_tried.X[i], m_tried.Y[i], m_tried.Color[i]);
    list.Current = list.Count;
    return list;
}

QList<TSgfMove> ReplayBoard::RecordMoves() const
{
    QList<TSgfMove> moves;
    const auto add = [&moves](int colour, int column, int row, int seconds) {
        // Entries that are neither black nor white are dropped, so positions in the result can
        // differ from entry numbers.
        if (colour == kSgfBlack || colour == kSgfWhite)
            moves.append(TSgfMove{colour, column, row, seconds});
    };
    for (int entry = 1; entry <= Moves().Current; ++entry)
        add(Moves().Color[entry], Moves().X[entry], Moves().Y[entry], Moves().Seconds[entry]);
    for (int i = 1; i <= m_triedCount; ++i)
        add(m_tried.Color[i], m_tried.X[i], m_tried.Y[i], 0);
    return moves;
}

void ReplayBoard::rebuild(int upTo)
{
    forgetTried();
    // The board must be empty first, because entries are placed again from 1.
    Board().Clear();
    moves().Current = upTo;
    Board().PlaceEntries(Moves(), 1, upTo);
}

// Leaves the board alone, so callers must clear or reload it as well, or the tried stones would
// stay on it uncounted.
void ReplayBoard::forgetTried()
{
    m_triedCount = 0;
    m_tried = TMoveList();
}
