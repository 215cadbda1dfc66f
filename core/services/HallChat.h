#pragma once

#include <QString>

// The hall's chat list in the lobby and its menus, as the dispatch, the
// member services and the rooms' chat reach them. The default does nothing.
class HallChat
{
public:
    virtual ~HallChat() = default;
    // Adds a line of chat markup to the hall chat list; text from the server
    // in it is HTML-escaped.
    virtual void AddChatLine(const QString& line) { Q_UNUSED(line); }
    // Kind 1 to 4 of a channel message; kind 3 is a chat line of the hall's channel.
    virtual void HandleChannelMessage(int kind, const QString& body)
    {
        Q_UNUSED(kind);
        Q_UNUSED(body);
    }
    virtual void SetOneLineMode(const QString& body) { Q_UNUSED(body); }
    // The chat list's pop-up menu for a member.
    virtual void ShowChatUserMenu(const QString& body) { Q_UNUSED(body); }
    // A chat-ban operator logged in: the chat-ban item and its menus appear.
    virtual void ShowChatBanMenus() {}
    // A chat line beginning with '/' names a room to enter; false when it
    // names no room of the hall.
    virtual bool EnterRoomByNumber(const QString& text)
    {
        Q_UNUSED(text);
        return false;
    }
};
