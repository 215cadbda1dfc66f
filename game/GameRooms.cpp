/*
 * Makes the game's windows and dialogs when the core asks for them, and passes incoming room
 * frames to the router. A new room's game is kept by the router and shared with its window, so
 * frames decoded here reach the same game the window shows. The betting and negotiation dialogs
 * block in exec() until they close, while the jump window is shown without waiting. Placement is
 * skipped while no main window is set.
 */
#include "GameRooms.h"

#include "Codec.h"
#include "Sites.h"
#include "TfrmBadukRoom.h"
#include "TfrmBetting.h"
#include "TfrmJumpChance.h"
#include "TfrmMatchBaduk.h"
#include "TfrmMsgMatch.h"
#include "dispatch/FrameRoutes.h"
#include "dispatch/TeachingRouting.h"
#include "dispatch/WindowRegistry.h"
#include "model/RoomRouter.h"
#include "protocol/Protocol.h"
#include "records/RoomTable.h"
#include "session/ClientState.h"
#include "session/TMyInfo.h"
#include "windows/Placement.h"

#include <QPointer>
#include <memory>

// The room's game is the router's while the member is in the room; the
// window shows it and sends through it.
RoomWindow* GameRoomService::CreateGameRoom(const RoomOpening& room)
{
    // The edition is read once, so the game and its window are built for the same one.
    const RoomEdition edition = RoomEdition::Current();
    std::shared_ptr<RoomGame> game = TfrmBadukRoom::MakeGame(m_state, room, edition);
    // The router gets the game before the std::move below, which may leave the local pointer
    // empty.
    m_router.Keep(game);
    return new TfrmBadukRoom(m_state, m_engine, std::move(game), room, edition);
}

QList<GameRoomRecord> GameRoomService::GameRooms() const
{
    QList<GameRoomRecord> rooms;
    for (const RoomGame* game : m_router.Kept()) {
        const TCurRoomInfo& info = game->Info();
        // A room counts from its registration until its leave is sent.
        if (m_state.RoomInfo.FindEntry(info.Channel, info.RoomNo) == 0)
            continue;
        rooms.append({info.Channel, info.RoomNo, info.White.Id, info.Black.Id, info.RoomState});
    }
    return rooms;
}

void GameRoomService::Subscribe(FrameRoutes& routes)
{
    using namespace Incoming::Room;
    // Both handlers capture this, so the service must live as long as routes can call them.
    const auto message = [this](const TRRUrl& url) {
        return m_router.Route(url.Minor, Codec::Decode(url.Body));
    };
    // Replies are matched by url.Route as well as the minor code; the message handler above passes
    // on only the minor code and the body.
    const auto reply = [this](const TRRUrl& url) {
        return RouteRoomReply(url.Route, url.Minor, url.Body);
    };
    for (const int major : Protocol::Major::RoomMajors) {
        for (const int minor : RoomEvents)
            routes.Precede(major, minor, message);
        routes.Precede(major, RoomState, message);
        routes.Precede(major, GameHeader, reply);
        routes.Precede(major, MoveList, reply);
        // Outside teaching a rank recognition goes to the room's window only.
        routes.Precede(major, RankRecognition,
                       [message](const TRRUrl& url) { return Teaching::ModeOn() && message(url); });
    }
}

bool GameRoomService::RouteRoomReply(qint32 route, int code, const QByteArray& body)
{
    // Takes the body still encoded, so the subscribed handler and a direct caller share this one
    // decoding step and must not decode first.
    return m_router.RouteReply(route, code, Codec::Decode(body));
}

BetChoice GameRoomService::RunBettingDialog(const BettingSetup& setup,
                                            const std::function<void(qint32)>& created)
{
    // The window belongs to its room, so it stays above the room and not the lobby.
    auto* room = qobject_cast<QWidget*>(Windows().Window(setup.info.RoomWindow));
    // exec() runs its own event loop, in which the parent can be destroyed and take the dialog
    // with it. The QPointer then turns null, and the default BetChoice is returned.
    QPointer<TfrmBetting> dialog =
        new TfrmBetting(m_state, setup, m_state.MyInfo.MemberType, RoomEdition::Current(),
                        room ? room->window() : m_main.data());
    if (m_main) {
        // Its frame, not only its client area, ends at the main window's right edge.
        const QRect main = m_main->frameGeometry();
        // The size has to be settled before the frame is measured, because the position comes from
        // it. With the main window at (100, 50), 1000 by 700, and a dialog frame of 300 by 500,
        // the dialog goes to (800, 150).
        dialog->adjustSize();
        const QSize frame = Placement::FrameSize(dialog);
        Placement::MoveOnScreen(dialog, {main.left() + main.width() - frame.width(),
                                         main.top() + (main.height() - frame.height()) / 2});
    }
    // The handle is registered and given to the caller before exec(), which returns only once the
    // dialog is closed; later the caller could not reach the open dialog by it.
    const qint32 handle = Windows().Register(dialog, dialog);
    created(handle);
    dialog->ShowBettInfo();
    dialog->exec();
    BetChoice choice;
    if (dialog) {
        // The choice is read while the dialog still exists; closing it has not deleted it.
        choice = dialog->Choice();
        delete dialog;
    }
    return choice;
}

void GameRoomService::ShowJumpResult(int key)
{
    // With no jump window open the result is dropped.
    if (TfrmJumpChance* window = TfrmJumpChance::Current())
        window->ShowJumpResult(key);
}

void GameRoomService::OpenJumpChanceWindow(bool canPlay)
{
    auto* window = new TfrmJumpChance(m_state, canPlay, m_main);
    // Sized before it is centred, so the placement can work with the final size.
    window->resize(384, 500);
    if (m_main)
        Placement::CentreOn(window, m_main->frameGeometry());
    window->ShowJumpInfo();
    window->show();
}

void GameRoomService::CloseMatchMessage()
{
    TfrmMsgMatch::CloseCurrent();
}

void GameRoomService::ShowMatchOffer(const MatchOfferWindow& offer)
{
    TfrmMsgMatch::ShowOffer(m_state, offer);
}

void GameRoomService::ShowMatchWaiting(int hall, int hallKind, const QString& otherId, int room)
{
    TfrmMsgMatch::ShowWaiting(m_state, hall, hallKind, otherId, room);
}

void GameRoomService::RunNegotiation(const NegotiationSetup& setup)
{
    // Owned here and freed when exec() has returned, so nothing may keep a pointer to the dialog
    // beyond that.
    auto dialog = std::make_unique<TfrmMatchBaduk>(m_state, setup, RoomEdition::Current(), m_main);
    dialog->SetupStage(setup.stage);
    if (m_main)
        Placement::CentreOn(dialog.get(), m_main->frameGeometry());
    dialog->exec();
}

namespace {

TfrmMatchBaduk* OpenNegotiation()
{
    // The cast gives nullptr both for no window and for one of another class, so an opponent's
    // record or profile that arrives with no negotiation open is ignored.
    return qobject_cast<TfrmMatchBaduk*>(Windows().Find(WindowKind::Negotiation));
}

} // namespace

void GameRoomService::ShowOpponentRecord(const QString& body)
{
    if (TfrmMatchBaduk* dialog = OpenNegotiation())
        dialog->ShowOpponentRecord(body);
}

void GameRoomService::ShowOpponentProfile(const QString& body)
{
    if (TfrmMatchBaduk* dialog = OpenNegotiation())
        dialog->ShowOpponentProfile(body);
}
