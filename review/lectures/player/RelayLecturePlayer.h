#pragma once

#include "player/LecturePlayer.h"
#include "player/LectureRelayFrame.h"

class QTcpSocket;
class SoundSink;
class SoundSource;

// The built-in lecture player: it joins the room's group on the lecture
// relay over TCP and carries live sound from the speaker's SoundSource to
// the other members' SoundSink, with the election and the question flow as
// relay messages. Pictures are not carried: a picture starts only where a
// camera exists, and nobody receives it.
class RelayLecturePlayer : public LecturePlayer
{
    Q_OBJECT
public:
    explicit RelayLecturePlayer(QObject* parent = nullptr);
    ~RelayLecturePlayer() override;

    int Invoke(int method, const QStringList& args = {}) override;
    int Property(int index) const override;
    void SetProperty(int index, int value) override;

    // How long a join waits for the connection; the window waits meanwhile.
    static constexpr int ConnectWaitMs = 1500;

private:
    int join(const QStringList& args, int role);
    void leave();
    void send(LectureRelayFrame::Kind kind, const QByteArray& payload = {});
    void onReadyRead();
    void onFrame(const LectureRelayFrame& frame);
    void onConnectionLost();
    bool startVoice();
    void stopVoice();
    bool startSink();
    void stopDevices();

    QString m_memberId;
    int m_role = 2;
    bool m_ready = false;
    QTcpSocket* m_socket = nullptr;
    LectureRelayFrame::Reader m_reader;
    bool m_joined = false;
    SoundSource* m_source = nullptr;
    SoundSink* m_sink = nullptr;
    bool m_camera = false;
    int m_errorCode = 0;
    int m_videoFrame = 0;
    int m_mikeVolume = 10;
    int m_speakerVolume = 10;
};
