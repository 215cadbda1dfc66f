/*
 * Renders an emoji large, crops it to its visible pixels and scales the result to the size asked
 * for. Picture checks the arguments and the font, then serves from its cache or calls Draw. The
 * cache has no lock, so calls must not overlap between threads, and the font lookups need a
 * running QGuiApplication.
 */
#include "system/EmojiPictures.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <algorithm>

namespace {

const QString kFamily = QStringLiteral("Noto Color Emoji");
// The font's own bitmaps are 136 pixels high; drawn at that size and
// scaled down they stay sharp at every size.
constexpr int kDrawSize = 128;

QFont EmojiFont()
{
    QFont font(kFamily);
    font.setPixelSize(kDrawSize);
    // Keeps Qt from filling a missing character from another font.
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

// One missing code point rejects the whole sequence, so a joined emoji is not drawn with a gap in
// it.
bool Covers(const QFont& font, const QString& emoji)
{
    const QFontMetricsF metrics(font);
    for (const char32_t c : emoji.toUcs4()) {
        // Joiners and variation selectors have no picture of their own.
        if (c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F))
            continue;
        if (!metrics.inFontUcs4(c))
            return false;
    }
    return true;
}

QImage Draw(const QString& emoji, int side)
{
    const QFont font = EmojiFont();
    if (!Covers(font, emoji))
        return {};
    QImage large(kDrawSize + 16, kDrawSize + 16, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, which the alpha scan below would take for drawing.
    large.fill(Qt::transparent);
    {
        QPainter p(&large);
        p.setFont(font);
        p.drawText(large.rect(), Qt::AlignCenter, emoji);
    }
    // Cut to what was drawn, so every emoji fills its square alike.
    QRect used;
    for (int y = 0; y < large.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(large.constScanLine(y));
        for (int x = 0; x < large.width(); ++x) {
            // Nearly transparent pixels don't count, so a faint fringe can't widen the crop.
            if (qAlpha(line[x]) > 8)
                used |= QRect(x, y, 1, 1);
        }
    }
    if (used.isEmpty())
        return {};
    // The longer side sets the square: a drawing of 100 by 60 gets an edge of 100 and keeps its
    // proportions, with transparent bands above and below.
    const int edge = std::max(used.width(), used.height());
    const QRect square(used.center().x() - edge / 2, used.center().y() - edge / 2, edge, edge);
    QImage cut(edge, edge, QImage::Format_ARGB32_Premultiplied);
    cut.fill(Qt::transparent);
    {
        QPainter p(&cut);
        p.drawImage(QPoint(0, 0), large, square);
    }
    return cut.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace

namespace EmojiPictures {

bool Available()
{
    // Looked up once; a font installed later is noticed only after a restart.
    static const bool available = QFontDatabase::families().contains(kFamily);
    return available;
}

QImage Picture(const QString& emoji, int side)
{
    if (emoji.isEmpty() || side <= 0 || !Available())
        return {};
    static QHash<QString, QImage> kept;
    const QString key = emoji + QLatin1Char('/') + QString::number(side);
    auto found = kept.find(key);
    if (found == kept.end())
        found = kept.insert(key, Draw(emoji, side));
    return *found;
}

} // namespace EmojiPictures
