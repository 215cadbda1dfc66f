#pragma once

#include <QString>

// The lobby's user and room lists and their counters, as the hall frames,
// the notices and the main menu fill and ask them. The default does nothing
// and counts nothing.
class LobbyLists
{
public:
    virtual ~LobbyLists() = default;
    // The hall was entered: the waiting status and the first pages of users and rooms.
    virtual void RequestHallLists(int hall, int kind, int gradeClass)
    {
        Q_UNUSED(hall);
        Q_UNUSED(kind);
        Q_UNUSED(gradeClass);
    }
    virtual void LoadUserListPage(const QString& body) { Q_UNUSED(body); }
    virtual void UpdateUser(const QString& body) { Q_UNUSED(body); }
    virtual void RemoveUser(const QString& body) { Q_UNUSED(body); }
    virtual void UpdateRoom(const QString& body) { Q_UNUSED(body); }
    virtual void RemoveRoom(const QString& body) { Q_UNUSED(body); }
    virtual void ClearLists() {}
    // Rows of the room list and waiting users of the user list.
    virtual int RoomCount() const { return 0; }
    virtual int WaitingUserCount() const { return 0; }
    virtual void ShowTotalLabel() {}
    // Moves the waiting-users label to this left edge.
    virtual void MoveWaitingCountLabel(int left) { Q_UNUSED(left); }
};
