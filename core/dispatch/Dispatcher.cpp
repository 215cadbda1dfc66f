#include "dispatch/Dispatcher.h"

#include "Catalogue.h"
#include "Codec.h"
#include "Fields.h"
#include "Sites.h"
#include "dispatch/WindowRegistry.h"
#include "net/TComm.h"
#include "protocol/Builders.h"
#include "protocol/Protocol.h"
#include "records/ChatText.h"
#include "records/RoomTable.h"
#include "records/ServiceRecords.h"
#include "records/SharedGlobals.h"
#include "services/CommunityService.h"
#include "services/GameService.h"
#include "services/LobbyService.h"
#include "services/LoginService.h"
#include "services/ReviewService.h"
#include "services/Services.h"
#include "session/TMyInfo.h"
#include "system/UrlOpener.h"
#include "windows/DialogService.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QWidget>

namespace {

using namespace MessageBox;

// Catalogue texts of the receive routines.
constexpr int UnregisteredIdText = 1111;
constexpr int MemoArrivedText = 1112;
constexpr int FriendConnectedText = 1113;
constexpr int NotRegisteredIdText = 1114;
constexpr int OpponentCancelledText = 1115;
constexpr int RematchDeclinedText = 1842;
constexpr int WrongPasswordText2 = 22;
constexpr int MemoDeliveredText2 = 33;
constexpr int OperatorBusyText2 = 34;
constexpr int OperatorCallSentText2 = 35;
constexpr int NoMailAddressText2 = 36;
constexpr int ClubMemoSentText2 = 37;
constexpr int InfoChangedText2 = 38;
constexpr int InMatchGameText2 = 140;
constexpr int RefusesText2 = 256;
constexpr int RecordResetText2 = 258;

// The refusal code answered to an invitation during a match game.
const QString InvitationRefusalCode = QStringLiteral("321");
// Senders whose lines reach the member even during a match game.
const QString OperatorPrefix = QStringLiteral("운영자");
const QByteArray MasterPrefix("master");

// The user-information request's mode that refreshes the member's own data.
constexpr int OwnDataMode = 2;

void Notice(const QString& text, int timeoutSec = 0)
{
    ShowMessageDialog(KindConfirm, text, ButtonsOk, 0, 0, timeoutSec);
}

QString Text(const QByteArray& body)
{
    return Codec::Decode(body);
}

bool IsOneOf(const QString& code, std::initializer_list<const char*> codes)
{
    for (const char* c : codes)
        if (code == QLatin1String(c))
            return true;
    return false;
}

void Deliver(qint32 window, int code, const QByteArray& body, int wparam = 0)
{
    Windows().Deliver(window, code, wparam, body);
}

// The observation window when it shows the room, else the open room's window.
qint32 RoomWindowByKey(const QByteArray& body, bool observationFirst)
{
    const QString text = Text(body);
    const qint32 channel = GetFieldInt(text, 1);
    const qint32 room = GetFieldInt(text, 2);
    if (observationFirst && MultiViewFlag && channel == ViewBadukRoom.Channel) {
        for (int slot = 1; slot <= TViewBadukRoom::Slots; ++slot)
            if (ViewBadukRoom.RoomNo[slot] == room)
                return Services::Review().ObservationWindow();
    }
    return RoomInfo.FindRoomWindow(channel, room);
}

bool IsRoutedRoomMinor(qint32 minor)
{
    using namespace Incoming::Room;
    if (minor == EnterRoom || minor == LeaveRoom || minor == 10 || minor == 18 || minor == 28 ||
        minor == 29 || minor == 72 || minor == 88 || minor == 89)
        return true;
    return (minor >= 32 && minor <= 44) || (minor >= 47 && minor <= 56) ||
           (minor >= 59 && minor <= 70) || (minor >= 91 && minor <= LastMinor);
}

RoomOpening OpeningFromCreated(const QString& body)
{
    RoomOpening r;
    r.hall = GetFieldInt(body, 1);
    r.kind = Services::Lobby().CurrentHallKind();
    r.asPlayer = 0;
    r.room = GetFieldInt(body, 3);
    r.title = GetField(body, 4);
    r.password = GetField(body, 5);
    r.roomType = GetField(body, 6);
    return r;
}

void EndAutoMatch()
{
    AutoMatchRunning = false;
    AutoMatchIndex = 0;
    Services::Lobby().ShowHallMenuPanel();
}

} // namespace

