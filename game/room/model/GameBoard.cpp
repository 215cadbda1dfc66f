/*
 * Translates board operations with integer colours and mark kinds into calls on the position and
 * the marks, and announces changes through changed(). Stones pass through PlaceStone, whether they
 * come singly, from a move list or as tries, so captures and the capture figure are handled in one
 * place. Tried stones are ordinary history entries; m_triedFrom remembers where they begin and has
 * to follow every take-back and clear.
 */
#include "model/GameBoard.h"

#include "BoardConstants.h"
#include "model/TMoveList.h"

#include <algorithm>

using namespace BoardNumbers;

Stone GameBoard::StoneOf(int colour)
{
    return colour == kColourBlack ? Stone::Black
                                  : (colour == kColourWhite ? Stone::White : Stone::Empty);
}

int GameBoard::ColourOf(Stone stone)
{
    return stone == Stone::Black ? kColourBlack
                                 : (stone == Stone::White ? kColourWhite : kColourNone);
}

bool GameBoard::PlaceStone(int row, int column, int number, int colour)
{
    const Point p{row, column};
    const Stone stone = StoneOf(colour);
    // Tested before Place, which refuses points off the board and would reject the pass. A colour
    // number that is neither black nor white falls through and is refused there.
    if (stone != Stone::Empty && IsPassPoint(p)) {
        m_position.Pass(stone, number);
        m_figure = 0;
        emit changed();
        return true;
    }
    if (!m_position.Place(p, stone, number))
        return false;
    const HistoryEntry& entry = *m_position.LastEntry();
    // A stone that takes three others gives 4. The mover's own stones lost in a suicide are not
    // included.
    m_figure = 1 + int(entry.captured.size());
    emit changed();
    if (!entry.captured.empty())
        emit captured(ColourOf(Opponent(stone)), int(entry.captured.size()));
    // On a suicide the signal carries the mover's own colour, since those are the stones that left
    // the board.
    if (!entry.lost.empty())
        emit captured(colour, int(entry.lost.size()));
    return true;
}

void GameBoard::PlaceEntries(const TMoveList& moves, int from, int to)
{
    // Entries start at 1, so index 0 is not read, and the range is clamped to the list: from 0
    // means from 1. A refused entry is skipped and the next ones are still placed.
    for (int entry = std::max(from, 1); entry <= std::min(to, TMoveList::kCapacity); ++entry)
        PlaceStone(moves.Y[std::size_t(entry)], moves.X[std::size_t(entry)], entry,
                   moves.Color[std::size_t(entry)]);
}

bool GameBoard::TakeBackLastStone()
{
    // Variation stones lie over the position, so they come off first, and the history and the
    // capture figure stay as they were.
    if (m_marks.TakeBackVariation()) {
        emit changed();
        return true;
    }
    const HistoryEntry* last = m_position.LastEntry();
    if (!last)
        return false;
    // Everything needed from the entry is read before TakeBack, which removes the entry that last
    // points to.
    m_figure = last->pass ? 0 : 1 + int(last->captured.size());
    const Point p = last->point;
    const bool pass = last->pass;
    m_position.TakeBack();
    if (!pass)
        m_marks.ClearPoint(p);
    // m_triedFrom is the history size before the first try. If that was 40, the tries are over
    // once the history is back to 40 entries.
    if (int(m_position.History().size()) <= m_triedFrom)
        m_triedFrom = -1;
    emit changed();
    return true;
}

int GameBoard::LastStoneColour() const
{
    const HistoryEntry* last = m_position.LastEntry();
    return last ? ColourOf(last->colour) : kColourNone;
}

void GameBoard::Clear()
{
    m_position.Clear();
    m_marks.Clear();
    m_figure = 0;
    m_triedFrom = -1;
    emit changed();
}

void GameBoard::MarkPoint(int row, int column, int kind)
{
    const Point p{row, column};
    switch (kind) {
    case kMarkNone:
        m_marks.ClearPoint(p);
        break;
    case kMarkBlackArea:
        m_marks.SetArea(p, Stone::Black);
        break;
    case kMarkWhiteArea:
        m_marks.SetArea(p, Stone::White);
        break;
    case kMarkDeadBlack:
        m_marks.SetDead(p, Stone::Black);
        break;
    case kMarkDeadWhite:
        m_marks.SetDead(p, Stone::White);
        break;
    default:
        // An unknown kind changes nothing, so it returns without the signal.
        return;
    }
    emit changed();
}

