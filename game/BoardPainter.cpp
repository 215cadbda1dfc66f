#include "BoardPainter.h"

#include "model/BoardMarks.h"
#include "model/BoardPosition.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <map>

namespace {

const QColor kWood(222, 182, 102);
const QColor kLine(40, 30, 10);
const QColor kMarkRed(220, 30, 30);
const QColor kSekiBlue(30, 90, 220);
// Variation and tried stones are drawn see-through over the wood.
constexpr int kVariationAlpha = 190;

QRectF PointRect(const BoardGeometry& g, Point p, double scale)
{
    const double r = g.Cell() * scale / 2;
    const QPointF c = g.Centre(p);
    return {c.x() - r, c.y() - r, 2 * r, 2 * r};
}

QColor TextOn(Stone colour)
{
    return colour == Stone::Black ? Qt::white : Qt::black;
}

// The last move's number is red: a light red on a black stone and a dark one
// on a white stone, so that it stands out from either.
QColor LastNumberOn(Stone colour)
{
    return colour == Stone::Black ? QColor(255, 128, 128) : QColor(190, 0, 0);
}

// Lines one pixel wide on pixel centres and the edge a filled frame, so
// the grid stays sharp at every size.
void PaintGrid(QPainter& painter, const BoardGeometry& g)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QPointF first = g.Centre(g.FromView({0, 0}));
    const QPointF last = g.Centre(g.FromView({kBoardSize - 1, kBoardSize - 1}));
    const QRectF grid = QRectF(first, last).normalized();
    painter.setPen(QPen(kLine, 1));
    const double step = g.Cell();
    for (int i = 1; i < kBoardSize - 1; ++i) {
        const double x = grid.left() + i * step;
        const double y = grid.top() + i * step;
        painter.drawLine(QLineF(x, grid.top(), x, grid.bottom()));
        painter.drawLine(QLineF(grid.left(), y, grid.right(), y));
    }
    const double edge = step >= 20 ? 2 : 1;
    painter.setPen(QPen(kLine, edge, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(edge > 1 ? grid.adjusted(-0.5, -0.5, 0.5, 0.5) : grid);
    painter.restore();
    painter.setPen(Qt::NoPen);
    painter.setBrush(kLine);
    const double star = std::max(1.5, g.Cell() / 9);
    for (int row : {3, 9, 15}) {
        for (int col : {3, 9, 15})
            painter.drawEllipse(g.Centre({row, col}), star, star);
    }
}

void PaintWood(QPainter& painter, const BoardGeometry& g)
{
    const QRectF square = g.Square();
    QLinearGradient wood(square.topLeft(), square.bottomRight());
    wood.setColorAt(0, kWood.lighter(108));
    wood.setColorAt(0.5, kWood);
    wood.setColorAt(1, kWood.darker(106));
    painter.fillRect(square, wood);
    painter.setPen(QPen(kWood.darker(150), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(square.adjusted(0.5, 0.5, -0.5, -0.5));
}

// Stones are drawn from one shaded picture per colour and shade, made for the
// cell size of this paint: shading each of 361 stones apart costs a frame.
class StoneSprites
{
public:
    StoneSprites(double cell, qreal pixelRatio) : m_cell(cell), m_ratio(pixelRatio) {}

    void Paint(QPainter& painter, QPointF centre, Stone colour, int alpha)
    {
        const QImage& sprite = get(colour, alpha);
        const QSizeF size = sprite.deviceIndependentSize();
        painter.drawImage(QPointF(centre.x() - size.width() / 2, centre.y() - size.height() / 2),
                          sprite);
    }

private:
    const QImage& get(Stone colour, int alpha)
    {
        const int key = (colour == Stone::Black ? 1000 : 2000) + alpha;
        auto found = m_sprites.find(key);
        if (found == m_sprites.end())
            found = m_sprites.emplace(key, make(colour, alpha)).first;
        return found->second;
    }

    // The stone with a soft shadow below and to the right of it, the light
    // falling from the upper left.
    QImage make(Stone colour, int alpha) const
    {
        const double diameter = m_cell * 0.96;
        const double offset = std::max(1.0, m_cell * 0.07);
        const int side = int(std::ceil((diameter + 2 * offset + 2) * m_ratio));
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(m_ratio);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        const double logical = side / m_ratio;
        const QRectF box((logical - diameter) / 2, (logical - diameter) / 2, diameter, diameter);
        const QPointF shadowCentre = box.center() + QPointF(offset, offset);
        QRadialGradient shadow(shadowCentre, diameter / 2 + offset);
        shadow.setColorAt(0, QColor(0, 0, 0, alpha * 90 / 255));
        shadow.setColorAt(0.8, QColor(0, 0, 0, alpha * 60 / 255));
        shadow.setColorAt(1, QColor(0, 0, 0, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(shadow);
        p.drawEllipse(shadowCentre, diameter / 2 + offset, diameter / 2 + offset);
        QRadialGradient shade(box.center(), box.width() / 2,
                              box.center() - QPointF(box.width() / 4.5, box.width() / 4.5));
        if (colour == Stone::Black) {
            shade.setColorAt(0, QColor(105, 105, 110, alpha));
            shade.setColorAt(0.35, QColor(45, 45, 48, alpha));
            shade.setColorAt(1, QColor(8, 8, 10, alpha));
        } else {
            shade.setColorAt(0, QColor(255, 255, 255, alpha));
            shade.setColorAt(0.7, QColor(240, 239, 233, alpha));
            shade.setColorAt(1, QColor(196, 194, 186, alpha));
        }
        p.setBrush(shade);
        p.drawEllipse(box);
        return image;
    }

    double m_cell;
    qreal m_ratio;
    std::map<int, QImage> m_sprites;
};

void PaintNumber(QPainter& painter, const BoardGeometry& g, Point p, int number, QColor colour)
{
    QFont font = painter.font();
    font.setPixelSize(std::max(6, int(g.Cell() * (number >= 100 ? 0.38 : 0.48))));
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(PointRect(g, p, 1), Qt::AlignCenter, QString::number(number));
}

// The last stone carries a ring of the other colour, as players know it.
void PaintLastMark(QPainter& painter, const BoardGeometry& g, Point p, Stone colour)
{
    painter.setPen(QPen(colour == Stone::Black ? QColor(245, 245, 245) : QColor(20, 20, 20),
                        std::max(1.5, g.Cell() / 14)));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(PointRect(g, p, 0.46));
}

void PaintStones(QPainter& painter, StoneSprites& sprites, const BoardGeometry& g,
                 const BoardPosition& position, const BoardMarks& marks,
                 const BoardDisplay& display)
{
    const HistoryEntry* last = position.LastEntry();
    const bool numbers = display.moveNumbers && display.detail;
    for (int i = 0; i < kBoardPoints; ++i) {
        const Point p = PointFromIndex(i);
        const Stone colour = position.At(p);
        if (colour == Stone::Empty)
            continue;
        const bool dead = marks.DeadAt(p) != Stone::Empty;
        const int alpha = dead ? 110 : (display.tried.test(std::size_t(i)) ? kVariationAlpha : 255);
        sprites.Paint(painter, g.Centre(p), colour, alpha);
        const bool isLast = last && !last->pass && last->point == p;
        const int shown = position.NumberAt(p) - display.numberOffset;
        if (numbers && shown > 0)
            PaintNumber(painter, g, p, shown, isLast ? LastNumberOn(colour) : TextOn(colour));
        else if (isLast)
            PaintLastMark(painter, g, p, colour);
    }
}

void PaintMarks(QPainter& painter, const BoardGeometry& g, const BoardMarks& marks)
{
    for (int i = 0; i < kBoardPoints; ++i) {
        const Point p = PointFromIndex(i);
        if (const Stone owner = marks.AreaAt(p); owner != Stone::Empty) {
            painter.setPen(QPen(Qt::gray, 1));
            painter.setBrush(owner == Stone::Black ? Qt::black : Qt::white);
            painter.drawRect(PointRect(g, p, 0.36));
        }
        if (marks.DeadAt(p) != Stone::Empty) {
            painter.setPen(QPen(kMarkRed, std::max(1.5, g.Cell() / 10)));
            const QRectF box = PointRect(g, p, 0.5);
            painter.drawLine(box.topLeft(), box.bottomRight());
            painter.drawLine(box.topRight(), box.bottomLeft());
        }
        if (marks.SekiAt(p)) {
            painter.setPen(QPen(kSekiBlue, std::max(1.5, g.Cell() / 12)));
            painter.setBrush(Qt::NoBrush);
            const QRectF box = PointRect(g, p, 0.5);
            const QPolygonF triangle{
                {box.center().x(), box.top()}, box.bottomRight(), box.bottomLeft()};
            painter.drawPolygon(triangle);
        }
    }
}

void PaintVariations(QPainter& painter, StoneSprites& sprites, const BoardGeometry& g,
                     const BoardPosition& position, const BoardMarks& marks,
                     const BoardDisplay& display)
{
    for (const VariationStone& v : marks.Variations()) {
        if (!OnBoard(v.point) || position.At(v.point) != Stone::Empty)
            continue;
        sprites.Paint(painter, g.Centre(v.point), v.colour, kVariationAlpha);
        if (display.detail)
            PaintNumber(painter, g, v.point, v.number, TextOn(v.colour));
    }
}

void PaintLabels(QPainter& painter, const BoardGeometry& g, int language)
{
    QFont font = painter.font();
    font.setPixelSize(std::max(6, int(g.Cell() * 0.42)));
    painter.setFont(font);
    painter.setPen(kLine);
    const bool columnsAcross = g.FromView({0, 0}).col != g.FromView({0, 1}).col;
    const auto label = [&](Point board, bool across) {
        return across == columnsAcross ? ColumnLabel(board.col, language)
                                       : QString::number(RowLabel(board.row, language));
    };
    const double c = g.Cell();
    for (int i = 0; i < kBoardSize; ++i) {
        const Point topView{0, i};
        const Point leftView{i, 0};
        const QPointF top = g.Centre(g.FromView(topView));
        const QPointF left = g.Centre(g.FromView(leftView));
        const QString across = label(g.FromView(topView), true);
        const QString down = label(g.FromView(leftView), false);
        const QPointF bottom = g.Centre(g.FromView({kBoardSize - 1, i}));
        const QPointF right = g.Centre(g.FromView({i, kBoardSize - 1}));
        painter.drawText(QRectF(top.x() - c / 2, top.y() - 1.6 * c, c, c), Qt::AlignCenter, across);
        painter.drawText(QRectF(bottom.x() - c / 2, bottom.y() + 0.6 * c, c, c), Qt::AlignCenter,
                         across);
        painter.drawText(QRectF(left.x() - 1.6 * c, left.y() - c / 2, c, c), Qt::AlignCenter, down);
        painter.drawText(QRectF(right.x() + 0.6 * c, right.y() - c / 2, c, c), Qt::AlignCenter,
                         down);
    }
}

void PaintCountdown(QPainter& painter, const BoardGeometry& g, const BoardDisplay& display)
{
    QFont font = painter.font();
    font.setPixelSize(std::max(10, int(g.Cell() * 6)));
    font.setBold(true);
    painter.setFont(font);
    const QColor fill =
        display.countdownColour == Stone::Black ? QColor(0, 0, 0, 170) : QColor(255, 255, 255, 200);
    painter.setPen(fill);
    painter.drawText(g.Square(), Qt::AlignCenter, QString::number(display.countdownSeconds));
}

} // namespace

BoardGeometry::BoardGeometry(const QRectF& area, bool coordinates, int quarterTurns)
    : m_turns(((quarterTurns % 4) + 4) % 4)
{
    const double side = std::min(area.width(), area.height());
    m_square = QRectF(area.center().x() - side / 2, area.center().y() - side / 2, side, side);
    const double cells = kBoardSize + (coordinates ? 2.4 : 0.6);
    // A whole number of pixels per cell and points on pixel centres keep
    // every line and star point sharp.
    m_cell = std::max(1.0, std::floor(side / cells));
    const double margin = std::floor((side - (kBoardSize - 1) * m_cell) / 2);
    m_origin = QPointF(std::floor(m_square.left()) + margin + 0.5,
                       std::floor(m_square.top()) + margin + 0.5);
}

Point BoardGeometry::toView(Point p) const
{
    const int last = kBoardSize - 1;
    switch (m_turns) {
    case 1:
        return {p.col, last - p.row};
    case 2:
        return {last - p.row, last - p.col};
    case 3:
        return {last - p.col, p.row};
    default:
        return p;
    }
}

Point BoardGeometry::FromView(Point view) const
{
    Point p = view;
    for (int i = 0; i < (4 - m_turns) % 4; ++i)
        p = {p.col, kBoardSize - 1 - p.row};
    return p;
}

QPointF BoardGeometry::Centre(Point p) const
{
    const Point v = toView(p);
    return m_origin + QPointF(v.col * m_cell, v.row * m_cell);
}

std::optional<Point> BoardGeometry::PointAt(const QPointF& pixel) const
{
    const QPointF d = (pixel - m_origin) / m_cell;
    const Point view{int(std::lround(d.y())), int(std::lround(d.x()))};
    if (!OnBoard(view))
        return std::nullopt;
    return FromView(view);
}

QString ColumnLabel(int column, int language)
{
    if (language == 1)
        return QString::number(column + 1);
    const char letter = char('A' + column + (column >= 8 ? 1 : 0));
    return QString(QLatin1Char(letter));
}

int RowLabel(int row, int language)
{
    return language == 1 ? row + 1 : kBoardSize - row;
}

void PaintBoard(QPainter& painter, const BoardGeometry& g, const BoardPosition& position,
                const BoardMarks& marks, const BoardDisplay& display)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    PaintWood(painter, g);
    PaintGrid(painter, g);
    if (display.coordinates && display.detail)
        PaintLabels(painter, g, display.labelLanguage);
    StoneSprites sprites(g.Cell(), painter.device() ? painter.device()->devicePixelRatioF() : 1);
    PaintStones(painter, sprites, g, position, marks, display);
    PaintVariations(painter, sprites, g, position, marks, display);
    PaintMarks(painter, g, marks);
    if (display.countdownSeconds >= 0 && display.countdownColour != Stone::Empty && display.detail)
        PaintCountdown(painter, g, display);
    painter.restore();
}
