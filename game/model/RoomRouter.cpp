/*
 * Hands each incoming message to the room game it belongs to. Games are held by QPointer, so a
 * destroyed one reads as null and is passed over. A message with a room key goes to the game with
 * that key; headers and move lists carry none, so they go to the game that asked first, taken from
 * two queues filled by the games' signals. RouteReply serves answers that name the asking game by
 * its route number. False tells the caller that no game took the message.
 */
#include "model/RoomRouter.h"

#include "Fields.h"
#include "model/RoomGame.h"

#include <algorithm>

RoomRouter& RoomRouter::Client()
{
    static RoomRouter router;
    return router;
}

void RoomRouter::Add(RoomGame& game)
{
    // Removing first keeps a game added twice from being listed and connected twice.
    Remove(game);
    m_games.append(&game);
    RoomGame* added = &game;
    connect(added, &RoomGame::headerWanted, this, [this, added] { m_headerAskers.append(added); });
    connect(added, &RoomGame::moveListWanted, this,
            [this, added] { m_moveListAskers.append(added); });
}

void RoomRouter::Remove(const RoomGame& game)
{
    disconnect(&game, nullptr, this, nullptr);
    // Entries whose game is already destroyed are cleared out along with the given one.
    const auto same = [&](const QPointer<RoomGame>& g) { return !g || g == &game; };
    m_games.removeIf(same);
    m_headerAskers.removeIf(same);
    m_moveListAskers.removeIf(same);
}

bool RoomRouter::routed(const RoomGame* game) const
{
    if (!game || game->HasLeft())
        return false;
    return std::any_of(m_games.cbegin(), m_games.cend(),
                       [game](const QPointer<RoomGame>& g) { return g.data() == game; });
}

RoomGame* RoomRouter::Find(const RoomMessages::Key& key) const
{
    for (const QPointer<RoomGame>& game : m_games)
        if (routed(game) && game->Key() == key)
            return game;
    return nullptr;
}

// Serves askers in the order they asked and discards those that have left or were removed.
RoomGame* RoomRouter::takeAsker(QList<QPointer<RoomGame>>& askers)
{
    while (!askers.isEmpty()) {
        RoomGame* game = askers.takeFirst();
        if (routed(game))
            return game;
    }
    return nullptr;
}

bool RoomRouter::Route(int code, const QString& body)
{
    // A game that reads its own messages (the lecture) takes them unread, by
    // the room key a keyed body starts with.
    if (RoomGame* own = Find({GetFieldInt(body, 1), GetFieldInt(body, 2)});
        own && own->ReadsOwnMessages())
        return own->DeliverOwn(code, body);
    const std::optional<RoomMessages::Received> in = RoomMessages::Read(code, body);
    RoomGame* game = in ? gameFor(*in) : nullptr;
    if (!game)
        return false;
    // The header and the move list name no room: one the lecture asked for.
    if (game->ReadsOwnMessages())
        return game->DeliverOwn(code, body);
    game->Deliver(*in);
    return true;
}

bool RoomRouter::Route(const RoomMessages::Received& in)
{
    RoomGame* game = gameFor(in);
    // There is no raw body here to pass to DeliverOwn, so a game that reads its own messages is
    // not served.
    if (!game || game->ReadsOwnMessages())
        return false;
    game->Deliver(in);
    return true;
}

// More than a lookup: for headers and move lists it uses up the asker, so call it once per
// message.
RoomGame* RoomRouter::gameFor(const RoomMessages::Received& in)
{
    using namespace RoomMessages;
    const Message& m = in.message;
    // An avatar names a member, not a room: it goes to the window that asked.
    if (std::holds_alternative<Avatar>(m))
        return nullptr;
    if (std::holds_alternative<Header>(m))
        return takeAsker(m_headerAskers);
    if (std::holds_alternative<MoveList>(m))
        return takeAsker(m_moveListAskers);
    return Find(in.key);
}

bool RoomRouter::RouteReply(qint32 route, int code, const QString& body)
{
    using namespace RoomMessages;
    if (route == 0)
        return false;
    const auto asked = std::find_if(m_games.cbegin(), m_games.cend(), [&](const auto& g) {
        return routed(g) && g->Route() == route;
    });
    if (asked == m_games.cend())
        return false;
    RoomGame* game = *asked;
    std::optional<Received> in = Read(code, body);
    if (!in || !(std::holds_alternative<Header>(in->message) ||
                 std::holds_alternative<MoveList>(in->message) ||
                 std::holds_alternative<Avatar>(in->message)))
        return false;
    // The reply answers the game's oldest request of its kind.
    QList<QPointer<RoomGame>>& askers =
        std::holds_alternative<Header>(in->message) ? m_headerAskers : m_moveListAskers;
    // Without this, the next header or move list that comes without a route would go to this game
    // for a request already answered. Avatars have no queue.
    if (!std::holds_alternative<Avatar>(in->message))
        if (const qsizetype i = askers.indexOf(game); i >= 0)
            askers.removeAt(i);
    game->Deliver(*in);
    return true;
}
