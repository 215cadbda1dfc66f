#pragma once

#include <QEvent>
#include <QObject>
#include <functional>

// Turns a press (or another mouse event) on a plain widget into a call.
class PressFilter : public QObject
{
public:
    PressFilter(QObject* parent, std::function<void()> call,
                QEvent::Type type = QEvent::MouseButtonPress)
        : QObject(parent), m_call(std::move(call)), m_type(type)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == m_type)
            m_call();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_call;
    QEvent::Type m_type;
};
