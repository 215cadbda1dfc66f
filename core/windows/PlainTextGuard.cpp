/*
 * Puts one event filter on the application object, where it sees the events of the widgets before
 * they do, and steps in at two of them: polishing a label and showing a tooltip.
 */
#include "windows/PlainTextGuard.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QPointer>
#include <QTextDocument>
#include <QToolTip>

void PlainTextGuard::Install()
{
    // The guard is the application's child, so this pointer turns null when the application is
    // destroyed and a later one can get its own guard.
    static QPointer<PlainTextGuard> installed;
    if (installed || !qApp)
        return;
    installed = new PlainTextGuard(qApp);
    qApp->installEventFilter(installed);
}

bool PlainTextGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Polish) {
        // Qt's own tooltip label shows what the tooltip case below escaped.
        auto* label = qobject_cast<QLabel*>(watched);
        if (label && label->textFormat() == Qt::AutoText && !label->inherits("QTipLabel"))
            label->setTextFormat(Qt::PlainText);
    } else if (event->type() == QEvent::ToolTip) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && !widget->toolTip().isEmpty()) {
            const auto* help = static_cast<QHelpEvent*>(event);
            QToolTip::showText(help->globalPos(), Qt::convertFromPlainText(widget->toolTip()),
                               widget, QRect(), widget->toolTipDuration());
            // Returning true ends the event here; otherwise the widget would go on to show its
            // unescaped tooltip.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
