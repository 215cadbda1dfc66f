#pragma once

#include <QByteArray>

// The frame of the game-server protocol:
// ESC TAB, route/length/major/minor/status/ (decimal, each closed by '/'), body, ESC LF.
namespace Frame {

constexpr char Esc = 27;
inline const QByteArray StartMark("\x1b\t", 2);
inline const QByteArray EndMark("\x1b\n", 2);

// The one place where frame bytes are put together. The body is taken as it
// is; the length field is the body's byte count.
// The route is 64-bit because the bet carries a 64-bit room number.
QByteArray Build(qint64 route, qint32 major, qint32 minor, qint32 status, const QByteArray& body);

} // namespace Frame
