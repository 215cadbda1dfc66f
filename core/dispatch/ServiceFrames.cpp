#include "Catalogue.h"
#include "Codec.h"
#include "Fields.h"
#include "Sites.h"
#include "dispatch/DispatchHelpers.h"
#include "dispatch/Dispatcher.h"
#include "dispatch/Halls.h"
#include "dispatch/MemberServices.h"
#include "dispatch/Notices.h"
#include "dispatch/WindowRegistry.h"
#include "net/TComm.h"
#include "protocol/Builders.h"
#include "protocol/Protocol.h"
#include "records/ChatText.h"
#include "records/RoomTable.h"
#include "records/ServiceRecords.h"
#include "services/DialogService.h"
#include "services/HallChat.h"
#include "services/LoginService.h"
#include "services/MatchWindows.h"
#include "services/Services.h"
#include "session/ClientState.h"
#include "session/TMyInfo.h"
#include "system/UrlOpener.h"

#include <QDateTime>
#include <QWidget>

using namespace DispatchHelpers;
using namespace MessageBox;

namespace {

// Catalogue texts of the service replies.
constexpr int UnregisteredIdText = 1111;
constexpr int MemoArrivedText = 1112;
constexpr int FriendConnectedText = 1113;
constexpr int MemoDeliveredText2 = 33;
constexpr int OperatorBusyText2 = 34;
constexpr int OperatorCallSentText2 = 35;
constexpr int NoMailAddressText2 = 36;
constexpr int ClubMemoSentText2 = 37;
constexpr int RefusesText2 = 256;

// The refusal code answered to an invitation during a match game.
const QString InvitationRefusalCode = QStringLiteral("321");

} // namespace

void Dispatcher::closeAfterRefusedLogin()
{
    Services::Get<LoginService>().Disconnect(2);
    if (m_state.LoginMode == QLatin1String("web")) {
        m_state.CloseWithoutAsking = true;
        Services::Get<LoginService>().CloseMainWindow();
    }
}

void Dispatcher::handleServiceError(const TRRUrl& url, const QString& body)
{
    const QString code = GetField(body, 1);
    const QString trimmed = code.trimmed();
    if (trimmed == QLatin1String("203")) {
        ShowMessageDialog(KindSelection,
                          QLatin1Char('(') + code + QLatin1Char(')') +
                              MessageText(UnregisteredIdText),
                          ButtonsOk, 0, 0, 3);
        return;
    }
    if (trimmed == QLatin1String("204")) {
        // No ends the connection; a question that could not be shown leaves it.
        const std::optional<bool> yes =
            AskDecidingQuestion(KindSelection, ErrorMessage(body), ButtonsYesNo);
        if (!yes)
            return;
        if (*yes)
            SendForceDisconnect(m_state.MyInfo.UserId);
        else
            closeAfterRefusedLogin();
        return;
    }
    Notice(ErrorMessage(body));
    if (url.Minor == Incoming::Service::LoginReply)
        closeAfterRefusedLogin();
}

