/*
 * Moves a broadcast through its timers: Start arms the start timer, startTick arms the send timer,
 * and sendTick sends and arms it again until the total is passed. Cancel breaks in by stopping
 * both timers. The text of the message box comes from the settings given to Start, that of the
 * bottom message from currentLines.
 */
#include "OperatorBroadcast.h"

namespace {

constexpr int MinuteMs = 60000;
// A start without delay still goes through both timers.
constexpr int NoDelayMs = 10;

QString Clock(const QTime& t)
{
    return QStringLiteral("%1시 %2분 %3초")
        .arg(t.hour(), 2, 10, QLatin1Char('0'))
        .arg(t.minute(), 2, 10, QLatin1Char('0'))
        .arg(t.second(), 2, 10, QLatin1Char('0'));
}

} // namespace

OperatorBroadcast::OperatorBroadcast(const QString& boxCode, const QString& bottomCode,
                                     BroadcastClock& clock, BroadcastSender& sender)
    : m_boxCode(boxCode), m_bottomCode(bottomCode), m_clock(clock), m_sender(sender)
{
}

void OperatorBroadcast::Start(const BroadcastSettings& settings)
{
    status(QStringLiteral("[ 메시지 송출 시작 ]"));
    m_settings = settings;
    m_sent = 0;
    // A send still waiting from an earlier run is dropped; Arm below replaces a waiting start.
    m_clock.Disarm(BroadcastClock::SendTimer);
    // The longest delay, 600 minutes, gives 36000000 ms, well inside an int.
    m_startInterval = settings.delayMin > 0 ? settings.delayMin * MinuteMs : NoDelayMs;
    m_clock.Arm(BroadcastClock::StartTimer, m_startInterval, [this] { startTick(); });
}

void OperatorBroadcast::Cancel()
{
    status(QStringLiteral("[ 메시지 송출 취소 ]"));
    m_clock.Disarm(BroadcastClock::StartTimer);
    m_clock.Disarm(BroadcastClock::SendTimer);
}

void OperatorBroadcast::startTick()
{
    m_clock.Disarm(BroadcastClock::StartTimer);
    m_clock.Arm(BroadcastClock::SendTimer, m_startInterval, [this] { sendTick(); });
}

void OperatorBroadcast::sendTick()
{
    m_clock.Disarm(BroadcastClock::SendTimer);
    ++m_sent;
    // With a total of 2, ticks one and two send, and the third, an interval after the last send,
    // just reports the end.
    if (m_sent > m_settings.total) {
        status(QStringLiteral("[ 메시지 송출 끝 ]"));
        return;
    }
    if (m_settings.kind != BroadcastSettings::BottomMessage)
        m_sender.SendBroadcast(m_boxCode + m_settings.message);
    if (m_settings.kind != BroadcastSettings::MessageBox) {
        // Lines "a" and "b" go out as "a b ", on one line.
        QString lines;
        for (const QString& line : currentLines ? currentLines() : QStringList())
            lines += line + QLatin1Char(' ');
        m_sender.SendBroadcast(m_bottomCode + lines);
    }
    status(QStringLiteral("[ 메시지 송출 중 ]"),
           QStringLiteral("전체회수 : %1회  현재회수 : %2회  최종시간 : %3")
               .arg(m_settings.total)
               .arg(m_sent)
               .arg(Clock(m_clock.Now())));
    m_clock.Arm(BroadcastClock::SendTimer, m_settings.intervalMin * MinuteMs,
                [this] { sendTick(); });
}

void OperatorBroadcast::status(const QString& first, const QString& second)
{
    if (statusChanged)
        statusChanged(first, second);
}
