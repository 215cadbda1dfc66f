#pragma once

#include "Codec.h"
#include "DispatchFakes.h"
#include "TestServer.h"
#include "net/TComm.h"
#include "protocol/Builders.h"
#include "system/VoiceLibrary.h"

#include <QSignalSpy>
#include <QTest>

// A voice library whose answers a test sets and whose calls it records.
class ScriptedVoice : public VoiceLibrary
{
public:
    int version = RequiredVersion;
    int audioReady = 1;
    int hostResult = 0;
    int joinResult = 0;
    void DVInit() override { Record("voice.DVInit"); }
    int DVGetDirectXVersion() const override { return version; }
    int DVCheckAudioSetup() override { return audioReady; }
    int DVTestAudioSetup() override
    {
        Record("voice.DVTestAudioSetup");
        return audioReady;
    }
    int DVHost(const QString& id, const QString&) override
    {
        Record("voice.DVHost " + id);
        return hostResult;
    }
    int DVJoin(const QString& id, const QString& host) override
    {
        Record("voice.DVJoin " + id + " " + host);
        return joinResult;
    }
    void DVQuit() override { Record("voice.DVQuit"); }
    void DVExit() override { Record("voice.DVExit"); }
};

// Sends the frames that the client sent since the last call as effects
// "sent MAJOR/MINOR:BODY", after everything recorded so far. A keep-alive of
// ours closes the list, so every earlier frame has arrived when it returns.
inline QStringList SentSince(TestServer& server)
{
    SendKeepAlive(0);
    QStringList got;
    if (!QTest::qWaitFor([&] {
            return !server.frames().isEmpty() && server.frames().last().url.Major == 0 &&
                   server.frames().last().url.Minor == 3;
        }))
        return {"keep-alive lost"};
    const auto& sent = server.frames();
    for (int i = 0; i + 1 < sent.size(); ++i)
        got << QStringLiteral("sent %1/%2:").arg(sent[i].url.Major).arg(sent[i].url.Minor) +
                   Codec::Decode(sent[i].url.Body);
    server.clearFrames();
    return got;
}

// Sends one frame to the client and waits until it was dispatched.
inline bool Deliver(TestServer& server, TComm& comm, int major, int minor, const QByteArray& body)
{
    QSignalSpy arrived(&comm, &TComm::OnUrlRR);
    server.lastConnection()->sendFrame(0, major, minor, 1, body);
    server.lastConnection()->sendFrame(0, 10, 0, 1, QByteArray());
    return QTest::qWaitFor([&] { return arrived.count() >= 2; });
}
