#pragma once

class LobbyService;
class GameService;
class ReviewService;
class CommunityService;
class LoginService;

// The one place where app/ wires the other subsystems' implementations.
// Until one is set, its calls go to a default that does nothing. The
// services are not owned; setting nullptr puts the default back.
namespace Services {

LobbyService& Lobby();
GameService& Game();
ReviewService& Review();
CommunityService& Community();
LoginService& Login();

void SetLobby(LobbyService* service);
void SetGame(GameService* service);
void SetReview(ReviewService* service);
void SetCommunity(CommunityService* service);
void SetLogin(LoginService* service);
// Puts every default back.
void Reset();

} // namespace Services
