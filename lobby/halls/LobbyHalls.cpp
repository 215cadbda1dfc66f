/*
 * Receives the server's frames about halls, their members, rooms and chat, and passes them to the
 * lobby's services. The hall list fills the menus and leads through EnterHall to the lobby screen;
 * when the server confirms the entry, HandleHallEntered requests that hall's lists. Between these
 * two steps the hall is remembered in MenuInfo, which also holds the current screen. SwitchScreen
 * is the place where leaving the lobby is reported to the server.
 */
#include "LobbyHalls.h"

#include "Sites.h"
#include "dispatch/FrameRoutes.h"
#include "protocol/Builders.h"
#include "protocol/Protocol.h"
#include "records/MenuInfo.h"
#include "services/HallChat.h"
#include "services/HallMenus.h"
#include "services/LobbyHallInfo.h"
#include "services/LobbyLists.h"
#include "services/MainScreen.h"
#include "services/RecordScreens.h"
#include "services/WaitingList.h"
#include "session/ClientState.h"

using namespace HallMessages;

namespace {

// Tells whether a hall has a chat channel; both ends of the range belong to it.
bool HasChannel(int hall)
{
    using namespace Protocol::ChatChannel;
    return hall >= FirstChannelHall && hall <= LastChannelHall;
}

// Reader for frames whose handler or service takes the body apart itself.
QString WholeBody(const QString& body)
{
    return body;
}

} // namespace

LobbyHalls::LobbyHalls(ClientState& state) : m_state(state) {}

// The handlers capture this object, so it must live as long as the routes can call them.
void LobbyHalls::Subscribe(FrameRoutes& routes)
{
    namespace Major = Protocol::Major;
    using namespace Incoming;
    routes.Subscribe(Major::HallList, HallList::List, WholeBody,
                     [this](const QString& body) { HandleHallList(body); });
    const std::pair<int, int> channelKinds[] = {{Channel::Message1, 1},
                                                {Channel::Message4, 4},
                                                {Channel::Message2, 2},
                                                {Channel::ChatLine, 3}};
    // Each minor is tied to the kind number HallChat expects. The kind is captured by copy under
    // its own name, because a structured binding cannot be captured directly in C++17.
    for (const auto& [minor, kind] : channelKinds)
        routes.Subscribe(
            Major::ChatChannel, minor, ReadChannelMessage,
            [this, kind = kind](const ChannelMessage& m) { HandleChannelMessage(kind, m); });
    routes.Subscribe(Major::ChatChannel, Channel::OneLineMode, ReadChannelMessage,
                     [this](const ChannelMessage& m) { HandleOneLineMode(m); });
    // The same hall frames can arrive under each of the room majors, so every one gets the full
    // set of handlers. Mode 1 stands for a change and mode 2 for a removal.
    for (const int major : Major::RoomMajors) {
        routes.Subscribe(major, Room::HallEntered, [this](const TRRUrl&) { HandleHallEntered(); });
        routes.Subscribe(major, Room::HallUserList, WholeBody,
                         [this](const QString& body) { HandleLobbyUserList(body); });
        routes.Subscribe(major, Room::UserChanged, ReadUserChange,
                         [this](const UserChange& c) { HandleLobbyUserChange(1, c); });
        routes.Subscribe(major, Room::UserLeft, ReadUserChange,
                         [this](const UserChange& c) { HandleLobbyUserChange(2, c); });
        routes.Subscribe(major, Room::RoomChanged, WholeBody,
                         [this](const QString& body) { HandleLobbyRoomChange(1, body); });
        routes.Subscribe(major, Room::RoomRemoved, WholeBody,
                         [this](const QString& body) { HandleLobbyRoomChange(2, body); });
    }
    routes.Subscribe(Major::Service, Service::TotalCount,
                     [this](const TRRUrl&) { HandleTotalCount(); });
}

QString LobbyHalls::NoDefaultHallText()
{
    return QStringLiteral("입장할 대국실 메뉴가 없습니다.");
}

void LobbyHalls::HandleHallList(const QString& body)
{
    HallMenus& lobby = Services::Get<HallMenus>();
    MainScreen& main = Services::Get<MainScreen>();
    // The optional tabs are hidden and the menus emptied before loading, so a second list replaces
    // the first instead of adding to it.
    lobby.SetHallMenuTabVisible(2, false);
    lobby.SetHallMenuTabVisible(3, false);
    lobby.ClearHallMenus();
    const HallListResult result = LoadHallList(m_state.MenuInfo, body);
    for (const HallRecord& r : result.stored)
        lobby.AddHall(r.number, r.kind, r.gradeClass, r.title, r.letter);
    if (result.showTabB)
        lobby.SetHallMenuTabVisible(2, true);
    if (result.showTabC)
        lobby.SetHallMenuTabVisible(3, true);
    // Tested before the site, so the message about a missing hall appears on site 5 too.
    if (result.defaultHall < 0)
        main.ShowPlainMessage(NoDefaultHallText());
    // This site starts on a web page on screen 1 and enters no hall by itself.
    if (CurrentSite() == 5) {
        main.ShowWebMenuPage(m_state.Deploy.Partner5MenuPage);
        SwitchScreen(1);
        return;
    }
    // Without a default hall the lobby screen is still opened, with zeros for the hall. The return
    // keeps the negative index away from at() below.
    if (result.defaultHall < 0) {
        EnterHall(0, 0, 0);
        return;
    }
    // defaultHall is a position in the stored list, not a hall number.
    const HallRecord& hall = result.stored.at(result.defaultHall);
    EnterHall(hall.number, hall.kind, hall.gradeClass);
}

