#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <array>
#include <climits>

class QAbstractItemView;
class QScrollBar;

// Paints a busy list a few times a second at most, however fast its changes
// come: the server sends a hall's changes a few dozen at a time, and each
// change would otherwise repaint the visible rows and the scroll bar again,
// laying out every cell's text each time. The first change holds the view's
// painting (its rows, column header and scroll bars) until a period has passed since the
// last paint; the view then paints once, and its rows not at all when every
// change fell below the rows it shows (most of a long list is out of sight).
// What the member does (a click, a key, a scroll) is painted after the short
// hold alone.
class ListPaintPacer : public QObject
{
public:
    // The view must have its model; the pacer lives as the view's child.
    explicit ListPaintPacer(QAbstractItemView* view, int holdMs = 40, int periodMs = 250);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Rows from firstRow on may show something else; 0 for the whole list.
    void changed(int firstRow);
    // The member changed what the list shows: it is painted soon.
    void changedByMember();
    void release();
    void hold(QWidget* widget);
    // Lets the widget paint again; with repaint, it is painted once now.
    static void resume(QWidget* widget, bool repaint);
    // The last row the view shows, even in part; -1 when the list ends above
    // the view's bottom or the view is no table.
    int lastShownRow() const;
    // What a scroll bar's picture depends on: where its slider stands, its
    // size, and whether it is at an end.
    static QList<int> BarLook(const QScrollBar* bar);

    QPointer<QAbstractItemView> m_view;
    QPointer<QWidget> m_header; // the column header's viewport of a table
    bool m_headerChanged = false;
    bool m_rearranged = false;              // the coming layout change ends a burst of rows
    bool m_layoutPending = false;           // the view has rows to lay out
    bool m_barsChanged = false;             // something besides the rows may have changed the bars
    std::array<QList<int>, 2> m_barsBefore; // how the bars looked when painting was held
    QTimer m_hold;
    QElapsedTimer m_sinceRelease;
    int m_holdMs;
    int m_periodMs;
    int m_firstChanged = INT_MAX;
};
