#include "model/RoomRouter.h"

#include "model/RoomGame.h"

RoomRouter& RoomRouter::Client()
{
    static RoomRouter router;
    return router;
}

void RoomRouter::Add(RoomGame& game)
{
    Remove(game);
    m_games.append({&game});
    RoomGame* added = &game;
    const auto mark = [this, added](bool header) {
        for (Routed& r : m_games)
            if (r.game == added)
                (header ? r.awaitsHeader : r.awaitsMoveList) = true;
    };
    connect(added, &RoomGame::headerWanted, this, [mark] { mark(true); });
    connect(added, &RoomGame::moveListWanted, this, [mark] { mark(false); });
}

void RoomRouter::Remove(const RoomGame& game)
{
    for (const Routed& r : std::as_const(m_games))
        if (r.game == &game)
            disconnect(r.game, nullptr, this, nullptr);
    m_games.removeIf([&](const Routed& r) { return r.game == &game; });
    prune();
}

void RoomRouter::prune()
{
    m_games.removeIf([](const Routed& r) { return !r.game || r.game->HasLeft(); });
}

RoomGame* RoomRouter::Find(const RoomMessages::Key& key) const
{
    for (const Routed& r : m_games)
        if (r.game && !r.game->HasLeft() && r.game->Key() == key)
            return r.game;
    return nullptr;
}

RoomRouter::Routed* RoomRouter::awaiting(bool header)
{
    prune();
    for (Routed& r : m_games)
        if (header ? r.awaitsHeader : r.awaitsMoveList)
            return &r;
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
    const bool header = std::holds_alternative<Header>(m);
    if (header || std::holds_alternative<MoveList>(m)) {
        Routed* r = awaiting(header);
        if (!r)
            return false;
        (header ? r->awaitsHeader : r->awaitsMoveList) = false;
        QPointer<RoomGame> game = r->game;
        game->Deliver(in);
        return true;
    }
    RoomGame* game = Find(in.key);
    if (!game)
        return false;
    game->Deliver(in);
    return true;
}
