#pragma once

#include "BroadcastClock.h"
#include "BroadcastSender.h"

#include <QString>
#include <QStringList>
#include <functional>

// What a broadcast is started with, taken from the window's controls.
struct BroadcastSettings
{
    enum Kind
    {
        MessageBox = 0,
        BottomMessage = 1,
        Both = 2
    };
    int kind = BottomMessage;
    int total = 1;       // sends, 1 to 100
    int intervalMin = 5; // 1 to 60
    int delayMin = 0;    // 0 to 600
    QString message;
};

// One operator broadcast: after the delay it sends, once per interval, the
// message to every member, and reports its state in two status lines. The
// send timer is first armed with the start timer's interval, so the first
// send comes twice the delay after the start.
class OperatorBroadcast
{
public:
    // boxCode and bottomCode lead the message box and bottom message texts
    // ("8k" and "9k" for the Korean windows).
    OperatorBroadcast(const QString& boxCode, const QString& bottomCode, BroadcastClock& clock,
                      BroadcastSender& sender);

    // The memo's lines as they are when a bottom message goes out.
    std::function<QStringList()> currentLines;
    // The red and the blue status line.
    std::function<void(const QString& first, const QString& second)> statusChanged;

    void Start(const BroadcastSettings& settings);
    void Cancel();
    int SendsMade() const { return m_sent; }

private:
    void startTick();
    void sendTick();
    void status(const QString& first, const QString& second = QString());

    QString m_boxCode;
    QString m_bottomCode;
    BroadcastClock& m_clock;
    BroadcastSender& m_sender;
    BroadcastSettings m_settings;
    int m_sent = 0;
    int m_startInterval = 0;
};
