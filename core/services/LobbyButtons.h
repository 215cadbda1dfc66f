#pragma once

#include <QString>

// The lobby's buttons that the menus and the rooms change: availability,
// room creation and the counter of played games. The default does nothing.
class LobbyButtons
{
public:
    virtual ~LobbyButtons() = default;
    // Shows the lobby's availability buttons for that choice.
    virtual void ShowAvailability(bool wanted) { Q_UNUSED(wanted); }
    // The create-room buttons, greyed while the observation or the teaching
    // window is open.
    virtual void SetCreateButtonsEnabled(bool enabled) { Q_UNUSED(enabled); }
    // The engine editions' counter of played games: a game room closed, so
    // the counter button shows one more; its caption is the game room's
    // move-number button's there.
    virtual void CountPlayedGame() {}
    virtual QString PlayedGamesCaption() const { return QString(); }
};
