#include "ListPaintPacer.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>

ListPaintPacer::ListPaintPacer(QAbstractItemView* view, int holdMs) : QObject(view), m_view(view)
{
    m_hold.setSingleShot(true);
    m_hold.setInterval(holdMs);
    connect(&m_hold, &QTimer::timeout, this, &ListPaintPacer::release);
    const QAbstractItemModel* model = view->model();
    if (!model)
        return;
    connect(model, &QAbstractItemModel::dataChanged, this, &ListPaintPacer::changed);
    connect(model, &QAbstractItemModel::rowsInserted, this, &ListPaintPacer::changed);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &ListPaintPacer::changed);
    connect(model, &QAbstractItemModel::rowsMoved, this, &ListPaintPacer::changed);
    connect(model, &QAbstractItemModel::layoutChanged, this, &ListPaintPacer::changed);
}

void ListPaintPacer::changed()
{
    if (!m_view || m_hold.isActive())
        return;
    m_view->viewport()->setUpdatesEnabled(false);
    m_hold.start();
}

void ListPaintPacer::release()
{
    // Enabling the updates again repaints the whole visible list once.
    if (m_view)
        m_view->viewport()->setUpdatesEnabled(true);
}
