#pragma once

#include <QString>

// What the dispatch hands to the lobby and to the main window's hall handling.
// The default does nothing, so an unwired service is silent.
class LobbyService
{
public:
    virtual ~LobbyService() = default;
    // Handle of the lobby window, 0 while there is none.
    virtual qint32 LobbyWindow() const { return 0; }
    // Kind of the hall last entered.
    virtual int CurrentHallKind() const { return 0; }
    // Kind of a hall of the hall list, 0 when it is not listed.
    virtual int GetHallKind(int hall) const
    {
        Q_UNUSED(hall);
        return 0;
    }

    virtual void HandleHallList(const QString& body) { Q_UNUSED(body); }
    virtual void HandleHallEntered(const QString& body) { Q_UNUSED(body); }
    virtual void HandleLobbyUserList(const QString& body) { Q_UNUSED(body); }
    // Mode 1 a user changed, 2 a user left.
    virtual void HandleLobbyUserChange(int mode, const QString& body)
    {
        Q_UNUSED(mode);
        Q_UNUSED(body);
    }
    // Mode 1 a room changed, 2 a room was removed.
    virtual void HandleLobbyRoomChange(int mode, const QString& body)
    {
        Q_UNUSED(mode);
        Q_UNUSED(body);
    }
    virtual void HandleChannelMessage(int kind, const QString& body)
    {
        Q_UNUSED(kind);
        Q_UNUSED(body);
    }
    virtual void HandleOneLineMode(const QString& body) { Q_UNUSED(body); }
    virtual void HandleTotalCount(const QString& body) { Q_UNUSED(body); }

    // Adds a line of chat markup to the hall chat list; text from the server
    // in it is HTML-escaped.
    virtual void AddChatLine(const QString& line) { Q_UNUSED(line); }
    // Automatic matching ended: its panel is hidden and the hall menu shown.
    virtual void ShowHallMenuPanel() {}
    virtual void RequestNextAutoGame() {}

    virtual void SwitchScreen(int screen) { Q_UNUSED(screen); }
    // A chat-ban operator logged in: the chat-ban item and its menus appear.
    virtual void ShowChatBanMenus() {}
    virtual void EnterHall(int hall, int kind, int gradeClass)
    {
        Q_UNUSED(hall);
        Q_UNUSED(kind);
        Q_UNUSED(gradeClass);
    }
    // Shows the lobby's availability buttons for that choice.
    virtual void ShowAvailability(bool wanted) { Q_UNUSED(wanted); }
    virtual void ResendLobbyStatus(int mode) { Q_UNUSED(mode); }
    // Empties the room and user lists, and the three hall lists.
    virtual void ClearLists() {}
    virtual void ClearHallMenus() {}
    // The own-information panel, and the chat list's pop-up menu for a member.
    virtual void ShowMyInfo(const QString& body) { Q_UNUSED(body); }
    virtual void ShowChatUserMenu(const QString& body) { Q_UNUSED(body); }
    // Number of the hall last entered.
    virtual int CurrentHall() const { return 0; }
    // Rows of the room list and waiting users of the user list.
    virtual int RoomCount() const { return 0; }
    virtual int WaitingUserCount() const { return 0; }
    // Status of a hall of the hall list, empty when it is not listed; a first
    // character '0' marks a closed hall.
    virtual QString GetHallStatus(int hall) const
    {
        Q_UNUSED(hall);
        return {};
    }
};
