/*
 * Runs a blinking text from a timer: Blink resets the state and starts it, each tick flips the
 * visibility and emits Changed, and the last tick also emits End.
 */
#include "dispatch/BottomLine.h"

BottomLine::BottomLine(QObject* parent) : QObject(parent)
{
    connect(&m_timer, &QTimer::timeout, this, &BottomLine::step);
}

void BottomLine::Clear()
{
    m_timer.stop();
    m_text.clear();
    m_centred = false;
    m_blinking = false;
    m_shown = true;
    m_steps = 0;
    m_done = 0;
    emit Changed();
}

void BottomLine::Blink(const QString& text, int steps, int speedMs)
{
    m_text = text;
    m_centred = true;
    m_blinking = true;
    m_shown = true;
    m_steps = steps;
    m_done = 0;
    m_timer.start(speedMs);
    emit Changed();
}

void BottomLine::Stop()
{
    // Ending early keeps the text visible and does not emit End.
    m_timer.stop();
    m_blinking = false;
    m_shown = true;
    emit Changed();
}

void BottomLine::SetText(const QString& text)
{
    m_text = text;
    emit Changed();
}

void BottomLine::step()
{
    m_shown = !m_shown;
    emit Changed();
    // Counting before the test makes steps = 4 give four ticks: hidden, shown, hidden, shown.
    if (++m_done < m_steps)
        return;
    m_timer.stop();
    emit End();
}

BottomLine& MainBottomLine()
{
    static BottomLine line;
    return line;
}
