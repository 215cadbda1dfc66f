#pragma once

#include <QString>
#include <QtGlobal>

// Pieces shared by the comparisons of the lobby lists. Comparisons answer
// before (-1) or after (+1), and a few of them equal (0).
namespace ListOrder {

// Sort direction 1 ascending, 2 descending; equal keys answer after in
// direction 1 and before in direction 2; any other direction answers after.
inline int Directed(int keyOrder, int direction)
{
    if (direction == 1)
        return keyOrder < 0 ? -1 : 1;
    if (direction == 2)
        return keyOrder >= 0 ? -1 : 1;
    return 1;
}

template <typename T> int ThreeWay(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Byte-by-byte order of two column texts.
inline int TextOrder(const QString& a, const QString& b)
{
    return ThreeWay(QString::compare(a, b, Qt::CaseSensitive), 0);
}

// A column text read as a number: an empty text counts 0 when emptyIsZero,
// else it is no number.
bool NumberOf(const QString& text, bool emptyIsZero, qint64& value);

// Toggles a sort direction: 1 becomes 2, 2 becomes 1, other values stay.
inline int Toggled(int direction)
{
    return direction == 1 ? 2 : (direction == 2 ? 1 : direction);
}

} // namespace ListOrder
