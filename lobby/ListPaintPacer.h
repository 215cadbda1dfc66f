#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <climits>

class QAbstractItemView;

// Paints a busy list once per burst of changes: the server sends a hall's
// changes a few dozen at a time, and each change would otherwise repaint the
// visible rows again, laying out every cell's text each time. The first
// change holds the view's painting for a moment; the view then paints once,
// and not at all when every change of the burst fell below the rows it
// shows (most of a long list is out of sight).
class ListPaintPacer : public QObject
{
public:
    // The view must have its model; the pacer lives as the view's child.
    explicit ListPaintPacer(QAbstractItemView* view, int holdMs = 40);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Rows from firstRow on may show something else; 0 for the whole list.
    void changed(int firstRow);
    void release();
    // The last row the view shows, even in part; -1 when the list ends above
    // the view's bottom or the view is no table.
    int lastShownRow() const;

    QPointer<QAbstractItemView> m_view;
    QTimer m_hold;
    int m_firstChanged = INT_MAX;
};
