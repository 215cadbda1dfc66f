#pragma once

#include <QObject>
#include <QUrl>
#include <functional>

class QAudioOutput;
class QMediaPlayer;
class QNetworkAccessManager;
class QNetworkReply;

// The music broadcast a chat room plays: the playlist is fetched from the
// broadcast's host and its first stream plays, sound only.
class ChatRoomMusic : public QObject
{
    Q_OBJECT
public:
    explicit ChatRoomMusic(QObject* parent = nullptr);

    // Fetches the playlist of the host; false when the host is no web address.
    bool Play(const QString& host);
    // A playlist that can't be fetched or names no stream that may play
    // changes nothing.

    // What plays a stream: QMediaPlayer, sound only; tests install one that
    // records, and an empty one puts the player back.
    using StreamPlayer = std::function<void(const QUrl&)>;
    static void SetStreamPlayer(StreamPlayer player);

private:
    void playlistArrived(QNetworkReply* reply);

    QNetworkAccessManager* m_network = nullptr;
    QMediaPlayer* m_player = nullptr;
    QAudioOutput* m_output = nullptr;
};
