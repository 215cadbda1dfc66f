#pragma once

#include "RoomOpening.h"

class RoomWindow;

#include <QString>

// What the dispatch hands to the game requests, the game-offer window and the
// game room. The default does nothing, so an unwired service is silent.
class GameService
{
public:
    virtual ~GameService() = default;
    virtual void HandleMatchResult(qint32 window, const QString& body)
    {
        Q_UNUSED(window);
        Q_UNUSED(body);
    }
    virtual void HandleMatchOffer(qint32 window, const QString& body)
    {
        Q_UNUSED(window);
        Q_UNUSED(body);
    }
    virtual void HandleRematchOffer(const QString& body) { Q_UNUSED(body); }
    // Closes the game-offer window when one is open.
    virtual void CloseMatchMessage() {}
    // A new game-room window for the opener; nullptr while there is none.
    virtual RoomWindow* CreateGameRoom(const RoomOpening& room)
    {
        Q_UNUSED(room);
        return nullptr;
    }
};
