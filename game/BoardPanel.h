#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>

// A panel that holds one board and keeps it square, as large as the panel
// less 8 pixels allows, centred in it, whatever size the layout gives it.
class BoardPanel : public QWidget
{
public:
    explicit BoardPanel(QWidget* parent = nullptr);

    // Takes the board in as the panel's child.
    void SetBoard(QWidget* board);
    static QRect SquareIn(const QSize& panel);

    QSize sizeHint() const override { return {600, 600}; }
    QSize minimumSizeHint() const override { return {200, 200}; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPointer<QWidget> m_board;
};
