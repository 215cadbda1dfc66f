/*
 * Picks, from the numbers handed in and with no state kept, what goes with an engine's reply and
 * when a scoring reminder is due.
 */
#include "model/EngineTurn.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kQuietMoves = 30;
constexpr int kLongWaitMs = 10000;

} // namespace

EngineTurn PlanEngineTurn(int moveNo, int draw)
{
    EngineTurn turn;
    if (moveNo <= kQuietMoves)
        return turn;
    if (draw == 1) {
        turn.greetingKind = QStringLiteral("06");
        turn.greetingMacro = 6;
    } else if (draw == 2) {
        turn.greetingKind = QStringLiteral("03");
        turn.greetingMacro = 3;
        turn.extraWaitMs = kLongWaitMs;
    }
    return turn;
}

bool EngineReminderDue(int recordCount)
{
    // The lengths come in neighbouring pairs because one side's turns fall on only odd or only
    // even counts, so either side meets one of each pair.
    static constexpr std::array<int, 12> counts{150, 151, 200, 201, 250, 251,
                                                300, 301, 350, 351, 400, 401};
    return std::find(counts.begin(), counts.end(), recordCount) != counts.end();
}
