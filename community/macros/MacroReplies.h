#pragma once

#include "model/MacroLines.h"

class FrameRoutes;
struct ClientState;

// The member's greeting (7,9) and chat (7,16) macros as the server keeps
// them: they replace his own and are saved in his file.
namespace MacroReplies {

void Subscribe(FrameRoutes& routes, ClientState& state);
void HandleGreetingMacros(ClientState& state, const MacroLines::Set& texts);
void HandleChatMacros(ClientState& state, const MacroLines::Set& texts);

} // namespace MacroReplies
