/*
 * Routes the server's replies about members to the windows that show them. Subscribe ties each
 * message to a handler, and the handlers choose the target from the reply's purpose, the site, the
 * match stage and two flags in ClientState that mark a pending request. Those flags,
 * PartnerRequest and VoiceSearchRequest, are used up by the first matching reply. Replies to a
 * list change carry no rows that are used here; they only make the client ask for the whole list
 * again.
 */
#include "MemberReplies.h"

#include "Catalogue.h"
#include "Sites.h"
#include "dispatch/DispatchHelpers.h"
#include "dispatch/Dispatcher.h"
#include "dispatch/FrameRoutes.h"
#include "dispatch/VoiceChat.h"
#include "protocol/Builders.h"
#include "protocol/Protocol.h"
#include "records/ChatText.h"
#include "services/DialogService.h"
#include "services/FriendLists.h"
#include "services/HallChat.h"
#include "services/MatchWindows.h"
#include "services/SayWindow.h"
#include "services/Services.h"
#include "services/UserInfoWindow.h"
#include "services/UserSearchDialog.h"
#include "services/WaitingList.h"
#include "session/ClientState.h"
#include "session/TMyInfo.h"

#include <QDateTime>
#include <QWidget>

using DispatchHelpers::Notice;

namespace {

// Values of a record reply's purpose that go to a fixed place. Any other value is treated as a
// record to be shown in a window.
constexpr int OwnDataPurpose = 2;
constexpr int ChatMenuPurpose = 3;
constexpr int ChatRoomNamePurpose = 4;

constexpr int OperatorType = 1;
constexpr int ProfessionalType = 4;
constexpr int TeachingMasterType = 5;

constexpr int FriendConnectedText = 1113;
constexpr int MasterInfoText2 = 16;
constexpr int ProfessionalInfoText2 = 17;
constexpr int TeachingMasterInfoText2 = 18;

// The match stage while the negotiation window is open.
constexpr int Negotiating = 2;

// Member types 1, 4 and 5, whose records and profiles other members do not see on most sites.
bool isMasterType(int type)
{
    return type == OperatorType || type == ProfessionalType || type == TeachingMasterType;
}

} // namespace

