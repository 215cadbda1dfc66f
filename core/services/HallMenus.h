#pragma once

#include <QString>

// The lobby's hall menus, as the hall frames fill them and enter a hall.
// The default does nothing.
class HallMenus
{
public:
    virtual ~HallMenus() = default;
    // Makes the hall the lobby's current one, joins its chat channel and
    // sends the enter-hall request.
    virtual void EnterHall(int hall, int kind, int gradeClass)
    {
        Q_UNUSED(hall);
        Q_UNUSED(kind);
        Q_UNUSED(gradeClass);
    }
    // A row in the hall menu of the letter ("A", "B" or "C", any case).
    virtual void AddHall(int hall, int kind, int gradeClass, const QString& title,
                         const QString& letter)
    {
        Q_UNUSED(hall);
        Q_UNUSED(kind);
        Q_UNUSED(gradeClass);
        Q_UNUSED(title);
        Q_UNUSED(letter);
    }
    virtual void ClearHallMenus() {}
    // Shows or hides the tab of hall menu 2 (B) or 3 (C).
    virtual void SetHallMenuTabVisible(int menu, bool visible)
    {
        Q_UNUSED(menu);
        Q_UNUSED(visible);
    }
};
