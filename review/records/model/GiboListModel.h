#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <array>
#include <vector>

struct TGiboEntry;

// The record library's rows: the cells of each stored record as the list
// shows them, appended page by page and sorted by a column on request.
class GiboListModel : public QAbstractTableModel
{
public:
    static constexpr int kColumns = 13;
    static constexpr int kNumberColumn = 1;
    static constexpr int kKindColumn = 2;
    static constexpr int kWinnerColumn = 12;

    explicit GiboListModel(QObject* parent = nullptr);

    // How the cells are made: the edition and whose records are shown.
    struct Context
    {
        int site = 0;
        bool ownRecords = false;
        QString ownId;
        QString ownKey; // the member's display key, which the players are shown against
    };
    // Rows of kind 'j' and 'r' are left out on sites 4 and 11.
    void Append(const QList<TGiboEntry>& entries, const Context& context);
    void Clear();
    // 12 columns on the normal editions, 13 on the operator ones.
    void SetColumnCount(int columns);
    // Own-records rows whose winner cell is not "1" are drawn grey.
    void SetOwnRecords(bool on);

    // Flips the column's direction and sorts by its cells; column 0 does not sort.
    void SortBy(int column);
    int Direction(int column) const;
    // All directions back to descending, as for a new list.
    void ResetDirections();

    QString Cell(int row, int column) const;
    int RecordNumber(int row) const;
    bool Grey(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    struct Row
    {
        QStringList cells;
        int number = 0;
        // The integer columns' values, valid only when the cell is one.
        std::array<qint64, 3> ints{};
        std::array<bool, 3> isInt{};
        std::array<int, 2> grades{};
    };
    static Row MakeRow(const TGiboEntry& entry, const Context& context);
    int compare(int column, const Row& a, const Row& b) const;

    std::vector<Row> m_rows;
    std::array<int, kColumns> m_directions{};
    QStringList m_captions;
    int m_columns = kColumns - 1;
    bool m_ownRecords = false;
};