Dispatcher::Dispatcher(QObject* parent) : QObject(parent) {}

void Dispatcher::Bind(TComm* comm)
{
    if (m_comm)
        disconnect(m_comm, nullptr, this, nullptr);
    m_comm = comm;
    MainFrameWriter().attach(comm);
    if (!comm)
        return;
    connect(comm, &TComm::OnService, this, [] { Services::Login().SendHello(); });
    connect(comm, &TComm::OnError, this, [](const QString& errMsg) {
        Services::Login().HandleConnectionError(GetField(errMsg, 2));
    });
    connect(comm, &TComm::OnTimeOut, this,
            [] { Services::Login().HandleConnectionError(QString()); });
    connect(comm, &TComm::OnDisconnect, this, [] { Services::Login().HandleDisconnect(); });
    connect(comm, &TComm::OnReadRR, this,
            [this](const QByteArray& text) { m_log.LogReceivedFrame(text); });
    connect(comm, &TComm::OnSend, this,
            [this](const QByteArray& text) { m_log.LogSentFrame(text); });
    connect(comm, &TComm::OnUrlRR, this, &Dispatcher::DispatchFrame);
}

void Dispatcher::SetMainWindow(QWidget* window)
{
    m_mainWindow = window;
}

void Dispatcher::SendFrame(const QByteArray& frame)
{
    if (m_comm)
        m_comm->Send(frame);
}

void Dispatcher::DispatchFrame(PRRUrl url)
{
    if (!url)
        return;
    // Windows show the hourglass while they wait for a reply.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    // The transport reuses its frame record, and a handler may run a modal
    // loop in which the next frame arrives, so each frame is handled from a copy.
    const TRRUrl frame = *url;
    switch (static_cast<quint32>(frame.Major)) {
    case 0:
        HandleConnectionFrame(frame);
        break;
    case 1:
        HandleServiceFrame(frame);
        break;
    case 2:
        HandleHallListFrame(frame);
        break;
    case 3:
        HandleChannelFrame(frame);
        break;
    case 4:
    case 5:
    case 8:
    case 9:
        HandleRoomFrame(frame);
        break;
    case 6:
        HandleGiboFrame(frame);
        break;
    case 7:
        HandleUserInfoFrame(frame);
        break;
    default:
        break;
    }
}

QString Dispatcher::ErrorMessage(const QString& body)
{
    const QString code = GetField(body, 1);
    QString text = GetField(body, 2);
    GetServerErrorText(code, text);
    return QLatin1Char('(') + code + QLatin1Char(')') + text;
}

void Dispatcher::HandleConnectionFrame(const TRRUrl& url)
{
    using namespace Incoming::Connection;
    const QString body = Text(url.Body);
    if (url.Status != Protocol::StatusOk) {
        // The server answers hello with these when it has no error text for
        // them; the login goes ahead as after an accepted hello.
        const QString code = GetField(body, 1);
        if (code == QLatin1String("109") || code == QLatin1String("99"))
            SendLogin(MyInfo.UserId, MyInfo.Password);
        else
            Notice(ErrorMessage(body));
        return;
    }
    switch (url.Minor) {
    case HelloAccepted:
        SendLogin(MyInfo.UserId, MyInfo.Password);
        break;
    case FtpInfo:
        FTPInfo = {GetField(body, 1), GetField(body, 2), GetField(body, 3), GetField(body, 4)};
        break;
    default:
        break;
    }
}

void Dispatcher::closeAfterRefusedLogin()
{
    Services::Login().Disconnect(2);
    if (LoginMode == QLatin1String("web")) {
        CloseWithoutAsking = true;
        Services::Login().CloseMainWindow();
    }
}

void Dispatcher::handleServiceError(const TRRUrl& url, const QString& body)
{
    const QString code = GetField(body, 1);
    const QString trimmed = code.trimmed();
    if (trimmed == QLatin1String("203")) {
        ShowMessageDialog(KindSelection,
                          QLatin1Char('(') + code + QLatin1Char(')') +
                              MessageText(UnregisteredIdText),
                          ButtonsOk, 0, 0, 3);
        return;
    }
    if (trimmed == QLatin1String("204")) {
        if (ShowMessageDialog(KindSelection, ErrorMessage(body), ButtonsYesNo, 0, 0, 0))
            SendForceDisconnect(MyInfo.UserId);
        else
            closeAfterRefusedLogin();
        return;
    }
    Notice(ErrorMessage(body));
    if (url.Minor == Incoming::Service::LoginReply)
        closeAfterRefusedLogin();
}

