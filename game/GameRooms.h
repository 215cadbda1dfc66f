#pragma once

#include "model/RoomRouter.h"
#include "services/BettingWindows.h"
#include "services/GameRoomMaker.h"
#include "services/GameRoomRouting.h"
#include "services/MatchWindows.h"
#include "services/Services.h"

#include <QPointer>
#include <QWidget>

struct ClientState;
class EngineHolder;
class FrameRoutes;

// The game subsystem's side of the core's game services: the game-room
// windows for the core's opener and what the core asks of the open ones, the
// game-offer window, the negotiation dialog, the betting window and the
// point-jump chance window.
class GameRoomService
    : public Services::Provides<BettingWindows, GameRoomMaker, GameRoomRouting, MatchWindows>
{
public:
    // The games of the rooms it makes are routed by router, and the rooms
    // share the one engine of engine; the windows and dialogs it makes are
    // given state.
    GameRoomService(ClientState& state, RoomRouter& router, EngineHolder& engine)
        : m_state(state), m_router(router), m_engine(engine)
    {
    }

    RoomWindow* CreateGameRoom(const RoomOpening& room) override;
    QList<GameRoomRecord> GameRooms() const override;
    // The main window, over which the dialogs it makes are placed.
    void SetMainWindow(QWidget* window) { m_main = window; }

    // The games of its rooms take their room events (by the room key) and
    // the replies to their requests (by the routing value) before the
    // dispatcher hands them to the rooms' windows.
    void Subscribe(FrameRoutes& routes);
    bool RouteRoomReply(qint32 route, int code, const QByteArray& body) override;
    BetChoice RunBettingDialog(const BettingSetup& setup,
                               const std::function<void(qint32)>& created) override;
    void ShowJumpResult(int key) override;
    void OpenJumpChanceWindow(bool canPlay) override;
    void CloseMatchMessage() override;
    void ShowMatchOffer(const MatchOfferWindow& offer) override;
    void RunNegotiation(const NegotiationSetup& setup) override;
    void ShowOpponentRecord(const QString& body) override;
    void ShowOpponentProfile(const QString& body) override;
    void ShowMatchWaiting(int hall, int hallKind, const QString& otherId, int room) override;

private:
    ClientState& m_state;
    RoomRouter& m_router;
    EngineHolder& m_engine;
    QPointer<QWidget> m_main;
};
