/*
 * Shifts bytes by their position (ScrambleText) or by one (ShiftText), modulo 256; a mode other
 * than 1 or 2 gives an empty result.
 */
#include "Scramble.h"

QByteArray ScrambleText(const QByteArray& text, int mode)
{
    if (mode != 1 && mode != 2)
        return {};
    QByteArray out = text;
    for (qsizetype i = 0; i < out.size(); ++i) {
        // Mode 2 turns the bytes 65, 66 into 64, 64; the 256th byte has step 0 and stays.
        const int step = int((i + 1) % 256);
        const int b = quint8(out.at(i));
        out[i] = char(quint8(mode == 2 ? b - step : b + step));
    }
    return out;
}

QByteArray ShiftText(const QByteArray& text, int mode)
{
    if (mode != 1 && mode != 2)
        return {};
    QByteArray out = text;
    for (char& c : out)
        c = char(quint8(quint8(c) + (mode == 1 ? 1 : -1)));
    return out;
}
