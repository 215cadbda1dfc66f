/*
 * Serves pages over HTTP to loopback clients, driven by socket signals, so it answers only while
 * the event loop runs. Serve creates the page object for a hall, starts it listening and registers
 * it, and LoginField later finds it there to build the login reply's field. Each connection
 * gathers its request in onRead, which then leaves it unanswered, streams a page in pieces or
 * sends a whole reply and closes.
 */
#include "HallNoticePage.h"

#include "HallServer.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

namespace {

// The notice each hall serves, while its responder lives.
QHash<const HallServer*, QPointer<HallNoticePage>>& Served()
{
    // The pointers clear themselves when a page is destroyed with its hall, so a lookup finds null
    // and not a dangling pointer.
    static QHash<const HallServer*, QPointer<HallNoticePage>> served;
    return served;
}

const char* const NoticePath = "/notice.html";

QByteArray NoticeHtml()
{
    return QByteArrayLiteral(
        "<html><head><meta charset=\"utf-8\"></head><body>"
        "<span class=\"client_width:430\"></span><span class=\"client_height:355\"></span>"
        "<h3>QuibBaduk</h3><p>Welcome to the hall of the loopback test server.</p>"
        "<p>Tick the box below and press OK to see this notice only once today.</p>"
        "<p><a href=\"/notice/Close\">Close</a></p></body></html>");
}

} // namespace

HallNoticePage::HallNoticePage(QObject* parent) : QObject(parent), m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &HallNoticePage::onConnection);
}

bool HallNoticePage::listen()
{
    // Port 0 lets the system pick a free port, so address() gives a usable address only after this
    // has succeeded.
    return m_server->listen(QHostAddress::LocalHost, 0);
}

QString HallNoticePage::address(const QString& path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server->serverPort()).arg(path);
}

void HallNoticePage::setPage(const QString& path, const QByteArray& html)
{
    m_pages.insert(path, html);
}

void HallNoticePage::setStream(const QString& path, qint64 bytes, bool declared)
{
    m_streams.insert(path, {bytes, declared});
}

void HallNoticePage::stream(QTcpSocket* socket, const QString& path)
{
    const qint64 bytes = m_streams.value(path).first;
    const bool declared = m_streams.value(path).second;
    // Starts again with each request, so streamed() tells of the latest one for the path.
    m_streamed[path] = 0;
    QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\n";
    // With no length given, the closing of the connection is what marks the end of the page.
    if (declared)
        head += "Content-Length: " + QByteArray::number(bytes) + "\r\n";
    socket->write(head + "Connection: close\r\n\r\n");
    // The next piece goes out when the last one has left, so the page is
    // never more than a piece ahead of the client.
    const auto more = [this, socket, path, bytes] {
        // bytesWritten can fire with part of a piece still buffered; waiting for an empty buffer
        // keeps the pieces from piling up.
        if (socket->bytesToWrite() > 0 || socket->state() != QAbstractSocket::ConnectedState)
            return;
        qint64& sent = m_streamed[path];
        if (sent >= bytes) {
            socket->disconnectFromHost();
            return;
        }
        // A full piece is 13 times 5000, or 65000 bytes, and the last is cut to fit: 100000 bytes
        // go out as 65000 and 35000.
        const QByteArray piece = QByteArray("<p>notice</p>").repeated(5000).left(bytes - sent);
        sent += socket->write(piece);
    };
    connect(socket, &QTcpSocket::bytesWritten, this, more);
    // If the header is still buffered this call does nothing, and the bytesWritten signal for it
    // brings the first piece.
    more();
}

void HallNoticePage::onConnection()
{
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onRead(socket); });
        // The sockets belong to the server object, so without this closed ones would stay until
        // the server is destroyed.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void HallNoticePage::onRead(QTcpSocket* socket)
{
    // A request may arrive in several reads; the part so far is kept on the socket until the blank
    // line that ends the headers.
    QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", request);
    if (!request.contains("\r\n\r\n"))
        return;
    // "GET /notice.html HTTP/1.1" gives the path at index 1. A line without spaces gives an empty
    // path.
    const QList<QByteArray> line = request.left(request.indexOf("\r\n")).split(' ');
    const QString path = QString::fromLatin1(line.value(1));
    // Counted before the silent check, so requests left unanswered show up in requests() too.
    ++m_requests[path];
    if (m_silent.contains(path))
        return;
    if (m_streams.contains(path)) {
        stream(socket, path);
        return;
    }
    // Another method on a known page also gets the 404.
    const bool found = line.value(0) == "GET" && m_pages.contains(path);
    const QByteArray body = found ? m_pages.value(path) : QByteArrayLiteral("not found");
    socket->write((found ? QByteArrayLiteral("HTTP/1.1 200 OK\r\n")
                         : QByteArrayLiteral("HTTP/1.1 404 Not Found\r\n")) +
                  "Content-Type: text/html; charset=utf-8\r\nContent-Length: " +
                  QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    // Closes only after the buffered reply has been written.
    socket->disconnectFromHost();
}

void HallNoticePage::Serve(HallServer& hall)
{
    // The hall owns the page, which therefore ends with it.
    auto* page = new HallNoticePage(&hall);
    if (!page->listen()) {
        hall.log(QStringLiteral("the notice page cannot listen"));
        delete page;
        return;
    }
    page->setPage(QString::fromLatin1(NoticePath), NoticeHtml());
    // Registered only once it listens, so a failed start leaves the login field empty.
    Served().insert(&hall, page);
    hall.log(QStringLiteral("notice page at ") + page->address(QString::fromLatin1(NoticePath)));
}

QString HallNoticePage::LoginField(const HallServer& hall)
{
    const QPointer<HallNoticePage> page = Served().value(&hall);
    if (!page)
        return {};
    return page->address(QString::fromLatin1(NoticePath)) + QStringLiteral(",400,300");
}
