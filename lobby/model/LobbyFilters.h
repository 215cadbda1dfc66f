#pragma once

#include "GradeRange.h"

#include <QString>

struct TRoomEntry;
struct TUserEntry;

// The filter state of the lobby lists, kept in the [WAITROOM] section of the
// member's settings file, and the one test per list that decides whether an
// entry is shown, used alike for arriving entries and for rebuilds.
class LobbyFilters
{
public:
    // Room filter modes; the user list knows the first four.
    enum Mode
    {
        All = 1,
        Up = 2,
        Even = 3,
        Down = 4,
        Teach = 5,
        Bet = 6,
        Match = 7
    };

    int RoomStart = -1;
    int RoomEnd = -1;
    int UserStart = -1;
    int UserEnd = -1;
    int Grade1 = -1; // carried through the file, read by no filter
    int Grade2 = -1;
    int RoomMode = All;
    int UserMode = All;
    // Which rooms sort first (5 teaching, 6 open betting, 7 tournament, else
    // none); set by the filters and by room changes, not kept in the file.
    int RoomListPriority = 0;

    // The member's settings file; an empty path reads the defaults and saves nothing.
    void setSettingsFile(const QString& path) { m_path = path; }
    const QString& settingsFile() const { return m_path; }

    // Reads the eight keys with their defaults; a stored Bet or Match mode
    // comes back as All.
    void Load();
    // Writes the eight keys; the file is rewritten only when a value differs.
    void Save() const;

    bool RoomPasses(const TRoomEntry& room) const;
    // In range, or the member's own entry (ownId), an operator (by id, so a
    // nickname can't pass for one), or a member of class 4 or 5.
    bool UserPasses(const TUserEntry& user, const QString& ownId) const;

    QString RoomRangeText(int site) const;
    QString UserRangeText(int site) const;

    // The panel of the room title bar that a loaded mode lowers: 0 "All", 1
    // "Select" (modes 2 to 5, whose menu item RoomMode - 2 is checked), -1 none.
    int RoomPanelForMode() const;
    // The user panel 0 ... 3 that a loaded mode lowers; -1 none.
    int UserPanelForMode() const;

private:
    QString m_path;
};
