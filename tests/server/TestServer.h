#pragma once

#include "net/TRRBuffer.h"
#include "net/TRRUrl.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class QTcpServer;
class QTcpSocket;
class TestServer;
class TComm;

// A frame the client sent, as it came off the wire and as parsed.
struct RecordedFrame
{
    QByteArray raw;
    TRRUrl url;
};

// One client connection of the test server.
class TestConnection : public QObject
{
    Q_OBJECT
public:
    TestConnection(TestServer* server, QTcpSocket* socket);

    // Sends one frame; route, status and body as given.
    void sendFrame(qint32 route, qint32 major, qint32 minor, qint32 status, const QByteArray& body);
    // Sends bytes as they are, optionally cut into writes of the given sizes
    // (each write flushed on its own, so the client reads them apart).
    void sendRaw(const QByteArray& bytes, const QList<int>& splits = {});
    void close();
    bool isOpen() const;

    const QList<RecordedFrame>& frames() const { return m_frames; }
    QByteArray received() const { return m_received; }

signals:
    void frameReceived(const RecordedFrame& frame);
    void closed();

private:
    void onRead();
    void writePieces();

    TestServer* m_server;
    QPointer<QTcpSocket> m_socket;
    TRRBuffer m_buffer;
    QByteArray m_received;
    QList<RecordedFrame> m_frames;
    QList<QByteArray> m_pending;
};

// Loopback game server for tests: records every frame that clients send and
// answers as the test scripts it.
class TestServer : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<void(TestConnection& connection, const RecordedFrame& frame)>;

    explicit TestServer(QObject* parent = nullptr);
    ~TestServer() override;

    // Listens on 127.0.0.1; port 0 picks a free one.
    bool listen(quint16 port = 0);
    quint16 port() const;
    void stop();

    // A handler for every frame with this code.
    void onRequest(qint32 major, qint32 minor, Handler handler);
    // A scripted reply to every frame with this code: the reply's route is
    // the request's when echoRoute is set, otherwise the one given.
    void reply(qint32 major, qint32 minor, qint32 replyMajor, qint32 replyMinor, qint32 status,
               const QByteArray& body, bool echoRoute = true, qint32 route = 0);
    // Connections are accepted and closed at once while refusing.
    void setRefuse(bool refuse) { m_refuse = refuse; }

    QList<TestConnection*> connections() const;
    TestConnection* lastConnection() const;
    // Every frame of every connection, in arrival order.
    const QList<RecordedFrame>& frames() const { return m_frames; }
    void clearFrames() { m_frames.clear(); }

    // Waits (running the event loop) until the total frame count reaches n.
    bool waitForFrames(int n, int timeoutMs = 5000);
    bool waitForConnection(int timeoutMs = 5000);
    // Points the client's transport at this server and waits until both ends are up.
    bool connectClient(TComm& comm, int timeoutMs = 5000);

signals:
    void newConnection(TestConnection* connection);
    void frameReceived(TestConnection* connection, const RecordedFrame& frame);

private:
    friend class TestConnection;
    void onNewConnection();
    void handle(TestConnection* connection, const RecordedFrame& frame);

    QTcpServer* m_server;
    QHash<quint64, Handler> m_handlers;
    QList<QPointer<TestConnection>> m_connections;
    QList<RecordedFrame> m_frames;
    bool m_refuse = false;
};
