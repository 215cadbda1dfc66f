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

void Dispatcher::ForwardBettingInfo(qint32 window, const QByteArray& body)
{
    Deliver(window, Incoming::UserInfo::BettingStatus, body);
}

void Dispatcher::ForwardBettingReply(qint32 window, const QByteArray& body)
{
    Deliver(window, Incoming::UserInfo::Bettors, body);
}
