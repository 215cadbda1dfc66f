/*
 * Handles the frames about rooms: lists, entry, negotiation, match offers, game data and events
 * inside a room. HandleRoomFrame sends refusals to handleRoomError; a good frame first updates
 * m_state through noteRoomEvent and then goes to the handler registered in subscribeRoomFrames.
 * Replies to a request go back by the frame's Route, while room events find their window by a key
 * in the body. While teaching mode is on, several of these paths lead to the teaching window
 * instead of the single rooms.
 */
#include "Catalogue.h"
#include "Codec.h"
#include "Fields.h"
#include "Sites.h"
#include "dispatch/DispatchHelpers.h"
#include "dispatch/Dispatcher.h"
#include "dispatch/MatchMessages.h"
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
#include <functional>
#include <utility>

Q_LOGGING_CATEGORY(lcRoomFrames, "quib.dispatch.room")

using namespace DispatchHelpers;
using namespace MessageBox;

namespace {

constexpr int OpponentCancelledText = 1115;
constexpr int WrongPasswordText2 = 22;

// Game headers and move lists are asked for by room windows and the
// observation window only; one routed to any other value answers nothing.
bool TakesRoomReplies(ClientState& state, qint32 window)
{
    // Zero is refused before the lookups, so an unrouted reply cannot match even if
    // ObservationWindow() itself returned 0.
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

// The room the server created at the member's request, (X,7); the hall's
// kind is the one the member entered, and he does not enter as a player.
RoomOpening ReadRoomCreated(const QString& body)
{
    // Field 2 of the body is not read, and kind is not filled here because this function has no
    // state to take it from; openCreatedRoom sets it before the room is opened.
    RoomOpening r;
    r.hall = GetFieldInt(body, 1);
    r.asPlayer = 0;
    r.room = GetFieldInt(body, 3);
    r.title = GetField(body, 4);
    r.password = GetField(body, 5);
    r.roomType = GetField(body, 6);
    return r;
}

} // namespace

// Decides by the refused request's minor what a refusal means, with the code in field 1 of the
// body. The same code can act differently by minor: 404 is reported with the client's own text for
// a negotiation or an offer, gives an empty list for MoveList, and is passed over in silence in
// the default case.
void Dispatcher::handleRoomError(const TRRUrl& url, const QString& body)
{
    using namespace Incoming::Room;
    const QString code = GetField(body, 1);
    switch (url.Minor) {
    // A refused leave has no effect on the client, not even a notice.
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
        // Only 901 shows the server's text here. A wrong password, 405, gets its notice from
        // SendRoomError, and the remaining codes just close the window that asked.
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
        // These two codes replace the server's text with the client's own, so 419 shows as "(419)"
        // followed by text 1115.
        if (IsOneOf(code, {"419", "404"}))
            message =
                QLatin1Char('(') + code + QLatin1Char(')') + MessageText(OpponentCancelledText);
        Notice(message, 3);
        ResetNegotiationWindow();
        // Of the refusals in this group only 304 makes a running automatic match go on to its next
        // game.
        if (code == QLatin1String("304") && m_state.AutoMatchRunning)
            Services::Get<AutoMatchPanel>().RequestNextAutoGame();
        return;
    }
    case MatchResult:
    case GameOffer: {
        // The match message is closed for every refusal in this group, before the code is looked
        // at, so the early return below cannot leave it open.
        Services::Get<MatchWindows>().CloseMatchMessage();
        QString message = ErrorMessage(body);
        if (IsOneOf(code, {"419", "404"}))
            message =
                QLatin1Char('(') + code + QLatin1Char(')') + MessageText(OpponentCancelledText);
        // This comes before the tests of AutoMatchRunning, which therefore see the state that
        // EndAutoMatch leaves. No code stands both in this list and in the next.
        if (IsOneOf(code, {"4", "300", "475", "478", "479", "550"}))
            EndAutoMatch(m_state);
        // While the automatic match runs, these codes move on to the next game without a notice
        // and without resetting the negotiation window. So 414 is silent during an automatic
        // match, but outside one it falls through to the notice and the reset.
        if (IsOneOf(code, {"414", "304", "305", "468", "476", "477"}) && m_state.AutoMatchRunning) {
            Services::Get<AutoMatchPanel>().RequestNextAutoGame();
            return;
        }
        Notice(message, 3);
        ResetNegotiationWindow();
        // Reached in a running automatic match by codes outside the list above, such as 419: the
        // member sees the notice and the next game is still requested.
        if (m_state.AutoMatchRunning)
            Services::Get<AutoMatchPanel>().RequestNextAutoGame();
        return;
    }
    case MoveList: {
        // The room that asked is given an empty list.
        TRRUrl empty = url;
        // The copy keeps the route and the minor, so with an OK status and no body it takes the
        // normal way through ForwardMoveList, including its choice between teaching window and
        // room window.
        empty.Status = Protocol::StatusOk;
        empty.Body.clear();
        m_routes.Deliver(empty);
        return;
    }
    default:
        if (code != QLatin1String("404"))
            Notice(ErrorMessage(body), 3);
        return;
    }
}

