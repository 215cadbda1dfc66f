#pragma once

#include "model/RoomBox.h"
#include "model/RoomChat.h"

#include <QString>

struct TCurRoomInfo;

// What the game room's menus offer and do, by edition and by the member's
// seat: the observer list's items, the chat-ban items, the help menu and
// the help requests. The window builds the menus and does what it is told.
namespace RoomMenus {

// The observer menu's items shown beside those every edition has.
struct ObserverItems
{
    bool referee = false;   // N15
    bool judgment = false;  // N24
    bool operators = false; // N8, N16, N17, N12, N13 and N19, the operators' items
    bool chatBan = false;   // the minutes of the chat ban
    bool lineBan = false;   // the seconds of the one-line rule
};
ObserverItems ObserverItemsOf(int site, int memberType);

// What an item of the observer menu does; the tools items are the room
// tools' own.
struct Action
{
    enum Kind
    {
        Nothing,
        ToggleAllObservers, // the observers' chat switched for all
        RoomOrder,          // a "90" line naming the member of target
        ForceDisconnect,    // the member of target cut off
        ChatBan,            // the member of target banned from the room's chat
        Refuse,             // box
        Tool,               // the room tools' item
    };
    Kind kind = Nothing;
    QString target;
    RoomBox box;
};
// rowId is the selected observer's id, empty without a selection.
Action ObserverAction(const QString& item, const TCurRoomInfo& info, const RoomMember& member,
                      const QString& rowId);

// A chat-ban item's tag: the one-line rule's seconds from 200000 on (0
// lifts it), else the ban's minutes from 100000.
struct BanItem
{
    bool lineRule = false;
    int value = 0;
};
BanItem BanItemOf(int tag);

// The help button: the menu opens for players only.
enum class Help
{
    Open,
    MembersOnly,
    OnlyPlayers,
};
Help HelpMenu(const RoomMember& member, bool player);
// The refusal of what only the players may use.
RoomBox OnlyPlayersBox();

// A help request of a kind (1 to 4): refused with a box, or sent to the
// room and, from the halls 2 to 499, to the lobby's channel.
struct HelpRequest
{
    bool refused = false;
    RoomBox box;
    int channel = 0; // 0: the lobby is not told
    QString lobbyText;
    QString roomLine;
};
HelpRequest RequestHelp(HelpRequests& requests, int kind, const RoomMember& member, int room);

} // namespace RoomMenus
