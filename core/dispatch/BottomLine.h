#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

// The main window's animated bottom line: a text that blinks a number of
// steps at a given speed and raises End when done. The main window's label
// shows what this holds.
class BottomLine : public QObject
{
    Q_OBJECT
public:
    explicit BottomLine(QObject* parent = nullptr);

    QString Text() const { return m_text; }
    bool Centred() const { return m_centred; }
    bool Blinking() const { return m_blinking; }
    bool Active() const { return m_timer.isActive(); }
    int Steps() const { return m_steps; }
    int SpeedMs() const { return m_timer.interval(); }
    // False during the dark half of a blink.
    bool TextShown() const { return m_shown; }

    // Empties the line and stops its animation.
    void Clear();
    // Shows the text centred, blinking steps times, one step every speedMs.
    void Blink(const QString& text, int steps, int speedMs);
    void Stop();
    void SetText(const QString& text);

signals:
    void Changed();
    void End();

private:
    void step();

    QTimer m_timer;
    QString m_text;
    bool m_centred = false;
    bool m_blinking = false;
    bool m_shown = true;
    int m_steps = 0;
    int m_done = 0;
};

// The main window's one bottom line.
BottomLine& MainBottomLine();
