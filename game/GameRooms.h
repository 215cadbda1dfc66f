#pragma once

#include "services/GameService.h"

// The game subsystem's side of the core's game service: the game-room
// windows, the game-offer window and the negotiation dialog.
class GameRooms : public GameService
{
public:
    RoomWindow* CreateGameRoom(const RoomOpening& room) override;
    void CloseMatchMessage() override;
    void ShowMatchOffer(const MatchOfferWindow& offer) override;
    void RunNegotiation(const NegotiationSetup& setup) override;
    void ShowOpponentRecord(const QString& body) override;
    void ShowOpponentProfile(const QString& body) override;
    void ShowMatchWaiting(int hall, int hallKind, const QString& otherId, int room) override;
};