void Dispatcher::openCreatedRoom(RoomOpening room)
{
    // The room is taken by value so that the kind can be added here; it must be set before either
    // call below, as both open the room from this record.
    room.kind = m_state.MenuInfo.EnteredKind;
    if (Teaching::ModeOn())
        Teaching::OpenTeachingBoard(m_state, room);
    else
        OpenRoomByType(m_state, room);
}

// Keeps the client's own state in step with room events. It is called for good frames only, and it
// does not consume them: the frame still goes to its handler afterwards.
void Dispatcher::noteRoomEvent(const TRRUrl& url)
{
    using namespace Incoming::Room;
    if (url.Minor == EnterRoom) {
        // Field 3 is compared with the member's own id, so another member's entry leaves the match
        // message alone.
        if (!Teaching::ModeOn() && GetField(Text(url.Body), 3) == m_state.MyInfo.UserId)
            Services::Get<MatchWindows>().CloseMatchMessage();
    } else if (url.Minor == ChatRestriction) {
        const QString silent = GetField(Text(url.Body), 3);
        // The sense is inverted: "0" sets SilentRoom to true and "1" sets it to false. Any other
        // value, an empty one too, leaves the flag as it was.
        if (silent == QLatin1String("0") || silent == QLatin1String("1"))
            m_state.MyInfo.SilentRoom = silent == QLatin1String("0");
    }
}

void Dispatcher::subscribeRoomFrames()
{
    using namespace Incoming::Room;
    // The whole set of handlers is registered once for each room major, so a frame is treated
    // alike whichever of them it carries.
    for (const int major : Protocol::Major::RoomMajors) {
        const auto on = [this, major](int minor, FrameRoutes::Handler handle) {
            m_routes.Subscribe(major, minor, std::move(handle));
        };
        on(RoomList, [](const TRRUrl& url) { ForwardRoomList(url.Route, url.Body); });
        // This form of Subscribe takes a reader as well: ReadRoomCreated turns the body into a
        // RoomOpening, and the handler receives that instead of the frame.
        m_routes.Subscribe(major, RoomCreated, ReadRoomCreated,
                           [this](const RoomOpening& room) { openCreatedRoom(room); });
        for (const int minor : {Conditions, RoomConditions})
            on(minor, [this](const TRRUrl& url) {
                // In the engine edition these frames are dropped without an answer to the sender.
                if (!IsEngineEdition(CurrentSite()))
                    ForwardNegotiation(m_state, url.Body, DataCode::Proposal);
            });
        for (const int minor : {NegotiationOpened, RoomNegotiationOpened})
            on(minor, [this](const TRRUrl& url) {
                const QString sender = GetField(Text(url.Body), 1);
                // A blacklisted sender is answered with a refusal before anything changes, so
                // Negotiating keeps its value and no window sees the proposal.
                if (IsBlacklisted(sender)) {
                    SendBlackListRefusal(sender);
                    return;
                }
                // Cleared before the proposal is forwarded, so whatever handles the proposal finds
                // it already 0.
                m_state.RoomInfo.Negotiating = 0;
                ForwardNegotiation(m_state, url.Body, DataCode::Proposal);
            });
        for (const int minor : {ConditionsAnswer, RoomConditionsAnswer})
            on(minor, [this](const TRRUrl& url) {
                ForwardNegotiation(m_state, url.Body, DataCode::Answer);
            });
        m_routes.Subscribe(major, MatchResult, ReadMatchResult,
                           [this](const MatchResultMessage& m) { HandleMatchResult(m_state, m); });
        m_routes.Subscribe(major, GameOffer, ReadMatchOffer, [this](const MatchOfferMessage& m) {
            if (IsBlacklisted(m.requesterId))
                SendBlackListRefusal(m.requesterId);
            else
                HandleMatchOffer(m_state, m);
        });
        on(GameHeader, [this](const TRRUrl& url) { ForwardGameHeader(url.Route, url.Body); });
        // Also receives the empty list that handleRoomError makes out of a refused request.
        on(MoveList, [this](const TRRUrl& url) { ForwardMoveList(url.Route, url.Body); });
        on(RoomState, [this](const TRRUrl& url) {
            // The teaching window asks for the information of its boards itself.
            if (Teaching::ModeOn())
                Deliver(url.Route, RoomState, url.Body);
            else
                RouteRoomFrame(url.Body, RoomState);
        });
        on(SeatState, [this](const TRRUrl& url) { ForwardToRoomTable(url.Body, SeatState); });
        on(InviteList, [](const TRRUrl& url) { ForwardInviteList(url.Route, url.Body); });
        m_routes.Subscribe(
            major, RematchOffer, ReadRematchOffer,
            [this](const RematchOfferMessage& m) { HandleRematchOffer(m_state, m); });
        on(RematchAnswer, [this](const TRRUrl& url) { HandleRematchAnswer(m_state, url.Body); });
        on(VoiceLecture,
           [](const TRRUrl& url) { ForwardVoiceLectureFrame(url.Route, VoiceLecture, url.Body); });
        on(RankRecognition, [this](const TRRUrl& url) {
            if (Teaching::ModeOn())
                RouteTeachingFrame(url.Body, RankRecognition);
            else
                ForwardToRoomTable(url.Body, RankRecognition);
        });
        for (const int minor : RoomEvents)
            on(minor, [this](const TRRUrl& url) {
                if (Teaching::ModeOn())
                    RouteTeachingFrame(url.Body, url.Minor);
                else
                    RouteRoomFrame(url.Body, url.Minor);
            });
    }
}

