#include "Availability.h"

#include "dispatch/Halls.h"
#include "protocol/BuildersConnection.h"
#include "services/LobbyButtons.h"
#include "services/Services.h"
#include "session/ClientState.h"
#include "session/MemberSettings.h"
#include "session/TMyInfo.h"

void MarkAvailable()
{
    if (!Client().MyInfo.AcceptGames)
        ApplyAvailability(true);
}

void ApplyAvailability(bool wanted)
{
    Client().MyInfo.AcceptGames = wanted;
    MemberSettings::SaveUserOptions(Client().MyInfo);
    SendUserOptions(Client().MyInfo.OptionBits);
    Halls::ResendLobbyStatus(0);
    Services::Get<LobbyButtons>().ShowAvailability(wanted);
}
