#pragma once

#include "model/ObserverListModel.h"

#include <QTreeView>

// The one view of a room's observer list: a flat list of rows, one chosen at
// a time, never edited. The rooms connect its header clicks and its context
// menu requests to their own sorting and menus.
class ObserverListView : public QTreeView
{
    Q_OBJECT
public:
    explicit ObserverListView(QWidget* parent = nullptr);

    ObserverListModel& Model() { return m_model; }
    const ObserverListModel& Model() const { return m_model; }
    // The columns with their widths; a width of 0 hides a column.
    void SetColumns(const QList<ObserverListModel::Column>& columns, const QList<int>& widths);
    // The rows anew; the current row stays on its member when he is still listed.
    void ShowRows(const QList<TObserver>& rows);
    // The row the member chose; nullptr when none is.
    const TObserver* Current() const;
    // The chosen row while it is also selected.
    const TObserver* Selected() const;
    // The row of this member chosen; false when none shows him.
    bool SetCurrentId(const QString& id);
    // Where a member's row is drawn, in viewport pixels; empty when none shows him.
    QRect RowRect(const QString& id) const;

private:
    ObserverListModel m_model;
};
