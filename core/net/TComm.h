#pragma once

#include "net/TRRBuffer.h"
#include "net/TRRUrl.h"

#include <QObject>
#include <QString>
#include <functional>

class QTcpSocket;
class QTimer;

enum class TLoginError
{
    None,
    Refused,
    Unknown
};

// The one connection to the game server. It opens and closes the connection,
// sends whole frames, reports raw chunks and complete frames, and reports
// failures as signals. Received frames are cut and delivered one at a time
// from queued calls, so they keep arriving while a handler runs a modal loop.
class TComm : public QObject
{
    Q_OBJECT
public:
    explicit TComm(QObject* owner = nullptr);
    ~TComm() override;

    QString UserID = QStringLiteral("guest");
    QString UserPass;
    QString Address;
    QString Port = QStringLiteral("12121");
    int TimeOut = 30; // seconds for host lookup and connect
    QString Version = QStringLiteral("1.0");

    bool Connected() const { return m_connected; }
    // The dotted IPv4 address of this end of the connection, as the server
    // sees it; empty while not connected.
    QString LocalAddress() const;

    void Open();
    void Close();
    void Disconnect();
    void Send(const QByteArray& text);
    void SendBuf(const char* data, qsizetype count);

    // While connected, runs the time-out once more until AnswerArrived: a
    // server that takes the connection and never answers fails as a connect
    // time-out does.
    void AwaitAnswer();
    void AnswerArrived();
    bool AwaitingAnswer() const;

    // Bytes received and not yet cut into frames.
    qsizetype Buffered() const { return m_buffer.Pending(); }
    // Frames longer than this are dropped; tests use a smaller bound.
    void setMaxFrameBytes(qsizetype bytes) { m_buffer.SetMaxFrameBytes(bytes); }
    qsizetype MaxFrameBytes() const { return m_buffer.MaxFrameBytes(); }

    // Tests replace the socket with one that misbehaves on purpose, and the
    // time-out with a shorter one.
    using SocketFactory = std::function<QTcpSocket*(QObject* parent)>;
    void setSocketFactory(SocketFactory factory) { m_socketFactory = std::move(factory); }
    void setTimeOutMs(int ms) { m_timeOutMs = ms; }

    // Reads are taken from the socket in chunks of at most this many bytes.
    static constexpr int ChunkSize = 255;

signals:
    void OnCancel();
    void OnClose();
    void OnConnect();
    void OnTimeOut();
    void OnDisconnect();
    void OnError(const QString& errMsg);
    void OnFinish(const QString& logIn, const QString& logOut);
    void OnLoginError(TLoginError error, const QString& text);
    void OnOpen();
    void OnReadRR(const QByteArray& text);
    void OnService();
    void OnSend(const QByteArray& text);
    void OnUrlRR(PRRUrl url);
    // A frame that grew past the bound was dropped.
    void OnFrameDropped(qint64 bytes);

private:
    void FrameReady(PRRUrl url);
    void SocketConnected();
    void SocketTimedOut();
    void SocketClosed();
    void SocketRead();
    void SocketError();
    void scheduleDelivery();
    void deliverFrames();
    int timeOutMs() const;
    void hookSocket();
    void unhookSocket();

    TRRBuffer m_buffer;
    QTcpSocket* m_socket = nullptr;
    QTimer* m_timer = nullptr;
    SocketFactory m_socketFactory;
    int m_timeOutMs = -1;
    bool m_connected = false;
    bool m_deliveryQueued = false;
    quint64 m_generation = 0; // bumped by Disconnect, so stale queued calls do nothing
};
