/*
 * Holds a room's members as table rows and announces each structural change with the Qt signals
 * that fit it: a reset for new columns or rows, an insert or removal for one member, a layout
 * change for a sort. The two Follow methods choose between a one-row change and a full reset. They
 * decide by the row count and by m_inSetOrder, which SetRows raises and SortRows lowers.
 */
#include "model/ObserverListModel.h"

#include <algorithm>
#include <numeric>

void ObserverListModel::SetColumns(const QList<Column>& columns)
{
    beginResetModel();
    m_columns = columns;
    endResetModel();
}

void ObserverListModel::SetRows(const QList<TObserver>& rows)
{
    beginResetModel();
    m_rows = rows;
    m_inSetOrder = true;
    endResetModel();
}

void ObserverListModel::FollowArrival(const QList<TObserver>& record, bool added)
{
    // The record already holds the newcomer, so a record of 5 after an arrival must meet 4 rows
    // here; any other count means a change was missed and the rows are set anew.
    const qsizetype before = record.size() - (added ? 1 : 0);
    if (!m_inSetOrder || m_rows.size() != before)
        SetRows(record);
    else if (added)
        Append(record.last());
}

void ObserverListModel::FollowDeparture(const QList<TObserver>& record, int index)
{
    // The record has already lost the member: 4 left and a valid index must meet 5 rows. The index
    // counts in the record's order, so it fits the rows only while they are unsorted.
    const qsizetype before = record.size() + (index >= 0 ? 1 : 0);
    if (!m_inSetOrder || m_rows.size() != before)
        SetRows(record);
    else if (index >= 0)
        RemoveAt(index);
}

void ObserverListModel::Append(const TObserver& row)
{
    const int at = int(m_rows.size());
    beginInsertRows({}, at, at);
    m_rows.append(row);
    endInsertRows();
}

void ObserverListModel::RemoveAt(int index)
{
    // RemoveId relies on this check when it passes on the -1 of an unknown member.
    if (index < 0 || index >= m_rows.size())
        return;
    beginRemoveRows({}, index, index);
    m_rows.removeAt(index);
    endRemoveRows();
}

bool ObserverListModel::RemoveId(const QString& id)
{
    const int index = IndexOfId(id);
    RemoveAt(index);
    return index >= 0;
}

int ObserverListModel::IndexOfId(const QString& id) const
{
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows.at(i).Id == id)
            return i;
    return -1;
}

void ObserverListModel::SortRows(
    const std::function<bool(const TObserver&, const TObserver&)>& before)
{
    // Must be sent before the rows move, so that views can still take hold of their persistent
    // indexes.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    QList<int> order(m_rows.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return before(m_rows.at(a), m_rows.at(b)); });
    QList<TObserver> sorted;
    sorted.reserve(m_rows.size());
    QList<int> newRow(m_rows.size());
    for (int i = 0; i < order.size(); ++i) {
        sorted.append(m_rows.at(order.at(i)));
        newRow[order.at(i)] = i;
    }
    m_rows = sorted;
    // From here on a record's index no longer points at the same member here, so the next arrival
    // or departure resets the rows.
    m_inSetOrder = false;
    const QModelIndexList previous = persistentIndexList();
    QModelIndexList after;
    after.reserve(previous.size());
    // Each persistent index, such as a view's current row, is moved to its member's new row in the
    // same column; without this it would stay on the old row number and show another member.
    for (const QModelIndex& index : previous)
        after << this->index(newRow.value(index.row()), index.column());
    changePersistentIndexList(previous, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

QString ObserverListModel::Text(const TObserver& row, Field field)
{
    switch (field) {
    case Field::Caption:
        return row.Caption;
    case Field::Name:
        return row.Name;
    case Field::Grade:
        return row.RankText;
    case Field::MemberClass:
        return QString::number(row.MemberClass);
    case Field::GradeCode:
        return QString::number(row.Grade);
    case Field::Id:
        return row.Id;
    case Field::Key:
        return row.DisplayKey;
    }
    return {};
}

int ObserverListModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ObserverListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant ObserverListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= m_columns.size())
        return {};
    const TObserver& row = m_rows.at(index.row());
    const Column& column = m_columns.at(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return Text(row, column.field);
    case Qt::ForegroundRole:
        if (m_colour)
            if (const std::optional<QColor> colour = m_colour(row))
                return *colour;
        // An invalid value makes the view fall back to its own text colour.
        return {};
    case Qt::BackgroundRole:
        return m_background ? QVariant(*m_background) : QVariant();
    case Qt::TextAlignmentRole:
        return column.alignment ? QVariant(int(column.alignment)) : QVariant();
    default:
        return {};
    }
}

QVariant ObserverListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return {};
    const Column& column = m_columns.at(section);
    if (role == Qt::DisplayRole)
        return column.caption;
    if (role == Qt::TextAlignmentRole && column.captionAlignment)
        return int(column.captionAlignment);
    return {};
}
