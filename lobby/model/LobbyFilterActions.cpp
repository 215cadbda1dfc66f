/*
 * Carries out the filter buttons of the room and user lists. An action first changes the shared
 * LobbyFilters, saves it, then has the list model rebuild or sort, so the list is redone with the
 * new state already in place. Strength choices turn the member's own grade into a range, while
 * priority choices keep the range and change the order alone.
 */
#include "LobbyFilterActions.h"

#include "LobbyFilters.h"
#include "RoomListModel.h"
#include "UserListModel.h"
#include "session/TMyInfo.h"

LobbyFilterActions::LobbyFilterActions(const TMyInfo& me, LobbyFilters& filters,
                                       RoomListModel& rooms, UserListModel& users)
    : m_me(me), m_filters(filters), m_rooms(rooms), m_users(users)
{
}

// Sets the direction of column 5 to 2, descending, before sorting, so a direction left by an
// earlier column click doesn't carry over.
void LobbyFilterActions::sortRoomsByGrade()
{
    m_rooms.setSortDirection(5, 2);
    m_rooms.SortRoomList(5);
}

void LobbyFilterActions::sortUsersByGrade()
{
    m_users.setSortDirection(3, 2);
    m_users.SortUserList(3);
}

void LobbyFilterActions::ClearRoomRange()
{
    m_filters.RoomStart = m_filters.RoomEnd = -1;
    m_filters.Save();
    m_rooms.RebuildAll();
}

void LobbyFilterActions::ShowAllRooms()
{
    m_filters.RoomStart = m_filters.RoomEnd = -1;
    m_filters.RoomMode = LobbyFilters::All;
    m_filters.Save();
    m_rooms.RebuildAll();
    // 1 is none of the priority values 5, 6 and 7, so no kind of room sorts first; it has to be
    // set before the sort below.
    m_filters.RoomListPriority = 1;
    m_filters.Save();
    sortRoomsByGrade();
}

void LobbyFilterActions::SetRoomRange(int start, int end)
{
    m_filters.RoomStart = start;
    m_filters.RoomEnd = end;
    m_filters.Save();
    m_rooms.RebuildFiltered();
}

void LobbyFilterActions::ChooseRoomStrength(int mode)
{
    m_filters.RoomMode = mode;
    m_filters.Save();
    FilterRoomsByStrength(mode);
}

// Leaves RoomMode alone, so the range can be worked out again from the member's grade without a
// new menu choice.
void LobbyFilterActions::FilterRoomsByStrength(int mode)
{
    const GradeRange::Range range = GradeRange::StrengthRange(mode, m_me.GradeCode);
    m_filters.RoomStart = range.start;
    m_filters.RoomEnd = range.end;
    m_filters.Save();
    m_rooms.RebuildFiltered();
    sortRoomsByGrade();
}

void LobbyFilterActions::ChooseRoomPriority(int mode)
{
    m_filters.RoomMode = mode;
    m_filters.RoomListPriority = mode;
    m_filters.Save();
    sortRoomsByGrade();
}

void LobbyFilterActions::RoomColumnClicked(int c)
{
    if (m_filters.RoomMode == LobbyFilters::All)
        m_rooms.SortRoomList(c);
}

void LobbyFilterActions::ClearUserRange()
{
    m_filters.UserStart = m_filters.UserEnd = -1;
    m_filters.Save();
    m_users.RebuildAll();
}

void LobbyFilterActions::ShowAllUsers()
{
    m_filters.UserStart = m_filters.UserEnd = -1;
    m_filters.UserMode = LobbyFilters::All;
    m_filters.Save();
    m_users.RebuildAll();
    sortUsersByGrade();
}

void LobbyFilterActions::SetUserRange(int start, int end)
{
    m_filters.UserStart = start;
    m_filters.UserEnd = end;
    m_filters.Save();
    m_users.RebuildFiltered();
}

void LobbyFilterActions::ChooseUserStrength(int mode)
{
    m_filters.UserMode = mode;
    // Needs no Save of its own: the call stores the mode together with the new range.
    FilterUsersByStrength(mode);
}

void LobbyFilterActions::FilterUsersByStrength(int mode)
{
    const GradeRange::Range range = GradeRange::StrengthRange(mode, m_me.GradeCode);
    m_filters.UserStart = range.start;
    m_filters.UserEnd = range.end;
    m_filters.Save();
    m_users.RebuildFiltered();
    sortUsersByGrade();
}