void Dispatcher::handleUserLine(const QString& body)
{
    const QString sender = GetField(body, 1);
    CommunityService& community = Services::Community();
    if (community.IsBlacklisted(sender)) {
        SendBlackListRefusal(sender);
        return;
    }
    OneToOneMessageSeen = true;
    const QByteArray head = Codec::Encode(sender).left(6);
    if (MatchGameFlag != 0 && head != Codec::Encode(OperatorPrefix) && head != MasterPrefix) {
        SendUserMessage(sender, QStringLiteral("1") + MessageText2(InMatchGameText2));
        return;
    }
    community.HandleUserMessage(sender, GetField(body, 6), GetField(body, 4), body);
}

void Dispatcher::HandleServiceFrame(const TRRUrl& url)
{
    using namespace Incoming::Service;
    const QString body = Text(url.Body);
    if (url.Status != Protocol::StatusOk) {
        handleServiceError(url, body);
        return;
    }
    CommunityService& community = Services::Community();
    switch (url.Minor) {
    case LoginReply:
        Services::Login().HandleLoginReply(body);
        break;
    case ForcedLoginReply: {
        if (!LoggedIn)
            SendLogin(MyInfo.UserId, MyInfo.Password);
        const QString memberClass = MyInfo.MemberClass;
        if (IsOperatorEdition(CurrentSite()))
            LoggedIn = true;
        else if (!memberClass.isEmpty())
            LoggedIn = memberClass.startsWith(QLatin1Char('1')) ||
                       memberClass.startsWith(QLatin1Char('2'));
        break;
    }
    case MemoList:
        community.HandleMemoList(body);
        break;
    case MemoSent:
        Notice(MessageText2(MemoDeliveredText2), 3);
        break;
    case MemoArrived: {
        if (MatchGameFlag != 0)
            break;
        const QString sender = GetField(body, 1);
        if (community.IsBlacklisted(sender)) {
            SendBlackListRefusal(sender);
            break;
        }
        MsgParam1 = GetDisplayName(sender, GetField(body, 2), GetField(body, 4));
        if (ShowMessageDialog(KindSelection, MessageText(MemoArrivedText), ButtonsYesNo, 0, 0, 0)) {
            MenuInfo.MemoRequest = 2; // the member asked: even an empty list opens
            SendMemoListRequest(MyInfo.MemberType);
        }
        break;
    }
    case FriendAdded:
    case FriendChanged:
    case FriendDeleted:
        SendFriendListRequest();
        break;
    case FriendList:
        community.HandleFriendList(body);
        break;
    case FriendConnected: {
        MsgParam1 = GetDisplayName(GetField(body, 1), GetField(body, 2), GetField(body, 3));
        const QString text = MessageText(FriendConnectedText);
        const QString time =
            QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm"));
        Services::Lobby().AddChatLine(QLatin1Char('(') + time + QStringLiteral(") ") + text);
        if (MatchGameFlag == 0) {
            int left = 0, top = 0;
            if (m_mainWindow) {
                const QRect g = m_mainWindow->frameGeometry();
                left = g.left() + g.width() - 270;
                top = g.top() + g.height() - 120;
            }
            ShowMessageDialog(KindConfirm, text, ButtonsOk, left, top, 3);
        }
        break;
    }
    case SearchResult:
        community.HandleSearchResult(body, 1);
        break;
    case UserLine:
        handleUserLine(body);
        break;
    case OperatorCallAnswer:
        if (GetFieldInt(body, 1) != 0) {
            Notice(MessageText2(OperatorCallSentText2), 3);
        } else if (!GetField(body, 2).isEmpty()) {
            Notice(GetField(body, 2), 3);
        } else if (!m_operatorBusyShown) {
            m_operatorBusyShown = true;
            Notice(MessageText2(OperatorBusyText2), 10);
        }
        break;
    case OperatorCallReceived:
        community.HandleOperatorCall(body);
        break;
    case RoomInvitation: {
        const QString inviter = GetField(body, 4);
        if (community.IsBlacklisted(inviter))
            SendBlackListRefusal(inviter);
        else if (MatchGameFlag != 0)
            SendUserMessage(inviter, InvitationRefusalCode);
        else
            community.HandleRoomInvitation(body);
        break;
    }
    case Broadcast:
        community.HandleBroadcast(body);
        break;
    case SearchByModeResult:
        community.HandleSearchResult(body, 2);
        break;
    case MailAddress: {
        const QString address = GetField(body, 2);
        if (address.isEmpty())
            Notice(MessageText2(NoMailAddressText2), 3);
        else
            OpenMailAddress(address);
        break;
    }
    case TotalUsers:
        community.HandleTotalUsers(body);
        break;
    case ClubMemberList:
        if (GetFieldInt(body, 3) > 1)
            ClubListReceived = true;
        community.HandleClubMemberList(body);
        break;
    case ClubChatLine:
        community.HandleClubChatLine(body);
        break;
    case ClubMemoSent:
        Notice(MessageText2(ClubMemoSentText2), 3);
        break;
    case GroupList:
        community.HandleGroupList(body);
        break;
    case TotalCount:
        Services::Lobby().HandleTotalCount(body);
        break;
    case BlackListAdded:
    case BlackListChanged:
    case BlackListDeleted:
        SendBlackListRequest();
        break;
    case BlackList:
        community.HandleBlackList(body);
        break;
    case RefusesToReceive:
        Notice(MessageText2(RefusesText2), 5);
        Services::Game().CloseMatchMessage();
        break;
    case ChatBanList:
        ForwardChatBanList(url.Route, url.Body);
        break;
    case PointTransferResult:
        Notice(body, 3);
        break;
    default:
        break;
    }
}

