#pragma once

#include "model/BoardMarks.h"
#include "model/BoardPosition.h"

#include <QObject>
#include <QString>

struct TMoveList;

// The stones and marks of one game as the boards show them: the position,
// the dead, seki and area marks and a review's variation stones, changed
// through the board operations in the board's numbers (colours 2 black and 4
// white, the mark kinds of BoardNumbers). Any number of board widgets may
// show one of these; each repaints on changed().
class GameBoard : public QObject
{
    Q_OBJECT
public:
    explicit GameBoard(QObject* parent = nullptr) : QObject(parent) {}

    // The stone of a board colour number (2 black, 4 white), and back.
    static Stone StoneOf(int colour);
    static int ColourOf(Stone stone);

    const BoardPosition& Position() const { return m_position; }
    const BoardMarks& Marks() const { return m_marks; }

    // Places a stone with its captures; a point off the corner is a pass.
    // False, and nothing changes, for an occupied point or one off the board.
    bool PlaceStone(int row, int column, int number, int colour);
    // Entries from to to of a move list (within its 500), each numbered by
    // its entry, as PlaceStone places them.
    void PlaceEntries(const TMoveList& moves, int from, int to);
    // Takes back the newest variation stone, or else the last stone or pass
    // with the stones it captured.
    bool TakeBackLastStone();
    // 0 on an empty board.
    int LastStoneColour() const;
    // The stones that the last stone placed or taken back changed: the stone
    // and its captures, so a figure above 1 means captures; 0 for a pass.
    int CaptureFigure() const { return m_figure; }
    // Empties the position and every mark.
    void Clear();

    void MarkPoint(int row, int column, int kind);
    void ClearMarks(int kind);
    void MarkSeki(int row, int column);
    // A click while marking: a stone's string dead or alive again, an empty
    // point seki or not.
    void ToggleMark(int row, int column);
    // Marked points as "|" + column letter + row letter each, for the mark
    // kinds 32, 34, 36 and 256.
    QString MarkedPointsText(int kind) const;
    void PlaceVariationStone(int row, int column, int number, int colour);
    // A stone the member tries on the position: it captures and is captured
    // like any stone and is taken back with its captures, and the boards
    // show it apart from the game's stones, as are the stones placed after
    // it, until it is taken back or the board is cleared.
    bool PlaceTriedStone(int row, int column, int number, int colour);
    // The points that hold a tried stone now.
    std::vector<Point> TriedPoints() const;

signals:
    void changed();
    // Stones of this colour (2 black, 4 white) were taken off by a placed stone.
    void captured(int colour, int count);

private:
    std::vector<Point> pointsOfKind(int kind) const;

    BoardPosition m_position;
    BoardMarks m_marks;
    int m_figure = 0;
    // The history entry of the first tried stone; -1 while there is none.
    int m_triedFrom = -1;
};
