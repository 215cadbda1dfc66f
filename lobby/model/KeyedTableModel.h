#pragma once

#include "StableMergeSort.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <vector>

// A list kept twice: a back store with every entry by key, in the order the
// entries arrived, and the shown table over an ordered list of keys. The shown
// rows change only when a caller says so (append, rebuild, sort, removal); an
// entry that stops passing a filter stays shown until the next rebuild. A key
// is at most once in each list, so a change for a listed key rewrites it.
// Row must offer key().
template <typename Key, typename Row> class KeyedTableModel : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_shown.size());
    }

    int backCount() const { return int(m_backOrder.size()); }
    const QList<Key>& backOrder() const { return m_backOrder; }
    const QList<Key>& shownKeys() const { return m_shown; }

    const Row* find(const Key& key) const
    {
        const auto it = m_rows.constFind(key);
        return it == m_rows.cend() ? nullptr : &*it;
    }
    bool isShown(const Key& key) const { return m_shown.contains(key); }
    int shownIndex(const Key& key) const { return int(m_shown.indexOf(key)); }
    // The entry of a shown row; row must be in 0 ... rowCount() - 1.
    const Row& shownRow(int row) const { return *find(m_shown.at(row)); }

protected:
    Row* findMutable(const Key& key)
    {
        const auto it = m_rows.find(key);
        return it == m_rows.end() ? nullptr : &*it;
    }

    void clearAll()
    {
        beginResetModel();
        m_rows.clear();
        m_backOrder.clear();
        m_shown.clear();
        endResetModel();
    }

    // Puts the row into the back store: a listed key keeps its place and its
    // shown row (which is told of the change), a new one goes last.
    Row& putBack(Row row)
    {
        const Key key = row.key();
        auto it = m_rows.find(key);
        if (it == m_rows.end()) {
            m_backOrder.append(key);
            it = m_rows.insert(key, std::move(row));
        } else {
            *it = std::move(row);
            rowChanged(key);
        }
        return *it;
    }

    // Adds a listed key at the end of the shown list; a key already shown is
    // only told of its change.
    void show(const Key& key)
    {
        if (!m_rows.contains(key))
            return;
        const int at = shownIndex(key);
        if (at >= 0) {
            emitRowChanged(at);
            return;
        }
        const int end = int(m_shown.size());
        beginInsertRows({}, end, end);
        m_shown.append(key);
        endInsertRows();
    }

    void rowChanged(const Key& key)
    {
        const int at = shownIndex(key);
        if (at >= 0)
            emitRowChanged(at);
    }

    // Drops the key from both lists; false when it was not listed.
    bool erase(const Key& key)
    {
        if (!m_rows.remove(key))
            return false;
        m_backOrder.removeOne(key);
        const int at = shownIndex(key);
        if (at >= 0) {
            beginRemoveRows({}, at, at);
            m_shown.removeAt(at);
            endRemoveRows();
        }
        return true;
    }

    // The shown list becomes the back list's entries that pass, in back order;
    // prepare gives each copied row what a shown row gets.
    template <typename Pass, typename Prepare> void rebuildShown(Pass pass, Prepare prepare)
    {
        beginResetModel();
        m_shown.clear();
        for (const Key& key : std::as_const(m_backOrder)) {
            Row& row = m_rows[key];
            if (pass(row)) {
                prepare(row);
                m_shown.append(key);
            }
        }
        endResetModel();
    }

    // Sorts the shown rows with each comparison of two rows in turn
    // (StableMergeSort); views keep their selection through the persistent indexes.
    template <typename... Compare> void sortShown(Compare... passes)
    {
        std::vector<const Row*> rows;
        rows.reserve(std::size_t(m_shown.size()));
        for (const Key& key : std::as_const(m_shown))
            rows.push_back(&*m_rows.constFind(key));
        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        const QModelIndexList before = persistentIndexList();
        QList<Key> keysBefore;
        for (const QModelIndex& index : before)
            keysBefore.append(m_shown.at(index.row()));
        (StableMergeSort(rows, [&](const Row* a, const Row* b) { return passes(*a, *b); }), ...);
        for (qsizetype i = 0; i < m_shown.size(); ++i)
            m_shown[i] = rows[std::size_t(i)]->key();
        QModelIndexList after;
        for (qsizetype i = 0; i < before.size(); ++i)
            after.append(index(shownIndex(keysBefore.at(i)), before.at(i).column()));
        changePersistentIndexList(before, after);
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    }

private:
    void emitRowChanged(int at) { emit dataChanged(index(at, 0), index(at, columnCount() - 1)); }

    QHash<Key, Row> m_rows;
    QList<Key> m_backOrder;
    QList<Key> m_shown;
};
