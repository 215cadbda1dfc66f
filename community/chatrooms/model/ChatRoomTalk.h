#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// What the chat room's talk decides apart from its widgets.
namespace ChatRoomTalk {

// The five preset phrases of F button n (1 to 10): texts 1650 + 10(n - 1) on.
QStringList PresetPhrases(int n);

// Who sends a preset line and whether the hall lets him chat.
struct Sender
{
    int ownRole = 0;
    bool chatAllowed = false;
    bool seated = false;
};
// The (K,10) line of preset n: the key's code for a role or a seated member,
// "00" for a plain member; nothing when a plain member may not chat here.
std::optional<QString> PresetLine(int n, const QString& text, const Sender& sender);

// The typed line without its leading blanks when it starts with two; empty
// when nothing but blanks is left to send.
QString TypedLine(const QString& text);

} // namespace ChatRoomTalk
