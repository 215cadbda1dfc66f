#pragma once

#include <QColor>

// Black or white, whichever a text reads better in on this background.
QColor ReadableOn(const QColor& background);
