#pragma once

#include "model/MemoListReply.h"

class FrameRoutes;
struct ClientState;

// The memo list reply (1,4), shown at the main window's top right.
namespace MemoReplies {

void Subscribe(FrameRoutes& routes, ClientState& state);
// An empty list opens only when the member asked for it.
void HandleMemoList(ClientState& state, const MemoListReply& reply);

} // namespace MemoReplies
