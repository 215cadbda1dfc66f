#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The players and state of one open game-room window.
struct GameRoomRecord
{
    int hall = 0;
    int room = 0;
    QString whiteId;
    QString blackId;
    int state = 0; // 1 while a game runs
};

// The open game rooms, as the dispatch routes replies to their games and
// asks who plays where. The default has no rooms.
class GameRoomRouting
{
public:
    virtual ~GameRoomRouting() = default;
    // Every open game-room window, oldest first.
    virtual QList<GameRoomRecord> GameRooms() const { return {}; }
    // A reply (game header, move list, avatar) for the game whose requests
    // carry that routing value; false when no game asked with it, and the
    // reply goes to the window of that handle.
    virtual bool RouteRoomReply(qint32 route, int code, const QByteArray& body)
    {
        Q_UNUSED(route);
        Q_UNUSED(code);
        Q_UNUSED(body);
        return false;
    }
};