namespace MemberReplies {

// Must run before replies arrive. Where a reader is given, the handler gets the parsed reply; the
// others take the frame itself.
void Subscribe(FrameRoutes& routes, ClientState& state)
{
    using namespace Incoming;
    constexpr int service = Protocol::Major::Service;
    constexpr int userInfo = Protocol::Major::UserInfo;
    // Takes the whole frame because a chat room popup needs the routing value and the body as
    // received, besides the parsed record.
    routes.Subscribe(userInfo, UserInfo::Record, [&state](const TRRUrl& frame) {
        HandleUserRecord(state, frame.Route, ReadUserRecord(FrameRoutes::BodyText(frame.Body)),
                         frame.Body);
    });
    routes.Subscribe(userInfo, UserInfo::Profile, ReadUserProfile,
                     [&state](const UserProfileReply& r) { HandleUserProfile(state, r); });
    routes.Subscribe(service, Service::FriendList, [](const TRRUrl& frame) {
        HandleFriendList(FrameRoutes::BodyText(frame.Body));
    });
    routes.Subscribe(service, Service::BlackList, [](const TRRUrl& frame) {
        HandleBlackList(FrameRoutes::BodyText(frame.Body));
    });
    // A change of either list asks for the list again.
    for (int minor : {Service::FriendAdded, Service::FriendChanged, Service::FriendDeleted})
        routes.Subscribe(service, minor, [](const TRRUrl&) { SendFriendListRequest(); });
    // The reply's body is ignored. The new list then comes in through HandleBlackList, so the
    // window shows the server's rows and not a local guess.
    for (int minor :
         {Service::BlackListAdded, Service::BlackListChanged, Service::BlackListDeleted})
        routes.Subscribe(service, minor, [](const TRRUrl&) { SendBlackListRequest(); });
    routes.Subscribe(service, Service::FriendConnected, ReadFriendConnection,
                     [&state](const FriendConnection& f) { HandleFriendConnected(state, f); });
    routes.Subscribe(service, Service::PointTransferResult,
                     [](const TRRUrl& frame) { Notice(FrameRoutes::BodyText(frame.Body), 3); });
    routes.Subscribe(service, Service::SearchResult, ReadSearchResult,
                     [&state](const SearchResultReply& r) { HandleSearchResult(state, r, 1); });
    // Both searches share one reader and handler; only the mode, 1 or 2, tells the dialog which
    // search was answered.
    routes.Subscribe(service, Service::SearchByModeResult, ReadSearchResult,
                     [&state](const SearchResultReply& r) { HandleSearchResult(state, r, 2); });
}

void HandleUserRecord(ClientState& state, qint32 window, const UserRecordReply& reply,
                      const QByteArray& raw)
{
    // The three fixed purposes return before the master check, so that check affects only records
    // meant for a window.
    switch (reply.purpose) {
    case OwnDataPurpose:
        Services::Get<WaitingList>().ShowMyInfo(reply.body);
        return;
    case ChatMenuPurpose:
        Services::Get<HallChat>().ShowChatUserMenu(reply.body);
        return;
    // The raw body goes on unparsed to the window named by the routing value.
    case ChatRoomNamePurpose:
        Dispatcher::ForwardUserRecordPopup(window, raw);
        return;
    default:
        break;
    }
    const int site = CurrentSite();
    // On sites 1 to 90 another member's record is dropped without a word if he is a master; the
    // member's own record is always let through. The notice for such a member comes from
    // HandleUserProfile.
    if (reply.id != state.MyInfo.UserId && site >= 1 && site <= 90 &&
        isMasterType(reply.memberType))
        return;
    // During a negotiation the record belongs in the match window, beside the opponent's profile,
    // and not in the general user window.
    if (state.MatchStage == Negotiating)
        Services::Get<MatchWindows>().ShowOpponentRecord(reply.body);
    else
        Services::Get<UserInfoWindow>().ShowUserRecord(reply.body);
}

void HandleUserProfile(ClientState& state, const UserProfileReply& reply)
{
    // While the flag is set, the next profile is taken as the chosen talk partner, whoever it is
    // about, and no profile window opens. The flag is cleared first, so a later profile takes the
    // normal way.
    if (state.PartnerRequest) {
        state.PartnerRequest = false;
        Services::Get<SayWindow>().SelectPartner(
            GetDisplayName(state.MyInfo.DisplayKey, reply.id, reply.name, reply.key));
        return;
    }
    const int site = CurrentSite();
    // Sites 91 to 93 show every profile, and the member's own is shown on all sites. Elsewhere a
    // master's profile is held back.
    if (reply.id != state.MyInfo.UserId && (site < 91 || site > 93)) {
        const int type = reply.memberType;
        if (state.MatchStage == Negotiating) {
            // No box during a negotiation; the profile is just not shown.
            if (isMasterType(type))
                return;
        } else {
            // Each master type has its own notice, and 0 stands for a type without one. Type 4,
            // for example, gives text 17 and stops here, while type 2 gives 0 and goes on to the
            // window.
            const int text = type == OperatorType         ? MasterInfoText2
                             : type == ProfessionalType   ? ProfessionalInfoText2
                             : type == TeachingMasterType ? TeachingMasterInfoText2
                                                          : 0;
            if (text != 0) {
                Notice(MessageText2(text), 3);
                return;
            }
        }
    }
    if (state.MatchStage == Negotiating)
        Services::Get<MatchWindows>().ShowOpponentProfile(reply.body);
    else
        Services::Get<UserInfoWindow>().ShowUserProfile(reply.body);
}

void HandleFriendList(const QString& body)
{
    Services::Get<FriendLists>().ShowFriendList(body);
}

void HandleBlackList(const QString& body)
{
    Services::Get<FriendLists>().ShowBlackList(body);
}

void HandleSearchResult(ClientState& state, const SearchResultReply& reply, int mode)
{
    // A search sent for voice chat is answered here and not in the search dialog. The flag is
    // cleared even when no chat is offered, so the next search result reaches the dialog again.
    if (state.VoiceSearchRequest) {
        state.VoiceSearchRequest = false;
        // Only a voice state of 0 leads to an offer; any other value ends the request silently.
        if (reply.voiceState == 0)
            VoiceChat::OfferVoiceChat(state, reply.id, reply.name, reply.language);
        return;
    }
    Services::Get<UserSearchDialog>().ShowSearchResults(reply.body, mode);
}

void HandleFriendConnected(ClientState& state, const FriendConnection& friendOnline)
{
    using namespace MessageBox;
    const QString text =
        MessageText(FriendConnectedText, {GetDisplayName(state.MyInfo.DisplayKey, friendOnline.id,
                                                         friendOnline.name, friendOnline.key)});
    const QString time = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm"));
    // The name was chosen by another member, so the text is escaped and a '<' or '&' in it can't
    // act as markup in the chat line.
    Services::Get<HallChat>().AddChatLine(QLatin1Char('(') + time + QStringLiteral(") ") +
                                          text.toHtmlEscaped());
    // During a match game the chat line is the only sign, so no box covers the board.
    if (state.MatchGameFlag == 0) {
        // Without a main window the box gets 0, 0, as the other boxes here do. With a frame at
        // 100, 50 of 1000 by 700 it goes to 830, 630, which is 270 left of the right edge and 120
        // above the lower one.
        int left = 0, top = 0;
        if (const QWidget* main = DispatchHelpers::MainWindow()) {
            const QRect g = main->frameGeometry();
            left = g.left() + g.width() - 270;
            top = g.top() + g.height() - 120;
        }
        ShowMessageDialog(KindConfirm, text, ButtonsOk, left, top, 3);
    }
}

} // namespace MemberReplies
