/*
 * Routes four kinds of service frame to the club messenger, the notices and the shared client
 * state. Subscribe binds each frame type to a handler; the member list and the group list pass
 * through a reader first, while a chat line reaches its handler as plain body text. The lambdas
 * capture state by reference, so it must outlive the routes.
 */
#include "ClubReplies.h"

#include "Catalogue.h"
#include "dispatch/DispatchHelpers.h"
#include "dispatch/FrameRoutes.h"
#include "dispatch/Notices.h"
#include "dispatch/WindowRegistry.h"
#include "model/GroupList.h"
#include "protocol/Protocol.h"
#include "records/RoomTable.h"
#include "services/ClubMessenger.h"
#include "services/Services.h"
#include "session/ClientState.h"

namespace {

constexpr int ClubMemoSentText2 = 37;
constexpr int ClubLineArrivedText2 = 113;

} // namespace

namespace ClubReplies {

void Subscribe(FrameRoutes& routes, ClientState& state)
{
    using namespace Incoming::Service;
    constexpr int major = Protocol::Major::Service;
    routes.Subscribe(major, ClubMemberList, ReadClubMemberList,
                     [&state](const ClubMemberListReply& r) { HandleClubMemberList(state, r); });
    routes.Subscribe(major, Incoming::Service::ClubChatLine, [&state](const TRRUrl& frame) {
        HandleClubChatLine(state, FrameRoutes::BodyText(frame.Body));
    });
    routes.Subscribe(major, ClubMemoSent, [](const TRRUrl&) {
        DispatchHelpers::Notice(MessageText2(ClubMemoSentText2), 3);
    });
    routes.Subscribe(major, GroupList, ReadGroupList,
                     [&state](const TGroupInfo& groups) { HandleGroupList(state, groups); });
}

void HandleClubMemberList(ClientState& state, const ClubMemberListReply& reply)
{
    // A count of 1 is an update of one member, so it does not mark the whole list as received, and
    // neither does 0.
    if (reply.count > 1)
        state.ClubListReceived = true;
    Services::Get<ClubMessenger>().ShowClubMemberList(reply.body);
}

void HandleClubChatLine(ClientState& state, const QString& body)
{
    // With no room open the messenger is shown even when it was closed. The notice carries a fixed
    // text, so on that path the line itself is dropped.
    if (!Windows().IsOpen(WindowKind::ClubChat) && state.RoomInfo.Count >= 1) {
        Notices::PostNotice(state.RoomInfo, 1, MessageText2(ClubLineArrivedText2));
        return;
    }
    Services::Get<ClubMessenger>().ShowClubChat();
    if (!body.isEmpty())
        Services::Get<ClubMessenger>().AddClubChatLine(body);
}

void HandleGroupList(ClientState& state, const TGroupInfo& groups)
{
    state.GroupInfo = groups;
}

} // namespace ClubReplies
