/*
 * Fetches a host's playlist in the background and plays the first stream found in it. Play starts
 * the request and returns at once; playlistArrived runs when the reply finishes, after success and
 * failure alike, and passes a stream to the installed StreamPlayer or else to a QMediaPlayer.
 */
#include "ChatRoomMusic.h"

#include "model/MusicPlaylist.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

// A playlist is a few lines; anything longer is not one.
constexpr qint64 PlaylistLimit = 64 * 1024;

// One player for the whole program, made at first use and shared by all ChatRoomMusic objects.
ChatRoomMusic::StreamPlayer& streamPlayer()
{
    static ChatRoomMusic::StreamPlayer player;
    return player;
}

} // namespace

void ChatRoomMusic::SetStreamPlayer(StreamPlayer player)
{
    streamPlayer() = std::move(player);
}

ChatRoomMusic::ChatRoomMusic(QObject* parent) : QObject(parent) {}

bool ChatRoomMusic::Play(const QString& host)
{
    const QUrl address = MusicPlaylist::PlaylistAddress(host);
    if (address.isEmpty())
        return false;
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    QNetworkRequest request(address);
    // Redirects stay on http and https.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = m_network->get(request);
    // abort() also ends in finished, so an oversized reply arrives at playlistArrived with an
    // error and is dropped.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > PlaylistLimit)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { playlistArrived(reply); });
    return true;
}

void ChatRoomMusic::playlistArrived(QNetworkReply* reply)
{
    // The reply is still emitting its signal here, so its deletion has to wait for the event loop.
    reply->deleteLater();
    const QUrl stream = reply->error() == QNetworkReply::NoError
                            ? MusicPlaylist::FirstStream(reply->read(PlaylistLimit))
                            : QUrl();
    if (stream.isEmpty())
        return;
    if (streamPlayer()) {
        streamPlayer()(stream);
        return;
    }
    // Made once and reused, so a new stream takes the place of the old.
    if (!m_player) {
        m_player = new QMediaPlayer(this);
        m_output = new QAudioOutput(this);
        m_player->setAudioOutput(m_output);
    }
    m_player->setSource(stream);
    m_player->play();
}
