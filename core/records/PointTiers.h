/*
 * Holds the bounds of the point tiers as a compile-time table, lowest tier first, with both ends
 * of a range belonging to its tier.
 */
#pragma once

#include <QtGlobal>
#include <array>

// Lowest and highest points of each of the 15 point tiers.
struct PointTier
{
    // 64 bits wide because the last tier's upper bound, 200000000000, does not fit a 32-bit
    // integer.
    qint64 lowest;
    qint64 highest;
};

// Each tier starts one above the highest of the tier before, so 2999 falls in index 1 and 3000 in
// index 2. Moving one bound means moving its neighbour too, or a gap or overlap appears. Negative
// values and values above the last bound belong to no tier.
inline constexpr std::array<PointTier, 15> PointTiers = {{{0, 999},
                                                          {1000, 2999},
                                                          {3000, 5999},
                                                          {6000, 9999},
                                                          {10000, 29999},
                                                          {30000, 59999},
                                                          {60000, 99999},
                                                          {100000, 299999},
                                                          {300000, 599999},
                                                          {600000, 999999},
                                                          {1000000, 2999999},
                                                          {3000000, 5999999},
                                                          {6000000, 9999999},
                                                          {10000000, 99999999},
                                                          {100000000, 200000000000LL}}};
