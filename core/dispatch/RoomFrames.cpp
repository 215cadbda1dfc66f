#include "Catalogue.h"
#include "Codec.h"
#include "Fields.h"
#include "Sites.h"
#include "dispatch/DispatchHelpers.h"
#include "dispatch/Dispatcher.h"
#include "dispatch/TeachingRouting.h"
#include "dispatch/WindowRegistry.h"
#include "net/TComm.h"
#include "protocol/Builders.h"
#include "protocol/Protocol.h"
#include "records/ChatText.h"
#include "records/MenuInfo.h"
#include "records/RoomTable.h"
#include "records/ServiceRecords.h"
#include "services/AutoMatchPanel.h"
#include "services/DialogService.h"
#include "services/GameRoomRouting.h"
#include "services/LoginService.h"
#include "services/MatchWindows.h"
#include "services/ReviewRoomHandles.h"
#include "services/RoomOpening.h"
#include "services/Services.h"
#include "services/TeachingRooms.h"
#include "session/ClientState.h"
#include "session/TMyInfo.h"
#include "system/UrlOpener.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcRoomFrames, "quib.dispatch.room")

using namespace DispatchHelpers;
using namespace MessageBox;

namespace {

constexpr int OpponentCancelledText = 1115;
constexpr int WrongPasswordText2 = 22;

bool IsRoutedRoomMinor(qint32 minor)
{
    using namespace Incoming::Room;
    if (minor == EnterRoom || minor == LeaveRoom || minor == 10 || minor == 18 || minor == 28 ||
        minor == 29 || minor == 72 || minor == 88 || minor == 89)
        return true;
    return (minor >= 32 && minor <= 44) || (minor >= 47 && minor <= 56) ||
           (minor >= 59 && minor <= 70) || (minor >= 91 && minor <= LastMinor);
}

// Game headers and move lists are asked for by room windows and the
// observation window only; one routed to any other value answers nothing.
bool TakesRoomReplies(ClientState& state, qint32 window)
{
    return window != 0 && (state.RoomInfo.Handles().contains(window) ||
                           window == Services::Get<ReviewRoomHandles>().ObservationWindow());
}

void DeliverRoomReply(ClientState& state, qint32 window, int minor, const QByteArray& body)
{
    if (TakesRoomReplies(state, window))
        Deliver(window, minor, body);
    else
        qCWarning(lcRoomFrames) << "reply" << minor << "for no room window dropped:" << window;
}

RoomOpening OpeningFromCreated(ClientState& state, const QString& body)
{
    RoomOpening r;
    r.hall = GetFieldInt(body, 1);
    r.kind = state.MenuInfo.EnteredKind;
    r.asPlayer = 0;
    r.room = GetFieldInt(body, 3);
    r.title = GetField(body, 4);
    r.password = GetField(body, 5);
    r.roomType = GetField(body, 6);
    return r;
}

} // namespace

