#pragma once

#include <QString>

// The main window's hall handling: the hall list into the hall table and the
// lobby's menus, the screens of the main window with the leave frames, and
// the forwarding of the hall's lists and changes to the lobby.
namespace Halls {

// The main window's side of the screens.
class MainScreen
{
public:
    virtual ~MainScreen() = default;
    // Hides the web menu, lobby and record-library panels and shows the one
    // of the screen (1, 2 or 4); any other screen leaves all three hidden.
    virtual void ShowScreenPanel(int screen) { Q_UNUSED(screen); }
    // The plain system message box.
    virtual void ShowPlainMessage(const QString& text) { Q_UNUSED(text); }
    // The web menu made visible over the whole client area with this page.
    virtual void ShowWebMenuPage(const QString& address) { Q_UNUSED(address); }
};
// Not owned; nullptr puts the do-nothing default back.
void SetMainScreen(MainScreen* screen);
// The plain system message box of the main window.
void ShowPlainMessage(const QString& text);

// The text shown when the hall list names no default hall, in every edition.
QString NoDefaultHallText();

void HandleHallList(const QString& body);
QString GetHallTitle(int hall);
int GetHallClass(int hall);
int GetHallKind(int hall);
QString GetHallStatus(int hall);

// The characters of a hall's status text, '0' where the right is closed.
enum HallRight
{
    EntryRight = 1,
    PlayingRight = 2,
    LobbyChatRight = 3,
    RoomChatRight = 4,
    ObservingRight = 5
};
// True when the status has '0' at the right's character; a status too short
// to have that character leaves the right open.
bool IsHallRightClosed(const QString& status, HallRight right);
// A hall whose status is empty or begins with '0' cannot be entered.
bool IsHallClosed(const QString& status);
void SwitchScreen(int screen);
void EnterHall(int hall, int kind, int gradeClass);
void HandleHallEntered();
void HandleChannelMessage(int kind, const QString& body);
void HandleOneLineMode(const QString& body);
void HandleLobbyUserList(const QString& body);
// Mode 1 a user changed, 2 a user left.
void HandleLobbyUserChange(int mode, const QString& body);
// Mode 1 a room changed, 2 a room was removed.
void HandleLobbyRoomChange(int mode, const QString& body);
void ResendLobbyStatus(int mode);
void HandleTotalCount(const QString& body);

} // namespace Halls
