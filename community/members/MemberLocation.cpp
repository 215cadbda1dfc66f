/*
 * Takes the member to a given hall or room, or refuses with a box that shows for three seconds.
 * The checks run in a fixed order: closed hall, open voice lecture, room, then the hall's kind,
 * and the first that applies decides the returned Move.
 */
#include "MemberLocation.h"

#include "Catalogue.h"
#include "dispatch/WindowRegistry.h"
#include "records/HallRights.h"
#include "records/MenuInfo.h"
#include "services/DialogService.h"
#include "services/HallScreens.h"
#include "services/RoomOpening.h"
#include "services/Services.h"
#include "session/ClientState.h"
#include "windows/RoomWindows.h"

namespace {

constexpr int HallClosedText2 = 15;
constexpr int LectureOpenText2 = 346;
constexpr int BoxSeconds = 3;
constexpr int FirstLobbyKind = 2;
constexpr int LastLobbyKind = 5;

void Refuse(int text2)
{
    ShowMessageDialog(MessageBox::KindConfirm, MessageText2(text2), MessageBox::ButtonsOk, 0, 0,
                      BoxSeconds);
}

} // namespace

namespace MemberLocation {

Move GoTo(ClientState& state, int hall, int room)
{
    const int kind = state.MenuInfo.HallKindOf(hall);
    if (IsHallClosed(state.MenuInfo.HallStatusOf(hall))) {
        Refuse(HallClosedText2);
        return Move::HallClosed;
    }
    if (Windows().IsOpen(WindowKind::VoiceLecture)) {
        Refuse(LectureOpenText2);
        return Move::LectureOpen;
    }
    // Room 0 means the hall itself. A room is opened whatever the hall's kind, since the lobby
    // check comes only below.
    if (room != 0) {
        RoomOpening opening;
        opening.hall = hall;
        opening.kind = kind;
        opening.room = room;
        RoomWindows::OpenGameRoom(state, opening);
        return Move::WatchRoom;
    }
    // Only kinds 2 to 5 have a lobby to enter. For another kind nothing is shown or changed, so
    // the caller must act on OtherKind.
    if (kind < FirstLobbyKind || kind > LastLobbyKind)
        return Move::OtherKind;
    Services::Get<HallScreens>().SwitchScreen(0);
    Services::Get<HallScreens>().EnterHall(hall, kind, state.MenuInfo.HallClassOf(hall));
    return Move::EnterHall;
}

} // namespace MemberLocation
