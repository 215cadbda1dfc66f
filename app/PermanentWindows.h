#pragma once

#include <QList>
#include <QWidget>

// The windows that live from start to end, created in this order with the
// main window first; every other window is made when it is opened.
QList<QWidget*> CreatePermanentWindows();
