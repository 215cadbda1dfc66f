/*
 * Builds the playlist and guestbook addresses from a host text and picks the stream to play out of
 * a playlist file. Each result is either an http or https address with a host or an empty QUrl, so
 * callers need only test for empty.
 */
#include "model/MusicPlaylist.h"

#include <QList>
#include <QUrlQuery>

namespace MusicPlaylist {

namespace {

bool IsWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

QUrl WithPath(const QString& host, const QString& path)
{
    // Slashes at the end of the host are removed because path brings its own.
    QString base = host.trimmed();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    const QUrl url(base + path, QUrl::StrictMode);
    return IsWebAddress(url) ? url : QUrl();
}

} // namespace

QUrl PlaylistAddress(const QString& host)
{
    return WithPath(host, QStringLiteral("/listen.pls"));
}

QUrl GuestbookAddress(const QString& host, const QString& board)
{
    QUrl url = WithPath(host, QStringLiteral("/guest.cgi"));
    if (url.isEmpty())
        return url;
    QUrlQuery query;
    // Encoded beforehand so that '&', '=' or '+' in the board's name is not taken for query
    // syntax.
    query.addQueryItem(QStringLiteral("db"), QString::fromLatin1(QUrl::toPercentEncoding(board)));
    url.setQuery(query);
    return url;
}

QUrl FirstStream(const QByteArray& playlist)
{
    int best = 0;
    QString address;
    for (const QByteArray& raw : playlist.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (!line.startsWith(QLatin1String("File"), Qt::CaseInsensitive))
            continue;
        const int eq = line.indexOf(QLatin1Char('='));
        bool number = false;
        const int n = line.mid(4, eq - 4).toInt(&number);
        // The lowest number wins wherever it stands, and the earlier line wins a tie: File3,
        // File1, File1 gives the first File1.
        if (eq < 0 || !number || n < 1 || (best != 0 && n >= best))
            continue;
        best = n;
        address = line.mid(eq + 1).trimmed();
    }
    const QUrl url(address, QUrl::StrictMode);
    return IsWebAddress(url) ? url : QUrl();
}

} // namespace MusicPlaylist