void Dispatcher::HandleHallListFrame(const TRRUrl& url)
{
    const QString body = Text(url.Body);
    if (url.Status != Protocol::StatusOk) {
        Notice(ErrorMessage(body), 3);
        return;
    }
    if (url.Minor == Incoming::HallList::List)
        Services::Lobby().HandleHallList(body);
}

void Dispatcher::HandleChannelFrame(const TRRUrl& url)
{
    using namespace Incoming::Channel;
    const QString body = Text(url.Body);
    if (url.Status != Protocol::StatusOk) {
        Notice(ErrorMessage(body), 3);
        return;
    }
    LobbyService& lobby = Services::Lobby();
    switch (url.Minor) {
    case Message1:
        lobby.HandleChannelMessage(1, body);
        break;
    case Message4:
        lobby.HandleChannelMessage(4, body);
        break;
    case Message2:
        lobby.HandleChannelMessage(2, body);
        break;
    case ChatLine:
        lobby.HandleChannelMessage(3, body);
        break;
    case OneLineMode:
        lobby.HandleOneLineMode(body);
        break;
    default:
        break;
    }
}

void Dispatcher::HandleGiboFrame(const TRRUrl& url)
{
    if (url.Status != Protocol::StatusOk) {
        Notice(ErrorMessage(Text(url.Body)), 3);
        return;
    }
    switch (url.Minor) {
    case Protocol::Gibo::List:
        ForwardRecordList(url.Route, url.Body);
        break;
    case Protocol::Gibo::Search:
        ForwardRecordSearch(url.Route, url.Body);
        break;
    case Protocol::Gibo::Request:
        ForwardRecord(url.Route, url.Body);
        break;
    default:
        break;
    }
}

void Dispatcher::HandleUserInfoFrame(const TRRUrl& url)
{
    using namespace Incoming::UserInfo;
    const QString body = Text(url.Body);
    if (url.Status != Protocol::StatusOk) {
        const QString code = GetField(body, 1);
        if (code == QLatin1String("203"))
            Notice(QLatin1Char('(') + code + QLatin1Char(')') + MessageText(NotRegisteredIdText),
                   3);
        else
            Notice(ErrorMessage(body), 3);
        return;
    }
    switch (url.Minor) {
    case Record:
        Services::Community().HandleUserRecord(url.Route, body);
        break;
    case Profile:
        Services::Community().HandleUserProfile(url.Route, body);
        break;
    case OwnInfoChanged:
        Notice(MessageText2(InfoChangedText2), 3);
        break;
    case Avatar:
        if (url.Route != 0)
            ForwardAvatarCode(url.Route, url.Body);
        else
            MyInfo.AvatarText = GetField(body, 2);
        break;
    case RankingPage:
        ForwardRankingPage(url.Route, url.Body, 1);
        break;
    case GreetingMacros:
        Services::Community().HandleGreetingMacros(body);
        break;
    case PointRankingPage:
        ForwardRankingPage(url.Route, url.Body, 2);
        break;
    case BettingStatus:
        ForwardBettingInfo(url.Route, url.Body);
        break;
    case RecordReset:
        Notice(MessageText2(RecordResetText2), 3);
        SendUserInfoRequest(NoRoute, MyInfo.UserId, OwnDataMode);
        break;
    case ChatMacros:
        Services::Community().HandleChatMacros(body);
        break;
    case Bettors:
        ForwardBettingReply(url.Route, url.Body);
        break;
    default:
        break;
    }
}

