/*
 * Keeps stored records as ready-made rows of cell texts and serves them to Qt views. Append turns
 * entries into rows through MakeRow, which also works out the number and grade sort keys once, so
 * SortBy need not parse cells for each comparison. Directions are kept per column and survive
 * Clear until ResetDirections. Changes to rows or columns are wrapped in the begin/end or layout
 * signals that QAbstractItemModel demands, so views and their persistent indexes stay in step with
 * m_rows.
 */
#include "model/GiboListModel.h"

#include "Catalogue.h"
#include "Fields.h"
#include "Sites.h"
#include "model/GiboCells.h"
#include "model/ListOrder.h"
#include "model/StableMergeSort.h"
#include "model/TGiboEntry.h"
#include "records/ChatText.h"
#include "records/Ranks.h"

#include <QColor>
#include <numeric>

namespace {

constexpr int kCaptionsText = 904;
constexpr int kWhiteGradeColumn = 5;
constexpr int kBlackGradeColumn = 7;
constexpr int kMovesColumn = 9;
constexpr int kPointsColumn = 11;
// A column's position here is its slot in Row::ints and Row::isInt: column 9 is slot 1. Those
// arrays have three slots, so a further integer column needs them widened too.
constexpr std::array<int, 3> kIntColumns{1, kMovesColumn, kPointsColumn};

// Indexed by column. If kColumns grew without a new entry here, the added column would silently
// get 0, no horizontal alignment.
constexpr std::array<Qt::Alignment::Int, GiboListModel::kColumns> kAlignments{
    Qt::AlignLeft,  Qt::AlignLeft,  Qt::AlignHCenter, Qt::AlignHCenter, Qt::AlignLeft,
    Qt::AlignRight, Qt::AlignLeft,  Qt::AlignRight,   Qt::AlignLeft,    Qt::AlignRight,
    Qt::AlignLeft,  Qt::AlignRight, Qt::AlignLeft};

int IntIndex(int column)
{
    for (std::size_t i = 0; i < kIntColumns.size(); ++i)
        if (kIntColumns[i] == column)
            return int(i);
    return -1;
}

bool Skipped(const TGiboEntry& e, int site)
{
    const QChar kind = e.KindChar();
    return (site == 4 || site == 11) && (kind == QLatin1Char('j') || kind == QLatin1Char('r'));
}

} // namespace

GiboListModel::GiboListModel(QObject* parent) : QAbstractTableModel(parent)
{
    m_captions = MessageList(kCaptionsText);
    ResetDirections();
}

GiboListModel::Row GiboListModel::MakeRow(const TGiboEntry& e, const Context& c)
{
    Row r;
    r.number = e.Number;
    const bool operatorEdition = IsOperatorEdition(c.site);
    r.cells = QStringList{QString(),
                          PadLeftSpaces(QString::number(e.Number), 7),
                          GiboCells::KindText(e),
                          e.Date,
                          GetDisplayName(c.ownKey, e.WhiteId, e.WhiteName, e.WhiteKey),
                          GetGradeText(e.WhiteGrade),
                          GetDisplayName(c.ownKey, e.BlackId, e.BlackName, e.BlackKey),
                          GetGradeText(e.BlackGrade),
                          GiboCells::Conditions(e),
                          PadLeftSpaces(QString::number(e.Moves + e.Handicap), 3),
                          GiboCells::ResultCell(e.Result, operatorEdition),
                          operatorEdition ? QString::number(e.Points) : QString(),
                          GiboCells::WinnerCell(e, c.ownRecords, c.ownId)};
    // The keys are read back from the cell texts with the padding trimmed. Points are blank
    // outside the operator editions, so isInt is false there and compare treats all those rows as
    // ties.
    for (std::size_t i = 0; i < kIntColumns.size(); ++i) {
        bool ok = false;
        r.ints[i] = r.cells.at(kIntColumns[i]).trimmed().toLongLong(&ok);
        r.isInt[i] = ok;
    }
    r.grades = {GradeListIndex(r.cells.at(kWhiteGradeColumn)),
                GradeListIndex(r.cells.at(kBlackGradeColumn))};
    return r;
}

void GiboListModel::Append(const QList<TGiboEntry>& entries, const Context& context)
{
    // Rows are built before the insert is announced, because beginInsertRows needs the final count
    // and some entries may be skipped.
    std::vector<Row> added;
    added.reserve(std::size_t(entries.size()));
    for (const TGiboEntry& e : entries)
        if (!Skipped(e, context.site))
            added.push_back(MakeRow(e, context));
    // Without this an empty page would announce a last row below the first, which Qt does not
    // allow.
    if (added.empty())
        return;
    const int first = int(m_rows.size());
    // The last row is inclusive: 3 rows added to 100 are announced as 100 to 102. New rows go to
    // the end even when the list was sorted before.
    beginInsertRows({}, first, first + int(added.size()) - 1);
    for (Row& r : added)
        m_rows.push_back(std::move(r));
    endInsertRows();
}

