#include "Availability.h"

#include "dispatch/Halls.h"
#include "protocol/BuildersConnection.h"
#include "services/LobbyButtons.h"
#include "services/Services.h"
#include "session/MemberSettings.h"
#include "session/TMyInfo.h"

void MarkAvailable()
{
    if (!MyInfo.AcceptGames)
        ApplyAvailability(true);
}

void ApplyAvailability(bool wanted)
{
    MyInfo.AcceptGames = wanted;
    MemberSettings::SaveUserOptions(MyInfo);
    SendUserOptions(MyInfo.OptionBits);
    Halls::ResendLobbyStatus(0);
    Services::Get<LobbyButtons>().ShowAvailability(wanted);
}
