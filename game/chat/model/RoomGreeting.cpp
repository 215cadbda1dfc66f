/*
 * Reports a greeting as due once both seats' avatars have arrived, for a player early in the game.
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
    const int seat = m_game.Record().ReceiveAvatar(avatar);
    // Seat 0 means the avatar belongs to neither player. The comparison serves as index: 1 for
    // white, 0 otherwise.
    if (seat != 0)
        m_known[seat == RoomRoles::White] = true;
    return seat;
}

bool RoomGreeting::GreetingDue(int site)
{
    if (!m_known[0] || !m_known[1] || m_greeted)
        return false;
    m_greeted = true;
    const RoomRecord& room = m_game.Record();
    return !GreetsNobody(site) && room.IsPlayer() && room.Info.MoveNo <= 2;
}
