/*
 * Takes the macro sets the server sends and makes them the member's own. ReadMacros parses both
 * kinds of frame, and each handler copies its set into the member's record before saving, because
 * the save is given that record. The lambdas hold state by reference, so it must outlive the
 * routes.
 */
#include "MacroReplies.h"

#include "dispatch/FrameRoutes.h"
#include "protocol/Protocol.h"
#include "session/ClientState.h"
#include "session/MemberSettings.h"
#include "session/TMyInfo.h"

namespace MacroReplies {

void Subscribe(FrameRoutes& routes, ClientState& state)
{
    using namespace Incoming::UserInfo;
    routes.Subscribe(Protocol::Major::UserInfo, GreetingMacros, MacroLines::ReadMacros,
                     [&state](const MacroLines::Set& t) { HandleGreetingMacros(state, t); });
    routes.Subscribe(Protocol::Major::UserInfo, ChatMacros, MacroLines::ReadMacros,
                     [&state](const MacroLines::Set& t) { HandleChatMacros(state, t); });
}

void HandleGreetingMacros(ClientState& state, const MacroLines::Set& texts)
{
    // Index 0 is left alone, as ReadMacros fills from 1. An empty text replaces the old macro too.
    for (int i = 1; i < int(texts.size()); ++i)
        state.MyInfo.GreetingMacros[i] = texts[i];
    MemberSettings::SaveGreetingMacros(state.ProgramDir, state.MyInfo);
}

void HandleChatMacros(ClientState& state, const MacroLines::Set& texts)
{
    for (int i = 1; i < int(texts.size()); ++i)
        state.MyInfo.ChatMacros[i] = texts[i];
    MemberSettings::SaveChatMacros(state.ProgramDir, state.MyInfo);
}

} // namespace MacroReplies
