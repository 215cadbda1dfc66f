#pragma once

#include <QByteArray>

// Reversible byte encodings without a key: mode 2 gives the stored form, mode 1 undoes it.
QByteArray ScrambleText(const QByteArray& text, int mode);
QByteArray ShiftText(const QByteArray& text, int mode);
