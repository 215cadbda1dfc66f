/*
 * Connects betting, jump-chance and operator-call messages to their windows. Two forwarders pass a
 * raw body straight to the window number they are given. The other routines first check the client
 * state and the window registry, so a repeated message does not open a second window of a kind
 * that is already open. A bet is sent only after its dialog returns with a choice.
 */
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

void Dispatcher::OpenBetting(ClientState& state, int, const QString& betKey)
{
    // A request that comes while the dialog is open is dropped, not queued.
    if (Windows().IsOpen(WindowKind::Betting))
        return;
    const TBettInfo& info = state.BettInfo;
    const BettingSetup setup =
        Betting::Setup(info, betKey, state.MyInfo.UserId, state.MyInfo.MemberType);
    // The status request needs the dialog's number as its reply window, so it is sent from this
    // callback, which receives that number. info refers to the live record: the hall and room of
    // the bet are read after the dialog returns.
    const BetChoice choice =
        Services::Get<BettingWindows>().RunBettingDialog(setup, [&](qint32 dialog) {
            SendBettingStatusRequest(dialog, info.BlackId, info.WhiteId, betKey);
        });
    // A bet needs a side: without one nothing is placed.
    if (choice.ok && choice.side != BetChoice::NoSide)
        SendBet(info.Hall, info.HallKind, info.Room, choice.side, choice.amount);
}

void Dispatcher::OpenJumpChance(ClientState& state, int key)
{
    // key has two meanings: with the window open it is the result to show, otherwise it is the
    // room number stored below.
    if (Windows().IsOpen(WindowKind::JumpChance)) {
        Services::Get<BettingWindows>().ShowJumpResult(key);
        return;
    }
    if (state.PJumpInfo.ChanceActive == 0)
        return;
    state.PJumpInfo.RoomNumber = key;
    // The flag is true only when the recorded winner is this member.
    Services::Get<BettingWindows>().OpenJumpChanceWindow(state.PJumpInfo.WinnerId ==
                                                         state.MyInfo.UserId);
}

void Dispatcher::HandleOperatorCall(const ClientState& state, const QString& body)
{
    // A member who does not accept calls sends no answer at all.
    if (!state.MyInfo.AcceptCall)
        return;
    // While one call is showing, a further one is answered at once with the stored reply,
    // addressed to the id in field 6.
    if (Windows().IsOpen(WindowKind::OperatorCall)) {
        SendOperatorCallAnswer(state.MyInfo.CallReply, GetField(body, 6));
        return;
    }
    CallReceiveSetup setup;
    setup.displayName = GetDisplayName(state.MyInfo.DisplayKey, GetField(body, 6),
                                       GetField(body, 7), GetField(body, 8));
    const QString reason = GetField(body, 4);
    // Field 4 joins a two-letter language and the reason: "krhello" splits into "kr" and "hello".
    // With two characters or fewer the reason is empty.
    setup.language = reason.left(2);
    setup.reason = reason.mid(2);
    const int languageText = setup.language == QLatin1String("kr")   ? 1440
                             : setup.language == QLatin1String("en") ? 1441
                             : setup.language == QLatin1String("jp") ? 1442
                                                                     : 1443;
    setup.callCheck = MessageText(languageText);
    // A kind other than 0 or 1 leaves callType as CallReceiveSetup made it.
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
