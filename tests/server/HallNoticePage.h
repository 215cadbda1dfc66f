#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

class HallServer;
class QTcpServer;
class QTcpSocket;

// A small HTTP responder on 127.0.0.1 for the notice page: it answers GET
// requests for the pages it is given, 404 for others, and leaves the paths
// marked silent unanswered, so a client's wait can run out.
class HallNoticePage : public QObject
{
    Q_OBJECT
public:
    explicit HallNoticePage(QObject* parent = nullptr);

    bool listen();
    // http://127.0.0.1:port/path
    QString address(const QString& path) const;
    void setPage(const QString& path, const QByteArray& html);
    void setSilent(const QString& path) { m_silent.insert(path); }
    // A page of that many bytes of markup, written as the client takes it,
    // with its length in the header when declared or else ended by closing.
    void setStream(const QString& path, qint64 bytes, bool declared);
    // Bytes of the streamed page written before the client stopped it.
    qint64 streamed(const QString& path) const { return m_streamed.value(path); }
    // GET requests that named the path.
    int requests(const QString& path) const { return m_requests.value(path); }

    // The hall mode's notice: a page with its size marks and a close link,
    // named in every login reply from now on.
    static void Serve(HallServer& hall);
    // The login reply's notice field ("address,width,height") of the hall,
    // empty when it serves none.
    static QString LoginField(const HallServer& hall);

private:
    void onConnection();
    void onRead(QTcpSocket* socket);
    void stream(QTcpSocket* socket, const QString& path);

    QTcpServer* m_server;
    QHash<QString, QByteArray> m_pages;
    QSet<QString> m_silent;
    QHash<QString, QPair<qint64, bool>> m_streams;
    QHash<QString, qint64> m_streamed;
    QHash<QString, int> m_requests;
};
