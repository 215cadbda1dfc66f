/*
 * Clears the move record for a new game and writes its entries; storing an earlier entry shortens
 * the record to it.
 */
#include "model/TMoveList.h"

void TMoveList::Reset(int handicap)
{
    *this = TMoveList();
    HandicapCount = handicap;
}

bool TMoveList::Store(int entry, int x, int y, int colour, int seconds)
{
    if (!ValidEntry(entry))
        return false;
    X[entry] = x;
    Y[entry] = y;
    Color[entry] = colour;
    Seconds[entry] = seconds;
    Count = entry;
    return true;
}
