/*
 * Draws the lobby's list and hall icons at run time and paints list cells that carry them. An
 * index becomes a Look (shape, colour, mark, faded or not), Draw turns that into a pixmap, and
 * SmallIcon and HallIcon keep each result in a static cache. LobbyIconDelegate reads an index from
 * the model, puts the icon into the style option, lets the style draw the cell without its text
 * and then draws the text from its own cache of laid-out lines. The caches are unguarded and hold
 * pixmaps, so all of this belongs on the GUI thread with the application object already created.
 */
#include "LobbyIcons.h"

#include "windows/ReadableText.h"

#include <QApplication>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace {

enum class Shape
{
    Circle,
    Square,
    Diamond,
    Lock,
    Bubble,
    Star,
    Bars
};

// How one icon looks: a shape in a colour with a short mark on it; the "not
// available" and "closed" halves of a pair are drawn faded.
struct Look
{
    Shape shape = Shape::Circle;
    QColor fill;
    QString mark;
    bool faded = false;
};

// The first index of a pair is drawn in full colour and the other faded: Pair(9, 8, ...) is the
// faded form of 8.
Look Pair(int index, int first, Shape shape, QColor fill, const QString& mark)
{
    return {shape, fill, mark, index != first};
}

QString Letter(char c)
{
    return QString(QLatin1Char(c));
}

// The switch is tried first and the ranges below catch what it leaves, so an index named in a case
// never reaches a range that also spans it. What neither covers, such as 4 or 36, gets a grey
// square with its own number.
Look LookOf(int index)
{
    const QColor gold(214, 160, 24), brown(128, 64, 0), green(0, 140, 60), blue(30, 90, 200),
        red(190, 40, 40), purple(120, 60, 160), teal(0, 128, 128), grey(130, 130, 130);
    switch (index) {
    case 0:
        return {Shape::Square, red, QStringLiteral("M")};
    case 1:
        return {Shape::Square, brown, QStringLiteral("P")};
    case 2:
    case 3:
        return {Shape::Square, teal, QStringLiteral("T")};
    case 7:
        return {Shape::Lock, QColor(90, 90, 90), QString()};
    case 8:
    case 9:
        return Pair(index, 8, Shape::Circle, green, QString());
    case 10:
    case 11:
        return Pair(index, 10, Shape::Circle, blue, QString());
    case 12:
    case 13:
        return Pair(index, 12, Shape::Circle, red, QStringLiteral("1"));
    case 14:
    case 31:
        return {Shape::Square, grey, index == 14 ? QStringLiteral("S") : QStringLiteral("L"), true};
    case 26:
    case 27:
        return Pair(index, 26, Shape::Circle, gold, QStringLiteral("$"));
    case 28:
        return {Shape::Square, teal, QStringLiteral("T")};
    case 29:
    case 30:
        return Pair(index, 29, Shape::Circle, red, QStringLiteral("2"));
    case 38:
        return {Shape::Square, red, QStringLiteral("S")};
    case 39:
        return {Shape::Square, purple, QStringLiteral("L")};
    case 40:
    case 41:
        return Pair(index, 40, Shape::Circle, purple, QStringLiteral("5"));
    case 42:
        return {Shape::Diamond, blue, QStringLiteral("a")};
    case 43:
        return {Shape::Star, gold, QString()};
    case 44:
        return {Shape::Bubble, blue, QString()};
    case 65:
    case 66:
        return Pair(index, 65, Shape::Circle, blue, QStringLiteral("k"));
    case 69:
    case 70:
        return Pair(index, 69, Shape::Circle, QColor(0, 96, 0), QStringLiteral("c"));
    case 86:
    case 87:
        return {Shape::Diamond, index == 86 ? green : blue, Letter(index == 86 ? 'l' : 'o')};
    default:
        break;
    }
    // Index 15 shows 1 and index 25 shows 11; 26 to 31 have cases above, and the numbering goes on
    // at 32.
    if (index >= 15 && index <= 25) // point tiers 1 to 11
        return {Shape::Bars, gold, QString::number(index - 14)};
    // Index 32 shows 12 and 35 shows 15, with red from 14 upwards.
    if (index >= 32 && index <= 35) // point tiers 12 to 15
        return {Shape::Star, index >= 34 ? red : gold, QString::number(index - 20)};
    // Two runs of eight letters: 45 is "b" and 52 is "i", then 53 begins again at "b", faded.
    if (index >= 45 && index <= 60) // tournament entrants "b" to "i"
        return {Shape::Circle, blue, Letter(char('b' + (index - 45) % 8)), index >= 53};
    // Odd indexes are open and even ones faded: 61 is an open "b", 62 a closed one. 65 and 66
    // never arrive here, as the switch draws them as circles, so "k" stands for 67 and 68.
    if (index >= 61 && index <= 68) // tournament rooms "b", "c", "k": open, closed
        return {Shape::Diamond, blue,
                Letter(index < 63   ? 'b'
                       : index < 65 ? 'c'
                                    : 'k'),
                index % 2 == 0};
    if (index >= 71 && index <= 73)
        return {Shape::Circle, green, Letter(char('l' + index - 71))};
    // Each letter takes two indexes, the odd one faded: 74 and 75 are "o", 78 and 79 are "q", and
    // 80 starts over at "o" in dark green.
    if (index >= 74 && index <= 85) // "o", "p", "q"; from 80 for members of class 7 and 8
        return {Shape::Circle, index >= 80 ? QColor(0, 96, 0) : purple,
                Letter(char('o' + ((index - 74) % 6) / 2)), index % 2 == 1};
    return {Shape::Square, grey, QString::number(index)};
}

