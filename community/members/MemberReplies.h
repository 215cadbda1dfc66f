#pragma once

#include "model/MemberReplyReaders.h"

#include <QByteArray>
#include <QString>

class FrameRoutes;
struct ClientState;

// The replies about members: their records (7,1) and profiles (7,2), the
// friend list (1,10) and blacklist (1,45) with their changes, a friend who
// connected (1,11), the search results (1,12 and 1,29) and the result of a
// point transfer (1,51).
namespace MemberReplies {

void Subscribe(FrameRoutes& routes, ClientState& state);
// window is the reply's routing value; raw the body as received, for the
// window that asked.
void HandleUserRecord(ClientState& state, qint32 window, const UserRecordReply& reply,
                      const QByteArray& raw);
void HandleUserProfile(ClientState& state, const UserProfileReply& reply);
void HandleFriendList(const QString& body);
void HandleBlackList(const QString& body);
// Mode 1 for (1,12), 2 for (1,29).
void HandleSearchResult(ClientState& state, const SearchResultReply& reply, int mode);
// A line in the lobby's chat, and outside a match game a box at the main
// window's lower right.
void HandleFriendConnected(ClientState& state, const FriendConnection& friendOnline);

} // namespace MemberReplies
