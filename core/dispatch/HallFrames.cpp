/*
 * Turns the server's hall-list and channel frames into menus, screens and chat of the main window.
 * Both frame handlers reject an error status first, then offer the frame to the registered routes,
 * and act on it themselves only if no route took it. A hall list rebuilds the menus and normally
 * enters the default hall; EnterHall stores that hall in MenuInfo, where HandleHallEntered finds
 * it when requesting the lists. SwitchScreen relies on the old screen number to send the leave
 * frames, so the number must change after them.
 */
#include "Catalogue.h"
#include "Codec.h"
#include "Fields.h"
#include "Sites.h"
#include "dispatch/DispatchHelpers.h"
#include "dispatch/Dispatcher.h"
#include "dispatch/Halls.h"
#include "dispatch/WindowRegistry.h"
#include "net/TComm.h"
#include "protocol/Builders.h"
#include "protocol/Protocol.h"
#include "records/ChatText.h"
#include "records/MenuInfo.h"
#include "records/RoomTable.h"
#include "records/ServiceRecords.h"
#include "services/DialogService.h"
#include "services/HallChat.h"
#include "services/HallMenus.h"
#include "services/LobbyHallInfo.h"
#include "services/LobbyLists.h"
#include "services/LoginService.h"
#include "services/RecordScreens.h"
#include "services/Services.h"
#include "services/WaitingList.h"
#include "session/ClientState.h"
#include "session/TMyInfo.h"
#include "system/UrlOpener.h"

using namespace DispatchHelpers;
using namespace MessageBox;

void Dispatcher::HandleHallListFrame(const TRRUrl& url)
{
    const QString body = Text(url.Body);
    // With an error status the body holds the error, not a hall list, so neither the routes nor
    // the parser may see it.
    if (url.Status != Protocol::StatusOk) {
        Notice(ErrorMessage(body), 3);
        return;
    }
    if (m_routes.Deliver(url))
        return;
    if (url.Minor == Incoming::HallList::List)
        Halls::HandleHallList(body);
}

void Dispatcher::HandleChannelFrame(const TRRUrl& url)
{
    using namespace Incoming::Channel;
    const QString body = Text(url.Body);
    if (url.Status != Protocol::StatusOk) {
        Notice(ErrorMessage(body), 3);
        return;
    }
    if (m_routes.Deliver(url))
        return;
    // The second argument is the kind passed on to the hall chat. It follows the message names
    // except for ChatLine, which is kind 3.
    switch (url.Minor) {
    case Message1:
        Halls::HandleChannelMessage(1, body);
        break;
    case Message4:
        Halls::HandleChannelMessage(4, body);
        break;
    case Message2:
        Halls::HandleChannelMessage(2, body);
        break;
    case ChatLine:
        Halls::HandleChannelMessage(3, body);
        break;
    case OneLineMode:
        Halls::HandleOneLineMode(body);
        break;
    default:
        break;
    }
}

namespace {

// Stands in until a real screen is set, so mainScreen is never null and its callers need no check.
Halls::MainScreen defaultScreen;
Halls::MainScreen* mainScreen = &defaultScreen;

bool HasChannel(int hall)
{
    using namespace Protocol::ChatChannel;
    return hall >= FirstChannelHall && hall <= LastChannelHall;
}

bool IsChannel(int channel)
{
    return channel >= 500 && channel <= 989;
}

// The major of a hall kind for comparing events with the lobby's hall; kinds
// without a room major give the fallback.
int EventMajor(int kind, int fallback)
{
    const qint32 major = Protocol::RoomKindToMajor(kind);
    return major == Protocol::Major::Connection ? fallback : major;
}

} // namespace