void Dispatcher::HandleServiceFrame(const TRRUrl& url)
{
    using namespace Incoming::Service;
    const QString body = Text(url.Body);
    // Any answer to the login, a refusal too, ends the wait for it.
    if (url.Minor == LoginReply && m_comm)
        m_comm->AnswerArrived();
    if (url.Status != Protocol::StatusOk) {
        handleServiceError(url, body);
        return;
    }
    if (m_routes.Deliver(url))
        return;
    switch (url.Minor) {
    case LoginReply:
        Services::Get<LoginService>().HandleLoginReply(body);
        break;
    case ForcedLoginReply: {
        if (!m_state.LoggedIn)
            SendLogin(m_state.MyInfo.UserId, m_state.MyInfo.Password);
        const QString memberClass = m_state.MyInfo.MemberClass;
        if (IsOperatorEdition(CurrentSite()))
            m_state.LoggedIn = true;
        else if (!memberClass.isEmpty())
            m_state.LoggedIn = memberClass.startsWith(QLatin1Char('1')) ||
                               memberClass.startsWith(QLatin1Char('2'));
        break;
    }
    case MemoList:
        MemberServices::HandleMemoList(body);
        break;
    case MemoSent:
        Notice(MessageText2(MemoDeliveredText2), 3);
        break;
    case MemoArrived: {
        if (m_state.MatchGameFlag != 0)
            break;
        const QString sender = GetField(body, 1);
        if (IsBlacklisted(sender)) {
            SendBlackListRefusal(sender);
            break;
        }
        if (ShowMessageDialog(
                KindSelection,
                MessageText(MemoArrivedText,
                            {GetDisplayName(sender, GetField(body, 2), GetField(body, 4))}),
                ButtonsYesNo, 0, 0, 0)) {
            m_state.MenuInfo.MemoRequest = 2; // the member asked: even an empty list opens
            SendMemoListRequest(m_state.MyInfo.MemberType);
        }
        break;
    }
    case FriendAdded:
    case FriendChanged:
    case FriendDeleted:
        SendFriendListRequest();
        break;
    case FriendList:
        MemberServices::HandleFriendList(body);
        break;
    case FriendConnected: {
        const QString text =
            MessageText(FriendConnectedText,
                        {GetDisplayName(GetField(body, 1), GetField(body, 2), GetField(body, 3))});
        const QString time =
            QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm"));
        Services::Get<HallChat>().AddChatLine(QLatin1Char('(') + time + QStringLiteral(") ") +
                                              text.toHtmlEscaped());
        if (m_state.MatchGameFlag == 0) {
            int left = 0, top = 0;
            if (m_mainWindow) {
                const QRect g = m_mainWindow->frameGeometry();
                left = g.left() + g.width() - 270;
                top = g.top() + g.height() - 120;
            }
            ShowMessageDialog(KindConfirm, text, ButtonsOk, left, top, 3);
        }
        break;
    }
    case SearchResult:
        MemberServices::HandleSearchResult(body, 1);
        break;
    case UserLine:
        handleUserLine(body);
        break;
    case OperatorCallAnswer:
        if (GetFieldInt(body, 1) != 0) {
            Notice(MessageText2(OperatorCallSentText2), 3);
        } else if (!GetField(body, 2).isEmpty()) {
            Notice(GetField(body, 2), 3);
        } else if (!m_operatorBusyShown) {
            m_operatorBusyShown = true;
            Notice(MessageText2(OperatorBusyText2), 10);
        }
        break;
    case OperatorCallReceived:
        HandleOperatorCall(m_state, body);
        break;
    case RoomInvitation: {
        const QString inviter = GetField(body, 4);
        if (IsBlacklisted(inviter))
            SendBlackListRefusal(inviter);
        else if (m_state.MatchGameFlag != 0)
            SendUserMessage(inviter, InvitationRefusalCode);
        else
            Notices::HandleRoomInvitation(m_state, body);
        break;
    }
    case Broadcast:
        Notices::HandleBroadcast(m_state.RoomInfo, body);
        break;
    case SearchByModeResult:
        MemberServices::HandleSearchResult(body, 2);
        break;
    case MailAddress: {
        const QString address = GetField(body, 2);
        if (address.isEmpty())
            Notice(MessageText2(NoMailAddressText2), 3);
        else
            OpenMailAddress(address);
        break;
    }
    case TotalUsers:
        Notices::HandleTotalUsers(body);
        break;
    case ClubMemberList:
        if (GetFieldInt(body, 3) > 1)
            m_state.ClubListReceived = true;
        MemberServices::HandleClubMemberList(body);
        break;
    case ClubChatLine:
        MemberServices::HandleClubChatLine(body);
        break;
    case ClubMemoSent:
        Notice(MessageText2(ClubMemoSentText2), 3);
        break;
    case GroupList:
        MemberServices::HandleGroupList(body);
        break;
    case TotalCount:
        Halls::HandleTotalCount(body);
        break;
    case BlackListAdded:
    case BlackListChanged:
    case BlackListDeleted:
        SendBlackListRequest();
        break;
    case BlackList:
        MemberServices::HandleBlackList(body);
        break;
    case RefusesToReceive:
        Notice(MessageText2(RefusesText2), 5);
        Services::Get<MatchWindows>().CloseMatchMessage();
        break;
    case ChatBanList:
        ForwardChatBanList(url.Route, url.Body);
        break;
    case PointTransferResult:
        Notice(body, 3);
        break;
    default:
        break;
    }
}
