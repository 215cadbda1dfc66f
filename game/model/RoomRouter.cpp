#include "model/RoomRouter.h"

#include "model/RoomGame.h"

#include <algorithm>

RoomRouter& RoomRouter::Client()
{
    static RoomRouter router;
    return router;
}

void RoomRouter::Add(RoomGame& game)
{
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
    const std::optional<RoomMessages::Received> in = RoomMessages::Read(code, body);
    return in && Route(*in);
}

bool RoomRouter::Route(const RoomMessages::Received& in)
{
    using namespace RoomMessages;
    const Message& m = in.message;
    // An avatar names a member, not a room: it goes to the window that asked.
    if (std::holds_alternative<Avatar>(m))
        return false;
    RoomGame* game = nullptr;
    if (std::holds_alternative<Header>(m))
        game = takeAsker(m_headerAskers);
    else if (std::holds_alternative<MoveList>(m))
        game = takeAsker(m_moveListAskers);
    else
        game = Find(in.key);
    if (!game)
        return false;
    game->Deliver(in);
    return true;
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
    if (!std::holds_alternative<Avatar>(in->message))
        if (const qsizetype i = askers.indexOf(game); i >= 0)
            askers.removeAt(i);
    game->Deliver(*in);
    return true;
}