void Dispatcher::handleRoomError(const TRRUrl& url, const QString& body)
{
    using namespace Incoming::Room;
    const QString code = GetField(body, 1);
    switch (url.Minor) {
    case UserLeft:
    case LeaveRoom:
        return;
    case EnterRoom:
        // Only a room window or the observation window asks to enter; any
        // other window at that route (the lobby, a dialog) would take the
        // refusal as its own close.
        if (TakesRoomReplies(m_state, url.Route))
            SendRoomError(url.Route, DataCode::Close, code);
        else
            qCWarning(lcRoomFrames) << "entry refusal for no room window dropped:" << url.Route;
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
        if (code == QLatin1String("304") && m_state.AutoMatchRunning)
            Services::Get<AutoMatchPanel>().RequestNextAutoGame();
        return;
    }
    case MatchResult:
    case GameOffer: {
        Services::Get<MatchWindows>().CloseMatchMessage();
        QString message = ErrorMessage(body);
        if (IsOneOf(code, {"419", "404"}))
            message =
                QLatin1Char('(') + code + QLatin1Char(')') + MessageText(OpponentCancelledText);
        if (IsOneOf(code, {"4", "300", "475", "478", "479", "550"}))
            EndAutoMatch(m_state);
        if (IsOneOf(code, {"414", "304", "305", "468", "476", "477"}) && m_state.AutoMatchRunning) {
            Services::Get<AutoMatchPanel>().RequestNextAutoGame();
            return;
        }
        Notice(message, 3);
        ResetNegotiationWindow();
        if (m_state.AutoMatchRunning)
            Services::Get<AutoMatchPanel>().RequestNextAutoGame();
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
    const RoomOpening room = OpeningFromCreated(m_state, body);
    if (Teaching::ModeOn())
        Teaching::OpenTeachingBoard(m_state, room);
    else
        OpenRoomByType(m_state, room);
}

void Dispatcher::handleRoomSuccess(const TRRUrl& url, const QByteArray& raw, const QString& body)
{
    using namespace Incoming::Room;
    const qint32 window = url.Route;
    switch (url.Minor) {
    case RoomList:
        ForwardRoomList(window, raw);
        return;
    case RoomCreated:
        openCreatedRoom(body);
        return;
    case Conditions:
    case RoomConditions:
        if (!IsEngineEdition(CurrentSite()))
            ForwardNegotiation(m_state, raw, DataCode::Proposal);
        return;
    case NegotiationOpened:
    case RoomNegotiationOpened: {
        const QString sender = GetField(body, 1);
        if (IsBlacklisted(sender)) {
            SendBlackListRefusal(sender);
            return;
        }
        m_state.RoomInfo.Negotiating = 0;
        ForwardNegotiation(m_state, raw, DataCode::Proposal);
        return;
    }
    case ConditionsAnswer:
    case RoomConditionsAnswer:
        ForwardNegotiation(m_state, raw, DataCode::Answer);
        return;
    case MatchResult:
        HandleMatchResult(m_state, body);
        return;
    case GameOffer: {
        const QString offerer = GetField(body, 3);
        if (IsBlacklisted(offerer))
            SendBlackListRefusal(offerer);
        else
            HandleMatchOffer(m_state, body);
        return;
    }
    case GameHeader:
        if (!Teaching::ModeOn())
            ForwardGameHeader(window, raw);
        else if (!Services::Get<GameRoomRouting>().RouteRoomReply(window, GameHeader, raw))
            Services::Get<TeachingRooms>().ReceiveTeachingGameHeader(window, body);
        return;
    case MoveList:
        if (!Teaching::ModeOn())
            ForwardMoveList(window, raw);
        else if (!Services::Get<GameRoomRouting>().RouteRoomReply(window, MoveList, raw))
            Services::Get<TeachingRooms>().ReceiveTeachingMoveList(window, body);
        return;
    case RoomState:
        if (Teaching::ModeOn())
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
        HandleRematchOffer(m_state, body);
        return;
    case RematchAnswer:
        HandleRematchAnswer(m_state, raw);
        return;
    case VoiceLecture:
        ForwardVoiceLectureFrame(window, VoiceLecture, raw);
        return;
    case RankRecognition:
        if (Teaching::ModeOn())
            ForwardTeachingRankRecognition(raw);
        else
            ForwardRankRecognition(raw);
        return;
    case ChatRestriction: {
        const QString silent = GetField(body, 3);
        if (silent == QLatin1String("0") || silent == QLatin1String("1"))
            m_state.MyInfo.SilentRoom = silent == QLatin1String("0");
        break;
    }
    default:
        if (!IsRoutedRoomMinor(url.Minor))
            return;
        break;
    }
    if (Teaching::ModeOn())
        RouteTeachingFrame(raw, url.Minor);
    else
        RouteRoomFrame(raw, url.Minor);
}

void Dispatcher::HandleRoomFrame(const TRRUrl& url)
{
    const QString body = Text(url.Body);
    if (url.Status != Protocol::StatusOk)
        handleRoomError(url, body);
    else if (!m_routes.Deliver(url))
        handleRoomSuccess(url, url.Body, body);
}

void Dispatcher::ForwardRoomList(qint32 window, const QByteArray& body)
{
    Deliver(window, Incoming::Room::RoomList, body);
}

void Dispatcher::ForwardInviteList(qint32 window, const QByteArray& body)
{
    Deliver(window, Incoming::Room::InviteList, body);
}

// A game takes the replies to its own requests by the routing value they
// carry; a window takes those no game asked for (a core without the game
// service).
void Dispatcher::ForwardGameHeader(qint32 window, const QByteArray& body)
{
    if (!Services::Get<GameRoomRouting>().RouteRoomReply(window, Incoming::Room::GameHeader, body))
        DeliverRoomReply(m_state, window, Incoming::Room::GameHeader, body);
}

void Dispatcher::ForwardMoveList(qint32 window, const QByteArray& body)
{
    if (!Services::Get<GameRoomRouting>().RouteRoomReply(window, Incoming::Room::MoveList, body))
        DeliverRoomReply(m_state, window, Incoming::Room::MoveList, body);
}

void Dispatcher::RouteRoomFrame(const QByteArray& body, int minor)
{
    if (minor == Incoming::Room::EnterRoom && GetField(Text(body), 3) == m_state.MyInfo.UserId)
        Services::Get<MatchWindows>().CloseMatchMessage();
    if (!Services::Get<GameRoomRouting>().RouteRoomMessage(minor, body))
        Deliver(RoomWindowByKey(m_state, body, true), minor, body);
}

void Dispatcher::ForwardRoomState(qint32, const QByteArray& body)
{
    if (!Services::Get<GameRoomRouting>().RouteRoomMessage(Incoming::Room::RoomState, body))
        Deliver(RoomWindowByKey(m_state, body, true), Incoming::Room::RoomState, body);
}

void Dispatcher::ForwardSeatState(qint32, const QByteArray& body)
{
    Deliver(RoomWindowByKey(m_state, body, false), Incoming::Room::SeatState, body);
}

void Dispatcher::ForwardRankRecognition(const QByteArray& body)
{
    Deliver(RoomWindowByKey(m_state, body, false), Incoming::Room::RankRecognition, body);
}

void Dispatcher::SendRoomError(qint32 window, int code, const QString& errorCode)
{
    Deliver(window, code, QByteArrayLiteral("error"));
    if (errorCode == QLatin1String("405"))
        Notice(MessageText2(WrongPasswordText2), 3);
}
