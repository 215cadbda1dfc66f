#pragma once

#include "BatchedRowsModel.h"
#include "OrderedKeys.h"
#include "StableMergeSort.h"

#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QSet>
#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

// A list kept twice: a back store with every entry by key, in the order the
// entries arrived, and the shown table over an ordered list of keys. The shown
// rows change only when a caller says so (append, rebuild, sort, placement,
// removal); an entry that stops passing a filter stays shown until the next
// rebuild. A key is at most once in each list, so a change for a listed key
// rewrites it. Both orders find a key in constant time and its row in
// logarithmic time (OrderedKeys), so a change costs the same in a small and a
// large hall.
//
// After a sort the shown rows are in the sort's order but for the rows added
// or changed since (the unplaced rows, which stay where the change left them);
// placeUnplaced() moves just those where the order puts them, which is where
// the same sort run again would put them.
//
// With batched row changes, the rows that come, go and move while the events
// at hand are handled are told to the views as one layout change when control
// returns to the event loop. The model's rows and the persistent indexes (the
// views' selection and current row) follow each change at once, so what the
// model answers is always up to date; only the views lay out once per burst.
// Row must offer key().
template <typename Key, typename Row> class KeyedTableModel : public BatchedRowsModel
{
public:
    using BatchedRowsModel::BatchedRowsModel;

    void setRowChangesBatched(bool batched)
    {
        if (!batched)
            endRowBatch();
        m_batched = batched;
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : m_shown.size();
    }

    int backCount() const { return m_backOrder.size(); }
    QList<Key> backOrder() const { return m_backOrder.toList(); }
    QList<Key> shownKeys() const { return m_shown.toList(); }

    const Row* find(const Key& key) const
    {
        const auto it = m_rows.constFind(key);
        return it == m_rows.cend() ? nullptr : &*it;
    }
    bool isShown(const Key& key) const { return m_shown.contains(key); }
    int shownIndex(const Key& key) const { return m_shown.indexOf(key); }
    // The entry of a shown row; row must be in 0 ... rowCount() - 1.
    const Row& shownRow(int row) const { return *find(m_shown.at(row)); }

protected:
    // Whether a change of a shown row from `before` to `after` leaves it where
    // the last sort's order puts it; false moves it at the next placement.
    virtual bool keepsPlace(const Row& before, const Row& after) const
    {
        Q_UNUSED(before);
        Q_UNUSED(after);
        return false;
    }
    // A row enters (+1) or leaves (-1) the shown list, or changes there (its
    // old self leaves, its new self enters): for counters kept per change.
    virtual void countShown(const Row& row, int sign)
    {
        Q_UNUSED(row);
        Q_UNUSED(sign);
    }

    Row* findMutable(const Key& key)
    {
        const auto it = m_rows.find(key);
        return it == m_rows.end() ? nullptr : &*it;
    }

    void clearAll()
    {
        endRowBatch();
        beginResetModel();
        uncountShown();
        m_rows.clear();
        m_backOrder.clear();
        m_shown.clear();
        m_unplaced.clear();
        m_sorted = false;
        endResetModel();
    }

    // Room for the rows of a page set that starts: its first page names the
    // last page, and the pages before the last are full. A hostile count
    // reserves no more than a big hall holds.
    void reserveForPages(int lastPage, qsizetype perPage)
    {
        constexpr qsizetype kMostReserved = 20000;
        const qsizetype n = std::min(qsizetype(std::max(lastPage, 1)) * perPage, kMostReserved);
        m_rows.reserve(n);
        m_backOrder.reserve(n);
        m_shown.reserve(n);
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
        } else if (m_shown.contains(key)) {
            countShown(*it, -1);
            if (m_sorted && !keepsPlace(*it, row))
                m_unplaced.insert(key);
            *it = std::move(row);
            countShown(*it, 1);
            rowChanged(key);
        } else {
            *it = std::move(row);
        }
        return *it;
    }

    // Adds a listed key at the end of the shown list; a key already shown stays.
    void show(const Key& key)
    {
        const auto it = m_rows.constFind(key);
        if (it == m_rows.cend())
            return;
        // A shown key was told of its change when it was put back.
        if (m_shown.contains(key))
            return;
        const int end = m_shown.size();
        const bool batched = beginRowBatch(end);
        if (!batched)
            beginInsertRows({}, end, end);
        m_shown.append(key);
        if (m_sorted)
            m_unplaced.insert(key);
        countShown(*it, 1);
        if (!batched)
            endInsertRows();
    }

    // show() for each key in turn, with one insertion told to the views: a
    // loaded page of a thousand rows is one change for them, not a thousand.
    void showAll(const QList<Key>& keys)
    {
        QList<Key> fresh;
        QSet<Key> taken;
        fresh.reserve(keys.size());
        for (const Key& key : keys) {
            if (m_rows.contains(key) && !m_shown.contains(key) && !taken.contains(key)) {
                taken.insert(key);
                fresh.append(key);
            }
        }
        if (fresh.isEmpty())
            return;
        const int end = m_shown.size();
        const bool batched = beginRowBatch(end);
        if (!batched)
            beginInsertRows({}, end, end + int(fresh.size()) - 1);
        for (const Key& key : std::as_const(fresh)) {
            m_shown.append(key);
            if (m_sorted)
                m_unplaced.insert(key);
            countShown(*m_rows.constFind(key), 1);
        }
        if (!batched)
            endInsertRows();
    }

    void rowChanged(const Key& key)
    {
        const int at = shownIndex(key);
        if (at < 0)
            return;
        // The layout change that ends an open batch repaints the row.
        if (m_batchOpen)
            m_firstRearranged = std::min(m_firstRearranged, at);
        else
            emitRowChanged(at);
    }

    // Drops the key from both lists; false when it was not listed.
    bool erase(const Key& key)
    {
        const auto it = m_rows.find(key);
        if (it == m_rows.end())
            return false;
        m_backOrder.remove(key);
        const int at = shownIndex(key);
        if (at >= 0) {
            const bool batched = beginRowBatch(at);
            if (!batched)
                beginRemoveRows({}, at, at);
            countShown(*it, -1);
            m_shown.remove(key);
            m_unplaced.remove(key);
            if (batched)
                movePersistentRows(at, -1);
            else
                endRemoveRows();
        }
        m_rows.erase(it);
        return true;
    }

    // The shown list becomes the back list's entries that pass, in back order;
    // prepare gives each copied row what a shown row gets.
    template <typename Pass, typename Prepare> void rebuildShown(Pass pass, Prepare prepare)
    {
        endRowBatch();
        beginResetModel();
        uncountShown();
        QList<Key> shown;
        m_backOrder.forEach([&](const Key& key) {
            Row& row = m_rows[key];
            if (pass(row)) {
                prepare(row);
                shown.append(key);
                countShown(row, 1);
            }
        });
        m_shown.assign(shown);
        m_unplaced.clear();
        m_sorted = false;
        endResetModel();
    }

    // Sorts the shown rows with each comparison of two rows in turn
    // (StableMergeSort); views keep their selection through the persistent indexes.
    template <typename... Compare> void sortShown(Compare... passes)
    {
        const QList<Key> keys = m_shown.toList();
        std::vector<const Row*> rows;
        rows.reserve(std::size_t(keys.size()));
        for (const Key& key : keys)
            rows.push_back(&*m_rows.constFind(key));
        endRowBatch();
        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        const QModelIndexList before = persistentIndexList();
        QList<Key> keysBefore;
        for (const QModelIndex& index : before)
            keysBefore.append(keys.at(index.row()));
        (StableMergeSort(rows, [&](const Row* a, const Row* b) { return passes(*a, *b); }), ...);
        QList<Key> sorted;
        sorted.reserve(keys.size());
        for (const Row* row : rows)
            sorted.append(row->key());
        m_shown.assign(sorted);
        m_unplaced.clear();
        m_sorted = true;
        QModelIndexList after;
        for (qsizetype i = 0; i < before.size(); ++i)
            after.append(index(shownIndex(keysBefore.at(i)), before.at(i).column()));
        changePersistentIndexList(before, after);
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    }

    // Whether the shown rows are in the order of the last sortShown(), but for
    // the unplaced rows; a rebuild or a reset ends that.
    bool shownSorted() const { return m_sorted; }

    // Moves each unplaced row where `less`, a strict order that agrees with the
    // last sort on every row placed, puts it: after the rows it does not go
    // before. The view is told of each row moved, one at a time.
    template <typename Less> void placeUnplaced(Less less)
    {
        if (m_unplaced.isEmpty())
            return;
        // The unplaced rows go to the end first, so the placed ones before
        // them are in order for the searches.
        int tail = 0;
        while (tail < m_shown.size() && m_unplaced.contains(m_shown.at(m_shown.size() - 1 - tail)))
            ++tail;
        std::vector<std::pair<int, Key>> scattered;
        for (const Key& key : std::as_const(m_unplaced)) {
            const int at = m_shown.indexOf(key);
            if (at < m_shown.size() - tail)
                scattered.emplace_back(at, key);
        }
        std::sort(scattered.begin(), scattered.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& entry : scattered)
            moveShown(m_shown.indexOf(entry.second), m_shown.size() - 1);
        for (int placed = m_shown.size() - int(m_unplaced.size()); placed < m_shown.size();
             ++placed) {
            const Key key = m_shown.at(placed);
            const Row& row = *m_rows.constFind(key);
            const int to = m_shown.partitionPoint([&](const Key& other) {
                return !m_unplaced.contains(other) && !less(row, *m_rows.constFind(other));
            });
            m_unplaced.remove(key);
            moveShown(placed, to);
        }
    }