void Dispatcher::handleRoomError(const TRRUrl& url, const QString& body)
{
    using namespace Incoming::Room;
    const QString code = GetField(body, 1);
    switch (url.Minor) {
    case UserLeft:
    case LeaveRoom:
        return;
    case EnterRoom:
        SendRoomError(url.Route, DataCode::Close, code);
        if (code == QLatin1String("901"))
            Notice(ErrorMessage(body), 3);
        return;
    case Conditions:
    case NegotiationOpened:
    case ConditionsAnswer:
    case RoomConditions:
    case RoomNegotiationOpened:
    case RoomConditionsAnswer:
    case RematchOffer:
    case RematchAnswer: {
        QString message = ErrorMessage(body);
        if (IsOneOf(code, {"419", "404"}))
            message =
                QLatin1Char('(') + code + QLatin1Char(')') + MessageText(OpponentCancelledText);
        Notice(message, 3);
        ResetNegotiationWindow();
        if (code == QLatin1String("304") && AutoMatchRunning)
            Services::Lobby().RequestNextAutoGame();
        return;
    }
    case MatchResult:
    case GameOffer: {
        Services::Game().CloseMatchMessage();
        QString message = ErrorMessage(body);
        if (IsOneOf(code, {"419", "404"}))
            message =
                QLatin1Char('(') + code + QLatin1Char(')') + MessageText(OpponentCancelledText);
        if (IsOneOf(code, {"4", "300", "475", "478", "479", "550"}))
            EndAutoMatch();
        if (IsOneOf(code, {"414", "304", "305", "468", "476", "477"}) && AutoMatchRunning) {
            Services::Lobby().RequestNextAutoGame();
            return;
        }
        Notice(message, 3);
        ResetNegotiationWindow();
        if (AutoMatchRunning)
            Services::Lobby().RequestNextAutoGame();
        return;
    }
    case MoveList: {
        TRRUrl empty = url;
        empty.Status = Protocol::StatusOk;
        empty.Body.clear();
        handleRoomSuccess(empty, empty.Body, QString());
        return;
    }
    default:
        if (code != QLatin1String("404"))
            Notice(ErrorMessage(body), 3);
        return;
    }
}

void Dispatcher::openCreatedRoom(const QString& body)
{
    const RoomOpening room = OpeningFromCreated(body);
    if (TeachingMode) {
        Services::Review().OpenTeachingBoard(room);
        return;
    }
    const QChar typeLetter = room.roomType.size() > 2 ? room.roomType.at(2) : QChar();
    if (typeLetter == QLatin1Char('9'))
        Services::Community().OpenChatRoom(room);
    else if (typeLetter == QLatin1Char('r'))
        Services::Review().OpenVoiceLectureRoom(room);
    else
        Services::Game().OpenGameRoom(room);
}

