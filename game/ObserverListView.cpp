/*
 * Shows a model of its own as a flat list and follows the chosen member by id instead of row
 * number, so the choice survives sorting and new rows. Current and Selected return pointers into
 * the model's rows, to be used at once and not kept across a change of rows.
 */
#include "ObserverListView.h"

#include <QHeaderView>
#include <QItemSelectionModel>

ObserverListView::ObserverListView(QWidget* parent) : QTreeView(parent), m_model(this)
{
    setModel(&m_model);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    header()->setSectionsClickable(true);
}

void ObserverListView::SetColumns(const QList<ObserverListModel::Column>& columns,
                                  const QList<int>& widths)
{
    m_model.SetColumns(columns);
    for (int c = 0; c < columns.size(); ++c) {
        // value() gives 0 past the end of the list, so a column without a width is hidden like one
        // of width 0.
        const int width = widths.value(c);
        setColumnHidden(c, width == 0);
        if (width > 0)
            setColumnWidth(c, width);
    }
}

void ObserverListView::ShowRows(const QList<TObserver>& rows)
{
    const TObserver* current = Current();
    // The id is copied first, because current points into the rows that SetRows replaces.
    const QString id = current ? current->Id : QString();
    m_model.SetRows(rows);
    if (!id.isEmpty())
        SetCurrentId(id);
}

const TObserver* ObserverListView::Current() const
{
    const QModelIndex index = currentIndex();
    if (!index.isValid() || index.row() >= m_model.Rows().size())
        return nullptr;
    return &m_model.Rows().at(index.row());
}

const TObserver* ObserverListView::Selected() const
{
    const TObserver* row = Current();
    // Qt keeps the current index apart from the selection, so a row can stay current after its
    // selection is cleared.
    return row && selectionModel()->isRowSelected(currentIndex().row()) ? row : nullptr;
}

bool ObserverListView::SetCurrentId(const QString& id)
{
    const int row = m_model.IndexOfId(id);
    if (row < 0)
        return false;
    setCurrentIndex(m_model.index(row, 0));
    return true;
}

QRect ObserverListView::RowRect(const QString& id) const
{
    const int row = m_model.IndexOfId(id);
    return row < 0 ? QRect() : visualRect(m_model.index(row, 0));
}
