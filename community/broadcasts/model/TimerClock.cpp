/*
 * Keeps a single-shot timer and a callback for each Timer value, which serves as the index into
 * both arrays.
 */
#include "TimerClock.h"

TimerClock::TimerClock(QObject* parent) : QObject(parent)
{
    for (int i = 0; i < 2; ++i) {
        m_timers[i].setSingleShot(true);
        connect(&m_timers[i], &QTimer::timeout, this, [this, i] {
            if (m_ticks[i])
                m_ticks[i]();
        });
    }
}

void TimerClock::Arm(Timer timer, int ms, Tick tick)
{
    m_ticks[timer] = std::move(tick);
    m_timers[timer].start(ms);
}

// Stopping the timer is enough; the stored tick stays until Arm replaces it.
void TimerClock::Disarm(Timer timer)
{
    m_timers[timer].stop();
}

QTime TimerClock::Now() const
{
    return QTime::currentTime();
}
