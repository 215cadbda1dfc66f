/*
 * Turns a selected row of the room list into an opened room window. Enter goes through the lobby's
 * refusals first; OpeningOf then gathers hall, room and password into a RoomOpening, which
 * OpenRoomByType receives. As the refusals come before the prompt, no password is asked for a room
 * that is refused anyway.
 */
#include "RoomEntry.h"

#include "Catalogue.h"
#include "dispatch/DispatchHelpers.h"
#include "dispatch/WindowRegistry.h"
#include "records/HallRights.h"
#include "records/MenuInfo.h"
#include "services/LobbyHallInfo.h"
#include "services/ReviewRoomHandles.h"
#include "services/RoomOpening.h"
#include "services/Services.h"
#include "session/ClientState.h"

namespace {

constexpr int NoObservingText2 = 116;
constexpr int LectureOpenText2 = 346;
constexpr int InSimultaneousText2 = 58;
constexpr int RefusalSeconds = 3;

void Refuse(int text2)
{
    DispatchHelpers::Notice(MessageText2(text2), RefusalSeconds);
}

} // namespace

namespace RoomEntry {

void Enter(ClientState& state, const std::optional<SelectedRoom>& row,
           const PasswordPrompt& askPassword)
{
    if (!row)
        return;
    LobbyHallInfo& lobby = Services::Get<LobbyHallInfo>();
    if (IsHallRightClosed(state.MenuInfo.HallStatusOf(lobby.CurrentHall()), ObservingRight)) {
        Refuse(NoObservingText2);
        return;
    }
    // While the lecture window is open, a row without a type code is dropped silently and the
    // classes '9' and 'r' are refused with a notice; other classes go on.
    if (Windows().IsOpen(WindowKind::VoiceLecture)) {
        if (row->hasNoTypeCode())
            return;
        const QChar c = row->typeChar(3);
        if (c == QLatin1Char('9') || c == QLatin1Char('r')) {
            Refuse(LectureOpenText2);
            return;
        }
    }
    if (Services::Get<ReviewRoomHandles>().TeachingWindow() != 0) {
        Refuse(InSimultaneousText2);
        return;
    }
    const RoomOpening opening = OpeningOf(*row, askPassword);
    // An empty password on a locked room, whether cancelled or confirmed empty, ends the entry
    // without a notice.
    if (row->locked() && opening.password.isEmpty())
        return;
    DispatchHelpers::OpenRoomByType(state, opening);
}

RoomOpening OpeningOf(const SelectedRoom& row, const PasswordPrompt& askPassword)
{
    // The hall, like the row, is taken before the prompt's modal loop runs.
    const LobbyHallInfo& lobby = Services::Get<LobbyHallInfo>();
    RoomOpening opening;
    opening.hall = lobby.CurrentHall();
    opening.kind = lobby.CurrentHallKind();
    opening.asPlayer = 0;
    opening.roomType = row.typeCode;
    opening.title = row.title;
    opening.room = row.room;
    // A null prompt leaves the password empty, which Enter treats like a cancelled one.
    if (row.locked() && askPassword)
        opening.password = askPassword();
    return opening;
}

} // namespace RoomEntry
