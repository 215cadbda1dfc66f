#include "windows/FunctionKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace {

// Modifiers that a receiver tells apart; the keypad flag says nothing here.
constexpr Qt::KeyboardModifiers ReadModifiers =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

class FunctionKeyFilter : public QObject
{
public:
    using QObject::QObject;
    QPointer<QWidget> main;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Key events reach the native window first and then the focused
        // widget; only the widget's turn is taken, so each key counts once.
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const int n = key->key() - Qt::Key_F1 + 1;
        if (n < 1 || n > 12)
            return false;
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ReadModifiers;
        QWidget* focused = static_cast<QWidget*>(watched)->window();
        if (offer(focused, n, modifiers))
            return true;
        // A modal box in front keeps the keys away from the windows behind it.
        const QWidget* modal = QApplication::activeModalWidget();
        if (main && focused != main && (!modal || modal == main))
            return offer(main, n, modifiers);
        return false;
    }

private:
    static bool offer(QWidget* window, int n, Qt::KeyboardModifiers modifiers)
    {
        auto* receiver = dynamic_cast<FunctionKeyReceiver*>(window);
        return receiver && receiver->FunctionKey(n, modifiers);
    }
};

FunctionKeyFilter*& installed()
{
    static FunctionKeyFilter* filter = nullptr;
    return filter;
}

} // namespace

namespace FunctionKeys {

void SetMainWindow(QWidget* main)
{
    FunctionKeyFilter*& filter = installed();
    if (!filter) {
        filter = new FunctionKeyFilter(qApp);
        qApp->installEventFilter(filter);
    }
    filter->main = main;
}

} // namespace FunctionKeys
