#include "BarColours.h"

#include <QColor>
#include <QLabel>
#include <QPalette>
#include <cmath>

namespace {

double Luminance(const QColor& c)
{
    const auto channel = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

} // namespace

void SetBarColour(QLabel* bar, const QColor& colour)
{
    QPalette p = bar->palette();
    p.setColor(QPalette::Window, colour);
    // Black and white stand out equally from a bar of luminance 0.179.
    p.setColor(QPalette::WindowText, Luminance(colour) > 0.179 ? Qt::black : Qt::white);
    bar->setPalette(p);
}
