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

using namespace DispatchHelpers;
using namespace MessageBox;

void Dispatcher::HandleHallListFrame(const TRRUrl& url)
{
    const QString body = Text(url.Body);
    if (url.Status != Protocol::StatusOk) {
        Notice(ErrorMessage(body), 3);
        return;
    }
    if (url.Minor == Incoming::HallList::List)
        Services::Lobby().HandleHallList(body);
}

void Dispatcher::HandleChannelFrame(const TRRUrl& url)
{
    using namespace Incoming::Channel;
    const QString body = Text(url.Body);
    if (url.Status != Protocol::StatusOk) {
        Notice(ErrorMessage(body), 3);
        return;
    }
    LobbyService& lobby = Services::Lobby();
    switch (url.Minor) {
    case Message1:
        lobby.HandleChannelMessage(1, body);
        break;
    case Message4:
        lobby.HandleChannelMessage(4, body);
        break;
    case Message2:
        lobby.HandleChannelMessage(2, body);
        break;
    case ChatLine:
        lobby.HandleChannelMessage(3, body);
        break;
    case OneLineMode:
        lobby.HandleOneLineMode(body);
        break;
    default:
        break;
    }
}
