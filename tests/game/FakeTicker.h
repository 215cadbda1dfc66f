#pragma once

#include "Ticker.h"
#include "model/GameClock.h"

#include <QList>
#include <QPointer>

// A ticker that ticks only when the test says so; every one made is listed.
class FakeTicker : public Ticker
{
public:
    using Ticker::Ticker;
    void Start(int intervalMs) override
    {
        interval = intervalMs;
        running = true;
    }
    void Stop() override { running = false; }
    // Ticks n times while running.
    void Fire(int n = 1)
    {
        for (int i = 0; i < n && running; ++i)
            emit Tick();
    }
    int interval = 0;
    bool running = false;

    static QList<QPointer<FakeTicker>>& Made()
    {
        static QList<QPointer<FakeTicker>> made;
        return made;
    }
    static void Install()
    {
        Made().clear();
        Ticker::SetFactory([](QObject* parent) {
            auto* t = new FakeTicker(parent);
            Made().append(t);
            return t;
        });
    }
};

// A clock that moves only when a test says so.
class FakeSource final : public ClockSource
{
public:
    qint64 NowMs() const override { return now; }
    qint64 now = 0;
};
