#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <functional>

// Runs act on the first visible T of the application once it shows, while a
// modal loop waits; gives up after thirty seconds, so that a loaded machine
// that is slow to show the window does not leave the modal loop unanswered.
template <typename T> void WhenShown(std::function<void(T&)> act)
{
    auto* poll = new QTimer;
    auto* since = new QElapsedTimer;
    since->start();
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, [poll, since, act] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<T*>(w); dialog && dialog->isVisible()) {
                poll->stop();
                poll->deleteLater();
                delete since;
                act(*dialog);
                return;
            }
        }
        if (since->elapsed() > 30000) {
            poll->stop();
            poll->deleteLater();
            delete since;
        }
    });
    poll->start();
}
