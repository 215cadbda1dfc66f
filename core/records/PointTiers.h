#pragma once

#include <QtGlobal>
#include <array>

// Lowest and highest points of each of the 15 point tiers.
struct PointTier
{
    qint64 lowest;
    qint64 highest;
};

extern std::array<PointTier, 15> PointTiers;
void FillPointTiers();
