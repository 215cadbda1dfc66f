/*
 * Keeps the waiting users of a hall, from server pages and single changes to sorted table cells.
 * Each record becomes a UserRow in makeRow, goes to the back store, and is shown when the filter
 * passes it. Sorting works on the shown rows through compare, which reads the direction held per
 * column index; a finished load and some user changes bring back the grade order. Column indexes
 * of the sort count from 0, while ColumnText counts columns from 1. The hall must be set before
 * its users are loaded, because icons are worked out once, when a row is made.
 */
#include "UserListModel.h"

#include "Catalogue.h"
#include "Fields.h"
#include "ListOrder.h"
#include "ListPage.h"
#include "LobbyFilters.h"
#include "Sites.h"
#include "records/ChatText.h"
#include "records/Ranks.h"
#include "records/ServiceRecords.h"
#include "session/TMyInfo.h"
#include "system/SystemHelpers.h"

using namespace ListOrder;

namespace {

// On these sites the affiliation column leaves out the club name and the points column leaves out
// the tier texts.
bool SiteOfPlainColumns(int site)
{
    return site == 4 || site == 5 || site == 11 || site == 15 || site == 16;
}

bool IsOperatorId(const QString& id)
{
    // The Korean prefix must match exactly, while "MASTER" matches in either case.
    return id.startsWith(QStringLiteral("운영자")) ||
           QStringView(id).left(6).compare(QLatin1String("MASTER"), Qt::CaseInsensitive) == 0;
}

// Users listed ahead of the others by every column but the grade.
bool ListedFirst(const UserRow& row)
{
    const int type = row.entry.MemberType;
    return row.own || row.operatorId || type == 4 || type == 5;
}

// Maps a one-letter class to its icon, or -1 when the letter has none. Letters o to q take two
// icons each, yes before no: 'p' for member type 7 with a no status gives 80 + 2 * 1 + 1 = 83.
int LetterIcon(const QString& letter, bool yes, int memberType)
{
    if (letter.size() != 1)
        return -1;
    // A character outside Latin-1 becomes 0 here, falls in none of the ranges and ends at -1.
    const char c = letter.at(0).toLatin1();
    if (c >= 'b' && c <= 'i')
        return (yes ? 45 : 53) + (c - 'b');
    if (c == 'k')
        return yes ? 65 : 66;
    if (c >= 'l' && c <= 'n')
        return 71 + (c - 'l');
    if (c >= 'o' && c <= 'q') {
        const int base = (memberType == 7 || memberType == 8) ? 80 : 74;
        return base + 2 * (c - 'o') + (yes ? 0 : 1);
    }
    return -1;
}

} // namespace

// Class group A gets a fixed icon by member type. For the others the tests run from general to
// special and a later match replaces an earlier one, so their order decides the icon.
int UserIcon(const TUserEntry& e, int site, int hall, const QString& ownId)
{
    const bool dash = e.HasStatusDash();
    const QString& letter = e.ClassLetter;
    if (e.IsClassGroupA()) {
        // Letters l to n have one icon whatever the status says, so the true passed for yes has no
        // effect on the result.
        if (dash && (letter == QLatin1String("l") || letter == QLatin1String("m") ||
                     letter == QLatin1String("n")))
            return LetterIcon(letter, true, e.MemberType);
        switch (e.MemberType) {
        case 1:
            return 0;
        case 4:
            return 1;
        case 5:
            return 2;
        default:
            return 3;
        }
    }
    // Without a dash the status can't be split into availability and memo, and the user gets no
    // icon.
    if (!dash)
        return -1;
    const bool yes = e.Availability() == QLatin1String("Yes");
    int icon = yes ? 8 : 9;
    if (e.MemberType == 2)
        icon = yes ? 10 : 11;
    if (e.MemberType == 7 || e.MemberType == 8)
        icon = yes ? 69 : 70;
    if (letter == QLatin1String("1"))
        icon = yes ? 12 : 13;
    if (letter == QLatin1String("2"))
        icon = yes ? 29 : 30;
    // Away from site 91, other users with letter 1 or 2 show the yes icon even when their status
    // is no; the member's own row keeps the 13 or 30 chosen above.
    if (site != 91 && e.MemberId != ownId) {
        if (letter == QLatin1String("1"))
            icon = 12;
        if (letter == QLatin1String("2"))
            icon = 29;
    }
    if (hall == 8 && letter == QLatin1String("5"))
        icon = yes ? 40 : 41;
    // Tested last, so a letter icon wins over the member type. Digits give -1 here and leave the
    // icon already chosen.
    const int byLetter = LetterIcon(letter, yes, e.MemberType);
    if (byLetter >= 0)
        icon = byLetter;
    return icon;
}