namespace Halls {

void SetMainScreen(MainScreen* screen)
{
    mainScreen = screen ? screen : &defaultScreen;
}

void ShowPlainMessage(const QString& text)
{
    mainScreen->ShowPlainMessage(text);
}

QString NoDefaultHallText()
{
    return QStringLiteral("입장할 대국실 메뉴가 없습니다.");
}

// Tabs and menus are emptied before loading, so halls missing from the new list disappear. The
// missing-default message comes before the test for site 5 and is therefore shown there too.
void HandleHallList(const QString& body)
{
    HallMenus& lobby = Services::Get<HallMenus>();
    lobby.SetHallMenuTabVisible(2, false);
    lobby.SetHallMenuTabVisible(3, false);
    lobby.ClearHallMenus();
    const HallListResult result = LoadHallList(Client().MenuInfo, body);
    for (const HallRecord& r : result.stored)
        lobby.AddHall(r.number, r.kind, r.gradeClass, r.title, r.letter);
    if (result.showTabB)
        lobby.SetHallMenuTabVisible(2, true);
    if (result.showTabC)
        lobby.SetHallMenuTabVisible(3, true);
    if (result.defaultHall < 0)
        mainScreen->ShowPlainMessage(NoDefaultHallText());
    // This site starts on its web menu page and enters no hall, even if the list names a default
    // one.
    if (CurrentSite() == 5) {
        mainScreen->ShowWebMenuPage(Client().Deploy.Partner5MenuPage);
        SwitchScreen(1);
        return;
    }
    if (result.defaultHall < 0) {
        EnterHall(0, 0, 0);
        return;
    }
    // The default is an index into the stored halls, not a hall number: 0 means the first hall
    // stored, whatever its number.
    const HallRecord& hall = result.stored.at(result.defaultHall);
    EnterHall(hall.number, hall.kind, hall.gradeClass);
}

QString GetHallTitle(int hall)
{
    return Client().MenuInfo.HallTitle(hall);
}

int GetHallClass(int hall)
{
    return Client().MenuInfo.HallClassOf(hall);
}

int GetHallKind(int hall)
{
    return Client().MenuInfo.HallKindOf(hall);
}

QString GetHallStatus(int hall)
{
    return Client().MenuInfo.HallStatusOf(hall);
}

bool IsHallRightClosed(const QString& status, HallRight right)
{
    // Rights count from 1, characters from 0. With status "1101", LobbyChatRight reads character
    // 2, finds '0' and is closed, while ObservingRight would need character 4 and stays open.
    const int at = int(right) - 1;
    return at >= 0 && at < status.size() && status.at(at) == QLatin1Char('0');
}

bool IsHallClosed(const QString& status)
{
    // The empty status needs its own test, because IsHallRightClosed would report the entry right
    // as open.
    return status.isEmpty() || IsHallRightClosed(status, EntryRight);
}

// Leaving the lobby, screen 2, first tells the server to take the member off the waiting list, out
// of the hall and out of its chat channel. This also happens when screen 2 follows itself.
void SwitchScreen(int screen)
{
    if (Client().MenuInfo.Screen == 2) {
        const LobbyHallInfo& lobby = Services::Get<LobbyHallInfo>();
        const int hall = lobby.CurrentHall();
        const int kind = lobby.CurrentHallKind();
        SendLeaveWaitingList(kind, hall);
        SendLeaveHall(kind, hall);
        // Only halls within the channel range have a chat channel, whose number is the hall's
        // number plus a fixed offset.
        if (HasChannel(hall))
            SendLeaveChatChannel(hall + Protocol::ChatChannel::ChannelOffset);
    }
    // Changed after the leave frames, since the test above must still see the old screen.
    Client().MenuInfo.Screen = screen;
    if (screen == 4)
        Services::Get<RecordScreens>().ClearRecordLibraryList();
    mainScreen->ShowScreenPanel(screen);
}

void EnterHall(int hall, int kind, int gradeClass)
{
    // Kept for HandleHallEntered, which takes no arguments and requests the lists for these three
    // values.
    Client().MenuInfo.EnteredHall = hall;
    Client().MenuInfo.EnteredKind = kind;
    Client().MenuInfo.EnteredClass = gradeClass;
    Services::Get<HallMenus>().EnterHall(hall, kind, gradeClass);
    SwitchScreen(2);
}

void HandleHallEntered()
{
    Services::Get<LobbyLists>().RequestHallLists(Client().MenuInfo.EnteredHall,
                                                 Client().MenuInfo.EnteredKind,
                                                 Client().MenuInfo.EnteredClass);
}

void HandleChannelMessage(int kind, const QString& body)
{
    // Field 1 is the channel; lines for numbers outside 500 to 989 are dropped here.
    if (IsChannel(GetFieldInt(body, 1)))
        Services::Get<HallChat>().HandleChannelMessage(kind, body);
}

void HandleOneLineMode(const QString& body)
{
    if (IsChannel(GetFieldInt(body, 1)))
        Services::Get<HallChat>().SetOneLineMode(body);
}

void HandleLobbyUserList(const QString& body)
{
    Services::Get<LobbyLists>().LoadUserListPage(body);
}

void HandleLobbyUserChange(int mode, const QString& body)
{
    // A change counts only if its hall has the same major as the lobby's hall. The fallbacks 1 and
    // 0 differ on purpose: two kinds without a room major would otherwise look equal.
    if (EventMajor(GetHallKind(GetFieldInt(body, 1)), 1) !=
        EventMajor(Services::Get<LobbyHallInfo>().CurrentHallKind(), 0))
        return;
    // The engine editions follow the member's own entry alone and ignore changes to other users.
    if (IsEngineEdition(CurrentSite()) && GetField(body, 2) != Client().MyInfo.UserId)
        return;
    if (mode == 1)
        Services::Get<LobbyLists>().UpdateUser(body);
    else if (mode == 2)
        Services::Get<LobbyLists>().RemoveUser(body);
}

void HandleLobbyRoomChange(int mode, const QString& body)
{
    if (IsEngineEdition(CurrentSite()))
        return;
    if (mode == 1)
        Services::Get<LobbyLists>().UpdateRoom(body);
    else if (mode == 2)
        Services::Get<LobbyLists>().RemoveRoom(body);
}

void ResendLobbyStatus(int mode)
{
    // Outside the lobby screen nothing is sent.
    if (Client().MenuInfo.Screen == 2)
        Services::Get<WaitingList>().SendMyStatus(mode);
}

// The body is not read: the frame merely places the waiting label on sites 5 and 10, or shows the
// total label on the others.
void HandleTotalCount(const QString&)
{
    const int site = CurrentSite();
    if (site == 5 || site == 10)
        Services::Get<LobbyLists>().MoveWaitingCountLabel(80);
    else
        Services::Get<LobbyLists>().ShowTotalLabel();
}

} // namespace Halls