// Mixes one part of the colour with two parts of its grey value and one part of white. Red (190,
// 40, 40) has grey 91 and becomes (156, 119, 119). The weights add up to 4, so no channel can
// exceed 255.
QColor Faded(const QColor& c)
{
    const int g = qGray(c.rgb());
    return QColor((c.red() + 2 * g + 255) / 4, (c.green() + 2 * g + 255) / 4,
                  (c.blue() + 2 * g + 255) / 4);
}

void DrawShape(QPainter& p, const Look& look)
{
    // The box runs from 1.5 to 14.5, so a one-pixel outline centred on its edge fills whole pixels
    // and stays inside the pixmap. The lock, bubble, star and bars use fixed measures for a
    // 16-pixel icon and would not follow a change of kIconSize.
    const QRectF box(1.5, 1.5, LobbyIcons::kIconSize - 3, LobbyIcons::kIconSize - 3);
    const QColor fill = look.faded ? Faded(look.fill) : look.fill;
    p.setPen(QPen(fill.darker(150), 1));
    p.setBrush(fill);
    switch (look.shape) {
    case Shape::Circle:
        p.drawEllipse(box);
        break;
    case Shape::Square:
        p.drawRoundedRect(box, 3, 3);
        break;
    case Shape::Diamond: {
        const QPointF c = box.center();
        p.drawPolygon(QPolygonF{
            {c.x(), box.top()}, {box.right(), c.y()}, {c.x(), box.bottom()}, {box.left(), c.y()}});
        break;
    }
    case Shape::Lock:
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(fill, 2));
        // Arc angles count in sixteenths of a degree, so this is the upper half of the ellipse.
        // Pen and brush are then set back for the lock's body.
        p.drawArc(QRectF(4.5, 1.5, 7, 8), 0, 180 * 16);
        p.setPen(QPen(fill.darker(150), 1));
        p.setBrush(fill);
        p.drawRect(QRectF(3, 7, 10, 7));
        break;
    case Shape::Bubble: {
        QPainterPath path;
        path.addRoundedRect(QRectF(1.5, 2, 13, 9), 3, 3);
        path.moveTo(4, 11);
        path.lineTo(4, 15);
        path.lineTo(8, 11);
        // Merges the rounded box and the tail, which meet at y = 11, into one outline.
        p.drawPath(path.simplified());
        break;
    }
    case Shape::Star: {
        QPolygonF star;
        const QPointF c = box.center();
        // Ten points 36 degrees apart alternate between radius 7 and 3, starting at the top, (8,
        // 1). The sine is subtracted because y grows downwards.
        for (int i = 0; i < 10; ++i) {
            const double r = i % 2 ? 3.0 : 7.0;
            const double a = M_PI / 2 + i * M_PI / 5;
            star << QPointF(c.x() + r * std::cos(a), c.y() - r * std::sin(a));
        }
        p.drawPolygon(star);
        break;
    }
    case Shape::Bars:
        // Each bar begins 4 higher and is 4 taller than the one before, so all three end at 14.5.
        // The upper left stays largely free for the tier's number.
        for (int i = 0; i < 3; ++i)
            p.drawRect(QRectF(2 + i * 4.5, 12 - i * 4, 3.5, 2.5 + i * 4));
        break;
    }
}

