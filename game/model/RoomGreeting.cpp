/*
 * Notes which seats' avatar replies have come and, once both are in, decides whether a greeting is
 * due.
 */
#include "model/RoomGreeting.h"

#include "model/RoomGame.h"
#include "model/RoomMessages.h"

namespace {

bool GreetsNobody(int site)
{
    return site == 4 || site == 11 || site == 12 || site == 15 || site == 16;
}

} // namespace

int RoomGreeting::ReceiveAvatar(const RoomMessages::Avatar& avatar)
{
    TCurRoomInfo& info = m_game.Record().Info;
    if (avatar.id.isEmpty())
        return 0;
    // White is tried first; 0 means that neither seat has this id.
    for (const bool white : {true, false}) {
        TRoomPlayer& p = white ? info.White : info.Black;
        if (p.Id != avatar.id)
            continue;
        p.AvatarCode = avatar.code;
        m_known[white] = true;
        return white ? RoomRoles::White : RoomRoles::Black;
    }
    return 0;
}

bool RoomGreeting::GreetingDue(int site)
{
    if (!m_known[0] || !m_known[1] || m_greeted)
        return false;
    // Set before the remaining checks, so a failed check uses up the chance too.
    m_greeted = true;
    const RoomRecord& room = m_game.Record();
    return !GreetsNobody(site) && room.IsPlayer() && room.Info.MoveNo <= 2;
}
