#pragma once

#include "services/CopyDataReceiver.h"

#include <QByteArray>
#include <QHash>
#include <QPointer>
#include <functional>

class QObject;

// Handles of the windows that can receive replies. Handles are positive
// 32-bit integers, travel to the server as routing values and come back, so
// they are never pointers and never reused while the program runs. A window
// is held through QPointer: once it is destroyed, its handle goes nowhere.
class WindowRegistry
{
public:
    using Handle = qint32;

    // Registers a window; receiver is usually the window itself. Registering
    // the same window again gives its existing handle.
    Handle Register(QObject* window, CopyDataReceiver* receiver);
    void Unregister(Handle handle);

    // The handle of a registered live window, 0 otherwise.
    Handle HandleOf(const QObject* window) const;
    QObject* Window(Handle handle) const;
    bool IsAlive(Handle handle) const { return Window(handle) != nullptr; }

    // Calls the window's receiver; 0, unknown and destroyed windows get
    // nothing. Returns whether a window got it.
    bool Deliver(Handle handle, int code, int wparam, const QByteArray& body);
    bool PostUserMessage(Handle handle);

private:
    struct Entry
    {
        QPointer<QObject> window;
        CopyDataReceiver* receiver = nullptr;
    };
    const Entry* live(Handle handle) const;

    // Some replies carry a room number as their routing value (the teaching
    // room's game headers and move lists), so handles start far above any
    // room number: a late reply of that kind can never reach a window.
    static constexpr Handle FirstHandle = Handle(1) << 30;

    QHash<Handle, Entry> m_entries;
    Handle m_last = FirstHandle - 1;
};

// The program's one registry.
WindowRegistry& Windows();