QPixmap Draw(const Look& look)
{
    QPixmap pixmap(LobbyIcons::kIconSize, LobbyIcons::kIconSize);
    // A new pixmap's content is undefined until it is filled.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    DrawShape(p, look);
    if (!look.mark.isEmpty()) {
        QFont font = p.font();
        // Marks of two characters, such as the tiers from 10 on, need the smaller size to fit.
        font.setPixelSize(look.mark.size() > 1 ? 8 : 10);
        font.setBold(true);
        p.setFont(font);
        // The letter reads on the badge's own colour; the tiers' number stands beside the bars.
        const QColor fill = look.faded ? Faded(look.fill) : look.fill;
        p.setPen(look.shape == Shape::Bars ? QColor(Qt::black) : ReadableOn(fill));
        const QRect text = look.shape == Shape::Bars ? QRect(0, 0, 10, 9) : pixmap.rect();
        p.drawText(text, Qt::AlignCenter, look.mark);
    }
    return pixmap;
}

} // namespace

namespace LobbyIcons {

// An icon is drawn when first asked for and then served from the cache. An index out of range
// gives a null pixmap, which the delegate takes as no icon.
QPixmap SmallIcon(int index)
{
    if (index < 0 || index >= kSmallIconCount)
        return {};
    static QHash<int, QPixmap> cache;
    auto it = cache.find(index);
    if (it == cache.end())
        it = cache.insert(index, Draw(LookOf(index)));
    return *it;
}

// Values outside the list go to the nearest end: -1 becomes 0 and 9 becomes 5.
int ClampHallIcon(int index)
{
    return std::clamp(index, 0, kHallIconCount - 1);
}

QPixmap HallIcon(int index)
{
    // Needs one colour for each hall icon; raising kHallIconCount alone would leave the added
    // entries as invalid colours.
    static const QColor colours[kHallIconCount] = {{130, 130, 130}, {0, 140, 60},   {30, 90, 200},
                                                   {128, 64, 0},    {120, 60, 160}, {0, 128, 128}};
    // Clamped before the look-up, so every number out of range shares the entry of the first or
    // last icon. The badge shows the index plus one.
    const int at = ClampHallIcon(index);
    static QHash<int, QPixmap> cache;
    auto it = cache.find(at);
    if (it == cache.end())
        it = cache.insert(at, Draw({Shape::Square, colours[at], QString::number(at + 1)}));
    return *it;
}

} // namespace LobbyIcons

LobbyIconDelegate::LobbyIconDelegate(int iconRole, QObject* parent)
    : QStyledItemDelegate(parent), m_role(iconRole)
{
}

QPixmap LobbyIconDelegate::iconOf(const QModelIndex& index) const
{
    const QVariant icon = index.data(m_role);
    return icon.isValid() ? LobbyIcons::SmallIcon(icon.toInt()) : QPixmap();
}

// The base class fills the option from the model first, and the delegate's values then replace its
// own. Columns beyond the alignment list, and cells without an icon, keep what the base class set.
void LobbyIconDelegate::initStyleOption(QStyleOptionViewItem* option,
                                        const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (index.column() < m_alignments.size())
        option->displayAlignment = m_alignments.at(index.column());
    const QPixmap icon = iconOf(index);
    if (icon.isNull())
        return;
    option->icon = QIcon(icon);
    option->decorationSize = icon.size();
    // Without this flag the style would neither draw the icon nor leave room for it.
    option->features |= QStyleOptionViewItem::HasDecoration;
}

