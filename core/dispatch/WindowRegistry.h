#pragma once

#include "services/CopyDataReceiver.h"

#include <QByteArray>
#include <QHash>
#include <QPointer>
#include <functional>

class QObject;

// The windows of which the client asks whether one is open. A window of a
// kind registers with it; it is open while it lives and is shown.
enum class WindowKind
{
    Any,
    Betting,      // the betting dialog
    JumpChance,   // the jump-chance window
    OperatorCall, // the operator call's window
    Analysis,     // the territory estimate window
    VoiceLecture, // the voice lecture room
    SayWindow,    // the one-line message window
    ClubChat,     // the club chat window
    Negotiation,  // the game negotiation dialog
    MatchOffer,   // the game offer and its wait
};

// Handles of the windows that can receive replies. Handles are positive
// 32-bit integers, travel to the server as routing values and come back, so
// they are never pointers and never reused while the program runs. A window
// is held through QPointer: once it is destroyed, its handle goes nowhere.
class WindowRegistry
{
public:
    using Handle = qint32;

    // Registers a window; receiver is usually the window itself, and a
    // window that takes no replies has none. Registering the same window
    // again gives its existing handle, and the receiver or kind it lacked.
    Handle Register(QObject* window, CopyDataReceiver* receiver, WindowKind kind = WindowKind::Any);
    Handle Register(QObject* window, WindowKind kind) { return Register(window, nullptr, kind); }
    // Gives a registered window another kind; Any leaves it out of the kind
    // questions (tests that run two members in one process do so with the
    // windows of the member not in place).
    void SetKind(const QObject* window, WindowKind kind);
    void Unregister(Handle handle);

    // The handle of a registered live window, 0 otherwise.
    Handle HandleOf(const QObject* window) const;
    QObject* Window(Handle handle) const;
    bool IsAlive(Handle handle) const { return Window(handle) != nullptr; }

    // The open window of a kind: alive and, for a widget, shown; the latest
    // registered when there are several. nullptr and 0 when none is.
    QObject* Find(WindowKind kind) const;
    Handle HandleOf(WindowKind kind) const;
    bool IsOpen(WindowKind kind) const { return HandleOf(kind) != 0; }

    // Calls the window's receiver; 0, unknown and destroyed windows get
    // nothing. Returns whether a window got it.
    bool Deliver(Handle handle, int code, int wparam, const QByteArray& body);
    bool PostUserMessage(Handle handle);

private:
    struct Entry
    {
        QPointer<QObject> window;
        CopyDataReceiver* receiver = nullptr;
        WindowKind kind = WindowKind::Any;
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
