/*
 * Opens the teaching window, its boards and the observation window, and passes frames on to the
 * teaching and voice lecture windows. ModeOn is the switch by which the dispatcher chooses between
 * teaching boards and single rooms. Each board opened takes the next slot of state.BadukRoom,
 * which must be filled before the board is shown and the room is entered.
 */
#include "dispatch/TeachingRouting.h"

#include "Catalogue.h"
#include "Codec.h"
#include "Fields.h"
#include "Sites.h"
#include "dispatch/DispatchHelpers.h"
#include "dispatch/Dispatcher.h"
#include "dispatch/WindowRegistry.h"
#include "net/TComm.h"
#include "protocol/Builders.h"
#include "protocol/Protocol.h"
#include "records/ChatText.h"
#include "records/RoomTable.h"
#include "records/ServiceRecords.h"
#include "services/DialogService.h"
#include "services/LobbyHallInfo.h"
#include "services/LoginService.h"
#include "services/ReviewRoomHandles.h"
#include "services/RoomOpening.h"
#include "services/Services.h"
#include "services/TeachingRooms.h"
#include "session/ClientState.h"
#include "session/TMyInfo.h"
#include "system/UrlOpener.h"

using namespace DispatchHelpers;
using namespace MessageBox;

namespace {

constexpr int TeachWaitText = 1430;
constexpr int WatchLimitText2 = 28;

} // namespace

namespace Teaching {

bool ModeOn()
{
    // The mode is not stored here but asked for at each call, so two calls can differ if the
    // teaching window opens or closes between them.
    return Services::Get<ReviewRoomHandles>().TeachingOpen();
}

void OpenTeachingRoom()
{
    LobbyHallInfo& lobby = Services::Get<LobbyHallInfo>();
    // The hall is left with the kind and number the lobby holds at this moment, before the
    // teaching window opens.
    SendLeaveWaitingList(lobby.CurrentHallKind(), lobby.CurrentHall());
    Services::Get<TeachingRooms>().OpenTeachingWindow();
}

void OpenTeachingBoard(ClientState& state, const RoomOpening& room)
{
    // A player has all room windows closed and skips the watcher's checks. A watcher is stopped
    // with a notice at the limit, and silently if the room is already in the table.
    if (room.asPlayer != 0) {
        Services::Get<LoginService>().CloseAllRoomWindows(0);
    } else {
        if (!state.RoomInfo.CanOpenWatchRoom()) {
            Notice(MessageText2(WatchLimitText2), 3);
            return;
        }
        if (state.RoomInfo.FindEntry(room.hall, room.room) != 0)
            return;
    }
    if (state.BadukRoom.Count >= TBadukRoom::Boards)
        return;
    // Slots count from 1: with Count at 0 the first board is 1, and the test above makes Boards
    // the last, so the arrays are indexed up to Boards itself.
    const int board = ++state.BadukRoom.Count;
    state.BadukRoom.RoomNo[board] = room.room;
    state.BadukRoom.BlackId[board] = MessageText(TeachWaitText);
    state.BadukRoom.BlackGrade[board].clear();
    Services::Get<TeachingRooms>().ShowTeachBoard(board);
    // The request names the teaching window, not the board, as the window that enters.
    SendEnterRoom(Services::Get<ReviewRoomHandles>().TeachingWindow(), room.kind, room.hall,
                  room.room, room.password);
}

void OpenMultiView()
{
    Services::Get<TeachingRooms>().OpenObservationWindow();
}

} // namespace Teaching

void Dispatcher::RouteTeachingFrame(const QByteArray& body, int minor)
{
    // No board is chosen here; the teaching window gets the whole body with the minor.
    Deliver(Services::Get<ReviewRoomHandles>().TeachingWindow(), minor, body);
}

void Dispatcher::ForwardVoiceLectureFrame(qint32 window, int minor, const QByteArray& body)
{
    // A frame without a route goes to the voice lecture window instead of being lost.
    Deliver(window != 0 ? window : Services::Get<ReviewRoomHandles>().VoiceLectureWindow(), minor,
            body);
}