// The returned reference points into the hash and holds only until the next call, which may insert
// or clear. paint uses it up before asking for another.
const QStaticText& LobbyIconDelegate::laidOut(const QString& text, const QFont& font, int width,
                                              Qt::TextElideMode elide) const
{
    // A list of thousands shows a few dozen rows at a time: the bound keeps
    // what scrolling through all of them leaves behind.
    constexpr qsizetype kKeptTexts = 8192;
    // Layouts are valid for one font only, so another font empties the cache; cells that alternate
    // between fonts would lose its benefit.
    if (font != m_font || m_laidOut.size() > kKeptTexts) {
        m_laidOut.clear();
        m_font = font;
    }
    auto whole = m_laidOut.constFind({text, -1});
    if (whole == m_laidOut.cend()) {
        QStaticText line(text);
        // Otherwise text that looks like markup would be laid out as rich text.
        line.setTextFormat(Qt::PlainText);
        line.prepare(QTransform(), font);
        whole = m_laidOut.insert({text, -1}, line);
    }
    // The whole line is always measured first. A text 120 wide in a cell of 80 ends up with two
    // entries, one under -1 and one under 80, and a resized column adds another for its new width.
    if (whole->size().width() <= width || elide == Qt::ElideNone)
        return *whole;
    auto cut = m_laidOut.constFind({text, width});
    if (cut == m_laidOut.cend()) {
        QStaticText line(QFontMetrics(font).elidedText(text, elide, width));
        line.setTextFormat(Qt::PlainText);
        line.prepare(QTransform(), font);
        cut = m_laidOut.insert({text, width}, line);
    }
    return *cut;
}

// Splits the cell between the style, which draws background, icon and focus, and the delegate,
// which adds the text from the cache. Position, elision and colour must therefore be worked out
// here as the style would do it.
void LobbyIconDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    // Lines that wrap or break, and right-to-left cells, are left to the style.
    if (opt.text.isEmpty() || (opt.features & QStyleOptionViewItem::WrapText) ||
        opt.direction == Qt::RightToLeft || opt.text.contains(QChar::LineSeparator)) {
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        return;
    }
    // The style places the text in the same box whatever the text is, and
    // measures no text to find it when the cell has none.
    const QString text = opt.text;
    opt.text.clear();
    const QRect box = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    // The same side margin that Qt's common style leaves around item text, so these cells line up
    // with those the style draws whole.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect room = box.adjusted(margin, 0, -margin, 0);
    const QStaticText& line = laidOut(text, opt.font, room.width(), opt.textElideMode);
    const QSizeF size = line.size();
    const Qt::Alignment align = opt.displayAlignment;
    // In a room 100 wide, a line of 60 starts 40 from the left when right-aligned and 20 when
    // centred; otherwise it starts at the left edge.
    qreal x = room.left();
    if (align & Qt::AlignRight)
        x += room.width() - size.width();
    else if (align & Qt::AlignHCenter)
        x += (room.width() - size.width()) / 2;
    // Only the vertical alignment matters here; the height is rounded up so that no fraction of
    // the line is lost.
    const QRect rows = QStyle::alignedRect(opt.direction, align & Qt::AlignVertical_Mask,
                                           QSize(room.width(), qCeil(size.height())), room);

    // Picks the palette group from the cell's state, so that text in a disabled list or an
    // inactive window takes the matching colour.
    QPalette::ColorGroup group =
        opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(opt.state & QStyle::State_Active))
        group = QPalette::Inactive;
    // The view uses one painter for many cells, so the font and pen set here must not carry over
    // to the next.
    painter->save();
    painter->setFont(opt.font);
    painter->setPen(opt.palette.color(
        group, opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawStaticText(QPointF(x, rows.top()), line);
    painter->restore();
}
