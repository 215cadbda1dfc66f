/*
 * Starts from a setup that leaves sides and buttons unchanged, narrows it to the member's own
 * colour if the member is a player, then applies the limits.
 */
#include "records/Betting.h"

namespace Betting {

BettingSetup Setup(const TBettInfo& info, const QString& betKey, const QString& memberId,
                   int memberType)
{
    BettingSetup setup;
    setup.info = info;
    setup.betKey = betKey;
    // A player whose shown name is a nickname is still one of the players.
    if (info.WhiteName == memberId || info.WhiteId == memberId) {
        setup.sides = BettingSetup::Sides::WhiteOnly;
        setup.buttons = BettingSetup::Buttons::Shown;
    } else if (info.BlackName == memberId || info.BlackId == memberId) {
        setup.sides = BettingSetup::Sides::BlackOnly;
        setup.buttons = BettingSetup::Buttons::Shown;
    }
    const int limit = memberType == 3 ? RestrictedMoveLimit : MoveLimit;
    // This test comes last because it overrules a player's own side too; a move number equal to
    // the limit still passes.
    if (info.LimitMoveNo > limit || info.RoomState < 1 || info.RoomState > 4) {
        setup.sides = BettingSetup::Sides::None;
        setup.buttons = BettingSetup::Buttons::Hidden;
    }
    return setup;
}

} // namespace Betting