void GameBoard::ClearMarks(int kind)
{
    switch (kind) {
    case kMarkDead:
        // Stone::Empty stands for both colours in ClearDead.
        m_marks.ClearDead(Stone::Empty);
        break;
    case kMarkDeadBlack:
        m_marks.ClearDead(Stone::Black);
        break;
    case kMarkDeadWhite:
        m_marks.ClearDead(Stone::White);
        break;
    case kMarkSeki:
        m_marks.ClearSeki();
        break;
    case kMarkArea:
        m_marks.ClearArea();
        break;
    default:
        return;
    }
    emit changed();
}

void GameBoard::MarkSeki(int row, int column)
{
    const Point p{row, column};
    if (!OnBoard(p))
        return;
    m_marks.SetSeki(p, true);
    emit changed();
}

void GameBoard::ToggleMark(int row, int column)
{
    const Point p{row, column};
    if (!OnBoard(p))
        return;
    // The mark takes the string's own colour, and StringAt supplies the whole string, so clicking
    // any of its stones has the same effect.
    if (m_position.At(p) != Stone::Empty)
        m_marks.ToggleDead(m_position.StringAt(p), m_position.At(p));
    else
        m_marks.SetSeki(p, !m_marks.SekiAt(p));
    emit changed();
}

std::vector<Point> GameBoard::pointsOfKind(int kind) const
{
    switch (kind) {
    case kMarkDead: {
        // Collected here because DeadPoints returns nothing for Stone::Empty. One walk keeps both
        // colours together in board order.
        std::vector<Point> points;
        for (int i = 0; i < kBoardPoints; ++i) {
            if (m_marks.DeadAt(PointFromIndex(i)) != Stone::Empty)
                points.push_back(PointFromIndex(i));
        }
        return points;
    }
    case kMarkDeadBlack:
        return m_marks.DeadPoints(Stone::Black);
    case kMarkDeadWhite:
        return m_marks.DeadPoints(Stone::White);
    case kMarkSeki:
        return m_marks.SekiPoints();
    default:
        // Other kinds give an empty list, and so an empty text.
        return {};
    }
}

QString GameBoard::MarkedPointsText(int kind) const
{
    const std::string text = PointListText(pointsOfKind(kind));
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

void GameBoard::PlaceVariationStone(int row, int column, int number, int colour)
{
    const Point p{row, column};
    const Stone stone = StoneOf(colour);
    // Unlike PlaceStone, this has no pass: a point off the corner is dropped.
    if (!OnBoard(p) || stone == Stone::Empty)
        return;
    m_marks.AddVariation({p, stone, number});
    emit changed();
}

bool GameBoard::PlaceTriedStone(int row, int column, int number, int colour)
{
    const bool first = m_triedFrom < 0;
    // Set before placing, because PlaceStone emits changed() and a directly connected slot that
    // asks for TriedPoints should already find the new stone.
    if (first)
        m_triedFrom = int(m_position.History().size());
    if (PlaceStone(row, column, number, colour))
        return true;
    // A refused first try leaves no entry, so the mode ends again. A later refusal keeps the start
    // of the earlier tries.
    if (first)
        m_triedFrom = -1;
    return false;
}

std::vector<Point> GameBoard::TriedPoints() const
{
    // A point played on since the first tried stone and not empty holds a
    // tried stone: a game stone there was captured before it.
    std::vector<Point> points;
    if (m_triedFrom < 0)
        return points;
    const std::vector<HistoryEntry>& history = m_position.History();
    for (std::size_t i = std::size_t(m_triedFrom); i < history.size(); ++i) {
        const HistoryEntry& entry = history[i];
        // Tried stones that were captured are left out while their point is empty. A point played
        // again after such a capture appears once for each of its entries.
        if (!entry.pass && m_position.At(entry.point) != Stone::Empty)
            points.push_back(entry.point);
    }
    return points;
}
