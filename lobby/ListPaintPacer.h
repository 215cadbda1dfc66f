#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

class QAbstractItemView;

// Paints a busy list once per burst of changes: the server sends a hall's
// changes a few dozen at a time, and each change would otherwise repaint the
// visible rows again, laying out every cell's text each time. The first
// change holds the view's painting for a moment; the view then paints once.
class ListPaintPacer : public QObject
{
public:
    // The view must have its model; the pacer lives as the view's child.
    explicit ListPaintPacer(QAbstractItemView* view, int holdMs = 40);

private:
    void changed();
    void release();

    QPointer<QAbstractItemView> m_view;
    QTimer m_hold;
};