void Dispatcher::handleRoomSuccess(const TRRUrl& url, const QByteArray& raw, const QString& body)
{
    using namespace Incoming::Room;
    LobbyService& lobby = Services::Lobby();
    CommunityService& community = Services::Community();
    const qint32 window = url.Route;
    switch (url.Minor) {
    case HallEntered:
        lobby.HandleHallEntered(body);
        return;
    case HallUserList:
        lobby.HandleLobbyUserList(body);
        return;
    case UserChanged:
        lobby.HandleLobbyUserChange(1, body);
        return;
    case UserLeft:
        lobby.HandleLobbyUserChange(2, body);
        return;
    case RoomList:
        ForwardRoomList(window, raw);
        return;
    case RoomCreated:
        openCreatedRoom(body);
        return;
    case Conditions:
    case RoomConditions:
        if (!IsEngineEdition(CurrentSite()))
            ForwardNegotiation(raw, DataCode::Proposal);
        return;
    case NegotiationOpened:
    case RoomNegotiationOpened: {
        const QString sender = GetField(body, 1);
        if (community.IsBlacklisted(sender)) {
            SendBlackListRefusal(sender);
            return;
        }
        RoomInfo.Negotiating = 0;
        ForwardNegotiation(raw, DataCode::Proposal);
        return;
    }
    case ConditionsAnswer:
    case RoomConditionsAnswer:
        ForwardNegotiation(raw, DataCode::Answer);
        return;
    case MatchResult:
        Services::Game().HandleMatchResult(window, body);
        return;
    case GameOffer: {
        const QString offerer = GetField(body, 3);
        if (community.IsBlacklisted(offerer))
            SendBlackListRefusal(offerer);
        else
            Services::Game().HandleMatchOffer(window, body);
        return;
    }
    case GameHeader:
        if (TeachingMode)
            Services::Review().ReceiveTeachingGameHeader(window, body);
        else
            ForwardGameHeader(window, raw);
        return;
    case MoveList:
        if (TeachingMode)
            Services::Review().ReceiveTeachingMoveList(window, body);
        else
            ForwardMoveList(window, raw);
        return;
    case RoomState:
        if (TeachingMode)
            ForwardTeachingRoomState(window, raw);
        else
            ForwardRoomState(window, raw);
        return;
    case SeatState:
        ForwardSeatState(window, raw);
        return;
    case InviteList:
        ForwardInviteList(window, raw);
        return;
    case RematchOffer:
        Services::Game().HandleRematchOffer(body);
        return;
    case RematchAnswer:
        HandleRematchAnswer(raw);
        return;
    case RoomChanged:
        lobby.HandleLobbyRoomChange(1, body);
        return;
    case RoomRemoved:
        lobby.HandleLobbyRoomChange(2, body);
        return;
    case VoiceLecture:
        ForwardVoiceLectureFrame(window, VoiceLecture, raw);
        return;
    case RankRecognition:
        if (TeachingMode)
            ForwardTeachingRankRecognition(raw);
        else
            ForwardRankRecognition(raw);
        return;
    case ChatRestriction: {
        const QString silent = GetField(body, 3);
        if (silent == QLatin1String("0") || silent == QLatin1String("1"))
            MyInfo.SilentRoom = silent == QLatin1String("0");
        break;
    }
    default:
        if (!IsRoutedRoomMinor(url.Minor))
            return;
        break;
    }
    if (TeachingMode)
        RouteTeachingFrame(raw, url.Minor);
    else
        RouteRoomFrame(raw, url.Minor);
}

void Dispatcher::HandleRoomFrame(const TRRUrl& url)
{
    const QString body = Text(url.Body);
    if (url.Status != Protocol::StatusOk)
        handleRoomError(url, body);
    else
        handleRoomSuccess(url, url.Body, body);
}

void Dispatcher::ForwardRecordList(qint32 window, const QByteArray& body)
{
    Deliver(window, Protocol::Gibo::List, body);
}

void Dispatcher::ForwardRecordSearch(qint32 window, const QByteArray& body)
{
    Deliver(window, Protocol::Gibo::Search, body);
}

void Dispatcher::ForwardRecord(qint32 window, const QByteArray& body)
{
    Deliver(window, Protocol::Gibo::Request, body);
}

void Dispatcher::ForwardAvatarCode(qint32 window, const QByteArray& body)
{
    Deliver(window, Incoming::UserInfo::Avatar, body);
}

void Dispatcher::ForwardRankingPage(qint32 window, const QByteArray& body, int mode)
{
    Deliver(window,
            mode == 1 ? Incoming::UserInfo::RankingPage : Incoming::UserInfo::PointRankingPage,
            body);
}

void Dispatcher::ForwardBettingInfo(qint32 window, const QByteArray& body)
{
    Deliver(window, Incoming::UserInfo::BettingStatus, body);
}

void Dispatcher::ForwardBettingReply(qint32 window, const QByteArray& body)
{
    Deliver(window, Incoming::UserInfo::Bettors, body);
}

void Dispatcher::ForwardRoomList(qint32 window, const QByteArray& body)
{
    Deliver(window, Incoming::Room::RoomList, body);
}

void Dispatcher::ForwardInviteList(qint32 window, const QByteArray& body)
{
    Deliver(window, Incoming::Room::InviteList, body);
}

void Dispatcher::ForwardChatBanList(qint32 window, const QByteArray& body)
{
    Deliver(window, Incoming::Service::ChatBanList, body);
}

