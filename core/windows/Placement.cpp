#include "Placement.h"

#include "dispatch/DispatchHelpers.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {

QRect ScreenArea(const QPoint& at)
{
    QScreen* screen = QGuiApplication::screenAt(at);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// What showing the window would do to its size, done now, so that the
// size it is centred by is the size it opens with.
void LayOut(QWidget* window)
{
    window->ensurePolished();
    if (QLayout* layout = window->layout())
        layout->activate();
    if (!window->testAttribute(Qt::WA_Resized))
        window->adjustSize();
    else
        window->resize(window->size().expandedTo(window->minimumSizeHint()));
}

} // namespace

namespace Placement {

// A window that is not shown yet has no frame of its own: it gets the one
// its parent window or the main window has.
QSize FrameSize(QWidget* window)
{
    if (window->isVisible())
        return window->frameGeometry().size();
    const QWidget* other = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    if (!other || !other->isVisible())
        other = DispatchHelpers::MainWindow();
    QSize frame = window->size();
    if (other && other->isVisible())
        frame += other->frameGeometry().size() - other->size();
    return frame;
}

QPoint KeptOnScreen(const QPoint& topLeft, const QSize& frame, const QRect& screen)
{
    if (screen.isEmpty())
        return topLeft;
    const int x =
        std::max(screen.left(), std::min(topLeft.x(), screen.right() + 1 - frame.width()));
    const int y =
        std::max(screen.top(), std::min(topLeft.y(), screen.bottom() + 1 - frame.height()));
    return {x, y};
}

QPoint CentredOn(const QSize& frame, const QRect& over, const QRect& screen)
{
    const QPoint centred(over.left() + (over.width() - frame.width()) / 2,
                         over.top() + (over.height() - frame.height()) / 2);
    return KeptOnScreen(centred, frame, screen);
}

void CentreOn(QWidget* window, const QRect& over)
{
    if (!window)
        return;
    LayOut(window);
    window->move(CentredOn(FrameSize(window), over, ScreenArea(over.center())));
}

void CentreOnMainWindow(QWidget* window)
{
    if (const QWidget* main = DispatchHelpers::MainWindow())
        CentreOn(window, main->frameGeometry());
}

void MoveOnScreen(QWidget* window, const QPoint& topLeft)
{
    if (!window)
        return;
    LayOut(window);
    const QSize frame = FrameSize(window);
    window->move(KeptOnScreen(topLeft, frame, ScreenArea(topLeft + QPoint(frame.width() / 2, 0))));
}

void FixSize(QWidget* dialog, const QSize& size)
{
    dialog->setFixedSize(size);
    // Changing the flags of a shown window hides it; a shown one has them.
    if (dialog->isVisible())
        return;
    Qt::WindowFlags flags = dialog->windowFlags();
    if (!(flags & Qt::CustomizeWindowHint))
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint;
    dialog->setWindowFlags(flags & ~Qt::WindowMaximizeButtonHint);
}

} // namespace Placement
