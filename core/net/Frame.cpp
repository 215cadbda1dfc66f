/*
 * Assembles one frame of the game-server protocol: route 7, major 1, minor 2, status 0 and body
 * "ab" become 7/2/1/2/0/ab between the two marks.
 */
#include "net/Frame.h"

namespace Frame {

QByteArray Build(qint64 route, qint32 major, qint32 minor, qint32 status, const QByteArray& body)
{
    QByteArray out;
    out.reserve(body.size() + 40);
    out += StartMark;
    out += QByteArray::number(route) + '/';
    out += QByteArray::number(body.size()) + '/';
    out += QByteArray::number(major) + '/';
    out += QByteArray::number(minor) + '/';
    out += QByteArray::number(status) + '/';
    out += body;
    out += EndMark;
    return out;
}

} // namespace Frame
