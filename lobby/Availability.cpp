/*
 * Changes whether the member takes games and passes the new value on to the saved options, the
 * server, the lobby status and the button.
 */
#include "Availability.h"

#include "protocol/BuildersConnection.h"
#include "services/HallScreens.h"
#include "services/LobbyButtons.h"
#include "services/Services.h"
#include "session/MemberSettings.h"
#include "session/TMyInfo.h"

void MarkAvailable(const QString& programDir, TMyInfo& me)
{
    if (!me.AcceptGames)
        ApplyAvailability(programDir, me, true);
}

void ApplyAvailability(const QString& programDir, TMyInfo& me, bool wanted)
{
    // Set first, because the save below works from me.
    me.AcceptGames = wanted;
    MemberSettings::SaveUserOptions(programDir, me);
    SendUserOptions(me.OptionBits);
    Services::Get<HallScreens>().ResendLobbyStatus(0);
    Services::Get<LobbyButtons>().ShowAvailability(wanted);
}
