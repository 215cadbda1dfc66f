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
#include "records/SharedGlobals.h"
#include "services/CommunityService.h"
#include "services/GameService.h"
#include "services/LobbyService.h"
#include "services/LoginService.h"
#include "services/ReviewService.h"
#include "services/Services.h"
#include "session/TMyInfo.h"
#include "system/UrlOpener.h"
#include "windows/DialogService.h"
#include "windows/RoomWindows.h"

using namespace DispatchHelpers;
using namespace MessageBox;

namespace {

constexpr int RematchDeclinedText = 1842;

} // namespace

void Dispatcher::ForwardNegotiation(const QByteArray& body, int stage)
{
    if (NegotiationWindow != 0) {
        Deliver(NegotiationWindow, DataCode::Negotiation, body, stage);
        return;
    }
    if (const qint32 room = RoomWindowByKey(body, true)) {
        Deliver(room, DataCode::RoomNegotiation, body);
        return;
    }
    // No window negotiates yet: the game is opened as a player.
    EndAutoMatch();
    const QString text = Text(body);
    RoomOpening opening;
    opening.hall = GetFieldInt(text, 1);
    opening.kind = Services::Lobby().CurrentHallKind();
    opening.asPlayer = 1;
    opening.room = GetFieldInt(text, 2);
    RoomWindows::OpenGameRoom(opening);
}

void Dispatcher::HandleRematchAnswer(const QByteArray& body)
{
    if (GetFieldInt(Text(body), 3) != 0)
        Deliver(RoomWindowByKey(body, false), DataCode::RoomNegotiation, body);
    else
        Notice(MessageText(RematchDeclinedText));
}

void Dispatcher::ResetNegotiationWindow()
{
    Windows().PostUserMessage(NegotiationWindow);
}