void GiboListModel::Clear()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

void GiboListModel::SetColumnCount(int columns)
{
    beginResetModel();
    // A column hidden by a lower count keeps its cells: with 12 columns shown, Grey still reads
    // the winner cell at index 12.
    m_columns = std::clamp(columns, 1, int(kColumns));
    endResetModel();
}

// Only the colour follows this flag. The winner cells were made with Context::ownRecords, which is
// passed separately to Append, so the two have to agree.
void GiboListModel::SetOwnRecords(bool on)
{
    m_ownRecords = on;
    if (!m_rows.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, m_columns - 1), {Qt::ForegroundRole});
}

void GiboListModel::ResetDirections()
{
    m_directions.fill(2);
}

int GiboListModel::Direction(int column) const
{
    return column >= 0 && column < kColumns ? m_directions[std::size_t(column)] : 0;
}

// Ties are not transitive for the integer columns: with cells 5, blank and 3, the blank ties with
// both although 5 and 3 differ. That is no strict weak ordering, so this must not be handed to
// std::sort or std::stable_sort.
int GiboListModel::compare(int column, const Row& a, const Row& b) const
{
    const bool descending = m_directions[std::size_t(column)] == 2;
    int order = 0;
    if (const int i = IntIndex(column); i >= 0) {
        // A cell that is no number never sorts before another: the pair keeps its order.
        if (!a.isInt[std::size_t(i)] || !b.isInt[std::size_t(i)])
            return 0;
        order = ListOrder::ThreeWay(a.ints[std::size_t(i)], b.ints[std::size_t(i)]);
    } else if (column == kWhiteGradeColumn || column == kBlackGradeColumn) {
        const std::size_t g = column == kWhiteGradeColumn ? 0 : 1;
        order = ListOrder::ThreeWay(a.grades[g], b.grades[g]);
    } else {
        order = ListOrder::TextOrder(a.cells.at(column), b.cells.at(column));
    }
    // Negating leaves a tie at 0, so equal rows are ties in both directions.
    return descending ? -order : order;
}

void GiboListModel::SortBy(int column)
{
    if (column <= 0 || column >= kColumns)
        return;
    int& direction = m_directions[std::size_t(column)];
    // Flipped before sorting, since compare reads the direction from m_directions.
    direction = ListOrder::Toggled(direction);
    // Has to come before any row moves, so that views can still save their positions as persistent
    // indexes.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Positions are sorted, not rows, and the rows moved once into their order.
    std::vector<std::size_t> order(m_rows.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    StableMergeSort(
        order, [&](std::size_t a, std::size_t b) { return compare(column, m_rows[a], m_rows[b]); });
    std::vector<Row> sorted;
    sorted.reserve(m_rows.size());
    // Maps old row to new row: order {2, 0, 1} puts old row 2 first, so newRow becomes {1, 2, 0}.
    std::vector<int> newRow(m_rows.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        newRow[order[i]] = int(i);
        sorted.push_back(std::move(m_rows[order[i]]));
    }
    m_rows = std::move(sorted);
    // The views keep their selection and current row on the same records.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& i : before)
        after << index(newRow[std::size_t(i.row())], i.column());
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

QString GiboListModel::Cell(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= kColumns)
        return QString();
    return m_rows[std::size_t(row)].cells.at(column);
}

int GiboListModel::RecordNumber(int row) const
{
    // A row outside the list has an empty cell and so gives 0.
    return Cell(row, kNumberColumn).trimmed().toInt();
}

bool GiboListModel::Grey(int row) const
{
    return m_ownRecords && Cell(row, kWinnerColumn) != QLatin1String("1");
}

int GiboListModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and the cells of a table have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int GiboListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant GiboListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= m_columns)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return Cell(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return int(kAlignments[std::size_t(index.column())] | Qt::AlignVCenter);
    case Qt::ForegroundRole:
        return Grey(index.row()) ? QColor(Qt::gray) : QColor(Qt::black);
    case Qt::BackgroundRole:
        return QColor(Qt::white);
    default:
        return {};
    }
}

QVariant GiboListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // value() gives an empty caption for a section past the end of the list.
    return m_captions.value(section);
}
