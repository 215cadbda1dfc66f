#pragma once

#include "session/VoiceChatState.h"

#include <QString>
#include <functional>

struct ClientState;
struct TMyInfo;

// The main window's side of the voice library and the voice steps of the
// user messages.
namespace VoiceChat {

// The name the voice texts show of a member: his id when the key is the
// member's own, else his second id.
QString DisplayName(const QString& ownKey, const VoiceTriple& member);

// The main window's messenger menu follows the voice state through this.
void SetMenuListener(std::function<void(bool connected)> listener);
// The member's own triple from the login.
VoiceTriple Own(const TMyInfo& me);
// The last step of the main window's creation: the library's notices reach
// this state from now on.
void Start(ClientState& state);
// Whether a voice chat can start on this computer.
bool CheckVoiceAudio();
// Runs the library's audio test; always true.
bool TestVoiceAudio();
// The box's lines name shownName, or the member's display name when it is empty.
void OfferVoiceChat(ClientState& state, const QString& id, const QString& name,
                    const QString& language, const QString& shownName = QString());
// A member's menu or the partner picker offers a voice chat to the member
// shown as shownName: refused for the member himself and while connected.
void ConnectVoice(ClientState& state, const QString& id, const QString& shownName);
// The box that ends the voice chat, its lines from firstText on; refused
// while no voice chat is connected.
void DisconnectVoice(ClientState& state, int firstText);
// The library's notice that the voice chat has ended.
void VoiceEndedMessage(ClientState& state);
// The first step of the main window's close: the partner is told the chat ended.
void Close(const ClientState& state);
// The library is shut down, later in the close.
void Exit();

// A '6' user message: step is its second character, the triple follows.
// local is true for the client's own calls, which alone may host.
void HandleStep(ClientState& state, const QString& partnerId, const QString& text, bool local);
// A '7' user message: the sender hosts and asks the member to join.
void HandleJoin(ClientState& state, const QString& senderId, const QString& text);

} // namespace VoiceChat
