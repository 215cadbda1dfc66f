/*
 * Keeps the lobby's filter state, moves it to and from the member's settings file and tests
 * entries against it. Load and Save use the same eight keys, so a key changed in one must change
 * in the other. RoomPasses and UserPasses read the ranges in memory, so a change counts from the
 * next test on, saved or not.
 */
#include "LobbyFilters.h"

#include "IniFile.h"
#include "TRoomEntry.h"
#include "TUserEntry.h"

namespace {

const QString Section = QStringLiteral("WAITROOM");

} // namespace

void LobbyFilters::Load()
{
    IniFile ini(m_path);
    // The object is used for reading here and must not write the file when it goes out of scope.
    ini.setSaveOnDestroy(false);
    if (!m_path.isEmpty())
        ini.load();
    RoomStart = ini.readInt(Section, QStringLiteral("STARTGRADE1"), -1);
    RoomEnd = ini.readInt(Section, QStringLiteral("ENDGRADE1"), -1);
    UserStart = ini.readInt(Section, QStringLiteral("STARTGRADE2"), -1);
    UserEnd = ini.readInt(Section, QStringLiteral("ENDGRADE2"), -1);
    Grade1 = ini.readInt(Section, QStringLiteral("GRADE1"), -1);
    Grade2 = ini.readInt(Section, QStringLiteral("GRADE2"), -1);
    RoomMode = ini.readInt(Section, QStringLiteral("ROOMGRADE"), All);
    UserMode = ini.readInt(Section, QStringLiteral("USERGRADE"), All);
    if (RoomMode == Bet || RoomMode == Match)
        RoomMode = All;
}

void LobbyFilters::Save() const
{
    if (m_path.isEmpty())
        return;
    IniFile ini(m_path);
    ini.setSaveOnDestroy(false);
    // The present contents are read before the eight values are set; if that fails, nothing is
    // written.
    if (!ini.load())
        return;
    ini.writeInt(Section, QStringLiteral("STARTGRADE1"), RoomStart);
    ini.writeInt(Section, QStringLiteral("ENDGRADE1"), RoomEnd);
    ini.writeInt(Section, QStringLiteral("STARTGRADE2"), UserStart);
    ini.writeInt(Section, QStringLiteral("ENDGRADE2"), UserEnd);
    ini.writeInt(Section, QStringLiteral("GRADE1"), Grade1);
    ini.writeInt(Section, QStringLiteral("GRADE2"), Grade2);
    ini.writeInt(Section, QStringLiteral("ROOMGRADE"), RoomMode);
    ini.writeInt(Section, QStringLiteral("USERGRADE"), UserMode);
    ini.save();
}

bool LobbyFilters::RoomPasses(const TRoomEntry& room) const
{
    return !GradeRange::InForce(RoomStart, RoomEnd) ||
           GradeRange::IsGradeInRange(RoomStart, RoomEnd, room.Black.GradeCode,
                                      room.White.GradeCode);
}

// A user has one grade, so it is passed as both grades of the range test. The exceptions after it
// matter only while a range is in force.
bool LobbyFilters::UserPasses(const TUserEntry& user, const QString& ownId) const
{
    return !GradeRange::InForce(UserStart, UserEnd) ||
           GradeRange::IsGradeInRange(UserStart, UserEnd, user.GradeCode, user.GradeCode) ||
           user.MemberId == ownId || user.MemberId.startsWith(QStringLiteral("운영자")) ||
           user.MemberType == 4 || user.MemberType == 5;
}

QString LobbyFilters::RoomRangeText(int site) const
{
    return GradeRange::GetGradeRangeText(RoomStart, RoomEnd, site);
}

QString LobbyFilters::UserRangeText(int site) const
{
    return GradeRange::GetGradeRangeText(UserStart, UserEnd, site);
}

// Even (3) gives panel 1; Bet and Match give -1, though Load has already turned those two into
// All.
int LobbyFilters::RoomPanelForMode() const
{
    if (RoomMode == All)
        return 0;
    if (RoomMode >= Up && RoomMode <= Teach)
        return 1;
    return -1;
}

int LobbyFilters::UserPanelForMode() const
{
    return UserMode >= All && UserMode <= Down ? UserMode - 1 : -1;
}
