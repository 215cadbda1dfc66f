#pragma once

#include "model/ClubMembers.h"
#include "records/ServiceRecords.h"

#include <QString>

class FrameRoutes;
struct ClientState;

// The club replies: the member list (1,35) and chat lines (1,38) for the
// club messenger, a memo to the club sent (1,39), and the member's clubs
// (1,40) for the group table.
namespace ClubReplies {

void Subscribe(FrameRoutes& routes, ClientState& state);
void HandleClubMemberList(ClientState& state, const ClubMemberListReply& reply);
// A line while the messenger is closed and a room is open only says that it came.
void HandleClubChatLine(ClientState& state, const QString& body);
void HandleGroupList(ClientState& state, const TGroupInfo& groups);

} // namespace ClubReplies
