/*
 * Packs and unpacks the length-prefixed messages of the lecture relay. One read may hold several
 * frames or part of one, so Next is called until it returns nothing.
 */
#include "player/LectureRelayFrame.h"

#include <QtEndian>

QByteArray LectureRelayFrame::Encode(Kind kind, const QByteArray& payload)
{
    QByteArray out(4, '\0');
    qToBigEndian<quint32>(quint32(payload.size() + 1), out.data());
    out += char(kind);
    out += payload.left(MaxPayload);
    if (payload.size() > MaxPayload)
        qToBigEndian<quint32>(quint32(MaxPayload + 1), out.data());
    return out;
}

std::optional<LectureRelayFrame> LectureRelayFrame::Reader::Next()
{
    if (m_broken || m_buffer.size() < 4)
        return std::nullopt;
    const quint32 length = qFromBigEndian<quint32>(m_buffer.constData());
    // After a wrong length the start of the next frame cannot be found, so the reader stays
    // broken.
    if (length < 1 || length > quint32(MaxPayload + 1)) {
        m_broken = true;
        m_buffer.clear();
        return std::nullopt;
    }
    if (m_buffer.size() < qsizetype(4 + length))
        return std::nullopt;
    // A 3-byte payload has length 4: kind at offset 4, payload at 5 to 7, and 8 bytes leave the
    // buffer.
    LectureRelayFrame frame;
    frame.kind = Kind(quint8(m_buffer.at(4)));
    frame.payload = m_buffer.mid(5, length - 1);
    m_buffer.remove(0, 4 + length);
    return frame;
}
