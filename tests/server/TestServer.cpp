/*
 * Runs a local TCP server inside the test's own process and records what clients send. Each
 * accepted socket is wrapped in a TestConnection, whose buffer turns the bytes into frames; a
 * frame is stored on the connection, announced, then passed to TestServer::handle, which stores it
 * again and calls the handler registered for its major and minor code. Everything is driven by the
 * event loop, so a test must keep it turning, which the wait methods do.
 */
#include "TestServer.h"

#include "net/Frame.h"
#include "net/TComm.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

// Packs both codes into one hash key, major in the upper half: (7, 3) becomes 0x0000000700000003.
// The cast through quint32 stops a negative minor from sign-extending over the major.
static quint64 codeKey(qint32 major, qint32 minor)
{
    return (quint64(quint32(major)) << 32) | quint32(minor);
}

TestConnection::TestConnection(TestServer* server, QTcpSocket* socket)
    : QObject(server), m_server(server), m_socket(socket)
{
    // The socket arrives as a child of the QTcpServer; taking it over ties its lifetime to this
    // connection.
    socket->setParent(this);
    // Turns off the joining of small writes, which would otherwise undo the splitting in sendRaw.
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    connect(socket, &QTcpSocket::readyRead, this, &TestConnection::onRead);
    connect(socket, &QTcpSocket::disconnected, this, &TestConnection::closed);
    m_buffer.OnFrame = [this](TRRBuffer*, PRRUrl url) {
        RecordedFrame f;
        f.url = *url;
        // The length field as sent is kept in BodyLen, so the rebuilt bytes
        // are the ones the client wrote.
        f.raw = Frame::StartMark + QByteArray::number(url->Route) + '/' +
                QByteArray::number(url->BodyLen) + '/' + QByteArray::number(url->Major) + '/' +
                QByteArray::number(url->Minor) + '/' + QByteArray::number(url->Status) + '/' +
                url->Body + Frame::EndMark;
        // Recorded before the signal and the handler, so whoever reacts to the frame already finds
        // it in the list.
        m_frames.append(f);
        emit frameReceived(f);
        m_server->handle(this, f);
    };
}

void TestConnection::onRead()
{
    // One read may hold part of a frame or several; the buffer sorts that out, while m_received
    // keeps the plain stream.
    const QByteArray bytes = m_socket->readAll();
    m_received += bytes;
    m_buffer.AddData(bytes);
}

void TestConnection::sendFrame(qint32 route, qint32 major, qint32 minor, qint32 status,
                               const QByteArray& body)
{
    sendRaw(Frame::Build(route, major, minor, status, body));
}

void TestConnection::sendRaw(const QByteArray& bytes, const QList<int>& splits)
{
    if (!m_socket)
        return;
    if (splits.isEmpty()) {
        m_socket->write(bytes);
        m_socket->flush();
        return;
    }
    // Cuts at the given lengths and sends the remainder as a last piece: ten bytes with splits {3,
    // 4} go out as 3, 4 and 3. A length past the end is cut short by mid().
    qsizetype pos = 0;
    for (int n : splits) {
        if (pos >= bytes.size())
            break;
        m_pending.append(bytes.mid(pos, n));
        pos += n;
    }
    if (pos < bytes.size())
        m_pending.append(bytes.mid(pos));
    // Writes only the first piece before returning; the others need the event loop to run.
    writePieces();
}

void TestConnection::writePieces()
{
    // One piece per turn of the event loop, each flushed and given a moment
    // on the wire, so the client's reads see the pieces apart.
    if (!m_socket || m_pending.isEmpty())
        return;
    m_socket->write(m_pending.takeFirst());
    m_socket->flush();
    m_socket->waitForBytesWritten(100);
    // Queued with this as context, so the call is dropped if the connection is destroyed first.
    if (!m_pending.isEmpty())
        QMetaObject::invokeMethod(
            this,
            [this] {
                QThread::msleep(2);
                writePieces();
            },
            Qt::QueuedConnection);
}

// disconnectFromHost lets bytes already handed to the socket go out before it closes.
void TestConnection::close()
{
    if (m_socket) {
        m_socket->flush();
        m_socket->disconnectFromHost();
    }
}

bool TestConnection::isOpen() const
{
    return m_socket && m_socket->state() == QAbstractSocket::ConnectedState;
}

TestServer::TestServer(QObject* parent) : QObject(parent), m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &TestServer::onNewConnection);
}

TestServer::~TestServer() = default;

// Port 0 lets the system choose a free port, which port() then reports.
bool TestServer::listen(quint16 port)
{
    return m_server->listen(QHostAddress::LocalHost, port);
}

quint16 TestServer::port() const
{
    return m_server->serverPort();
}

// Ends listening only; connections already accepted stay open.
void TestServer::stop()
{
    m_server->close();
}

// A second handler for the same codes replaces the first.
void TestServer::onRequest(qint32 major, qint32 minor, Handler handler)
{
    m_handlers.insert(codeKey(major, minor), std::move(handler));
}

void TestServer::reply(qint32 major, qint32 minor, qint32 replyMajor, qint32 replyMinor,
                       qint32 status, const QByteArray& body, bool echoRoute, qint32 route)
{
    // Captures by value, because the handler runs long after the arguments are gone. With
    // echoRoute the request's own route is sent back and the route argument is unused.
    onRequest(major, minor, [=](TestConnection& c, const RecordedFrame& f) {
        c.sendFrame(echoRoute ? f.url.Route : route, replyMajor, replyMinor, status, body);
    });
}

void TestServer::onNewConnection()
{
    // One signal may stand for several waiting sockets, so the queue is drained.
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        if (m_refuse) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        auto* c = new TestConnection(this, socket);
        m_connections.append(c);
        emit newConnection(c);
    }
}

void TestServer::handle(TestConnection* connection, const RecordedFrame& frame)
{
    // Frames without a handler are recorded and announced as well; they just get no answer.
    m_frames.append(frame);
    emit frameReceived(connection, frame);
    const auto it = m_handlers.constFind(codeKey(frame.url.Major, frame.url.Minor));
    if (it != m_handlers.constEnd())
        (*it)(*connection, frame);
}

QList<TestConnection*> TestServer::connections() const
{
    QList<TestConnection*> out;
    // Skips entries that have become null and keeps the order of arrival, on which lastConnection
    // relies.
    for (const auto& c : m_connections) {
        if (c)
            out.append(c);
    }
    return out;
}

TestConnection* TestServer::lastConnection() const
{
    const auto all = connections();
    return all.isEmpty() ? nullptr : all.last();
}

// Tests the condition before the deadline, so something already true succeeds even with a timeout
// of 0. Processing events here lets client and server progress on the same thread.
static bool waitUntil(const std::function<bool()>& done, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

bool TestServer::waitForFrames(int n, int timeoutMs)
{
    // n is compared with the whole list, not with new arrivals: to await one more after three,
    // pass 4.
    return waitUntil([&] { return m_frames.size() >= n; }, timeoutMs);
}

bool TestServer::waitForConnection(int timeoutMs)
{
    return waitUntil([&] { return !connections().isEmpty(); }, timeoutMs);
}

bool TestServer::connectClient(TComm& comm, int timeoutMs)
{
    comm.Address = QStringLiteral("127.0.0.1");
    comm.Port = QString::number(port());
    // Counted before Open, so that older connections do not satisfy the wait. Both ends are
    // checked because the client can be connected before the server has accepted it. The server
    // must already be listening, as port() is read above.
    const int before = int(connections().size());
    comm.Open();
    return waitUntil([&] { return comm.Connected() && connections().size() > before; }, timeoutMs);
}