// The member, groups and filters are held by reference and must outlive the model; the edition is
// copied.
UserListModel::UserListModel(const TMyInfo& me, const TGroupInfo& groups,
                             const LobbyFilters& filters, const LobbyEdition& edition,
                             QObject* parent)
    : KeyedTableModel(parent), m_me(me), m_groups(groups), m_filters(filters), m_edition(edition)
{
    // The direction array has no initial values of its own, so it must be filled before the first
    // sort toggles an entry.
    resetSortDirections();
}

UserRow UserListModel::makeRow(const TUserEntry& entry) const
{
    UserRow row;
    row.entry = entry;
    row.displayName =
        GetDisplayName(m_me.DisplayKey, entry.MemberId, entry.NickName, entry.DisplayKey);
    // Depends on the hall and the member's id at this moment; a later setHall doesn't touch rows
    // already made.
    row.icon = UserIcon(entry, m_edition.site, m_hall.Number, m_me.UserId);
    // The grade column is blank for professional players.
    row.gradeSortPos =
        GradeSortIndexOfCode(entry.IsClassGroupA() && entry.MemberType == 1 ? 0 : entry.GradeCode);
    // These flags and the grade position are worked out once here, so that comparisons needn't
    // repeat the id tests and grade lookup.
    row.own = entry.MemberId == m_me.UserId;
    row.operatorId = IsOperatorId(entry.MemberId);
    return row;
}

void UserListModel::add(const TUserEntry& entry)
{
    // The row is stored first because show is given just the id.
    putBack(makeRow(entry));
    if (m_filters.UserPasses(entry, m_me.UserId))
        show(entry.MemberId);
}

bool UserListModel::LoadUserListPage(const QString& body)
{
    const ListPage page = ListPage::Parse(body, TUserEntry::kFieldCount);
    // Page 1 starts a new list, and later pages add to it. Loading them without page 1 would mix
    // them with the users of the earlier list.
    if (page.page == 1) {
        clearAll();
        reserveForPages(page.lastPage, page.records.size());
    }
    QStringList passing;
    passing.reserve(page.records.size());
    for (const QStringView record : page.records) {
        const TUserEntry entry = TUserEntry::FromRecord(record);
        if (m_filters.UserPasses(entry, m_me.UserId))
            passing.append(entry.MemberId);
        putBack(makeRow(entry));
    }
    // The ids are gathered while the rows are stored and shown in one call for the page, not user
    // by user.
    showAll(passing);
    if (page.page != page.lastPage)
        return false;
    // SortUserList flips the direction before it sorts, so setting 2 first makes each load end in
    // the same grade order, whatever the column was last sorted by.
    setSortDirection(3, 2);
    SortUserList(3);
    return true;
}

// Adds or replaces one user. A record whose chat isn't allowed in this hall, or whose status has
// no dash, is dropped before the lists are touched, so an entry already stored under that id stays
// as it was.
UserListModel::Change UserListModel::UpdateUser(const QString& body)
{
    const TUserEntry entry = TUserEntry::FromRecord(RecordAfterHall(body));
    if (!IsChatAllowed(m_hall.HallClass, entry.MemberType, entry.MemberClass1, entry.ChatGroup) ||
        !entry.HasStatusDash())
        return Change::Dropped;
    // Must be asked before add, which stores the user and would make each one look known.
    const bool known = find(entry.MemberId) != nullptr;
    add(entry);
    // Types 1 and 4 and the member's own entry bring the list back to grade order, even if another
    // column was sorted; other users leave the sort as it is.
    if (entry.MemberType == 1 || entry.MemberType == 4 || entry.MemberId == m_me.UserId)
        resortByGrade();
    return known ? Change::Changed : Change::Added;
}

bool UserListModel::RemoveUser(const QString& body)
{
    return erase(GetField(body, 2));
}

void UserListModel::setSortDirection(int c, int direction)
{
    // An index outside 0 to 19 is ignored here and reads as 0 in sortDirection.
    if (c >= 0 && c < kSortColumns)
        m_directions[std::size_t(c)] = direction;
}

int UserListModel::sortDirection(int c) const
{
    return c >= 0 && c < kSortColumns ? m_directions[std::size_t(c)] : 0;
}

