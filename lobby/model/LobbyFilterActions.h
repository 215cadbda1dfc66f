#pragma once

class LobbyFilters;
struct TMyInfo;
class RoomListModel;
class UserListModel;

// What the filter buttons above the two lists do to the filter state, the
// settings file and the shown lists; the lobby window binds its buttons to
// these and then refreshes its labels.
class LobbyFilterActions
{
public:
    LobbyFilterActions(const TMyInfo& me, LobbyFilters& filters, RoomListModel& rooms,
                       UserListModel& users);

    // The image button: no room range, every room shown.
    void ClearRoomRange();
    // "All": no range, mode 1, no priority, sorted by the white grade.
    void ShowAllRooms();
    // The range dialog's confirmed choice.
    void SetRoomRange(int start, int end);
    // The "Up", "Even" and "Down" menu items (modes 2, 3, 4).
    void ChooseRoomStrength(int mode);
    void FilterRoomsByStrength(int mode);
    // "Teach" (5), "Bet" (6) and "Match" (7): those rooms sort first; no rebuild.
    void ChooseRoomPriority(int mode);
    // A click on a room column sorts only while every room is shown.
    void RoomColumnClicked(int c);

    void ClearUserRange();
    void ShowAllUsers();
    void SetUserRange(int start, int end);
    // The user panels "Up", "Even" and "Down" (modes 2, 3, 4).
    void ChooseUserStrength(int mode);
    void FilterUsersByStrength(int mode);

private:
    void sortRoomsByGrade();
    void sortUsersByGrade();

    const TMyInfo& m_me;
    LobbyFilters& m_filters;
    RoomListModel& m_rooms;
    UserListModel& m_users;
};
