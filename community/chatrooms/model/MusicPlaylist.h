#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

// The chat rooms' music broadcast: where its playlist and guestbook are, and
// which stream of the playlist plays.
namespace MusicPlaylist {

// host + "/listen.pls"; empty unless the host is an http or https address.
QUrl PlaylistAddress(const QString& host);
// host + "/guest.cgi?db=" + board, the board percent-encoded; empty unless the
// host is an http or https address.
QUrl GuestbookAddress(const QString& host, const QString& board);
// The first entry (File1, or else the lowest FileN) of a playlist file; empty
// when it has none or when that entry is not an http or https address.
QUrl FirstStream(const QByteArray& playlist);

} // namespace MusicPlaylist
