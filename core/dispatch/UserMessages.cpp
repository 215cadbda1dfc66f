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

namespace {

constexpr int InMatchGameText2 = 140;

// Senders whose lines reach the member even during a match game.
const QString OperatorPrefix = QStringLiteral("운영자");
const QByteArray MasterPrefix("master");

} // namespace

void Dispatcher::handleUserLine(const QString& body)
{
    const QString sender = GetField(body, 1);
    CommunityService& community = Services::Community();
    if (community.IsBlacklisted(sender)) {
        SendBlackListRefusal(sender);
        return;
    }
    OneToOneMessageSeen = true;
    const QByteArray head = Codec::Encode(sender).left(6);
    if (MatchGameFlag != 0 && head != Codec::Encode(OperatorPrefix) && head != MasterPrefix) {
        SendUserMessage(sender, QStringLiteral("1") + MessageText2(InMatchGameText2));
        return;
    }
    community.HandleUserMessage(sender, GetField(body, 6), GetField(body, 4), body);
}