private:
    void emitRowChanged(int at) { emit dataChanged(index(at, 0), index(at, columnCount() - 1)); }

    void uncountShown()
    {
        m_shown.forEach([&](const Key& key) { countShown(*m_rows.constFind(key), -1); });
    }

    // Moves one shown row so that it stands at `to` afterwards.
    void moveShown(int from, int to)
    {
        if (from == to)
            return;
        const bool batched = beginRowBatch(std::min(from, to));
        if (!batched)
            beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
        const Key key = m_shown.at(from);
        m_shown.remove(key);
        m_shown.insert(to, key);
        if (batched)
            movePersistentRows(from, to);
        else
            endMoveRows();
    }

    // With batched changes, opens the burst's layout change if none is open
    // and notes that rows from firstRow on change; false when unbatched.
    bool beginRowBatch(int firstRow)
    {
        if (!m_batched)
            return false;
        if (!m_batchOpen) {
            emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
            m_batchOpen = true;
            if (!m_batchEndPosted) {
                m_batchEndPosted = true;
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        m_batchEndPosted = false;
                        endRowBatch();
                    },
                    Qt::QueuedConnection);
            }
        }
        m_firstRearranged = std::min(m_firstRearranged, firstRow);
        return true;
    }

    // Ends an open burst: the views lay the rows out again.
    void endRowBatch()
    {
        if (!m_batchOpen)
            return;
        m_batchOpen = false;
        const int first = std::exchange(m_firstRearranged, INT_MAX);
        emit rowsRearranged(first);
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    }

    // Keeps the persistent indexes on their rows when the row at `from` moves
    // to `to`, or leaves the list (to -1): the few that the views hold (the
    // selection, the current row, the row under the mouse) are fixed at once.
    void movePersistentRows(int from, int to)
    {
        const QModelIndexList before = persistentIndexList();
        QModelIndexList after;
        after.reserve(before.size());
        for (const QModelIndex& index : before) {
            int row = index.row();
            if (row == from)
                row = to;
            else if (to < 0 && row > from)
                --row;
            else if (to > from && row > from && row <= to)
                --row;
            else if (to >= 0 && to < from && row >= to && row < from)
                ++row;
            after.append(row < 0 ? QModelIndex() : this->index(row, index.column()));
        }
        changePersistentIndexList(before, after);
    }

    QHash<Key, Row> m_rows;
    OrderedKeys<Key> m_backOrder;
    OrderedKeys<Key> m_shown;
    QSet<Key> m_unplaced;
    bool m_sorted = false;
    bool m_batched = false;
    bool m_batchOpen = false;
    bool m_batchEndPosted = false;
    int m_firstRearranged = INT_MAX;
};
