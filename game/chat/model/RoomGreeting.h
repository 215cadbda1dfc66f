#pragma once

#include <QObject>

class RoomGame;
namespace RoomMessages {
struct Avatar;
}

// The players' avatars over the game's seats and the greeting lines that
// follow them: once both players' avatars are known, a player's room at the
// start of a game shows each player's greeting, once.
class RoomGreeting : public QObject
{
    Q_OBJECT
public:
    explicit RoomGreeting(RoomGame& game, QObject* parent = nullptr) : QObject(parent), m_game(game)
    {
    }

    // The avatar reply (code 4) gives its seat the code; the seat it named,
    // 0 none, 1 black, 2 white.
    int ReceiveAvatar(const RoomMessages::Avatar& avatar);
    // Whether the greeting lines are shown now; true once at most.
    bool GreetingDue(int site);

private:
    RoomGame& m_game;
    bool m_known[2] = {false, false}; // black, white
    bool m_greeted = false;
};
