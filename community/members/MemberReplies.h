#pragma once

#include "model/MemberReplyReaders.h"

#include <QByteArray>
#include <QString>

class FrameRoutes;
struct ClientState;

// The replies about members: their records (7,1) and profiles (7,2), the
// friend list (1,10) and blacklist (1,45), and the search results (1,12 and
// 1,29).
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

} // namespace MemberReplies
