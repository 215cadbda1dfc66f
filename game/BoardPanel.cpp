/*
 * Keeps a child board square and centred by working out one rectangle, both when the board is
 * handed over and when the panel is resized.
 */
#include "BoardPanel.h"

#include <algorithm>

BoardPanel::BoardPanel(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void BoardPanel::SetBoard(QWidget* board)
{
    m_board = board;
    board->setParent(this);
    board->setGeometry(SquareIn(size()));
    // setParent() hides a widget, so a panel already on screen has to show its board again.
    if (isVisible())
        board->show();
}

QRect BoardPanel::SquareIn(const QSize& panel)
{
    // A 608 by 400 panel gives a side of 392 at (108, 4); a panel under 8 pixels gives 0, not a
    // negative side.
    const int side = std::max(0, std::min(panel.width(), panel.height()) - 8);
    return {(panel.width() - side) / 2, (panel.height() - side) / 2, side, side};
}

void BoardPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_board)
        m_board->setGeometry(SquareIn(size()));
}
