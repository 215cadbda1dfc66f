#pragma once

#include <functional>

class QAbstractItemView;

// Calls shown whenever the view's last row may have come into view: after
// rows arrive, after a scroll and after the view grows, once the view has
// laid them out, and only while the last row is inside the viewport. The
// record lists ask for their next page from it.
void WatchLastRow(QAbstractItemView* view, std::function<void()> shown);
