#include "ReadableText.h"

#include <cmath>

namespace {

// The relative luminance of a colour on a screen of the sRGB kind.
double Luminance(const QColor& c)
{
    const auto channel = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

} // namespace

QColor ReadableOn(const QColor& background)
{
    // Black and white stand out equally from a luminance of 0.179.
    return Luminance(background) > 0.179 ? QColor(Qt::black) : QColor(Qt::white);
}
