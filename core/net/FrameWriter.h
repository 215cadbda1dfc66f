#pragma once

#include "Fields.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <concepts>
#include <functional>

class TComm;

// Routing value of an outgoing frame: 0, the handle of the window that awaits
// the reply, the room number (moves and most messages of a running game) or
// the board slot of a multi-board window. The server echoes it.
using RouteValue = qint64;
// Handle of a window that awaits a reply; never a pointer.
using WindowHandle = qint32;
constexpr RouteValue NoRoute = 0;

// Message bodies: a '|' before the first field and after every field;
// integers in decimal, texts as they are.
namespace BodyText {

inline QString Field(const QString& text)
{
    return text;
}
inline QString Field(const char* text)
{
    return QString::fromUtf8(text);
}
template <std::integral T> QString Field(T value)
{
    return QString::number(value);
}

template <typename... Fields> QString Join(const Fields&... fields)
{
    QString out(QLatin1Char('|'));
    ((out += Field(fields), out += QLatin1Char('|')), ...);
    return out;
}

// "|hall|room" without a closing '|', for bodies that go on with a tail.
template <typename... Fields> QString Head(const Fields&... fields)
{
    QString out;
    ((out += QLatin1Char('|'), out += Field(fields)), ...);
    return out;
}

// Text that a member typed: every '|' becomes a blank, so that the text stays
// one field and cannot shift the fields behind it.
inline QString FreeText(QString text)
{
    return text.replace(QLatin1Char('|'), QLatin1Char(' '));
}

inline QString JoinList(const QStringList& fields)
{
    return JoinFields(fields);
}

} // namespace BodyText

// The one frame writer of the client. Builders hand it a message's routing
// value, code and body; it encodes the body in the edition's code page, puts
// the frame together and passes it to the main window's transport. A frame
// given while no transport is attached or connected is dropped silently.
class FrameWriter
{
public:
    // How a builder hands its frame on: through the main window's SendFrame,
    // or straight to the transport. Both reach the wire and the log alike.
    enum class Path
    {
        MainWindow,
        Transport
    };

    void attach(TComm* comm);
    TComm* transport() const;
    bool connected() const;

    // Passes a finished frame unchanged to the transport.
    void SendFrame(const QByteArray& frame);
    // Gives a frame to the transport's own Send.
    void SendDirect(const QByteArray& frame);

    // Builds one frame and hands it on by the given path.
    void Send(RouteValue route, qint32 major, qint32 minor, const QString& body,
              Path path = Path::MainWindow);

    // A room message: the major comes from the room kind.
    void SendRoom(RouteValue route, qint64 roomKind, qint32 minor, const QString& body,
                  Path path = Path::MainWindow);

    // The frame bytes of a message. ESC is dropped from the body, so a text
    // relayed from another member can never end this frame and forge the next;
    // the length counts the body's bytes in the edition's code page.
    static QByteArray BuildFrame(RouteValue route, qint32 major, qint32 minor, const QString& body);

    // What the two guarded builders show instead of sending: the main window
    // installs the common notice box and its members-only notice here.
    void setNoticeHandler(std::function<void(const QString& text)> handler);
    void setMembersOnlyHandler(std::function<void()> handler);
    void showNotice(const QString& text) const;
    void showMembersOnly() const;

private:
    QPointer<TComm> m_comm;
    std::function<void(const QString&)> m_notice;
    std::function<void()> m_membersOnly;
};

// The process-wide writer to which the main window attaches its transport.
FrameWriter& MainFrameWriter();
