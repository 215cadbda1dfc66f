#pragma once

#include "BroadcastClock.h"

#include <QObject>
#include <QTimer>
#include <array>

// The broadcast clock of the program: single-shot Qt timers and the system time.
class TimerClock : public QObject, public BroadcastClock
{
public:
    explicit TimerClock(QObject* parent = nullptr);

    void Arm(Timer timer, int ms, Tick tick) override;
    void Disarm(Timer timer) override;
    QTime Now() const override;

private:
    std::array<QTimer, 2> m_timers;
    std::array<Tick, 2> m_ticks;
};
