#pragma once

// The one-second ticks of the game-offer window: the offered side's bar and
// automatic answer on the nineteenth tick, the waiting side's withdrawal on
// the twenty-first.
class OfferCountdown
{
public:
    explicit OfferCountdown(bool waiting) : m_waiting(waiting) {}

    enum class Action
    {
        None,
        Answer,   // the offered side answers by itself
        Withdraw, // the waiting side withdraws its request
    };
    struct Step
    {
        int barPosition = -1; // -1 leaves the bar as it is
        Action action = Action::None;
    };
    Step Tick();
    int Ticks() const { return m_ticks; }
    bool Waiting() const { return m_waiting; }

    static constexpr int kBarStep = 6;
    static constexpr int kBarMaximum = 100;
    static constexpr int kAnswerAfter = 18;
    static constexpr int kWithdrawAfter = 20;

private:
    bool m_waiting;
    int m_ticks = 0;
};
