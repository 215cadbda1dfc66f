#pragma once

#include "model/ChatMenuModel.h"

#include <QString>

// The column widths of the lobby's lists: the Japanese edition's names are
// wider, the partner edition hides the points and country columns.
enum class LobbyColumns
{
    Standard,
    Wide,
    Partner
};

// What the edition changes in the lobby, made once per edition by OfSite and
// given to the lobby and its parts when they are built, so that no window
// asks the site itself. The grade-range texts keep tables per site and are
// handed the site number from here.
struct LobbyEdition
{
    int site = 0;
    // The broadcast edition, which shares its site number with another.
    bool tv = false;
    // The engine plays the member's games: the hall's lists are not asked.
    bool engine = false;
    // The operator editions: the chat stays on a channel change and keeps
    // more lines, members' entry and leave lines, the chat bans, the room
    // menu's operator items, one-line mode told in the chat.
    bool operatorTools = false;
    // The voice items of the user list's menu.
    bool voiceChat = true;
    // The user list's menu item that transfers points.
    bool pointTransfer = true;
    // The betting rooms' filter button.
    bool betting = true;
    // Chat, room-stake and lecture rooms are left out of the room list's
    // pages, and out of the room changes.
    bool pagesOmitChatRooms = false;
    bool changesOmitChatRooms = false;
    // The winning-streak button for the streak players.
    bool streakButton = true;
    // The hall chat's notices of streaks, betting, jump chances and teaching.
    bool pointNotices = true;
    // The editions whose chat, user list and own record speak Korean: the
    // one-line mode's countdown lines.
    bool koreanChatLines = true;
    // Free members are asked to become premier members: they may not chat,
    // create rooms or request games, and the record reset says so.
    bool premierMembership = false;
    // The third tab of the hall-menu panel and the button that hides the panel.
    bool thirdInfoTab = true;
    bool menuButton = true;
    // Started when a member enters the hall of entry lines; empty for none.
    QString entryAlertProgram;
    bool commaCaptions = false;
    LobbyColumns columns = LobbyColumns::Standard;
    // The banner page on the service's web server; empty for none.
    QString bannerPage;
    // The observation-room button.
    bool multiViewButton = true;
    // The room menu's betting and jump-chance items.
    bool roomPointItems = false;
    // A new room in the lecture hall is refused.
    bool lectureHallRefusesRooms = true;
    // A seated member's new room is a multi-observation room.
    bool multiViewWhileSeated = false;
    // The own record: the points box, the ranking reset and the point legend.
    bool points = true;
    bool clearRankingButton = true;
    bool pointLegend = true;
    // The user list's menu: the blacklist and own password items, and whether
    // a blacklist entry may be made at all.
    bool blackListItem = true;
    bool blackList = true;
    bool passwordItem = true;
    // A request to a streak player asks whether to start a streak run.
    bool streakQuestion = true;
    // The hall chat's menus: which one the right button opens, its report
    // item, the voice and transfer items of a clicked member's menu.
    ChatMenuModel::RightMenu chatRightMenu = ChatMenuModel::RightMenu::Member;
    bool reportItem = true;
    bool chatMemberVoice = true;

    static LobbyEdition OfSite(int site, bool tvEdition = false);
    // The running edition, for the place that builds the lobby.
    static LobbyEdition Current();
};
