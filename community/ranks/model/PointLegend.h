#pragma once

#include <QString>
#include <QStringList>

// The lines of the point legend and the amounts the transfer dialog offers.
namespace PointLegend {

// Fifteen classes have bounds; the names and marks of two more exist, and
// their lines stay hidden.
constexpr int Lines = 17;
constexpr int BoundedLines = 15;

// Line k (1 to 17): the class name and, for the bounded classes, its
// bounds with thousands separators, padded to twenty characters each.
QString Line(int k);
// The main image list's mark of line k: 15 to 25, then 32 to 37.
int MarkImage(int k);

// The transfer dialog's list: ten steps of 100,000 when both members are of
// type 7 or 8, else ten steps of 10,000; the first is selected.
QStringList AmountItems(int ownType, int targetType);
// The amount of item index (0-based) of that list.
int Amount(int ownType, int targetType, int index);

} // namespace PointLegend
