/*
 * Paints the room's small pictures from plain shapes and returns each as a new pixmap. Nothing is
 * cached, so a caller that needs one often should keep it. Seats and period marks start from a
 * transparent ground, while point pictures start from white.
 */
#include "RoomPictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace {

QPixmap Blank(const QSize& size)
{
    QPixmap p(size);
    // A new QPixmap holds undefined pixels, so it must be filled before painting.
    p.fill(Qt::transparent);
    return p;
}

void Stone(QPainter& painter, const QRectF& r, bool black)
{
    // The highlight sits up and left of the centre: a stone 48 wide shifts it by 8 and fades over
    // a radius of 30.
    QRadialGradient g(r.center() - QPointF(r.width() / 6, r.height() / 6), r.width() / 1.6);
    g.setColorAt(0, black ? QColor(110, 110, 110) : Qt::white);
    g.setColorAt(1, black ? Qt::black : QColor(190, 190, 180));
    painter.setPen(Qt::NoPen);
    painter.setBrush(g);
    painter.drawEllipse(r);
}

} // namespace

namespace RoomPictures {

QPixmap EmptySeat(const QSize& size)
{
    QPixmap p = Blank(size);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(150, 150, 150), 2, Qt::DashLine));
    painter.setBrush(QColor(225, 225, 225));
    painter.drawRoundedRect(QRectF(2, 2, size.width() - 4, size.height() - 4), 8, 8);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(185, 185, 185));
    const qreal w = size.width();
    const qreal h = size.height();
    painter.drawEllipse(QRectF(w * 0.35, h * 0.18, w * 0.3, h * 0.3));
    // Angles are in sixteenths of a degree, so this is the upper half of the ellipse; its flat
    // edge lies at 0.82 of the height.
    painter.drawPie(QRectF(w * 0.2, h * 0.52, w * 0.6, h * 0.6), 0, 180 * 16);
    return p;
}

QPixmap Seated(bool black, const QSize& size)
{
    QPixmap p = Blank(size);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    // A 60 by 100 seat gives a stone of 48 at x = 6, y = 26.
    const qreal d = qMin(size.width(), size.height()) * 0.8;
    Stone(painter, QRectF((size.width() - d) / 2, (size.height() - d) / 2, d, d), black);
    return p;
}

QPixmap PeriodMark(int image)
{
    QPixmap p = Blank(QSize(12, 12));
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(60, 60, 60));
    painter.setBrush(image == 1 ? QColor(200, 60, 40) : QColor(120, 200, 90));
    painter.drawEllipse(QRectF(1.5, 1.5, 9, 9));
    return p;
}

QPixmap PointPicture(int image)
{
    QPixmap p(QSize(16, 16));
    p.fill(Qt::white);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    if (image >= 18) {
        static const QColor factions[] = {QColor(200, 40, 40), QColor(40, 90, 200),
                                          QColor(40, 150, 60)};
        // Images 18, 19 and 20 take entries 0, 1 and 2; the cap keeps higher numbers on the last.
        painter.setBrush(factions[qMin(image - 18, 2)]);
        painter.setPen(Qt::NoPen);
        painter.drawPolygon(
            QPolygonF({QPointF(8, 1), QPointF(15, 8), QPointF(8, 15), QPointF(1, 8)}));
        return p;
    }
    // Images 0 to 17 get hues 0 to 357, each different.
    const int hue = (image * 21) % 360;
    painter.setBrush(QColor::fromHsv(hue, 160, 230));
    painter.setPen(QColor::fromHsv(hue, 200, 120));
    painter.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    QFont font = painter.font();
    font.setPixelSize(9);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, QString::number(image + 1));
    return p;
}

} // namespace RoomPictures
