#include "model/MoveView.h"

#include "model/TMoveList.h"

#include <algorithm>

void MoveView::ShowEntry(int entry)
{
    const int target = std::clamp(entry, 0, std::clamp(m_moves.Count, 0, TMoveList::kCapacity));
    // A list that shrank is shown anew from its first entry: a stone the board
    // refused left no step on it to take back.
    if (target < m_shown)
        Clear();
    m_board.PlaceEntries(m_moves, m_shown + 1, target);
    m_shown = target;
}

void MoveView::ShowLast()
{
    ShowEntry(m_moves.Count);
}

void MoveView::Clear()
{
    m_board.Clear();
    m_shown = 0;
}
