#pragma once

#include "model/BoardTypes.h"

#include <array>
#include <optional>
#include <vector>

struct NumberedStone
{
    Point point;
    int number = 0;
};

// One placed stone or pass: what it took off the board and the ko point that
// stood before it, so taking it back restores the position exactly.
struct HistoryEntry
{
    Stone colour = Stone::Empty;
    bool pass = false;
    Point point;
    int number = 0;
    std::vector<NumberedStone> captured; // the opponent's stones taken off
    std::vector<NumberedStone> lost;     // the mover's own string, on a suicide
    std::optional<Point> koBefore;
};

// The stones on the board and the history that put them there, with the Go
// rules of captures, suicide and simple ko. Stones are placed as told: the
// server decides what is played, so a relayed suicide removes the mover's
// string and a relayed ko recapture stands; CheckMove is what refuses them
// on a click.
class BoardPosition
{
public:
    enum class Legality
    {
        Legal,
        OffBoard,
        Occupied,
        Suicide,
        Ko,
    };

    void Clear();

    // False (and nothing changes) for a point off the board, an occupied
    // point or no colour.
    bool Place(Point p, Stone colour, int number);
    void Pass(Stone colour, int number);
    // Takes back the last entry with its captures and ko point; false when
    // the history is empty.
    bool TakeBack();

    Legality CheckMove(Point p, Stone colour) const;

    Stone At(Point p) const { return OnBoard(p) ? m_stones[PointIndex(p)] : Stone::Empty; }
    // Move number of the stone standing at p, 0 for an empty point.
    int NumberAt(Point p) const { return OnBoard(p) ? m_numbers[PointIndex(p)] : 0; }
    std::vector<Point> StringAt(Point p) const;
    int LibertiesOf(Point p) const;

    const std::vector<HistoryEntry>& History() const { return m_history; }
    const HistoryEntry* LastEntry() const;
    // The side to move follows the last entry; Black on an empty history.
    Stone SideToMove() const;
    // Stones of this colour taken off the board so far.
    int StonesTaken(Stone colour) const;
    // The point the side to move may not retake at once.
    std::optional<Point> KoPoint() const { return m_ko; }

private:
    void put(Point p, Stone colour, int number);
    std::vector<NumberedStone> removeString(Point p);
    std::optional<Point> koAfter(const HistoryEntry& entry) const;

    std::array<Stone, kBoardPoints> m_stones{};
    std::array<int, kBoardPoints> m_numbers{};
    std::vector<HistoryEntry> m_history;
    std::optional<Point> m_ko;
};
