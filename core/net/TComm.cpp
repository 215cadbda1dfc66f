#include "net/TComm.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

TComm::TComm(QObject* owner) : QObject(owner)
{
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &TComm::SocketTimedOut);
    m_buffer.OnDropped = [this](qsizetype bytes) { emit OnFrameDropped(bytes); };
}

QString TComm::LocalAddress() const
{
    if (!m_connected || !m_socket)
        return {};
    bool v4 = false;
    const quint32 address = m_socket->localAddress().toIPv4Address(&v4);
    return v4 ? QHostAddress(address).toString() : QString();
}

TComm::~TComm()
{
    if (m_socket) {
        unhookSocket();
        m_socket->abort();
    }
    m_connected = false;
    m_buffer.Clear();
}

void TComm::Open()
{
    if (Address.isEmpty() || Port.isEmpty() || UserID.isEmpty())
        return;
    emit OnOpen();
    m_buffer.Clear();
    ++m_generation;
    m_connected = false;
    if (!m_socket)
        m_socket = m_socketFactory ? m_socketFactory(this) : new QTcpSocket(this);
    unhookSocket();
    if (m_socket->state() != QAbstractSocket::UnconnectedState)
        m_socket->abort();

    bool ok = false;
    const int port = Port.toInt(&ok);
    if (!ok || port <= 0 || port > 65535) {
        emit OnError(QStringLiteral("Invalid port %1").arg(Port));
        return;
    }
    hookSocket();
    m_timer->start(timeOutMs());
    m_socket->connectToHost(Address.left(255), quint16(port));
}

int TComm::timeOutMs() const
{
    return m_timeOutMs >= 0 ? m_timeOutMs : qMax(0, TimeOut) * 1000;
}

void TComm::AwaitAnswer()
{
    if (m_connected)
        m_timer->start(timeOutMs());
}

void TComm::AnswerArrived()
{
    if (m_connected)
        m_timer->stop();
}

bool TComm::AwaitingAnswer() const
{
    return m_connected && m_timer->isActive();
}

void TComm::hookSocket()
{
    connect(m_socket, &QTcpSocket::connected, this, &TComm::SocketConnected);
    connect(m_socket, &QTcpSocket::disconnected, this, &TComm::SocketClosed);
    connect(m_socket, &QTcpSocket::readyRead, this, &TComm::SocketRead);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &TComm::SocketError);
}

void TComm::unhookSocket()
{
    if (m_socket)
        disconnect(m_socket, nullptr, this, nullptr);
}

void TComm::Close()
{
    if (!m_connected)
        return;
    emit OnClose();
    // What the last handlers sent (the end of a voice chat) goes out before
    // the socket is dropped.
    if (m_socket)
        m_socket->flush();
    Disconnect();
}

void TComm::Disconnect()
{
    m_buffer.Clear();
    m_connected = false;
    m_timer->stop();
    ++m_generation;
    if (m_socket) {
        unhookSocket();
        if (m_socket->state() != QAbstractSocket::UnconnectedState)
            m_socket->abort();
    }
}

void TComm::Send(const QByteArray& text)
{
    SendBuf(text.constData(), text.size());
}

void TComm::SendBuf(const char* data, qsizetype count)
{
    if (!m_connected || !m_socket)
        return;
    // The socket takes the whole frame into its buffer at once, so a frame
    // sent by a handler can never land between the bytes of another.
    const QByteArray copy(data, count);
    m_socket->write(copy);
    emit OnSend(copy);
}

void TComm::SocketConnected()
{
    m_timer->stop();
    m_connected = true;
    emit OnService();
}

void TComm::SocketTimedOut()
{
    Disconnect();
    emit OnTimeOut();
}

void TComm::SocketClosed()
{
    const bool wasConnected = m_connected;
    Disconnect();
    if (wasConnected)
        emit OnDisconnect();
}

void TComm::SocketError()
{
    if (!m_socket)
        return;
    if (m_connected) {
        // A drop of an established connection arrives as a close.
        if (m_socket->error() == QAbstractSocket::RemoteHostClosedError)
            return;
        SocketClosed();
        return;
    }
    const QString text = m_socket->errorString();
    m_timer->stop();
    Disconnect();
    emit OnError(text);
}

void TComm::SocketRead()
{
    // Only take the bytes here; frames are cut and handled from queued calls,
    // because the socket doesn't signal again while this slot runs. Reading
    // pauses while more than a frame's bound waits to be cut, so a flood
    // waits in the socket and the kernel instead of growing this buffer.
    char chunk[ChunkSize];
    while (m_socket && m_socket->bytesAvailable() > 0 &&
           m_buffer.Pending() <= m_buffer.MaxFrameBytes()) {
        const qint64 n = m_socket->read(chunk, ChunkSize);
        if (n <= 0)
            break;
        const QByteArray bytes(chunk, n);
        emit OnReadRR(bytes);
        m_buffer.Append(bytes);
    }
    scheduleDelivery();
}

void TComm::scheduleDelivery()
{
    if (m_deliveryQueued)
        return;
    m_deliveryQueued = true;
    const quint64 generation = m_generation;
    QMetaObject::invokeMethod(
        this,
        [this, generation] {
            m_deliveryQueued = false;
            if (generation == m_generation)
                deliverFrames();
        },
        Qt::QueuedConnection);
}

void TComm::deliverFrames()
{
    // Every frame buffered is handled in this pass, so a flood can't pile up
    // behind one frame per pass. The next pass is queued before each frame:
    // if its handler opens a modal loop, the frames behind it are delivered
    // inside that loop.
    const quint64 generation = m_generation;
    TRRUrl url;
    while (generation == m_generation && m_buffer.TakeFrame(url)) {
        scheduleDelivery();
        try {
            FrameReady(&url);
        } catch (...) {
            // An error in one frame's handling ends only that frame.
        }
    }
    // Bytes left in the socket when reading paused are taken now.
    if (generation == m_generation && m_socket && m_socket->bytesAvailable() > 0)
        SocketRead();
}

void TComm::FrameReady(PRRUrl url)
{
    emit OnUrlRR(url);
}
