/*
 * Draws avatar pictures from a number and keeps each result by code and size for later calls. On a
 * miss Draw paints a background and then an animal emoji, a drawn face when the emoji picture is
 * null, or a grey figure when the code has no picture name. The kept images are shared by all
 * callers without a lock, which fits QPixmap's own tie to the GUI thread.
 */
#include "windows/AvatarPictures.h"

#include "records/AvatarCodes.h"
#include "system/EmojiPictures.h"

#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {

// One animal a family: "sama" to "samj", "wanga" to "wangj", "quiba", "quibb".
const char* const kFamilyEmoji[] = {
    "🐯",    "🐻", "🐼", "🐨",    "🦊", "🐺", "🐱", "🐶", "🐵", "🦁", "🐲",
    "🦄", "🐸", "🐧", "🦉", "🐰",    "🐹", "🐷", "🐮", "🐴", "🐢",    "🐙",
};

// Steps the hue by 36 degrees a digit, so ten digits spread evenly round the colour circle: 0
// gives 200, 5 gives 380 % 360 = 20.
QColor Background(int digit)
{
    return QColor::fromHsv((digit * 36 + 200) % 360, 70, 245);
}

void PaintBackground(QPainter& p, const QRectF& box, const QColor& colour)
{
    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    fill.setColorAt(0, colour.lighter(110));
    fill.setColorAt(1, colour.darker(112));
    p.setPen(QPen(colour.darker(150), 1));
    p.setBrush(fill);
    // The half-pixel inset keeps the one-pixel outline whole inside the box.
    p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), box.width() / 8, box.width() / 8);
}

// Without the emoji font: a round face in the family's colour, with ears
// that differ between the three groups of families.
void PaintFace(QPainter& p, const QRectF& box, int family)
{
    const QColor skin = QColor::fromHsv((family * 47) % 360, 110, 225);
    const double w = box.width();
    const QPointF c = box.center() + QPointF(0, w * 0.04);
    p.setPen(QPen(skin.darker(170), std::max(1.0, w / 40)));
    p.setBrush(skin);
    const double ear = w * 0.14;
    // Families 0 to 9 get round ears, 10 to 19 pointed ones, and from 20 on none.
    const int group = family < 10 ? 0 : (family < 20 ? 1 : 2);
    for (const int side : {-1, 1}) {
        const QPointF e = c + QPointF(side * w * 0.24, -w * 0.24);
        if (group == 0)
            p.drawEllipse(e, ear, ear);
        else if (group == 1)
            p.drawPolygon(QPolygonF(
                {e + QPointF(-ear, ear), e + QPointF(0, -ear * 1.6), e + QPointF(ear, ear)}));
    }
    // Painted after the ears so that the head covers their inner parts.
    p.drawEllipse(c, w * 0.3, w * 0.28);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 30, 30));
    p.drawEllipse(c + QPointF(-w * 0.1, -w * 0.04), w * 0.035, w * 0.045);
    p.drawEllipse(c + QPointF(w * 0.1, -w * 0.04), w * 0.035, w * 0.045);
    QPainterPath mouth;
    mouth.moveTo(c + QPointF(-w * 0.08, w * 0.1));
    mouth.quadTo(c + QPointF(0, w * 0.17), c + QPointF(w * 0.08, w * 0.1));
    p.setPen(QPen(QColor(30, 30, 30), std::max(1.0, w / 36), Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(mouth);
}

void PaintFigure(QPainter& p, const QRectF& box)
{
    const double w = box.width();
    const double h = box.height();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 150, 155));
    p.drawEllipse(QRectF(box.left() + w * 0.34, box.top() + h * 0.16, w * 0.32, h * 0.32));
    // Angles are in sixteenths of a degree, so this is the upper half of the ellipse: shoulders
    // from 0.54 to 0.89 of the height.
    p.drawChord(QRectF(box.left() + w * 0.18, box.top() + h * 0.54, w * 0.64, h * 0.7), 0,
                180 * 16);
}

QImage Draw(int code, const QSize& size)
{
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box(QPointF(0, 0), QSizeF(size));
    // Only used as an index into kFamilyEmoji after the name check below; a code with a picture
    // name must have a family inside that table.
    const int family = AvatarCodes::FamilyIndex(code);
    if (AvatarCodes::PictureName(code).isEmpty()) {
        PaintBackground(p, box, QColor(228, 228, 230));
        PaintFigure(p, box);
        return picture;
    }
    PaintBackground(p, box, Background(code % 10));
    // The animal takes 78% of the shorter side, rounded down: a 100 by 60 picture gives 46, drawn
    // from (27, 7).
    const int side = int(std::min(size.width(), size.height()) * 0.78);
    const QImage animal = EmojiPictures::Picture(QString::fromUtf8(kFamilyEmoji[family]), side);
    if (animal.isNull())
        PaintFace(p, box, family);
    else
        p.drawImage(QPointF((size.width() - side) / 2.0, (size.height() - side) / 2.0), animal);
    return picture;
}

} // namespace

namespace AvatarPictures {

QPixmap Picture(int code, const QSize& size)
{
    // An empty size would give a null image, on which no painter can start.
    if (size.isEmpty())
        return {};
    // Images, not pixmaps, so that what is kept may outlive the application.
    static QHash<QString, QImage> kept;
    const QString key = QStringLiteral("%1/%2x%3").arg(code).arg(size.width()).arg(size.height());
    auto found = kept.find(key);
    if (found == kept.end())
        found = kept.insert(key, Draw(code, size));
    return QPixmap::fromImage(*found);
}

QPixmap NamedPicture(int code, const QSize& size)
{
    return AvatarCodes::PictureName(code).isEmpty() ? QPixmap() : Picture(code, size);
}

} // namespace AvatarPictures
