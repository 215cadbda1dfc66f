#pragma once

#include <QTime>
#include <functional>

// The two one-shot timers and the time of day of a broadcast window, so that
// a test runs a broadcast of many minutes on a clock of its own.
class BroadcastClock
{
public:
    enum Timer
    {
        StartTimer,
        SendTimer
    };
    using Tick = std::function<void()>;

    virtual ~BroadcastClock() = default;
    // Calls tick once after ms, replacing what that timer held.
    virtual void Arm(Timer timer, int ms, Tick tick) = 0;
    virtual void Disarm(Timer timer) = 0;
    virtual QTime Now() const = 0;
};
