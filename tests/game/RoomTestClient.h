#pragma once

#include "../core/DispatchFakes.h"
#include "Codec.h"
#include "TestServer.h"
#include "TfrmBadukRoom.h"
#include "model/RoomRecord.h"
#include "net/Frame.h"
#include "net/TComm.h"

#include <QTest>
#include <QTimer>

// Another member's client in the room tests: a bare connection that logs
// in, sends frames and keeps what the server sends it.
class RoomClient
{
public:
    static constexpr int kRoomMajor = 5;

    bool join(TestServer& server, const QString& id)
    {
        if (!server.connectClient(comm))
            return false;
        QObject::connect(&comm, &TComm::OnUrlRR, [this](PRRUrl url) { got << *url; });
        send(1, 1, "|" + id + "|secret|");
        return QTest::qWaitFor([&] { return !got.isEmpty(); });
    }
    void send(int major, int minor, const QString& body)
    {
        comm.Send(Frame::Build(0, major, minor, 1, body.toUtf8()));
    }
    void room(int minor, const QString& body) { send(kRoomMajor, minor, body); }
    bool receives(int minor, const QString& body)
    {
        return QTest::qWaitFor([&] { return count(minor, body) > 0; });
    }
    int count(int minor, const QString& body) const
    {
        int n = 0;
        for (const TRRUrl& u : std::as_const(got))
            n += u.Major == kRoomMajor && u.Minor == minor && Codec::Decode(u.Body) == body;
        return n;
    }
    TComm comm;
    QList<TRRUrl> got;
};

// The room window's handshake after it opened: the pause before the room
// information is cut short and the information awaited. pauseMayBeOver: the
// information may have come before the pause was seen.
inline bool FinishRoomHandshake(TfrmBadukRoom* w, bool pauseMayBeOver = false)
{
    auto* pause = w->findChild<QTimer*>("tmRoomInfoPause");
    if (!QTest::qWaitFor(
            [&] { return pause->isActive() || (pauseMayBeOver && w->Record().RoomInfoSeen); }))
        return false;
    pause->setInterval(0);
    return QTest::qWaitFor([&] { return w->Record().RoomInfoSeen; });
}
