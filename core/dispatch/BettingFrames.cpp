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
#include "records/Betting.h"
#include "records/ChatText.h"
#include "records/RoomTable.h"
#include "records/ServiceRecords.h"
#include "services/BettingWindows.h"
#include "services/DialogService.h"
#include "services/LoginService.h"
#include "services/MenuDialogs.h"
#include "services/NoticeWindows.h"
#include "services/Services.h"
#include "session/ClientState.h"
#include "session/TMyInfo.h"
#include "system/Sounds.h"
#include "system/UrlOpener.h"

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

void Dispatcher::OpenBetting(int, const QString& betKey)
{
    if (Client().BettingOpen)
        return;
    const BettingSetup setup = Betting::Setup(Client().BettInfo, betKey, Client().MyInfo.UserId,
                                              Client().MyInfo.MemberType);
    const BetChoice choice =
        Services::Get<BettingWindows>().RunBettingDialog(setup, [&](qint32 dialog) {
            Client().BettingOpen = true;
            Client().BettingDialog = dialog;
            SendBettingStatusRequest(dialog, Client().BettInfo.BlackId, Client().BettInfo.WhiteId,
                                     betKey);
        });
    Client().BettingOpen = false;
    Client().BettingDialog = 0;
    // A bet needs a side: without one nothing is placed.
    if (choice.ok && choice.side != BetChoice::NoSide)
        SendBet(Client().BettInfo.Hall, Client().BettInfo.HallKind, Client().BettInfo.Room,
                choice.side, choice.amount);
}

void Dispatcher::OpenJumpChance(int key)
{
    if (Client().JumpChanceOpen) {
        Services::Get<BettingWindows>().ShowJumpResult(key);
        return;
    }
    if (Client().PJumpInfo.ChanceActive == 0)
        return;
    Client().JumpChanceOpen = true;
    Client().PJumpInfo.RoomNumber = key;
    Services::Get<BettingWindows>().OpenJumpChanceWindow(Client().PJumpInfo.WinnerId ==
                                                         Client().MyInfo.UserId);
}

void Dispatcher::HandleOperatorCall(const QString& body)
{
    if (!Client().MyInfo.AcceptCall)
        return;
    if (Client().CallWindowOpen) {
        SendOperatorCallAnswer(Client().MyInfo.CallReply, GetField(body, 6));
        return;
    }
    CallReceiveSetup setup;
    setup.displayName = GetDisplayName(GetField(body, 6), GetField(body, 7), GetField(body, 8));
    const QString reason = GetField(body, 4);
    setup.language = reason.left(2);
    setup.reason = reason.mid(2);
    const int languageText = setup.language == QLatin1String("kr")   ? 1440
                             : setup.language == QLatin1String("en") ? 1441
                             : setup.language == QLatin1String("jp") ? 1442
                                                                     : 1443;
    setup.callCheck = MessageText(languageText);
    const int kind = GetFieldInt(body, 5);
    if (kind == 0)
        setup.callType = MessageText(1431);
    else if (kind == 1)
        setup.callType = MessageText(1432);
    setup.body = body;
    setup.goVisible = GetFieldInt(body, 1) > 0;
    Sounds::Play(QStringLiteral("wavalarm"));
    Services::Get<NoticeWindows>().ShowCallReceive(setup);
}
