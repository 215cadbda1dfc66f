#pragma once

#include <array>

// A game's move record, copied by value to the try-out board, the territory
// estimate and the engine. Entries run from 1; the handicap stones fill 1 to
// HandicapCount, so move n of the game is entry HandicapCount + n.
struct TMoveList
{
    static constexpr int kCapacity = 500;
    static constexpr int kPass = 20; // X and Y of a pass

    int Count = 0; // the last entry
    int Current = 0;
    int HandicapCount = 0;
    std::array<int, kCapacity + 1> X{};
    std::array<int, kCapacity + 1> Y{};
    std::array<int, kCapacity + 1> Color{};   // 2 black, 4 white
    std::array<int, kCapacity + 1> Seconds{}; // the mover's time value; unset for handicap stones

    // After a game header: empty, waiting for the handicap stones.
    void Reset(int handicap);
    // 0, no entry, for a move number of the server's beyond any int entry.
    int EntryOfMove(int moveNo) const
    {
        const long long entry = static_cast<long long>(HandicapCount) + moveNo;
        return entry < 0 || entry > kCapacity ? 0 : static_cast<int>(entry);
    }
    static bool ValidEntry(int entry) { return entry >= 1 && entry <= kCapacity; }
    // Stores an entry and makes it the last; false, and nothing changes, outside 1 ... 500.
    bool Store(int entry, int x, int y, int colour, int seconds = 0);
};
