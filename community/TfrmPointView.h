#pragma once

#include <QDialog>
#include <QPoint>
#include <optional>

class QLabel;
class QPushButton;
class QWidget;

// The legend of the point classes, and on its second page the RP range of
// every grade. Its callers place it, pick the page, show it modally and
// free it; it stays on top.
class TfrmPointView : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmPointView(QWidget* parent = nullptr);

    // Page 1 the class panel, page 2 the RP box in its place; other pages
    // change nothing.
    void ShowPage(int page);
    // Shows the legend on that page modally, over parent, with the corner of
    // its frame (top left or top right) at the point, and frees it.
    static void Run(int page, QWidget* parent, const QPoint& point, Qt::Corner corner);
    // Where that corner of the frame goes when the window shows.
    void PlaceCorner(const QPoint& point, Qt::Corner corner)
    {
        m_point = point;
        m_corner = corner;
    }

    QWidget* pnlPoint;
    QWidget* gbRp;
    QLabel* lbLines[17];
    QLabel* imgMarks[17];
    QLabel* lbRpCaption;
    QLabel* lbRpHeading;
    QLabel* lbRpLines[15];
    QPushButton* btnClose;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::optional<QPoint> m_point;
    Qt::Corner m_corner = Qt::TopLeftCorner;
};
