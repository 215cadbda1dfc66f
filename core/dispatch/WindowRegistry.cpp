/*
 * Keeps a table from integer handles to the program's windows, so that a reply or a question about
 * an open window finds the right one. Register hands out rising handles; Deliver and
 * PostUserMessage go through live, which refuses a handle whose window is destroyed. Dead entries
 * stay in the table until Unregister or the next new registration removes them, so lookups have to
 * allow for a null window.
 */
#include "dispatch/WindowRegistry.h"

#include <QObject>
#include <QWidget>
#include <limits>

WindowRegistry::Handle WindowRegistry::Register(QObject* window, CopyDataReceiver* receiver,
                                                WindowKind kind)
{
    if (!window || (!receiver && kind == WindowKind::Any))
        return 0;
    if (Handle existing = HandleOf(window)) {
        Entry& entry = m_entries[existing];
        if (!entry.receiver)
            entry.receiver = receiver;
        if (kind != WindowKind::Any)
            entry.kind = kind;
        return existing;
    }
    // Handles run out only after a thousand million windows; then nothing
    // more is registered rather than a handle being given twice.
    if (m_last == std::numeric_limits<Handle>::max())
        return 0;
    m_entries.removeIf([](const auto& it) { return it.value().window.isNull(); });
    // The first handle is 1073741824, since m_last starts one below FirstHandle.
    const Handle handle = ++m_last;
    m_entries.insert(handle, Entry{QPointer<QObject>(window), receiver, kind});
    return handle;
}

void WindowRegistry::SetKind(const QObject* window, WindowKind kind)
{
    if (Handle handle = HandleOf(window))
        m_entries[handle].kind = kind;
}

void WindowRegistry::Unregister(Handle handle)
{
    m_entries.remove(handle);
}

WindowRegistry::Handle WindowRegistry::HandleOf(const QObject* window) const
{
    // Needed because a destroyed window's QPointer is null and would compare equal to a null
    // argument, giving its old handle.
    if (!window)
        return 0;
    for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it)
        if (it->window == window)
            return it.key();
    return 0;
}

// The returned pointer leads into the hash and holds only until the table changes.
const WindowRegistry::Entry* WindowRegistry::live(Handle handle) const
{
    if (handle <= 0)
        return nullptr;
    auto it = m_entries.constFind(handle);
    if (it == m_entries.cend() || it->window.isNull())
        return nullptr;
    return &*it;
}

QObject* WindowRegistry::Window(Handle handle) const
{
    const Entry* e = live(handle);
    return e ? e->window.data() : nullptr;
}

WindowRegistry::Handle WindowRegistry::HandleOf(WindowKind kind) const
{
    if (kind == WindowKind::Any)
        return 0;
    Handle found = 0;
    for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it) {
        // The hash has no order, so the highest handle is sought; handles rise, which makes it the
        // latest window. With 1073741824 and 1073741826 both open, the second wins.
        if (it->kind != kind || it->window.isNull() || it.key() < found)
            continue;
        const auto* widget = qobject_cast<const QWidget*>(it->window.data());
        // An object that is not a widget has no visibility and counts as open while it lives.
        if (!widget || widget->isVisible())
            found = it.key();
    }
    return found;
}

QObject* WindowRegistry::Find(WindowKind kind) const
{
    return Window(HandleOf(kind));
}

bool WindowRegistry::Deliver(Handle handle, int code, int wparam, const QByteArray& body)
{
    const Entry* e = live(handle);
    if (!e || !e->receiver)
        return false;
    // The receiver may open a modal loop in which its own window is closed and
    // the table changes, so the entry is not touched after the call.
    CopyDataReceiver* receiver = e->receiver;
    receiver->OnCopyData(code, wparam, body);
    return true;
}

bool WindowRegistry::PostUserMessage(Handle handle)
{
    const Entry* e = live(handle);
    if (!e || !e->receiver)
        return false;
    e->receiver->OnUserMessage();
    return true;
}

WindowRegistry& Windows()
{
    static WindowRegistry registry;
    return registry;
}
