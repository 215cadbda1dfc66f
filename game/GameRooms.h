#pragma once

#include "services/GameService.h"

// The game subsystem's side of the core's game service: the game-room
// windows for the core's opener and what the core asks of the open ones, the
// game-offer window, the negotiation dialog, the betting window and the
// point-jump chance window.
class GameRoomService : public GameService
{
public:
    RoomWindow* CreateGameRoom(const RoomOpening& room) override;
    QList<GameRoomRecord> GameRooms() const override;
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
};
