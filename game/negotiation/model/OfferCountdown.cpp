/*
 * Counts the seconds of a game offer and starts again from zero once the limit is passed.
 */
#include "model/OfferCountdown.h"

#include <algorithm>

OfferCountdown::Step OfferCountdown::Tick()
{
    ++m_ticks;
    Step step;
    // The bar is full at tick 17, where 102 is cut to 100.
    if (!m_waiting || m_ticks <= kAnswerAfter)
        step.barPosition = std::min(kBarStep * m_ticks, kBarMaximum);
    const int limit = m_waiting ? kWithdrawAfter : kAnswerAfter;
    if (m_ticks > limit) {
        m_ticks = 0;
        step.action = m_waiting ? Action::Withdraw : Action::Answer;
    }
    return step;
}
