#pragma once

#include "system/VoiceLibrary.h"

#include <QByteArray>
#include <QPointer>
#include <QTimer>

class QTcpServer;
class QTcpSocket;
class SoundSink;
class SoundSource;

// The voice library between two of our own clients: the host listens on the
// address it announces, its partner connects there, and each side streams
// its microphone to the other's speaker. The joining side names itself
// first; the host lets in only the partner it hosts for, only once, and only
// for a while, so no one else on the network can listen in.
class DirectVoiceLibrary : public VoiceLibrary
{
    Q_OBJECT
public:
    static constexpr quint16 DefaultPort = 9996;
    static constexpr int DefaultWaitMs = 20000;

    explicit DirectVoiceLibrary(QObject* parent = nullptr);
    ~DirectVoiceLibrary() override;

    // The port both sides use; tests pick a free one.
    void SetPort(quint16 port) { m_port = port; }
    // How long a host waits for its partner, and a joining side for the host.
    void SetWaitMs(int ms) { m_waitMs = ms; }
    // Whether sound flows to and from the partner.
    bool Streaming() const { return m_streaming; }
    // How long the audio set-up test plays the microphone back.
    void SetTestMs(int ms) { m_testMs = ms; }
    bool Testing() const { return m_testSource != nullptr; }
    static constexpr int DefaultTestMs = 5000;

    int DVCheckAudioSetup() override;
    // The microphone plays on the speaker for a few seconds, so the member
    // hears that both work.
    int DVTestAudioSetup() override;
    int DVHost(const QString& ownId, const QString& partnerId) override;
    int DVJoin(const QString& ownId, const QString& hostAddress) override;
    void DVQuit() override;
    void DVExit() override { DVQuit(); }

private:
    void acceptPeer();
    void readHello(QTcpSocket* candidate);
    void readAnswer();
    void startStreaming();
    void received();
    // Ends what runs; the member is told by the signal given, if any.
    void finish(void (VoiceLibrary::*signal)());
    static int Level(const QByteArray& pcm);
    void stopTest();

    quint16 m_port = DefaultPort;
    int m_waitMs = DefaultWaitMs;
    QTcpServer* m_server = nullptr;
    QPointer<QTcpSocket> m_peer;
    QString m_partner;
    QByteArray m_carry;
    SoundSource* m_source = nullptr;
    SoundSink* m_sink = nullptr;
    QTimer m_wait{this};
    SoundSource* m_testSource = nullptr;
    SoundSink* m_testSink = nullptr;
    QTimer m_testEnd{this};
    int m_testMs = DefaultTestMs;
    bool m_streaming = false;
};
