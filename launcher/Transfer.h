#pragma once

#include <QIODevice>
#include <QString>
#include <functional>

class QFile;

// Blocking FTP and HTTP transfers over libcurl, for a worker thread: a
// connection attempt and a stalled transfer give up after their time-outs,
// redirects are never followed, only the scheme asked for is spoken, and an
// HTTP answer other than 200 is a failure, never a file. A download never
// writes more than the bytes it is allowed: a host that sends on is cut off
// as soon as it passes them.
class Transfer
{
public:
    // Bytes expected (-1 while unknown) and bytes moved so far.
    using Progress = std::function<void(qint64 expected, qint64 moved)>;

    Transfer(int connectTimeoutSeconds, int stallTimeoutSeconds);

    // Fetches the address into the local file, which is created anew; more
    // than maxBytes is a failure.
    bool Download(const QString& url, const QString& user, const QString& password,
                  const QString& localPath, qint64 maxBytes, const Progress& progress);
    // Stores the local file whole at an ftp address, replacing a file there.
    bool Upload(const QString& url, const QString& user, const QString& password,
                const QString& localPath, const Progress& progress);
    // What went wrong in the last transfer, for the log.
    QString LastError() const { return m_error; }

    // "scheme://host:port/" + folder + name with every path part
    // percent-encoded; empty for a host that is not a plain host name.
    static QString Url(const QString& scheme, const QString& host, int port, const QString& folder,
                       const QString& name);

    // Once per program, before any thread transfers.
    static void GlobalInit();

private:
    bool begin(void* curl, const QString& url, QFile& file, QIODevice::OpenMode mode);
    bool perform(void* curl, const QString& url, const QString& user, const QString& password);

    int m_connectTimeout;
    int m_stallTimeout;
    QString m_error;
};
