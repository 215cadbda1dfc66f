#pragma once

#include "net/TRRUrl.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <type_traits>
#include <utility>

// Who handles a received frame. A subsystem subscribes a handler to the
// (major, minor) pair of the frames its Part defines, usually through a
// reader that turns the body into the record the handler takes. The
// dispatcher does the common steps of a major (error replies, the login's
// answer) and then delivers the frame here; a frame nobody subscribed to is
// dropped. One subscriber a pair: a later subscription replaces the earlier,
// unless it only precedes it.
class FrameRoutes
{
public:
    using Handler = std::function<void(const TRRUrl&)>;
    // Returns whether it took the frame.
    using Taker = std::function<bool(const TRRUrl&)>;

    void Subscribe(int major, int minor, Handler handler);
    // The frame's body is read by read (const QString& -> T or
    // std::optional<T>) and the result handed to handle; a body the reader
    // refuses (an empty optional) reaches no handler.
    template <class Read, class Handle>
    void Subscribe(int major, int minor, Read read, Handle handle)
    {
        Subscribe(major, minor, [read, handle](const TRRUrl& frame) {
            auto value = read(BodyText(frame.Body));
            if constexpr (IsOptional<decltype(value)>::value) {
                if (value)
                    handle(*value);
            } else {
                handle(value);
            }
        });
    }
    // take sees the pair's frames before the subscriber there is now, which
    // gets those take did not take (a game takes the messages of its rooms
    // before the core hands them to the rooms' windows).
    void Precede(int major, int minor, Taker take);
    // Removes the pair's subscriber, if any.
    void Unsubscribe(int major, int minor);
    bool IsSubscribed(int major, int minor) const;

    // Calls the pair's subscriber; returns whether there was one.
    bool Deliver(const TRRUrl& frame) const;

    // The body as text, decoded as every frame's body is.
    static QString BodyText(const QByteArray& body);

private:
    template <class T> struct IsOptional : std::false_type
    {
    };
    template <class T> struct IsOptional<std::optional<T>> : std::true_type
    {
    };

    std::map<std::pair<int, int>, Handler> m_routes;
};
