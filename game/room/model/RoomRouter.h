#pragma once

#include "model/RoomMessages.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <memory>

class RoomGame;

// The member's games by room key, whichever window or slot shows them: the
// dispatcher hands each room message here, it is read once and goes to the
// game of its key, which lives while the member is in its room, with or
// without a window. The header, the move list and the avatars name no room
// key: the replies to a game's requests come back with the game's routing
// value and go to that game; handed here without one, a header or a move
// list goes to the game that asked for one first (the server answers in the
// order it was asked). The client makes one, with its windows, and hands it
// to the services and windows that make games.
class RoomRouter : public QObject
{
    Q_OBJECT
public:
    // A game is routed to from now on until it is removed, left or destroyed.
    void Add(RoomGame& game);
    void Remove(const RoomGame& game);
    // A game the router keeps alive and routes to until the member leaves its
    // room (the game room's, which goes on with or without its window). A
    // game kept for the same room before, whose window went without leaving,
    // is left: the member is in a room once.
    void Keep(std::shared_ptr<RoomGame> game);
    // The kept games of the rooms the member is in, in the order they were kept.
    QList<const RoomGame*> Kept() const;
    // The game shown for that key, nullptr when the member is in no such room.
    RoomGame* Find(const RoomMessages::Key& key) const;

    // A room message by its data code; false when no game takes it, so the
    // caller hands it to the room's window (a chat room) instead. A game that
    // reads its own messages (the lecture) is handed the body as it came.
    bool Route(int code, const QString& body);
    bool Route(const RoomMessages::Received& in);
    // A reply (header 20, move list 21, avatar 4) that came back with the
    // routing value its request carried; false when no game asked with it.
    // Games may share a route (the observation room's slots ask with their
    // window's handle): a header or a move list goes to the one that asked
    // first, an avatar to each of them.
    bool RouteReply(qint32 route, int code, const QString& body);

private:
    // The game a read message is for, taken off its queue for the replies.
    RoomGame* gameFor(const RoomMessages::Received& in);
    // The game that asked first and is still routed to, taken off the queue.
    RoomGame* takeAsker(QList<QPointer<RoomGame>>& askers);
    bool routed(const RoomGame* game) const;
    void deliver(RoomGame& game, int code, const QString& body, const RoomMessages::Received& in);
    // The hold on a kept game that was left goes.
    void release(const RoomGame* game);

    QList<QPointer<RoomGame>> m_games;
    QList<std::shared_ptr<RoomGame>> m_kept;
    QList<QPointer<RoomGame>> m_headerAskers;
    QList<QPointer<RoomGame>> m_moveListAskers;
};
