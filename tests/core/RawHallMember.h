#pragma once

#include "Codec.h"
#include "HallServer.h"
#include "TestServer.h"
#include "net/Frame.h"
#include "net/TComm.h"

#include <QDeadlineTimer>
#include <QTest>
#include <memory>
#include <optional>

// A member of the hall server who sends frames as the test writes them and
// keeps every frame he got.
struct RawHallMember
{
    std::unique_ptr<TComm> comm = std::make_unique<TComm>();
    QList<TRRUrl> got;

    void send(qint32 major, qint32 minor, const QString& body, qint32 route = 0)
    {
        comm->Send(Frame::Build(route, major, minor, 1, Codec::Encode(body)));
    }
    // The first frame of the code got so far or within five seconds, taken out.
    std::optional<TRRUrl> waitFor(qint32 major, qint32 minor)
    {
        QDeadlineTimer deadline(5000);
        while (!deadline.hasExpired()) {
            for (qsizetype i = 0; i < got.size(); ++i)
                if (got[i].Major == major && got[i].Minor == minor)
                    return got.takeAt(i);
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return std::nullopt;
    }
    QString body(const std::optional<TRRUrl>& url) const
    {
        return url ? Codec::Decode(url->Body) : QStringLiteral("(nothing)");
    }
    QString bodyOf(qint32 major, qint32 minor) { return body(waitFor(major, minor)); }
    bool hasGot(qint32 major, qint32 minor) const
    {
        return std::any_of(got.begin(), got.end(), [&](const TRRUrl& url) {
            return url.Major == major && url.Minor == minor;
        });
    }
};

// Logs a member in and enters hall 1 and one of its rooms; nothing when he
// didn't get in. What he got on the way is dropped.
inline std::unique_ptr<RawHallMember> JoinHallRoom(QObject* context, TestServer& server,
                                                   HallServer& hall, const QString& id, int room)
{
    auto m = std::make_unique<RawHallMember>();
    RawHallMember* raw = m.get();
    QObject::connect(raw->comm.get(), &TComm::OnUrlRR, context,
                     [raw](PRRUrl url) { raw->got << *url; });
    if (!server.connectClient(*raw->comm))
        return nullptr;
    constexpr qint32 roomMajor = 5;
    raw->send(1, 1, QStringLiteral("|%1|secret|").arg(id));
    raw->send(roomMajor, 1, QStringLiteral("|1|"));
    raw->send(roomMajor, 8, QStringLiteral("|1|%1||").arg(room));
    if (!QTest::qWaitFor([&] {
            const HallClient* c = hall.client(id);
            return c && c->rooms.contains(qMakePair(1, room));
        }))
        return nullptr;
    raw->got.clear();
    return m;
}