void UserListModel::resetSortDirections()
{
    m_directions.fill(2);
}

void UserListModel::SortUserList(int c)
{
    if (c < 0 || c >= kSortColumns)
        return;
    // The new direction is stored before sorting because compare reads it from the array.
    m_directions[std::size_t(c)] = Toggled(m_directions[std::size_t(c)]);
    m_sortedBy = {c, m_directions[std::size_t(c)]};
    sortShown([&](const UserRow& a, const UserRow& b) { return compare(c, a, b); });
}

// The grade sort puts the member first, then the operators' ids, class 4,
// class 5, each group in the order it came (which a placed user joins last),
// then everyone else by grade.
std::array<int, 2> UserListModel::placeOf(const UserRow& row)
{
    if (row.own)
        return {0, 0};
    if (row.operatorId)
        return {1, 0};
    // Type 4 gives place 2 and type 5 place 3, between the operators' ids at 1 and everyone else
    // at 4.
    if (row.entry.MemberType == 4 || row.entry.MemberType == 5)
        return {row.entry.MemberType - 2, 0};
    return {4, row.gradeSortPos};
}

bool UserListModel::keepsPlace(const UserRow& before, const UserRow& after) const
{
    // For a user of the first groups a new grade keeps the place; for the others it holds as long
    // as the grade position is the same, as when just the memo changes.
    return placeOf(before) == placeOf(after);
}

void UserListModel::resortByGrade()
{
    setSortDirection(3, 2);
    const std::array<int, 2> grade{3, Toggled(2)};
    // placeOf knows no direction, so placing single users is right just when the last sort was the
    // grade column in this very direction.
    if (!shownSorted() || m_sortedBy != grade) {
        SortUserList(3);
        return;
    }
    // Leaves the direction as SortUserList would have, so the next toggle behaves alike after both
    // paths.
    m_directions[3] = grade[1];
    placeUnplaced([](const UserRow& a, const UserRow& b) { return placeOf(a) < placeOf(b); });
}

// Answers below 0 when a goes before b. The users listed first are settled before the direction is
// applied, so they stay on top in both directions.
int UserListModel::compare(int c, const UserRow& a, const UserRow& b) const
{
    const int direction = m_directions[std::size_t(c)];
    if (c == 3) {
        // When both users are in the group this answers -1, not 0: the left one stays first, and
        // neither the later rules nor the grade reorder the group.
        const auto first = [](bool inA, bool inB) { return inA ? -1 : (inB ? 1 : 0); };
        for (const int rule : {first(a.own, b.own), first(a.operatorId, b.operatorId),
                               first(a.entry.MemberType == 4, b.entry.MemberType == 4),
                               first(a.entry.MemberType == 5, b.entry.MemberType == 5)}) {
            if (rule != 0)
                return rule;
        }
        return Directed(ThreeWay(a.gradeSortPos, b.gradeSortPos), direction);
    }
    // The always-first users are tested on both sides of the pair; tested on the
    // first side only, the comparison is no order and the column doesn't sort.
    const bool firstA = ListedFirst(a);
    const bool firstB = ListedFirst(b);
    if (firstA != firstB)
        return firstA ? -1 : 1;
    const int column = c + 1;
    if (c == 0)
        return Directed(ThreeWay(a.icon, b.icon), direction);
    // Without operator tools the column is sorted by its tier icon, so users of one tier count as
    // equal however their points differ.
    if (c == 6 && !m_edition.operatorTools)
        return Directed(ThreeWay(PointsIcon(a), PointsIcon(b)), direction);
    if (c == 6) {
        // The shown text carries thousands separators; compare the points it shows.
        const auto points = [](const UserRow& r) {
            return r.entry.IsClassGroupA() ? qint64(0) : r.entry.Points;
        };
        return Directed(ThreeWay(points(a), points(b)), direction);
    }
    // Wins and losses are compared as numbers, so 10 ranks above 9, which a comparison of the
    // texts wouldn't give.
    if (c == 4 || c == 5) {
        qint64 x = 0, y = 0;
        if (!NumberOf(ColumnText(a, column, true), true, x) ||
            !NumberOf(ColumnText(b, column, true), true, y))
            return 1;
        return Directed(ThreeWay(x, y), direction);
    }
    return Directed(TextOrder(ColumnText(a, column, true), ColumnText(b, column, true)), direction);
}

void UserListModel::RebuildAll()
{
    rebuildShown([](const UserRow&) { return true; }, [](UserRow&) {});
}

