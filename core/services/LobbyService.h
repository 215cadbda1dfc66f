#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

// One shown row of the lobby's room list as other windows copy it: the
// caption, the sub-items 0 to 19 in the order of the list's columns (room,
// kind, points, white, white grade, black, black grade, state, moves,
// people, title, white types and grade code, black types and grade code,
// type code, white id, black id) and the icon (7 a locked room).
struct LobbyRoomRow
{
    QString caption;
    QStringList subItems;
    int image = -1;
};

// What the core needs of the lobby window. The default does nothing, so an
// unwired service is silent.
class LobbyService
{
public:
    virtual ~LobbyService() = default;
    // Handle of the lobby window, 0 while there is none.
    virtual qint32 LobbyWindow() const { return 0; }
    // Kind of the lobby's current hall.
    virtual int CurrentHallKind() const { return 0; }

    // Kind 1 to 4 of a channel message; kind 3 is a chat line of the hall's channel.
    virtual void HandleChannelMessage(int kind, const QString& body)
    {
        Q_UNUSED(kind);
        Q_UNUSED(body);
    }

    // Adds a line of chat markup to the hall chat list; text from the server
    // in it is HTML-escaped.
    virtual void AddChatLine(const QString& line) { Q_UNUSED(line); }
    // Automatic matching ended: its panel is hidden and the hall menu shown.
    virtual void ShowHallMenuPanel() {}
    virtual void RequestNextAutoGame() {}

    // A chat-ban operator logged in: the chat-ban item and its menus appear.
    virtual void ShowChatBanMenus() {}
    // Makes the hall the lobby's current one, joins its chat channel and
    // sends the enter-hall request.
    virtual void EnterHall(int hall, int kind, int gradeClass)
    {
        Q_UNUSED(hall);
        Q_UNUSED(kind);
        Q_UNUSED(gradeClass);
    }

    // The lobby's current hall, 0 before one was entered.
    virtual int CurrentHall() const { return 0; }
    // The lobby's content panel, one of the main window's screens.
    virtual QWidget* ContentPanel() { return nullptr; }
    // Called once after the main window took the content panel.
    virtual void AfterMainShow() {}
    // The hall was entered: the waiting status and the first pages of users and rooms.
    virtual void RequestHallLists(int hall, int kind, int gradeClass)
    {
        Q_UNUSED(hall);
        Q_UNUSED(kind);
        Q_UNUSED(gradeClass);
    }
    virtual void LoadUserListPage(const QString& body) { Q_UNUSED(body); }
    virtual void UpdateUser(const QString& body) { Q_UNUSED(body); }
    virtual void RemoveUser(const QString& body) { Q_UNUSED(body); }
    virtual void UpdateRoom(const QString& body) { Q_UNUSED(body); }
    virtual void RemoveRoom(const QString& body) { Q_UNUSED(body); }
    // A row in the hall menu of the letter ("A", "B" or "C", any case).
    virtual void AddHall(int hall, int kind, int gradeClass, const QString& title,
                         const QString& letter)
    {
        Q_UNUSED(hall);
        Q_UNUSED(kind);
        Q_UNUSED(gradeClass);
        Q_UNUSED(title);
        Q_UNUSED(letter);
    }
    virtual void ClearLists() {}
    virtual void ClearHallMenus() {}
    // The own-information panel, and the chat list's pop-up menu for a member.
    virtual void ShowMyInfo(const QString& body) { Q_UNUSED(body); }
    virtual void ShowChatUserMenu(const QString& body) { Q_UNUSED(body); }
    // Rows of the room list and waiting users of the user list.
    virtual int RoomCount() const { return 0; }
    virtual int WaitingUserCount() const { return 0; }
    // The voice items of the lobby's menu and of its chat list's pop-up menu:
    // while connected the starting item is disabled and the ending one enabled.
    virtual void SetVoiceMenus(bool connected) { Q_UNUSED(connected); }
    // The lobby's speaker and microphone gauges.
    virtual void SetSpeakerLevel(int level) { Q_UNUSED(level); }
    virtual void SetMicLevel(int level) { Q_UNUSED(level); }
    // Shows or hides the tab of hall menu 2 (B) or 3 (C).
    virtual void SetHallMenuTabVisible(int menu, bool visible)
    {
        Q_UNUSED(menu);
        Q_UNUSED(visible);
    }
    virtual void SetOneLineMode(const QString& body) { Q_UNUSED(body); }
    virtual void SendMyStatus(int mode) { Q_UNUSED(mode); }
    virtual void ShowTotalLabel() {}
    // Moves the waiting-users label to this left edge.
    virtual void MoveWaitingCountLabel(int left) { Q_UNUSED(left); }
    // The first free quick-switch button stands for the room window from now
    // on, with this caption; false when all three are taken.
    virtual bool AssignRoomButton(qint32 window, const QString& caption)
    {
        Q_UNUSED(window);
        Q_UNUSED(caption);
        return false;
    }
    // The room window's button, if it has one, is free again with this caption.
    virtual void ReleaseRoomButton(qint32 window, const QString& caption)
    {
        Q_UNUSED(window);
        Q_UNUSED(caption);
    }
    // Shows the lobby's availability buttons for that choice.
    virtual void ShowAvailability(bool wanted) { Q_UNUSED(wanted); }
    // A room window took the member into a room: off the hall's waiting list.
    virtual void LeaveWaitingList() {}
    // A chat line beginning with '/' names a room to enter; false when it
    // names no room of the hall.
    virtual bool EnterRoomByNumber(const QString& text)
    {
        Q_UNUSED(text);
        return false;
    }
    // The rows the room list shows now, in its order.
    virtual QList<LobbyRoomRow> ShownRoomRows() const { return {}; }
    // The room-list pin mode that the lobby's and the observation room's
    // room lists share.
    virtual int RoomListPinMode() const { return 0; }
    virtual void SetRoomListPinMode(int mode) { Q_UNUSED(mode); }
    // The create-room buttons, greyed while the observation or the teaching
    // window is open.
    virtual void SetCreateButtonsEnabled(bool enabled) { Q_UNUSED(enabled); }
    // The engine editions' counter of played games: a game room closed, so
    // the counter button shows one more; its caption is the game room's
    // move-number button's there.
    virtual void CountPlayedGame() {}
    virtual QString PlayedGamesCaption() const { return QString(); }
};
