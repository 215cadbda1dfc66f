/*
 * Keeps one handler for each (major, minor) pair in a map that Subscribe, Precede and Unsubscribe
 * change and Deliver reads, returning false when the pair has none.
 */
#include "dispatch/FrameRoutes.h"

#include "dispatch/DispatchHelpers.h"

void FrameRoutes::Subscribe(int major, int minor, Handler handler)
{
    // An empty handler removes the entry instead of being stored, since calling an empty
    // std::function throws.
    if (handler)
        m_routes[{major, minor}] = std::move(handler);
    else
        Unsubscribe(major, minor);
}

void FrameRoutes::Precede(int major, int minor, Taker take)
{
    if (!take)
        return;
    // The present handler is captured inside the new one, so the latest Precede sees a frame
    // first. A later Subscribe or Unsubscribe discards the whole chain.
    const auto found = m_routes.find({major, minor});
    Handler after = found != m_routes.end() ? found->second : Handler();
    m_routes[{major, minor}] = [take = std::move(take),
                                after = std::move(after)](const TRRUrl& frame) {
        if (!take(frame) && after)
            after(frame);
    };
}

void FrameRoutes::Unsubscribe(int major, int minor)
{
    m_routes.erase({major, minor});
}

bool FrameRoutes::IsSubscribed(int major, int minor) const
{
    return m_routes.count({major, minor}) != 0;
}

bool FrameRoutes::Deliver(const TRRUrl& frame) const
{
    const auto found = m_routes.find({frame.Major, frame.Minor});
    if (found == m_routes.end())
        return false;
    // A handler may subscribe or unsubscribe while it runs (a window that
    // closes, a modal loop): it runs from a copy.
    const Handler handler = found->second;
    handler(frame);
    return true;
}

QString FrameRoutes::BodyText(const QByteArray& body)
{
    return DispatchHelpers::Text(body);
}
