#pragma once

#include "model/BoardTypes.h"

#include <QRectF>
#include <QString>
#include <bitset>
#include <optional>

class BoardMarks;
class BoardPosition;
class QPainter;

// What the board shows beside the position and its marks.
struct BoardDisplay
{
    bool moveNumbers = false;
    int numberOffset = 0; // handicap stones keep no number; the first move shows 1
    bool coordinates = false;
    int labelLanguage = 1;
    bool detail = true; // numbers, labels and countdown; off on small boards
    int quarterTurns = 0;
    int countdownSeconds = -1;
    Stone countdownColour = Stone::Empty;
    // Stones the member tried on the position, drawn apart as variation stones.
    std::bitset<kBoardPoints> tried;
};

// Where the points lie in a square inside an area, turned by quarter turns,
// with a margin for the coordinate labels when they are shown.
class BoardGeometry
{
public:
    BoardGeometry(const QRectF& area, bool coordinates, int quarterTurns);

    QPointF Centre(Point p) const;
    std::optional<Point> PointAt(const QPointF& pixel) const;
    double Cell() const { return m_cell; }
    QRectF Square() const { return m_square; }
    // The board point drawn at a place of the unturned view.
    Point FromView(Point view) const;

private:
    Point toView(Point p) const;

    QRectF m_square;
    QPointF m_origin; // centre of the view's top left point
    double m_cell = 1;
    int m_turns = 0;
};

// Coordinate labels: language 1 (the Korean editions) numbers both axes
// from the top left; any other (2 in the English, Japanese and Chinese
// editions) letters the columns without 'I' and counts rows from the bottom.
QString ColumnLabel(int column, int language);
int RowLabel(int row, int language);

void PaintBoard(QPainter& painter, const BoardGeometry& geometry, const BoardPosition& position,
                const BoardMarks& marks, const BoardDisplay& display);
