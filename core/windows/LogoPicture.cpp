/*
 * Paints a logo into an image at the size asked for, with no picture file behind it. Picture draws
 * the plate, the grid lines, two overlapping stones and then the word, taking its measures from
 * the size. A plate at least twice as wide as high has the word at the right; other plates have it
 * below.
 */
#include "windows/LogoPicture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace {

void Stone(QPainter& painter, const QRectF& r, bool black)
{
    // The light spot sits a fifth of the size up and left of the middle: for a stone 50 wide, 10
    // pixels each way, with a radius of about 33.
    QRadialGradient g(r.center() - QPointF(r.width() / 5, r.height() / 5), r.width() / 1.5);
    g.setColorAt(0, black ? QColor(110, 110, 115) : Qt::white);
    g.setColorAt(1, black ? QColor(5, 5, 8) : QColor(185, 183, 175));
    painter.setPen(QPen(QColor(0, 0, 0, 60), 0.8));
    painter.setBrush(g);
    painter.drawEllipse(r);
}

QString Word(const QString& name)
{
    // "logo_quib" becomes "Quib"; a name without the prefix only gets its capital.
    QString word = name.startsWith(QLatin1String("logo_")) ? name.mid(5) : name;
    if (!word.isEmpty())
        word[0] = word.at(0).toUpper();
    return word;
}

} // namespace

namespace LogoPicture {

QPixmap Picture(const QString& name, const QSize& size)
{
    // QSize counts as empty when either side is zero or less, so no painter is opened on a null
    // image.
    if (name.isEmpty() || size.isEmpty())
        return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the one-pixel outline on whole pixels and keeps it inside the
    // image.
    const QRectF plate(0.5, 0.5, size.width() - 1, size.height() - 1);
    QLinearGradient wood(plate.topLeft(), plate.bottomRight());
    wood.setColorAt(0, QColor(240, 212, 150));
    wood.setColorAt(1, QColor(200, 152, 82));
    painter.setBrush(wood);
    painter.setPen(QPen(QColor(120, 84, 40), 1));
    painter.drawRoundedRect(plate, 6, 6);
    // Grid lines behind the stones, as on a corner of a board.
    painter.setPen(QPen(QColor(90, 60, 25, 140), 1));
    const bool wide = size.width() >= size.height() * 2;
    // d is the stones' diameter and the unit for the rest. A 100 by 40 plate is wide: d is 22.4,
    // the centre is at x 27.84, and the word's box starts at about 49.
    const qreal d = wide ? size.height() * 0.56 : size.width() * 0.42;
    const QPointF centre = wide ? QPointF(size.height() * 0.5 + d * 0.35, size.height() / 2.0)
                                : QPointF(size.width() / 2.0, size.height() * 0.36);
    painter.drawLine(QPointF(centre.x() - d, centre.y()), QPointF(centre.x() + d, centre.y()));
    painter.drawLine(QPointF(centre.x(), centre.y() - d), QPointF(centre.x(), centre.y() + d));
    Stone(painter, QRectF(centre.x() - d * 0.85, centre.y() - d * 0.6, d, d), true);
    // Drawn second, the white stone lies over the black one where they share 0.3 d of width.
    Stone(painter, QRectF(centre.x() - d * 0.15, centre.y() - d * 0.4, d, d), false);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(qMax(8, int(wide ? size.height() * 0.42 : size.height() * 0.22)));
    painter.setFont(font);
    painter.setPen(QColor(60, 36, 12));
    const QRectF text =
        wide ? QRectF(centre.x() + d * 0.95, 0, size.width() - centre.x() - d * 0.95 - 4,
                      size.height())
             : QRectF(2, size.height() * 0.64, size.width() - 4, size.height() * 0.34);
    painter.drawText(text, Qt::AlignCenter, Word(name));
    // The painter must let go of the image before it is converted.
    painter.end();
    return QPixmap::fromImage(image);
}

} // namespace LogoPicture
