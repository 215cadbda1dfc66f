/*
 * Holds a filtered copy of the lobby's room rows as a Qt table model, sorts it by column and
 * decides whether a picked row may be entered. A fill replaces the rows and then runs the same
 * sort a column click does, so both go through compare() and the per-column directions kept in the
 * model. The pin mode belongs to the caller and is handed in with each sort; it can put certain
 * room classes ahead of the chosen column's order. Row numbers hold only until the next fill or
 * sort, since both reorder the rows.
 */
#include "model/RoomPicker.h"

#include "Catalogue.h"
#include "model/StableMergeSort.h"
#include "records/Ranks.h"

#include <functional>

namespace {

constexpr int kSubItems = 20;
constexpr int kTypeCodeItem = 17;
constexpr int kStateItem = 7;
constexpr int kPlayingText = 1580;
constexpr int kColumnsText = 933;

QString Item(const LobbyRoomRow& row, int item)
{
    // An index outside the list gives an empty string, so short rows need no check by the callers.
    return row.subItems.value(item);
}

QChar TypeChar(const LobbyRoomRow& row, int n)
{
    // Positions in the type code count from 1. A code shorter than n gives a space, which matches
    // none of the classes tested here, so such a row counts as an ordinary room.
    const QString type = Item(row, kTypeCodeItem);
    return n <= type.size() ? type.at(n - 1) : QLatin1Char(' ');
}

bool IsBetting(const LobbyRoomRow& row)
{
    const QChar sixth = TypeChar(row, 6);
    return sixth == QLatin1Char('2') || sixth == QLatin1Char('3');
}

int BaseGrade(int code)
{
    // Codes above 100 fold onto the same base grade: 131 becomes 31, while 100 itself stays 100.
    return code > 100 ? code - 100 : code;
}

int Directed(int order, int direction)
{
    return direction == 1 ? order : -order;
}

template <typename T> int ThreeWay(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

RoomPicker::RoomPicker(QObject* parent) : QAbstractTableModel(parent)
{
    // SortBy() flips before it sorts, so starting at 2 makes the first sort of any column run in
    // direction 1.
    m_directions.fill(2);
}

void RoomPicker::Fill(const QList<LobbyRoomRow>& rows, int& pinMode)
{
    beginResetModel();
    m_rows.clear();
    for (const LobbyRoomRow& row : rows) {
        const QChar cls = TypeChar(row, 3);
        if (cls == QLatin1Char('5') || cls == QLatin1Char('9') || cls == QLatin1Char('r'))
            continue;
        LobbyRoomRow copy = row;
        // Every kept row has at least kSubItems entries, even when the lobby delivered fewer.
        while (copy.subItems.size() < kSubItems)
            copy.subItems << QString();
        m_rows.push_back(std::move(copy));
    }
    endResetModel();
    pinMode = 6;
    // SortBy() turns this 2 into 1, so a fill ends in the same direction whatever the user had
    // clicked before.
    m_directions[5] = 2;
    SortBy(5, pinMode);
}

void RoomPicker::FillGames(const QList<LobbyRoomRow>& rows)
{
    static const QString notGames = QStringLiteral("23459jr");
    beginResetModel();
    m_rows.clear();
    for (const LobbyRoomRow& row : rows) {
        // The state is compared as shown text, so a row passes only if its state cell equals
        // message 1580 exactly.
        if (Item(row, kStateItem) != MessageText(kPlayingText) ||
            notGames.contains(TypeChar(row, 3)))
            continue;
        LobbyRoomRow copy = row;
        while (copy.subItems.size() < kSubItems)
            copy.subItems << QString();
        m_rows.push_back(std::move(copy));
    }
    endResetModel();
    m_directions[5] = 2;
    // Pin mode 0 matches neither pinning branch of compare(), which leaves the grade order alone
    // to decide.
    SortBy(5, 0);
}

QStringList RoomPicker::ColumnCaptions(bool commaCaptions)
{
    // Text 933: the column count, then the captions.
    const QChar separator = commaCaptions ? QLatin1Char(',') : QLatin1Char('|');
    // A text such as "|2|A|B" splits into an empty entry, "2", "A" and "B"; the empty entry goes
    // first, then the count, leaving the captions. Without a leading separator only the count is
    // dropped.
    QStringList captions = MessageText(kColumnsText).split(separator);
    if (!captions.isEmpty() && captions.first().isEmpty())
        captions.removeFirst();
    if (!captions.isEmpty())
        captions.removeFirst();
    return captions;
}

QList<int> RoomPicker::ColumnWidths(int site)
{
    if (site == 5)
        return {18, 37, 0, 0, 96, 60, 96, 60, 40, 40, 40, 450};
    if (site == 11)
        return {18, 37, 60, 55, 105, 60, 105, 60, 40, 50, 50, 350};
    return {18, 37, 48, 48, 90, 60, 90, 60, 37, 37, 37, 350};
}

int RoomPicker::Direction(int column) const
{
    return column >= 0 && column < kSortColumns ? m_directions[std::size_t(column)] : 0;
}

int RoomPicker::compare(int c, int pinMode, const LobbyRoomRow& a, const LobbyRoomRow& b) const
{
    const int direction = m_directions[std::size_t(c)];
    if (c == 5 || c == 7) {
        if (pinMode == 5) {
            // Class 3 goes before class 4, and both before the rest. Two rows of the same class
            // fall through to the grade comparison below.
            for (const QChar first : {QLatin1Char('3'), QLatin1Char('4')}) {
                const bool x = TypeChar(a, 3) == first, y = TypeChar(b, 3) == first;
                if (x != y)
                    return x ? -1 : 1;
            }
        } else if (pinMode == 6 && (IsBetting(a) || IsBetting(b))) {
            static const QList<int> pinned{26, 38, 39, 61, 63, 67};
            static const QList<int> live{14, 27, 31, 62, 64, 68};
            // Lower ranks come first, whatever the sort direction. The rank looks at picture and
            // state, not at betting: picture 14 ranks 1 while the game is being played and 2
            // otherwise, and picture 26 ranks 0 in any state.
            const auto rank = [](const LobbyRoomRow& r) {
                if (pinned.contains(r.image))
                    return 0;
                if (live.contains(r.image) && Item(r, kStateItem) == MessageText(kPlayingText))
                    return 1;
                return 2;
            };
            if (const int order = ThreeWay(rank(a), rank(b)))
                return order;
            if (IsBetting(a))
                return -1;
            // At least one of the two rows is a betting room here, so if it is not a, it is b.
            return 1;
        }
        // Grades are compared by their sort index, because their texts would not sort by strength.
        const int x = GradeSortIndex(Item(a, c - 1));
        const int y = GradeSortIndex(Item(b, c - 1));
        return Directed(ThreeWay(x, y), direction);
    }
    if (pinMode == 5 && (TypeChar(a, 3) == QLatin1Char('3') || TypeChar(a, 3) == QLatin1Char('4')))
        return -1;
    if (pinMode == 6 && IsBetting(a))
        return -1;
    if (c == 0)
        return Directed(ThreeWay(a.image, b.image), direction);
    const QString x = Item(a, c - 1), y = Item(b, c - 1);
    if (c == 1 || c == 3 || c == 9 || c == 10) {
        bool okX = false, okY = false;
        const qint64 nx = x.toLongLong(&okX), ny = y.toLongLong(&okY);
        // A cell that is not a whole number, an empty one included, makes the pair a tie instead
        // of counting as 0.
        if (!okX || !okY)
            return 0;
        return Directed(ThreeWay(nx, ny), direction);
    }
    return Directed(ThreeWay(x.compare(y), 0), direction);
}

void RoomPicker::SortBy(int column, int pinMode)
{
    if (column < 0 || column >= kSortColumns)
        return;
    int& direction = m_directions[std::size_t(column)];
    // Anything but 1 becomes 1, so repeated calls alternate between 1 and 2. The flip must come
    // before the sort, as compare() reads the stored direction.
    direction = direction == 1 ? 2 : 1;
    beginResetModel();
    StableMergeSort(m_rows, [&](const LobbyRoomRow& a, const LobbyRoomRow& b) {
        return compare(column, pinMode, a, b);
    });
    endResetModel();
}

QColor RoomPicker::RowColour(const LobbyRoomRow& row)
{
    // Text that is no number reads as 0 and gets no colour. A base grade of 11 to 19 on either
    // side wins over a 31 on the other, so codes 115 and 31 give the brown.
    const int white = BaseGrade(Item(row, 13).toInt());
    const int black = BaseGrade(Item(row, 16).toInt());
    const auto professional = [](int code) { return code >= 11 && code <= 19; };
    if (professional(white) || professional(black))
        return QColor(128, 64, 0);
    if (white == 31 || black == 31)
        return QColor(2, 114, 208);
    // An invalid colour makes data() return nothing for the foreground, so the view keeps its own
    // text colour.
    return {};
}

RoomPicker::Pick RoomPicker::Choose(int row, const std::function<bool(int)>& inSlot,
                                    const QString& ownId) const
{
    Pick pick;
    if (row < 0 || row >= RowCount())
        return pick;
    const LobbyRoomRow& r = m_rows.at(std::size_t(row));
    const int room = Item(r, 0).toInt();
    // A room cell that is not a number reads as 0 and is refused here, before inSlot is asked.
    if (room <= 0 || inSlot(room) || TypeChar(r, 3) == QLatin1Char('9'))
        return pick;
    // Without the empty check, an empty own id would match a row whose player cell is empty and
    // refuse it.
    if (!ownId.isEmpty() && (Item(r, 3) == ownId || Item(r, 5) == ownId))
        return pick;
    pick.accepted = true;
    pick.room = room;
    // A locked room is still accepted; the flag only tells the caller about it.
    pick.locked = r.image == kLockedImage;
    return pick;
}

Qt::Alignment RoomPicker::ColumnAlignment(int column)
{
    static const std::array<Qt::Alignment, kShownColumns> alignments{
        Qt::AlignLeft,    Qt::AlignLeft,  Qt::AlignHCenter, Qt::AlignRight,
        Qt::AlignLeft,    Qt::AlignRight, Qt::AlignLeft,    Qt::AlignRight,
        Qt::AlignHCenter, Qt::AlignRight, Qt::AlignRight,   Qt::AlignLeft};
    return column >= 0 && column < kShownColumns ? alignments[std::size_t(column)]
                                                 : Qt::Alignment(Qt::AlignLeft);
}

int RoomPicker::rowCount(const QModelIndex& parent) const
{
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : RowCount();
}

int RoomPicker::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kShownColumns;
}

QVariant RoomPicker::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= RowCount())
        return {};
    const LobbyRoomRow& row = m_rows.at(std::size_t(index.row()));
    switch (role) {
    case Qt::DisplayRole:
        return index.column() == 0 ? row.caption : Item(row, index.column() - 1);
    case Qt::ForegroundRole: {
        const QColor colour = RowColour(row);
        return colour.isValid() ? QVariant(colour) : QVariant();
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(ColumnAlignment(index.column()) | Qt::AlignVCenter);
    case Qt::UserRole:
        return row.image;
    case kIconRole:
        return index.column() == 0 ? QVariant(row.image) : QVariant();
    default:
        return {};
    }
}

QVariant RoomPicker::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return m_captions.value(section);
}
