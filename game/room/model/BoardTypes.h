#pragma once

#include <cstdint>

// The points, colours and indexings shared by the position and its marks.
// Rows and columns run 0 to 18 from the top left corner.

inline constexpr int kBoardSize = 19;
inline constexpr int kBoardPoints = kBoardSize * kBoardSize;

enum class Stone : std::uint8_t
{
    Empty,
    Black,
    White,
};

inline constexpr Stone Opponent(Stone colour)
{
    return colour == Stone::Black ? Stone::White
                                  : (colour == Stone::White ? Stone::Black : Stone::Empty);
}

struct Point
{
    int row = 0;
    int col = 0;

    friend constexpr bool operator==(Point a, Point b) = default;
};

inline constexpr bool OnBoard(Point p)
{
    return p.row >= 0 && p.row < kBoardSize && p.col >= 0 && p.col < kBoardSize;
}

// A pass reaches the board as the point just off the corner: "t" is 19 in the
// letter tables that write coordinates and 20 in the record reader.
inline constexpr bool IsPassPoint(Point p)
{
    return p.row == p.col && (p.row == 19 || p.row == 20);
}

// The one indexing of the model: row by row.
inline constexpr int PointIndex(Point p)
{
    return p.row * kBoardSize + p.col;
}

inline constexpr Point PointFromIndex(int index)
{
    return {index / kBoardSize, index % kBoardSize};
}

// The area grids are written column by column: digit 19 x column + row.
inline constexpr Point PointFromColumnMajorIndex(int index)
{
    return {index % kBoardSize, index / kBoardSize};
}
