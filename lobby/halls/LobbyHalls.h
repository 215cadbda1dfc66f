#pragma once

#include "model/HallMessages.h"
#include "services/HallScreens.h"
#include "services/Services.h"

#include <QString>

struct ClientState;
class FrameRoutes;

// The lobby's hall handling: the hall list into the hall table and the
// lobby's menus, the screens of the main window with the leave frames, the
// hall entry, and the hall's channel messages, lists and changes forwarded to
// the lobby. It takes its frames from the dispatcher's routes.
class LobbyHalls : public Services::Provides<HallScreens>
{
public:
    explicit LobbyHalls(ClientState& state);

    // Subscribes the hall list (2,1), the channel messages of major 3, the
    // hall minors of the room majors and the total count (1,41).
    void Subscribe(FrameRoutes& routes);

    // The text shown when the hall list names no default hall, in every edition.
    static QString NoDefaultHallText();

    void HandleHallList(const QString& body);
    void HandleHallEntered();
    // Kind 1 to 4 of a channel message; kind 3 is a chat line of the hall's channel.
    void HandleChannelMessage(int kind, const HallMessages::ChannelMessage& message);
    void HandleOneLineMode(const HallMessages::ChannelMessage& message);
    void HandleLobbyUserList(const QString& body);
    // Mode 1 a user changed, 2 a user left.
    void HandleLobbyUserChange(int mode, const HallMessages::UserChange& change);
    // Mode 1 a room changed, 2 a room was removed.
    void HandleLobbyRoomChange(int mode, const QString& body);
    void HandleTotalCount();

    // HallScreens
    void SwitchScreen(int screen) override;
    void EnterHall(int hall, int kind, int gradeClass) override;
    void ResendLobbyStatus(int mode) override;

private:
    ClientState& m_state;
};
