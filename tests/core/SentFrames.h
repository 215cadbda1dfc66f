#pragma once

#include "Codec.h"
#include "TestServer.h"
#include "protocol/Builders.h"

#include <QStringList>
#include <functional>

// Runs an action and returns the frames the client sent meanwhile, as
// "major/minor route:body", closed by a keep-alive of ours.
inline QStringList SentDuring(TestServer& server, const std::function<void()>& action)
{
    server.clearFrames();
    action();
    SendKeepAlive(0);
    auto marker = [&] {
        const auto& f = server.frames();
        return !f.isEmpty() && f.last().url.Major == 0 && f.last().url.Minor == 3;
    };
    while (!marker()) {
        if (!server.waitForFrames(int(server.frames().size()) + 1))
            return {QStringLiteral("no keep-alive arrived")};
    }
    QStringList sent;
    const auto& frames = server.frames();
    for (int i = 0; i + 1 < frames.size(); ++i)
        sent << QStringLiteral("%1/%2 %3:")
                        .arg(frames[i].url.Major)
                        .arg(frames[i].url.Minor)
                        .arg(frames[i].url.Route) +
                    Codec::Decode(frames[i].url.Body);
    return sent;
}
