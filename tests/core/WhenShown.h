#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

// Runs act on the first visible T of the application once it shows, while a
// modal loop waits; gives up after four seconds.
template <typename T> void WhenShown(std::function<void(T&)> act)
{
    auto* poll = new QTimer;
    auto* tries = new int(0);
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, [poll, tries, act] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<T*>(w); dialog && dialog->isVisible()) {
                poll->stop();
                poll->deleteLater();
                delete tries;
                act(*dialog);
                return;
            }
        }
        if (++*tries > 200) {
            poll->stop();
            poll->deleteLater();
            delete tries;
        }
    });
    poll->start();
}
