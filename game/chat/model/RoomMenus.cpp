/*
 * Turns a menu choice, the member's edition and type and the room's record into a plain value that
 * says what to show or do; nothing is sent or drawn here. Refusals come back as boxes built from
 * text2 numbers, ready to show. No state is kept in this namespace: RequestHelp lets the
 * HelpRequests passed in by its caller decide whether a request goes through.
 */
#include "model/RoomMenus.h"

#include "Catalogue.h"
#include "Sites.h"
#include "model/RoomRecord.h"

namespace RoomMenus {

namespace {

constexpr int kOnlyPlayersText2 = 100;
constexpr int kOnceOnlyText2 = 343;
constexpr int kThreeTimesText2 = 264;
constexpr int kHelpTopicText = 1821;
constexpr int kBoxSeconds = 3;
constexpr int kLineRuleTag = 200000;
constexpr int kBanTag = 100000;

RoomBox Refusal(int text2)
{
    return RoomBox::Warn(text2, kBoxSeconds, RoomBox::Place::Screen);
}

} // namespace

RoomBox OnlyPlayersBox()
{
    return Refusal(kOnlyPlayersText2);
}

ObserverItems ObserverItemsOf(int site, int memberType)
{
    const bool operators = IsOperatorEdition(site);
    ObserverItems shown;
    shown.referee = site != 4 && site != 11;
    shown.judgment = site != 4 && site != 5 && site != 11 && site != 15 && site != 16;
    shown.operators = operators;
    shown.chatBan = operators || memberType == 8;
    shown.lineBan = operators;
    return shown;
}

Action ObserverAction(const QString& item, const TCurRoomInfo& info, const RoomMember& member,
                      const QString& rowId)
{
    if (item == QLatin1String("N19"))
        return {Action::ToggleAllObservers, {}, {}};
    if (item == QLatin1String("N16") || item == QLatin1String("N17"))
        return {
            Action::RoomOrder, item == QLatin1String("N16") ? info.White.Id : info.Black.Id, {}};
    if (item == QLatin1String("N12") || item == QLatin1String("N13"))
        return {Action::ForceDisconnect,
                item == QLatin1String("N12") ? info.White.Id : info.Black.Id,
                {}};
    // The items below act on the selected observer and do nothing without one; those above take
    // their target from the seats or need none.
    if (rowId.isEmpty())
        return {};
    if (item == QLatin1String("N6")) {
        const bool player = info.OwnRole == 1 || info.OwnRole == 2;
        // The refusal comes before the own-row check, so an observer on another edition who
        // selects himself still gets the box.
        if (!IsOperatorEdition(member.site) && !player)
            return {Action::Refuse, {}, OnlyPlayersBox()};
        if (rowId == member.id)
            return {};
        return {Action::ChatBan, rowId, {}};
    }
    if (item == QLatin1String("N8"))
        return {Action::RoomOrder, rowId, {}};
    return {Action::Tool, rowId, {}};
}

// Tests the larger base first, since a line-rule tag lies above the ban base too: 200030 gives the
// rule with 30, 100005 a ban of 5.
BanItem BanItemOf(int tag)
{
    if (tag >= kLineRuleTag)
        return {true, tag - kLineRuleTag};
    return {false, tag - kBanTag};
}

Help HelpMenu(const RoomMember& member, bool player)
{
    if (member.site == 11 && member.memberType == 3)
        return Help::MembersOnly;
    return player ? Help::Open : Help::OnlyPlayers;
}

HelpRequest RequestHelp(HelpRequests& requests, int kind, const RoomMember& member, int room)
{
    HelpRequest out;
    switch (requests.Request(kind, member.memberType == 3)) {
    case HelpRequests::Outcome::OnceOnly:
        out.refused = true;
        out.box = Refusal(kOnceOnlyText2);
        return out;
    case HelpRequests::Outcome::ThreeTimes:
        out.refused = true;
        // Kinds count from 1, so kind 1 names text 1821 and kind 4 text 1824.
        out.box = Refusal(kThreeTimesText2).With({MessageText(kHelpTopicText + kind - 1)});
        return out;
    case HelpRequests::Outcome::Allowed:
        break;
    }
    // Hall 2 gives channel 502 and hall 499 gives 999; any other hall leaves the channel at 0.
    if (member.currentHall >= 2 && member.currentHall <= 499) {
        out.channel = member.currentHall + 500;
        out.lobbyText = HelpLobbyText(kind, room, member.id);
    }
    out.roomLine = QStringLiteral("21") + HelpRoomText(kind);
    return out;
}

} // namespace RoomMenus
