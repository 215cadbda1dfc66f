#pragma once

#include <QAbstractTableModel>

// A table model that can tell its views of a burst of rows that came, went or
// moved as one layout change instead of one change per row: a view's header
// does work in proportion to the whole list for each row change it is told
// of. rowsRearranged names the first row that may show something else, just
// before the layoutChanged that ends the burst, so that a painter can leave
// the rows above it alone.
class BatchedRowsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

signals:
    void rowsRearranged(int firstRow);
};
