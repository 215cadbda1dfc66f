#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Where dialogs and windows open: centred on another window after their
// layout has given them their size, and always on the screen.
namespace Placement {

// The top left of a frame of this size centred on a rectangle, moved inside
// the screen area (its top left corner wins when the frame is larger).
QPoint CentredOn(const QSize& frame, const QRect& over, const QRect& screen);
// The frame a window has, or will have once shown (its parent's or the main
// window's frame around its size).
QSize FrameSize(QWidget* window);
// A position moved so that a frame of this size lies inside the screen area.
QPoint KeptOnScreen(const QPoint& topLeft, const QSize& frame, const QRect& screen);

// Lays the window out, then places its frame centred on the rectangle and
// inside the available area of the screen under the rectangle's centre.
void CentreOn(QWidget* window, const QRect& over);
// The same over the main window; nothing happens without one.
void CentreOnMainWindow(QWidget* window);
// Places the window's frame at a point, kept on the screen.
void MoveOnScreen(QWidget* window, const QPoint& topLeft);
// Gives a dialog a fixed size and takes away its maximise button.
void FixSize(QWidget* dialog, const QSize& size);

} // namespace Placement
