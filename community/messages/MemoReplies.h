#pragma once

#include "model/MemoReplyReaders.h"

class FrameRoutes;
struct ClientState;

// The memo replies: the memo list (1,4), shown at the main window's top
// right, a memo sent (1,5) and a memo arrived (1,6).
namespace MemoReplies {

void Subscribe(FrameRoutes& routes, ClientState& state);
// An empty list opens only when the member asked for it.
void HandleMemoList(ClientState& state, const MemoListReply& reply);
void HandleMemoSent();
// Asks the member whether to read it; nothing during a match game, and a
// sender on the blacklist is refused.
void HandleMemoArrived(ClientState& state, const MemoArrival& memo);

} // namespace MemoReplies