// Leaves the old screen before showing the new one. Going from the lobby to the lobby counts as
// leaving too, since EnterHall comes here for a change of hall.
void LobbyHalls::SwitchScreen(int screen)
{
    if (m_state.MenuInfo.Screen == 2) {
        const LobbyHallInfo& lobby = Services::Get<LobbyHallInfo>();
        // Hall and kind come from LobbyHallInfo, not from MenuInfo's entered fields, which
        // EnterHall has already overwritten by now.
        const int hall = lobby.CurrentHall();
        const int kind = lobby.CurrentHallKind();
        SendLeaveWaitingList(kind, hall);
        SendLeaveHall(kind, hall);
        if (HasChannel(hall))
            SendLeaveChatChannel(hall + Protocol::ChatChannel::ChannelOffset);
    }
    // Set after the block above, which has to see the screen being left.
    m_state.MenuInfo.Screen = screen;
    if (screen == 4)
        Services::Get<RecordScreens>().ClearRecordLibraryList();
    Services::Get<MainScreen>().ShowScreenPanel(screen);
}

// Remembers the hall because HandleHallEntered does not read the server's frame and takes number,
// kind and class from these fields.
void LobbyHalls::EnterHall(int hall, int kind, int gradeClass)
{
    m_state.MenuInfo.EnteredHall = hall;
    m_state.MenuInfo.EnteredKind = kind;
    m_state.MenuInfo.EnteredClass = gradeClass;
    Services::Get<HallMenus>().EnterHall(hall, kind, gradeClass);
    SwitchScreen(2);
}

void LobbyHalls::HandleHallEntered()
{
    Services::Get<LobbyLists>().RequestHallLists(
        m_state.MenuInfo.EnteredHall, m_state.MenuInfo.EnteredKind, m_state.MenuInfo.EnteredClass);
}

void LobbyHalls::HandleChannelMessage(int kind, const ChannelMessage& message)
{
    Services::Get<HallChat>().HandleChannelMessage(kind, message.body);
}

void LobbyHalls::HandleOneLineMode(const ChannelMessage& message)
{
    Services::Get<HallChat>().SetOneLineMode(message.body);
}

void LobbyHalls::HandleLobbyUserList(const QString& body)
{
    Services::Get<LobbyLists>().LoadUserListPage(body);
}

void LobbyHalls::HandleLobbyUserChange(int mode, const UserChange& change)
{
    // Compares the majors of the two hall kinds and not the hall numbers. A change whose hall
    // belongs to another major than the current one is dropped.
    if (EventMajor(m_state.MenuInfo.HallKindOf(change.hall), 1) !=
        EventMajor(Services::Get<LobbyHallInfo>().CurrentHallKind(), 0))
        return;
    // Engine editions follow just the member's own entry and drop changes to others.
    if (IsEngineEdition(CurrentSite()) && change.userId != m_state.MyInfo.UserId)
        return;
    if (mode == 1)
        Services::Get<LobbyLists>().UpdateUser(change.body);
    else if (mode == 2)
        Services::Get<LobbyLists>().RemoveUser(change.body);
}

void LobbyHalls::HandleLobbyRoomChange(int mode, const QString& body)
{
    // Engine editions take no room changes at all.
    if (IsEngineEdition(CurrentSite()))
        return;
    if (mode == 1)
        Services::Get<LobbyLists>().UpdateRoom(body);
    else if (mode == 2)
        Services::Get<LobbyLists>().RemoveRoom(body);
}

// The status is sent just while the lobby screen is shown; on other screens the call does nothing.
void LobbyHalls::ResendLobbyStatus(int mode)
{
    if (m_state.MenuInfo.Screen == 2)
        Services::Get<WaitingList>().SendMyStatus(mode);
}

// The frame serves as a signal and its contents are not read. Sites 5 and 10 move the waiting
// count label, the others show the total.
void LobbyHalls::HandleTotalCount()
{
    const int site = CurrentSite();
    if (site == 5 || site == 10)
        Services::Get<LobbyLists>().MoveWaitingCountLabel(80);
    else
        Services::Get<LobbyLists>().ShowTotalLabel();
}
