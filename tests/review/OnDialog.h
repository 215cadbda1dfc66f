#pragma once

#include <QApplication>
#include <QTimer>
#include <functional>

// Acts on the modal dialog of type D as soon as it is open.
template <typename D> class OnDialog
{
public:
    explicit OnDialog(std::function<void(D*)> act)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this, act] {
            if (auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget())) {
                m_timer.stop();
                act(dialog);
            }
        });
        m_timer.start(20);
    }

private:
    QTimer m_timer;
};
