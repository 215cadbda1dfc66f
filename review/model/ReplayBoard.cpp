/*
 * Steps a board through a loaded move list and lets stones be tried on top of it. Entries count
 * from 1, and m_moves.Current is the last one shown; tried stones sit in a second list and are
 * numbered on from Current. Jumps clear the board and place entries 1 to Current again, dropping
 * the tried stones, while single steps add or take back one stone.
 */
#include "model/ReplayBoard.h"

#include <algorithm>

void ReplayBoard::Clear()
{
    Load(TMoveList());
}

void ReplayBoard::Load(const TMoveList& moves)
{
    m_moves = moves;
    // The counts bound the loops over the fixed arrays, so they are clamped first; 9 handicap
    // stones in a list of 5 become 5.
    m_moves.Count = std::clamp(m_moves.Count, 0, TMoveList::kCapacity);
    m_moves.HandicapCount = std::clamp(m_moves.HandicapCount, 0, m_moves.Count);
    rebuild(m_moves.Count);
}

bool ReplayBoard::AddTried(int row, int column, int colour, bool variation)
{
    // With 40 entries shown and 2 stones tried, the next stone is number 43.
    const int number = m_moves.Current + m_triedCount + 1;
    if (number > TMoveList::kCapacity)
        return false;
    const bool placed = variation ? m_board.PlaceTriedStone(row, column, number, colour)
                                  : m_board.PlaceStone(row, column, number, colour);
    if (!placed)
        return false;
    // Counted only after the board took the stone, so list and board stay in step.
    ++m_triedCount;
    m_tried.X[m_triedCount] = column;
    m_tried.Y[m_triedCount] = row;
    m_tried.Color[m_triedCount] = colour;
    m_tried.Seconds[m_triedCount] = 0;
    // This is the number of the last stone in the whole sequence; m_triedCount tells how many were
    // tried.
    m_tried.Count = number;
    return true;
}

void ReplayBoard::First()
{
    // Shows the handicap stones and the first move after them: with 2 handicap stones, entry 3 is
    // the last one placed.
    rebuild(std::min(m_moves.HandicapCount + 1, m_moves.Count));
}

bool ReplayBoard::Previous()
{
    // Only stones the board holds are taken back, so a step back never runs
    // past the first stone even when the list and the board disagree.
    if (m_board.Position().History().empty())
        return false;
    if (m_triedCount > 0) {
        m_board.TakeBackLastStone();
        --m_triedCount;
        m_tried.Count = m_triedCount > 0 ? m_moves.Current + m_triedCount : 0;
        return true;
    }
    if (m_moves.Current <= m_moves.HandicapCount + 1)
        return false;
    m_board.TakeBackLastStone();
    --m_moves.Current;
    return true;
}

void ReplayBoard::GoTo(int number)
{
    rebuild(std::clamp(number, 0, m_moves.Count));
}

bool ReplayBoard::Next()
{
    // Tried stones have to be taken back before the list can go on.
    if (m_triedCount > 0 || AtEnd())
        return false;
    ++m_moves.Current;
    placeEntry(m_moves.Current);
    return true;
}

void ReplayBoard::End()
{
    rebuild(m_moves.Count);
}

void ReplayBoard::Redraw()
{
    rebuild(m_moves.Current);
}

TMoveList ReplayBoard::AnalysisList() const
{
    TMoveList list;
    const int shown = std::clamp(m_moves.Current, 0, m_moves.Count);
    list.HandicapCount = std::min(m_moves.HandicapCount, shown);
    for (int entry = 1; entry <= shown; ++entry)
        list.Store(entry, m_moves.X[entry], m_moves.Y[entry], m_moves.Color[entry]);
    for (int i = 1; i <= m_triedCount; ++i)
        list.Store(shown + i, m_tried.X[i], m_tried.Y[i], m_tried.Color[i]);
    list.Current = list.Count;
    return list;
}

QList<TSgfMove> ReplayBoard::RecordMoves() const
{
    QList<TSgfMove> moves;
    const auto add = [&moves](int colour, int column, int row, int seconds) {
        if (colour == kSgfBlack || colour == kSgfWhite)
            moves.append(TSgfMove{colour, column, row, seconds});
    };
    for (int entry = 1; entry <= m_moves.Current; ++entry)
        add(m_moves.Color[entry], m_moves.X[entry], m_moves.Y[entry], m_moves.Seconds[entry]);
    for (int i = 1; i <= m_triedCount; ++i)
        add(m_tried.Color[i], m_tried.X[i], m_tried.Y[i], 0);
    return moves;
}

void ReplayBoard::rebuild(int upTo)
{
    forgetTried();
    m_board.Clear();
    m_moves.Current = upTo;
    for (int entry = 1; entry <= upTo; ++entry)
        placeEntry(entry);
}

void ReplayBoard::forgetTried()
{
    m_triedCount = 0;
    m_tried = TMoveList();
}

bool ReplayBoard::placeEntry(int entry)
{
    return m_board.PlaceStone(m_moves.Y[entry], m_moves.X[entry], entry, m_moves.Color[entry]);
}
