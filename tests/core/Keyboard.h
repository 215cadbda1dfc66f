#pragma once

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <QWidget>

// Keys as a member's keyboard gives them: the member first puts the focus on a
// control (a click on a text field, Tab to anything else), and every key then
// goes to the widget that has the focus, whatever the window made of it. A test
// that hands a key to an inner editor of its own choosing would pass over a key
// handler that never sees that key.
namespace Keyboard {

// The control or one of its parts has the focus; a window with nothing in it
// that takes the focus takes the keys itself while it is active.
inline bool HoldsFocus(QWidget* control)
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return control->isWindow() && QApplication::activeWindow() == control;
    return focus == control || control->isAncestorOf(focus);
}

// Where a key goes now: the focused widget, else the active window.
inline QWidget* KeyTarget()
{
    if (QWidget* focus = QApplication::focusWidget())
        return focus;
    return QApplication::activeWindow();
}

// A Tab there is typed into the text, so it moves no focus.
inline bool KeepsTabs(QWidget* widget)
{
    if (auto* page = qobject_cast<QTextEdit*>(widget))
        return !page->tabChangesFocus() && !page->isReadOnly();
    if (auto* page = qobject_cast<QPlainTextEdit*>(widget))
        return !page->tabChangesFocus() && !page->isReadOnly();
    return false;
}

inline bool TakesText(QWidget* control)
{
    if (auto* box = qobject_cast<QComboBox*>(control))
        return box->isEditable();
    return qobject_cast<QLineEdit*>(control) || qobject_cast<QAbstractSpinBox*>(control) ||
           qobject_cast<QTextEdit*>(control) || qobject_cast<QPlainTextEdit*>(control);
}

// Clicks where a text field is drawn, as a member does to type into it; the
// caret then goes behind what the field holds, as he types on after it.
inline void ClickInto(QWidget* control)
{
    const QPoint spot(6, control->height() / 2);
    QWidget* drawn = control->childAt(spot);
    if (!drawn)
        drawn = control;
    QTest::mouseClick(drawn, Qt::LeftButton, Qt::NoModifier, drawn->mapFrom(control, spot));
    if (HoldsFocus(control)) {
        const bool page =
            qobject_cast<QTextEdit*>(control) || qobject_cast<QPlainTextEdit*>(control);
        QTest::keyClick(KeyTarget(), Qt::Key_End, page ? Qt::ControlModifier : Qt::NoModifier);
    }
}

// Puts the focus on control as a member would: a click where a text field is
// drawn, Tab through the window for any other control. Returns the widget that
// has the focus then, or nullptr when the member cannot get there. Another
// window that becomes active meanwhile (its activation is handled late on a
// loaded machine) is put behind again.
inline QWidget* Focus(QWidget* control)
{
    QWidget* window = control->window();
    if (!window->isVisible())
        return nullptr;
    for (int attempt = 0; attempt < 5 && !HoldsFocus(control); ++attempt) {
        // A dialog counts itself active while its parent is, but the keys go
        // to the application's active window.
        if (QApplication::activeWindow() != window) {
            window->activateWindow();
            if (!QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }))
                continue;
            if (HoldsFocus(control))
                break;
        }
        if (TakesText(control) && control->isVisible() && control->isEnabled())
            ClickInto(control);
        for (int step = 0; step < 200 && !HoldsFocus(control) &&
                           QApplication::activeWindow() == window && !KeepsTabs(KeyTarget());
             ++step)
            QTest::keyClick(KeyTarget(), Qt::Key_Tab);
    }
    return HoldsFocus(control) ? KeyTarget() : nullptr;
}

// A key pressed where the focus is now.
inline void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    if (QWidget* target = KeyTarget())
        QTest::keyClick(target, key, modifiers);
    else
        QFAIL("no window takes the keys");
}

inline void Type(const QString& text)
{
    if (QWidget* target = KeyTarget())
        QTest::keyClicks(target, text);
    else
        QFAIL("no window takes the keys");
}

// The focus is put on control, then the key goes where the focus is.
inline void Press(QWidget* control, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    if (!Focus(control))
        QFAIL(
            qPrintable(QStringLiteral("no way to put the focus on %1").arg(control->objectName())));
    Press(key, modifiers);
}

inline void Type(QWidget* control, const QString& text)
{
    if (!Focus(control))
        QFAIL(
            qPrintable(QStringLiteral("no way to put the focus on %1").arg(control->objectName())));
    Type(text);
}

} // namespace Keyboard
