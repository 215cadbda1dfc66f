#pragma once

#include <QList>
#include <QWidget>

// Titles the application and installs the guard that shows the server's
// text as plain text. It sets no display name, which the window system would
// append to every window's caption.
void InitializeApplication();

// The windows that live from start to end, created in this order with the
// main window first; every other window is made when it is opened.
QList<QWidget*> CreatePermanentWindows();
