#include "MemberLocation.h"

#include "Catalogue.h"
#include "dispatch/Halls.h"
#include "dispatch/WindowRegistry.h"
#include "services/DialogService.h"
#include "services/RoomOpening.h"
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
    const int kind = Halls::GetHallKind(hall);
    if (Halls::IsHallClosed(Halls::GetHallStatus(hall))) {
        Refuse(HallClosedText2);
        return Move::HallClosed;
    }
    if (Windows().IsOpen(WindowKind::VoiceLecture)) {
        Refuse(LectureOpenText2);
        return Move::LectureOpen;
    }
    if (room != 0) {
        RoomOpening opening;
        opening.hall = hall;
        opening.kind = kind;
        opening.room = room;
        RoomWindows::OpenGameRoom(state, opening);
        return Move::WatchRoom;
    }
    if (kind < FirstLobbyKind || kind > LastLobbyKind)
        return Move::OtherKind;
    Halls::SwitchScreen(0);
    Halls::EnterHall(hall, kind, Halls::GetHallClass(hall));
    return Move::EnterHall;
}

} // namespace MemberLocation
