#pragma once

#include <QString>

// Move nodes ";B[xy]BL[n]" that never capture: black fills the even columns
// below the top line, white the odd ones above the bottom line, and once the
// board is full the moves are passes. Move n (from 0) is black's when n is
// even; its clock is 1000 - n.
inline QString NonCapturingMoves(int count, int from = 0)
{
    QString text;
    for (int n = from; n < from + count; ++n) {
        const bool black = n % 2 == 0;
        const int k = n / 2;
        const int column = 2 * (k / 18) + (black ? 0 : 1);
        const QChar col(column > 18 ? 't' : 'a' + column);
        const QChar row(column > 18 ? 't' : 'a' + k % 18 + (black ? 1 : 0));
        text += QStringLiteral(";%1[%2%3]%1L[%4]")
                    .arg(black ? 'B' : 'W')
                    .arg(col)
                    .arg(row)
                    .arg(1000 - n);
    }
    return text;
}
