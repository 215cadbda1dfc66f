#pragma once

#include <QtGlobal>

// The lobby's halls as the main window's menus, the login and the rooms reach
// them: the screen of the main window with the leave frames of the lobby, the
// entry of a hall, and the member's status on the lobby's waiting list. The
// default does nothing.
class HallScreens
{
public:
    virtual ~HallScreens() = default;
    // Leaves the lobby's hall when the lobby was the screen shown, then shows
    // the screen (0 none, 1 web menu, 2 lobby, 4 record library).
    virtual void SwitchScreen(int screen) { Q_UNUSED(screen); }
    // Makes the hall the one entered and shows the lobby.
    virtual void EnterHall(int hall, int kind, int gradeClass)
    {
        Q_UNUSED(hall);
        Q_UNUSED(kind);
        Q_UNUSED(gradeClass);
    }
    // The member's status to the waiting list, while the lobby is shown.
    virtual void ResendLobbyStatus(int mode) { Q_UNUSED(mode); }
};
