/*
 * Recolours a label through a copy of its palette, so its other colour roles are kept.
 */
#include "BarColours.h"

#include "windows/ReadableText.h"

#include <QLabel>
#include <QPalette>

void SetBarColour(QLabel* bar, const QColor& colour)
{
    QPalette p = bar->palette();
    p.setColor(QPalette::Window, colour);
    p.setColor(QPalette::WindowText, ReadableOn(colour));
    bar->setPalette(p);
}
