#include "Services.h"

#include "CommunityService.h"
#include "GameService.h"
#include "LobbyService.h"
#include "LoginService.h"
#include "ReviewService.h"

namespace {

template <typename T> struct Slot
{
    T fallback;
    T* current = nullptr;
    T& get() { return current ? *current : fallback; }
};

Slot<LobbyService> lobby;
Slot<GameService> game;
Slot<ReviewService> review;
Slot<CommunityService> community;
Slot<LoginService> login;

} // namespace

namespace Services {

LobbyService& Lobby()
{
    return lobby.get();
}
GameService& Game()
{
    return game.get();
}
ReviewService& Review()
{
    return review.get();
}
CommunityService& Community()
{
    return community.get();
}
LoginService& Login()
{
    return login.get();
}

void SetLobby(LobbyService* service)
{
    lobby.current = service;
}
void SetGame(GameService* service)
{
    game.current = service;
}
void SetReview(ReviewService* service)
{
    review.current = service;
}
void SetCommunity(CommunityService* service)
{
    community.current = service;
}
void SetLogin(LoginService* service)
{
    login.current = service;
}
void Reset()
{
    SetLobby(nullptr);
    SetGame(nullptr);
    SetReview(nullptr);
    SetCommunity(nullptr);
    SetLogin(nullptr);
}

} // namespace Services
