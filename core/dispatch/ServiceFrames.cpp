/*
 * Handles the service frames: login replies, operator calls, invitations, broadcasts, mail
 * addresses and the total of users. HandleServiceFrame first ends the wait for a login answer,
 * then sends refusals to handleServiceError and good frames to the handlers registered by
 * subscribeServiceFrames. A refused login can also end the connection and, in web mode, the
 * program's main window. The handlers share m_state, above all LoggedIn and the member's own id
 * and class.
 */
#include "Catalogue.h"
#include "Codec.h"
#include "Fields.h"
#include "Sites.h"
#include "dispatch/DispatchHelpers.h"
#include "dispatch/Dispatcher.h"
#include "dispatch/Notices.h"
#include "dispatch/WindowRegistry.h"
#include "net/TComm.h"
#include "protocol/Builders.h"
#include "protocol/Protocol.h"
#include "records/ChatText.h"
#include "records/RoomTable.h"
#include "records/ServiceRecords.h"
#include "services/DialogService.h"
#include "services/LoginService.h"
#include "services/MatchWindows.h"
#include "services/Services.h"
#include "session/ClientState.h"
#include "session/TMyInfo.h"
#include "system/UrlOpener.h"

#include <functional>

using namespace DispatchHelpers;
using namespace MessageBox;

namespace {

// Catalogue texts of the service replies.
constexpr int UnregisteredIdText = 1111;
constexpr int OperatorBusyText2 = 34;
constexpr int OperatorCallSentText2 = 35;
constexpr int NoMailAddressText2 = 36;
constexpr int RefusesText2 = 256;

// The refusal code answered to an invitation during a match game.
const QString InvitationRefusalCode = QStringLiteral("321");

} // namespace

void Dispatcher::closeAfterRefusedLogin()
{
    Services::Get<LoginService>().Disconnect(2);
    if (m_state.LoginMode == QLatin1String("web")) {
        // Set before the window is told to close, so that the flag already holds while it closes.
        m_state.CloseWithoutAsking = true;
        Services::Get<LoginService>().CloseMainWindow();
    }
}

void Dispatcher::handleServiceError(const TRRUrl& url, const QString& body)
{
    const QString code = GetField(body, 1);
    // The trimmed copy serves the comparisons only; the message for 203 shows the code as it was
    // received.
    const QString trimmed = code.trimmed();
    // This case returns before the login test at the end, so 203 shows its message and leaves the
    // connection as it is.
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
        // This tests for a missing answer, not for No; the answer itself is *yes, and only a real
        // No reaches closeAfterRefusedLogin.
        if (!yes)
            return;
        if (*yes)
            SendForceDisconnect(m_state.MyInfo.UserId);
        else
            closeAfterRefusedLogin();
        return;
    }
    Notice(ErrorMessage(body));
    // Only a refused login ends the connection; after any other refused request the notice is all
    // that happens.
    if (url.Minor == Incoming::Service::LoginReply)
        closeAfterRefusedLogin();
}

void Dispatcher::HandleServiceFrame(const TRRUrl& url)
{
    // Any answer to the login, a refusal too, ends the wait for it.
    if (url.Minor == Incoming::Service::LoginReply && m_comm)
        m_comm->AnswerArrived();
    // The login wait is already over here, so the question or the disconnect in handleServiceError
    // cannot run while it is still pending.
    if (url.Status != Protocol::StatusOk) {
        handleServiceError(url, Text(url.Body));
        return;
    }
    m_routes.Deliver(url);
}

void Dispatcher::subscribeServiceFrames()
{
    using namespace Incoming::Service;
    // Wraps a handler so that it gets the decoded body alone. One that needs the route or the raw
    // bytes, like ChatBanList below, has to subscribe directly.
    const auto on = [this](int minor, std::function<void(const QString& body)> handle) {
        m_routes.Subscribe(Protocol::Major::Service, minor,
                           [handle](const TRRUrl& url) { handle(Text(url.Body)); });
    };
    on(LoginReply,
       [](const QString& body) { Services::Get<LoginService>().HandleLoginReply(body); });
    on(ForcedLoginReply, [this](const QString&) {
        // The login is sent before LoggedIn is worked out below; the other way round, the new
        // value could suppress it.
        if (!m_state.LoggedIn)
            SendLogin(m_state.MyInfo.UserId, m_state.MyInfo.Password);
        const QString memberClass = m_state.MyInfo.MemberClass;
        // The operator edition always counts as logged in. Elsewhere the first character of the
        // class decides: "1" or "2" gives true, "3" gives false, and an empty class leaves
        // LoggedIn unchanged.
        if (IsOperatorEdition(CurrentSite()))
            m_state.LoggedIn = true;
        else if (!memberClass.isEmpty())
            m_state.LoggedIn = memberClass.startsWith(QLatin1Char('1')) ||
                               memberClass.startsWith(QLatin1Char('2'));
    });
    on(UserLine, [this](const QString& body) { handleUserLine(body); });
    on(OperatorCallAnswer, [this](const QString& body) {
        // A number other than 0 in field 1 means the call went through. On 0 the server's own text
        // in field 2 is preferred, and the busy text is used only when that is empty.
        if (GetFieldInt(body, 1) != 0) {
            Notice(MessageText2(OperatorCallSentText2), 3);
        } else if (!GetField(body, 2).isEmpty()) {
            Notice(GetField(body, 2), 3);
        } else if (!m_operatorBusyShown) {
            // The flag limits the busy text to one showing, as nothing in this handler clears it.
            // It is set before the notice, so a repeat that arrives meanwhile is already silent.
            m_operatorBusyShown = true;
            Notice(MessageText2(OperatorBusyText2), 10);
        }
    });
    on(OperatorCallReceived, [this](const QString& body) { HandleOperatorCall(m_state, body); });
    on(RoomInvitation, [this](const QString& body) {
        const QString inviter = GetField(body, 4);
        // The blacklist is tested first, so a blacklisted inviter gets that refusal even during a
        // match game. Others are answered with 321 during one, and the member is asked only when
        // neither applies.
        if (IsBlacklisted(inviter))
            SendBlackListRefusal(inviter);
        else if (m_state.MatchGameFlag != 0)
            SendUserMessage(inviter, InvitationRefusalCode);
        else
            Notices::HandleRoomInvitation(m_state, body);
    });
    on(Broadcast, [this](const QString& body) {
        Notices::HandleBroadcast(m_state.MyInfo.DisplayKey, m_state.RoomInfo, body);
    });
    on(MailAddress, [](const QString& body) {
        const QString address = GetField(body, 2);
        if (address.isEmpty())
            Notice(MessageText2(NoMailAddressText2), 3);
        else
            OpenMailAddress(address);
    });
    on(TotalUsers, [this](const QString& body) { Notices::HandleTotalUsers(m_state, body); });
    on(RefusesToReceive, [](const QString&) {
        Notice(MessageText2(RefusesText2), 5);
        Services::Get<MatchWindows>().CloseMatchMessage();
    });
    m_routes.Subscribe(Protocol::Major::Service, ChatBanList,
                       [](const TRRUrl& url) { ForwardChatBanList(url.Route, url.Body); });
}