void Dispatcher::HandleRoomFrame(const TRRUrl& url)
{
    if (url.Status != Protocol::StatusOk) {
        handleRoomError(url, Text(url.Body));
        return;
    }
    // The state is updated before delivery, so a handler or window that reads SilentRoom during
    // the event sees the new value.
    noteRoomEvent(url);
    m_routes.Deliver(url);
}

void Dispatcher::ForwardRoomList(qint32 window, const QByteArray& body)
{
    Deliver(window, Incoming::Room::RoomList, body);
}

void Dispatcher::ForwardInviteList(qint32 window, const QByteArray& body)
{
    Deliver(window, Incoming::Room::InviteList, body);
}

// In teaching mode the boards of the teaching window take them; else the
// window that asked.
void Dispatcher::ForwardGameHeader(qint32 window, const QByteArray& body)
{
    // The teaching boards take decoded text and skip the room-window check; a single room gets the
    // raw body, and only if TakesRoomReplies accepts the window.
    if (Teaching::ModeOn())
        Services::Get<TeachingRooms>().ReceiveTeachingGameHeader(window, Text(body));
    else
        DeliverRoomReply(m_state, window, Incoming::Room::GameHeader, body);
}

void Dispatcher::ForwardMoveList(qint32 window, const QByteArray& body)
{
    if (Teaching::ModeOn())
        Services::Get<TeachingRooms>().ReceiveTeachingMoveList(window, Text(body));
    else
        DeliverRoomReply(m_state, window, Incoming::Room::MoveList, body);
}

void Dispatcher::RouteRoomFrame(const QByteArray& body, int minor)
{
    // The window is looked up by a key in the body, and the frame's Route plays no part.
    // ForwardToRoomTable differs only in the false it passes to the lookup.
    Deliver(RoomWindowByKey(m_state, body, true), minor, body);
}

void Dispatcher::ForwardToRoomTable(const QByteArray& body, int minor)
{
    Deliver(RoomWindowByKey(m_state, body, false), minor, body);
}

void Dispatcher::SendRoomError(qint32 window, int code, const QString& errorCode)
{
    // The window gets the code with the fixed body "error", not the server's code; only 405 is
    // explained to the member, after the window has been told.
    Deliver(window, code, QByteArrayLiteral("error"));
    if (errorCode == QLatin1String("405"))
        Notice(MessageText2(WrongPasswordText2), 3);
}
