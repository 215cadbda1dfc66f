/*
 * Handles the server's replies about game records and about members' data. A frame whose status is
 * not OK ends in a notice; any other goes to m_routes, which calls the handler that a subscribe
 * method has registered for its minor, so subscribing must come before the first frame. Handlers
 * either pass the body on to the window in the frame's Route or act on the member's own data in
 * m_state.
 */
#include "Catalogue.h"
#include "Codec.h"
#include "Fields.h"
#include "Sites.h"
#include "dispatch/DispatchHelpers.h"
#include "dispatch/Dispatcher.h"
#include "dispatch/LoginSession.h"
#include "dispatch/WindowRegistry.h"
#include "net/TComm.h"
#include "protocol/Builders.h"
#include "protocol/Protocol.h"
#include "records/ChatText.h"
#include "records/RoomTable.h"
#include "records/ServiceRecords.h"
#include "services/DialogService.h"
#include "services/GameRoomRouting.h"
#include "services/LoginService.h"
#include "services/Services.h"
#include "session/ClientState.h"
#include "session/MemberSettings.h"
#include "session/SecretStore.h"
#include "session/TMyInfo.h"
#include "system/UrlOpener.h"

#include <QCoreApplication>
#include <functional>
#include <utility>

using namespace DispatchHelpers;
using namespace MessageBox;

namespace {

// This id goes to MessageText, while the two whose names end in Text2 go to MessageText2, so an id
// must keep to its own call.
constexpr int NotRegisteredIdText = 1114;
constexpr int InfoChangedText2 = 38;
constexpr int RecordResetText2 = 258;

// The user-information request's mode that refreshes the member's own data.
constexpr int OwnDataMode = 2;

} // namespace

void Dispatcher::HandleGiboFrame(const TRRUrl& url)
{
    // A refusal stops here: the window that asked gets no frame for it, and the notice is the only
    // sign.
    if (url.Status != Protocol::StatusOk) {
        Notice(ErrorMessage(Text(url.Body)), 3);
        return;
    }
    m_routes.Deliver(url);
}

// The record list, a search's results and a record go back to the window
// that asked, by the routing value the request carried.
void Dispatcher::subscribeRecordFrames()
{
    // One handler serves the three minors because it passes url.Minor on unchanged, and the window
    // tells the replies apart by it.
    for (const int minor : {Protocol::Gibo::List, Protocol::Gibo::Search, Protocol::Gibo::Request})
        m_routes.Subscribe(Protocol::Major::Gibo, minor,
                           [](const TRRUrl& url) { Deliver(url.Route, url.Minor, url.Body); });
}

void Dispatcher::HandleUserInfoFrame(const TRRUrl& url)
{
    const QString body = Text(url.Body);
    if (url.Status != Protocol::StatusOk) {
        const QString code = GetField(body, 1);
        // Code 203 is shown with the client's own text, as "(203)" followed by text 1114; other
        // codes take the text that ErrorMessage makes of the body.
        if (code == QLatin1String("203"))
            Notice(QLatin1Char('(') + code + QLatin1Char(')') + MessageText(NotRegisteredIdText),
                   3);
        else
            Notice(ErrorMessage(body), 3);
        return;
    }
    m_routes.Deliver(url);
}

void Dispatcher::subscribeUserInfoFrames()
{
    using namespace Incoming::UserInfo;
    const auto on = [this](int minor, std::function<void(const TRRUrl& url)> handle) {
        m_routes.Subscribe(Protocol::Major::UserInfo, minor, std::move(handle));
    };
    on(OwnInfoChanged, [this](const TRRUrl&) {
        // Without this the next automatic login would use the old password.
        Notice(MessageText2(InfoChangedText2), 3);
        // The outcome of the saving comes through the callback, which stays silent on success and
        // adds a second notice on failure.
        MemberSettings::KeepChangedPassword(m_state.ProgramDir, m_state.MyInfo, PasswordStore(),
                                            QCoreApplication::instance(), [](bool saved) {
                                                if (!saved)
                                                    Notice(LoginSession::PasswordNotSavedText(), 3);
                                            });
    });
    on(Avatar, [this](const TRRUrl& url) {
        // With a route the reply belongs to that window and goes there undecoded; without one,
        // field 2 is kept as the member's own avatar text.
        if (url.Route != 0)
            ForwardAvatarCode(url.Route, url.Body);
        else
            m_state.MyInfo.AvatarText = GetField(Text(url.Body), 2);
    });
    on(RankingPage, [](const TRRUrl& url) { ForwardRankingPage(url.Route, url.Body, 1); });
    on(PointRankingPage, [](const TRRUrl& url) { ForwardRankingPage(url.Route, url.Body, 2); });
    on(BettingStatus, [](const TRRUrl& url) { ForwardBettingInfo(url.Route, url.Body); });
    on(RecordReset, [this](const TRRUrl&) {
        Notice(MessageText2(RecordResetText2), 3);
        // The reset reply's body is not read, so the member's own data is asked for again under
        // his id.
        SendUserInfoRequest(NoRoute, m_state.MyInfo.UserId, OwnDataMode);
    });
    on(Bettors, [](const TRRUrl& url) { ForwardBettingReply(url.Route, url.Body); });
}

void Dispatcher::ForwardAvatarCode(qint32 window, const QByteArray& body)
{
    // The game rooms are offered the reply first; it goes to the window by the ordinary way only
    // when RouteRoomReply returns false.
    if (!Services::Get<GameRoomRouting>().RouteRoomReply(window, Incoming::UserInfo::Avatar, body))
        Deliver(window, Incoming::UserInfo::Avatar, body);
}

void Dispatcher::ForwardRankingPage(qint32 window, const QByteArray& body, int mode)
{
    // The mode is turned back into the minor the frame came with: 1 gives RankingPage, and every
    // other value gives PointRankingPage.
    Deliver(window,
            mode == 1 ? Incoming::UserInfo::RankingPage : Incoming::UserInfo::PointRankingPage,
            body);
}

void Dispatcher::ForwardUserRecordPopup(qint32 window, const QByteArray& body)
{
    Deliver(window, DataCode::UserRecordPopup, body);
}
