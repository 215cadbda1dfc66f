/*
 * Hands out repeating timers through one creation point, where a factory kept for the whole
 * process can take the place of the QTimer-backed default.
 */
#include "Ticker.h"

#include <QTimer>

namespace {

Ticker::Factory& CurrentFactory()
{
    // Built on first use, so SetFactory works even while other statics are still being
    // initialised.
    static Ticker::Factory factory;
    return factory;
}

} // namespace

Ticker* Ticker::Create(QObject* parent)
{
    if (const Factory& f = CurrentFactory())
        return f(parent);
    return new TimerTicker(parent);
}

void Ticker::SetFactory(Factory factory)
{
    CurrentFactory() = std::move(factory);
}

TimerTicker::TimerTicker(QObject* parent) : Ticker(parent), m_timer(new QTimer(this))
{
    connect(m_timer, &QTimer::timeout, this, &Ticker::Tick);
}

void TimerTicker::Start(int intervalMs)
{
    m_timer->start(intervalMs);
}

void TimerTicker::Stop()
{
    m_timer->stop();
}
