#include "ListPaintPacer.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QEvent>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QTableView>
#include <algorithm>

ListPaintPacer::ListPaintPacer(QAbstractItemView* view, int holdMs) : QObject(view), m_view(view)
{
    m_hold.setSingleShot(true);
    m_hold.setInterval(holdMs);
    connect(&m_hold, &QTimer::timeout, this, &ListPaintPacer::release);
    const QAbstractItemModel* model = view->model();
    if (!model)
        return;
    connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft) { changed(topLeft.row()); });
    connect(model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first) { changed(first); });
    connect(model, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex&, int first) { changed(first); });
    connect(model, &QAbstractItemModel::rowsMoved, this,
            [this](const QModelIndex&, int start, int, const QModelIndex&, int row) {
                changed(std::min(start, row));
            });
    const auto everyRow = [this] { changed(0); };
    connect(model, &QAbstractItemModel::layoutChanged, this, everyRow);
    connect(model, &QAbstractItemModel::modelReset, this, everyRow);
    connect(model, &QAbstractItemModel::columnsInserted, this, everyRow);
    connect(model, &QAbstractItemModel::columnsRemoved, this, everyRow);
    if (const QItemSelectionModel* selection = view->selectionModel()) {
        connect(selection, &QItemSelectionModel::selectionChanged, this, everyRow);
        connect(selection, &QItemSelectionModel::currentChanged, this, everyRow);
    }
    for (const QScrollBar* bar : {view->verticalScrollBar(), view->horizontalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, everyRow);
    view->installEventFilter(this);
    view->viewport()->installEventFilter(this);
}

bool ListPaintPacer::eventFilter(QObject* watched, QEvent* event)
{
    // While painting is held, whatever reaches the view besides its own
    // timers, paints and posted calls (a click, a key, a hover, a resize, a
    // style change) may change what it shows: the whole list is painted when
    // the hold ends.
    if (m_hold.isActive()) {
        switch (event->type()) {
        case QEvent::Paint:
        case QEvent::UpdateRequest:
        case QEvent::UpdateLater:
        case QEvent::Enter:
        case QEvent::Leave:
        case QEvent::Timer:
        case QEvent::MetaCall:
        case QEvent::LayoutRequest:
        case QEvent::ChildAdded:
        case QEvent::ChildPolished:
        case QEvent::ChildRemoved:
        case QEvent::DeferredDelete:
            break;
        default:
            m_firstChanged = 0;
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void ListPaintPacer::changed(int firstRow)
{
    if (!m_view)
        return;
    m_firstChanged = std::min(m_firstChanged, std::max(firstRow, 0));
    if (m_hold.isActive())
        return;
    m_view->viewport()->setUpdatesEnabled(false);
    m_hold.start();
}

int ListPaintPacer::lastShownRow() const
{
    const auto* table = qobject_cast<const QTableView*>(m_view.data());
    return table ? table->rowAt(table->viewport()->height() - 1) : -1;
}

void ListPaintPacer::release()
{
    if (!m_view)
        return;
    QWidget* viewport = m_view->viewport();
    const int last = lastShownRow();
    const bool shownRowsChanged = last < 0 || m_firstChanged <= last;
    m_firstChanged = INT_MAX;
    if (shownRowsChanged) {
        // Enabling the updates again repaints the whole visible list once.
        viewport->setUpdatesEnabled(true);
        return;
    }
    // The rows in sight are the rows painted last: painting resumes without
    // a repaint.
    viewport->setAttribute(Qt::WA_ForceUpdatesDisabled, false);
    viewport->setAttribute(Qt::WA_UpdatesDisabled, false);
}
