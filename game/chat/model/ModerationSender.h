#pragma once

#include <QString>

// What the game room's observer, chat-ban and help menus send; the window
// gives one over the core's builders, tests a recording one.
class ModerationSender
{
public:
    virtual ~ModerationSender() = default;
    // (K,10) in the room: the "90" orders and the "21" help lines among them.
    virtual void SendRoomChat(const QString& text) = 0;
    virtual void SendForceDisconnect(const QString& userId) = 0;
    // The member banned from this room's chat.
    virtual void SendRoomChatBan(const QString& userId) = 0;
    // The room's chat allowed (flag 1) or forbidden (0), with the one-line rule's seconds.
    virtual void SendChatRestriction(int flag, int seconds) = 0;
    virtual void SendChatBan(const QString& userId, int minutes) = 0;
    virtual void SendChannelChat(int channel, const QString& text) = 0;
};