void UserListModel::RebuildFiltered()
{
    rebuildShown([&](const UserRow& row) { return m_filters.UserPasses(row.entry, m_me.UserId); },
                 [](UserRow&) {});
}

void UserListModel::ClearShown()
{
    rebuildShown([](const UserRow&) { return false; }, [](UserRow&) {});
}

// The one source of cell texts, for the table as well as for sorting by text, so a change here can
// also change the order of a column.
QString UserListModel::ColumnText(const UserRow& row, int column, bool shownList) const
{
    const TUserEntry& e = row.entry;
    const bool groupA = e.IsClassGroupA();
    const int site = m_edition.site;
    switch (column) {
    case 2:
        return SiteOfPlainColumns(site) ? e.Affiliation
                                        : e.Affiliation + m_groups.GroupName(e.ClubNo);
    case 3:
        return row.displayName;
    case 4:
        return groupA && e.MemberType == 1 ? QString() : GetGradeText(e.GradeCode);
    case 5:
        return groupA ? QString() : QString::number(e.Wins);
    case 6:
        return groupA ? QString() : QString::number(e.Losses);
    case 7: {
        if (groupA || !shownList)
            return {};
        // Only site 91 starts with the number. Tiers 14 and 15 add their text to it, and tier 0
        // blanks the cell, number included.
        QString text = site == 91 ? FormatThousands(e.Points) : QString();
        if (SiteOfPlainColumns(site))
            return text;
        const int tier = GetPointTier(e.Points);
        if (tier == 14)
            text += MessageText(1923);
        else if (tier == 15)
            text += MessageText(1924);
        else if (tier == 0)
            text.clear();
        return text;
    }
    case 8:
        return groupA ? QString() : GetCountryName(e.CountryCode);
    case 9:
        return e.Memo();
    case 10:
        return QString::number(e.MemberType);
    case 11:
        return QString::number(e.MemberClass1);
    case 12:
        // Group A gives "0" here rather than a blank, unlike the wins, losses and points columns.
        return groupA ? QStringLiteral("0") : QString::number(e.GradeCode);
    case 13:
        return groupA ? QString() : QString::number(e.Points);
    case 14:
        return e.MemberId;
    default:
        return {};
    }
}

// The icons lie in two runs: tiers 1 to 11 give 15 to 25, and tiers 12 to 15 give 32 to 35. Other
// tiers have none.
int UserListModel::PointsIcon(const UserRow& row) const
{
    if (row.entry.IsClassGroupA())
        return -1;
    // Site 11 shows one icon whatever the points are.
    if (m_edition.site == 11)
        return 43;
    const int tier = GetPointTier(row.entry.Points);
    if (tier >= 1 && tier <= 11)
        return 14 + tier;
    if (tier >= 12 && tier <= 15)
        return 20 + tier;
    return -1;
}

QString UserListModel::columnText(int row, int column) const
{
    return ColumnText(shownRow(row), column, true);
}

int UserListModel::pointsIcon(int row) const
{
    return PointsIcon(shownRow(row));
}

QColor UserListModel::rowColour(int row) const
{
    switch (shownRow(row).entry.MemberType) {
    case 1:
    case 4:
        return QColor(128, 64, 0);
    case 2:
    case 5:
    case 6:
    case 7:
    case 8:
        return QColor(0, 96, 0);
    case 3:
        return QColor(Qt::black);
    default:
        return {};
    }
}

int UserListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kShownColumns;
}

QVariant UserListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    // Qt counts columns from 0 and the lobby from 1, so the icon column is 1 and the points column
    // 7 below.
    const int column = index.column() + 1;
    switch (role) {
    case Qt::DisplayRole:
        return columnText(index.row(), column);
    case IconIndexRole:
        if (column == 1)
            return shownRow(index.row()).icon;
        if (column == 7)
            return pointsIcon(index.row());
        return {};
    case Qt::ForegroundRole: {
        const QColor colour = rowColour(index.row());
        // An empty variant leaves the view its own text colour; an invalid QColor handed on would
        // still be a set value.
        return colour.isValid() ? QVariant(colour) : QVariant();
    }
    case KeyRole:
        return shownRow(index.row()).entry.MemberId;
    default:
        return {};
    }
}

QVariant UserListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // There may be fewer captions than columns, for instance before setColumnCaptions is called;
    // those headers stay blank.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= m_captions.size())
        return {};
    return m_captions.at(section);
}