void Dispatcher::ForwardGameHeader(qint32 window, const QByteArray& body)
{
    Deliver(window, Incoming::Room::GameHeader, body);
}

void Dispatcher::ForwardMoveList(qint32 window, const QByteArray& body)
{
    Deliver(window, Incoming::Room::MoveList, body);
}

void Dispatcher::ForwardTeachingRoomState(qint32 window, const QByteArray& body)
{
    Deliver(window, Incoming::Room::RoomState, body);
}

void Dispatcher::ForwardUserRecordPopup(qint32 window, const QByteArray& body)
{
    Deliver(window, DataCode::UserRecordPopup, body);
}

void Dispatcher::RouteRoomFrame(const QByteArray& body, int minor)
{
    if (minor == Incoming::Room::EnterRoom && GetField(Text(body), 3) == MyInfo.UserId)
        Services::Game().CloseMatchMessage();
    Deliver(RoomWindowByKey(body, true), minor, body);
}

void Dispatcher::RouteTeachingFrame(const QByteArray& body, int minor)
{
    Deliver(Services::Review().TeachingWindow(), minor, body);
}

void Dispatcher::ForwardRoomState(qint32, const QByteArray& body)
{
    Deliver(RoomWindowByKey(body, true), Incoming::Room::RoomState, body);
}

void Dispatcher::ForwardSeatState(qint32, const QByteArray& body)
{
    Deliver(RoomWindowByKey(body, false), Incoming::Room::SeatState, body);
}

void Dispatcher::ForwardRankRecognition(const QByteArray& body)
{
    Deliver(RoomWindowByKey(body, false), Incoming::Room::RankRecognition, body);
}

void Dispatcher::ForwardTeachingRankRecognition(const QByteArray& body)
{
    Deliver(Services::Review().TeachingWindow(), Incoming::Room::RankRecognition, body);
}

void Dispatcher::ForwardVoiceLectureFrame(qint32 window, int minor, const QByteArray& body)
{
    Deliver(window != 0 ? window : Services::Review().VoiceLectureWindow(), minor, body);
}

void Dispatcher::ForwardNegotiation(const QByteArray& body, int stage)
{
    if (NegotiationWindow != 0) {
        Deliver(NegotiationWindow, DataCode::Negotiation, body, stage);
        return;
    }
    if (const qint32 room = RoomWindowByKey(body, true)) {
        Deliver(room, DataCode::RoomNegotiation, body);
        return;
    }
    // No window negotiates yet: the game is opened as a player.
    EndAutoMatch();
    const QString text = Text(body);
    RoomOpening opening;
    opening.hall = GetFieldInt(text, 1);
    opening.kind = Services::Lobby().CurrentHallKind();
    opening.asPlayer = 1;
    opening.room = GetFieldInt(text, 2);
    Services::Game().OpenGameRoom(opening);
}

void Dispatcher::HandleRematchAnswer(const QByteArray& body)
{
    if (GetFieldInt(Text(body), 3) != 0)
        Deliver(RoomWindowByKey(body, false), DataCode::RoomNegotiation, body);
    else
        Notice(MessageText(RematchDeclinedText));
}

void Dispatcher::SendRoomError(qint32 window, int code, const QString& errorCode)
{
    Deliver(window, code, QByteArrayLiteral("error"));
    if (errorCode == QLatin1String("405"))
        Notice(MessageText2(WrongPasswordText2), 3);
}

void Dispatcher::DistributeNotice(int kind, const QString& text)
{
    const QByteArray bytes = Codec::Encode(QString::number(kind % 10) + text);
    // Handles are taken first: a window may close while it shows the notice.
    QList<qint32> targets{Services::Lobby().LobbyWindow()};
    for (int i = 1; i <= RoomInfo.Count && i <= TRoomInfo::Capacity; ++i)
        targets << RoomInfo.Handle[i];
    for (qint32 target : targets)
        Deliver(target, DataCode::Notice, bytes);
}

void Dispatcher::SendCloseRequest(qint32 window)
{
    Deliver(window, DataCode::Close, QByteArrayLiteral("Close"));
}

void Dispatcher::SendRestoreRequest(qint32 window)
{
    Deliver(window, DataCode::Restore, QByteArrayLiteral("WindowNormal"));
}

void Dispatcher::ResetNegotiationWindow()
{
    Windows().PostUserMessage(NegotiationWindow);
}
