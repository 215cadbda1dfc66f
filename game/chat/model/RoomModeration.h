#pragma once

#include "model/RoomChat.h"
#include "model/RoomMenus.h"

#include <QString>
#include <optional>

class ModerationSender;
struct TCurRoomInfo;

// The orders of the game room's observer menu, its chat-ban items and its
// help requests: what RoomMenus decides is sent here, and the window is
// left with what asks the member or shows.
class RoomModeration
{
public:
    RoomModeration(const TCurRoomInfo& info, ModerationSender& sender)
        : m_info(info), m_sender(sender)
    {
    }

    // An item of the observer menu, rowId the selected observer's id. The
    // orders, the cut-off and the chat ban are sent; the action says what
    // is left to the window (the all-observers toggle, a refusal, a tool).
    RoomMenus::Action ObserverItem(const QString& item, const RoomMember& member,
                                   const QString& rowId);
    // A chat-ban item's tag; the ban of minutes needs a selected observer.
    void BanItem(int tag, const QString& rowId);
    // The observers' chat for all: a silent room forbids it.
    void AllObserversChat(bool silentRoom);
    // The preferences changed the silent-room option: a player tells the room.
    void SilentRoomChanged(bool player, bool silentBefore, bool silentAfter);
    // A help request of a kind (1 to 4): the refusal to show, or nothing once sent.
    std::optional<RoomBox> RequestHelp(int kind, const RoomMember& member);

private:
    const TCurRoomInfo& m_info;
    ModerationSender& m_sender;
    HelpRequests m_help;
};
