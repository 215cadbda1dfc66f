#pragma once

#include <QObject>
#include <functional>

class QTimer;

// A repeating timer the offer and negotiation windows tick on; tests put a
// ticker of their own in its place and tick it by hand.
class Ticker : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void Start(int intervalMs) = 0;
    virtual void Stop() = 0;

    // A new ticker owned by parent: a QTimer one, or the factory's while one is set.
    static Ticker* Create(QObject* parent);
    using Factory = std::function<Ticker*(QObject* parent)>;
    static void SetFactory(Factory factory);

signals:
    void Tick();
};

class TimerTicker : public Ticker
{
    Q_OBJECT
public:
    explicit TimerTicker(QObject* parent);
    void Start(int intervalMs) override;
    void Stop() override;

private:
    QTimer* m_timer;
};
