/*
 * Builds outgoing frames and passes them to the attached TComm. Send gives up quietly when there
 * is no connection: the frame is neither queued nor reported. The writer also holds two handlers,
 * through which other code can show a notice or the members-only message without knowing the
 * window behind it.
 */
#include "net/FrameWriter.h"

#include "Codec.h"
#include "net/Frame.h"
#include "net/TComm.h"
#include "protocol/Protocol.h"

void FrameWriter::attach(TComm* comm)
{
    m_comm = comm;
}

TComm* FrameWriter::transport() const
{
    return m_comm;
}

bool FrameWriter::connected() const
{
    return m_comm && m_comm->Connected();
}

void FrameWriter::SendFrame(const QByteArray& frame)
{
    if (m_comm)
        m_comm->Send(frame);
}

void FrameWriter::SendDirect(const QByteArray& frame)
{
    if (m_comm)
        m_comm->Send(frame);
}

void FrameWriter::Send(RouteValue route, qint32 major, qint32 minor, const QString& body, Path path)
{
    if (!connected())
        return;
    const QByteArray frame = BuildFrame(route, major, minor, body);
    if (path == Path::Transport)
        SendDirect(frame);
    else
        SendFrame(frame);
}

void FrameWriter::SendRoom(RouteValue route, qint64 roomKind, qint32 minor, const QString& body,
                           Path path)
{
    Send(route, Protocol::RoomKindToMajor(roomKind), minor, body, path);
}

QByteArray FrameWriter::BuildFrame(RouteValue route, qint32 major, qint32 minor,
                                   const QString& body)
{
    QString clean = body;
    // An ESC in the body could form a start or end mark inside the frame. It is removed before
    // Frame::Build counts the bytes, so the length field matches what is sent.
    clean.remove(QChar(Frame::Esc));
    QByteArray bytes = Codec::Encode(clean);
    // None of the edition code pages has ESC as a trail byte; this keeps the
    // rule whatever the encoder does with characters it cannot map.
    bytes.replace(QByteArray(1, Frame::Esc), QByteArray());
    return Frame::Build(route, major, minor, Protocol::StatusOk, bytes);
}

void FrameWriter::setNoticeHandler(std::function<void(const QString&)> handler)
{
    m_notice = std::move(handler);
}

void FrameWriter::setMembersOnlyHandler(std::function<void()> handler)
{
    m_membersOnly = std::move(handler);
}

void FrameWriter::showNotice(const QString& text) const
{
    // An empty std::function throws when called, so a notice that comes before the handler is set
    // is passed over.
    if (m_notice)
        m_notice(text);
}

void FrameWriter::showMembersOnly() const
{
    if (m_membersOnly)
        m_membersOnly();
}

FrameWriter& MainFrameWriter()
{
    static FrameWriter writer;
    return writer;
}
