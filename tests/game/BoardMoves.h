/*
 * Turns short move texts into moves and plays them on a BoardPosition, so that a test can write a
 * position as one string.
 */
#pragma once

#include "model/BoardPosition.h"

#include <QString>
#include <vector>

// Moves written as record nodes, "B[dd]W[ed]B[tt]": column letter, then row
// letter; "tt" is a pass.
struct TestMove
{
    Stone colour = Stone::Empty;
    Point point;
    bool pass = false;
};

// Each node takes five characters, and an incomplete one at the end is dropped. "W[ed]" gives
// column 4, row 3; any colour letter but B counts as white.
inline std::vector<TestMove> ParseTestMoves(const QString& text)
{
    std::vector<TestMove> moves;
    for (qsizetype i = 0; i + 5 <= text.size(); i += 5) {
        TestMove m;
        m.colour = text.at(i) == QLatin1Char('B') ? Stone::Black : Stone::White;
        const int col = text.at(i + 2).toLatin1() - 'a';
        const int row = text.at(i + 3).toLatin1() - 'a';
        // 't' - 'a' is 19, one past the last index of a 19-line board.
        m.pass = col == 19 && row == 19;
        m.point = {row, col};
        moves.push_back(m);
    }
    return moves;
}

inline Point TestPoint(const QString& letters)
{
    return {letters.at(1).toLatin1() - 'a', letters.at(0).toLatin1() - 'a'};
}

// Moves are numbered from 1 and a pass uses up a number too; a count beyond the list plays all of
// it.
inline void PlayTestMoves(BoardPosition& position, const std::vector<TestMove>& moves,
                          std::size_t count)
{
    for (std::size_t i = 0; i < count && i < moves.size(); ++i) {
        const int number = int(i) + 1;
        if (moves[i].pass)
            position.Pass(moves[i].colour, number);
        else
            position.Place(moves[i].point, moves[i].colour, number);
    }
}

inline void PlayTestMoves(BoardPosition& position, const QString& text)
{
    const std::vector<TestMove> moves = ParseTestMoves(text);
    PlayTestMoves(position, moves, moves.size());
}
