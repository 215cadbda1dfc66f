#include "model/RoomRouter.h"

#include "Fields.h"
#include "model/RoomGame.h"

#include <algorithm>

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
    release(&game);
}

void RoomRouter::Keep(std::shared_ptr<RoomGame> game)
{
    if (!game)
        return;
    QList<std::shared_ptr<RoomGame>> stale;
    for (const std::shared_ptr<RoomGame>& kept : std::as_const(m_kept))
        if (kept != game && !kept->HasLeft() && kept->Key() == game->Key())
            stale.append(kept);
    for (const std::shared_ptr<RoomGame>& old : std::as_const(stale))
        old->Leave();
    Add(*game);
    m_kept.append(game);
    connect(game.get(), &RoomGame::left, this, [this, left = game.get()] { release(left); });
}

QList<const RoomGame*> RoomRouter::Kept() const
{
    QList<const RoomGame*> games;
    for (const std::shared_ptr<RoomGame>& game : m_kept)
        if (routed(game.get()))
            games.append(game.get());
    return games;
}

void RoomRouter::release(const RoomGame* game)
{
    const auto it = std::find_if(m_kept.begin(), m_kept.end(),
                                 [game](const auto& kept) { return kept.get() == game; });
    if (it == m_kept.end())
        return;
    std::shared_ptr<RoomGame> held = std::move(*it);
    m_kept.erase(it);
    // A game that reports its own leave is not destroyed inside that report.
    if (held.use_count() == 1)
        QMetaObject::invokeMethod(
            this, [held] {}, Qt::QueuedConnection);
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
    if (!game || game->ReadsOwnMessages())
        return false;
    game->Deliver(in);
    return true;
}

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
    const auto ofRoute = [this, route](const RoomGame* g) {
        return routed(g) && g->Route() == route;
    };
    if (std::none_of(m_games.cbegin(), m_games.cend(), ofRoute))
        return false;
    const std::optional<Received> in = Read(code, body);
    if (!in)
        return false;
    const Message& m = in->message;
    if (std::holds_alternative<Avatar>(m)) {
        // An avatar names a member: every game asked with the route (the
        // observation room's slots share one) shows it on his seat.
        QList<QPointer<RoomGame>> games;
        std::copy_if(m_games.cbegin(), m_games.cend(), std::back_inserter(games), ofRoute);
        for (const QPointer<RoomGame>& game : std::as_const(games))
            if (game)
                deliver(*game, code, body, *in);
        return true;
    }
    if (!std::holds_alternative<Header>(m) && !std::holds_alternative<MoveList>(m))
        return false;
    // The reply answers the oldest request of its kind among the games of
    // the route; one asked outside the game's wants goes to the route's game.
    QList<QPointer<RoomGame>>& askers =
        std::holds_alternative<Header>(m) ? m_headerAskers : m_moveListAskers;
    const auto asker = std::find_if(askers.cbegin(), askers.cend(), ofRoute);
    RoomGame* game = nullptr;
    if (asker != askers.cend()) {
        game = *asker;
        askers.erase(asker);
    } else {
        game = *std::find_if(m_games.cbegin(), m_games.cend(), ofRoute);
    }
    deliver(*game, code, body, *in);
    return true;
}

// A game that reads its own messages (the lecture) takes the body as it came.
void RoomRouter::deliver(RoomGame& game, int code, const QString& body,
                         const RoomMessages::Received& in)
{
    if (game.ReadsOwnMessages())
        game.DeliverOwn(code, body);
    else
        game.Deliver(in);
}
