/*
 * Turns the server's room records into the sorted, filtered and coloured rows of a Qt table.
 * Pages, changes and removals are parsed here, makeRow derives texts, icons and sort keys once,
 * and the base table keeps each row under its room number, shown when LobbyFilters lets it pass.
 * The grade sort exists twice, as the passes of SortRoomList and as the single key of placeOf with
 * which resortByGrade places a changed room alone, so the two must change together. The hall must
 * be set before rooms arrive, because the stored icons depend on it.
 */
#include "RoomListModel.h"

#include "Catalogue.h"
#include "Fields.h"
#include "ListOrder.h"
#include "ListPage.h"
#include "LobbyFilters.h"
#include "SharedText.h"
#include "Sites.h"
#include "records/ChatText.h"
#include "records/Ranks.h"
#include "session/TMyInfo.h"
#include "system/SystemHelpers.h"

#include <algorithm>

using namespace ListOrder;

namespace {

bool OneOf(QChar c, const char* set)
{
    for (; *set; ++set) {
        if (c == QLatin1Char(*set))
            return true;
    }
    return false;
}

// Chat, room-stake and lecture rooms, which some editions leave out.
bool LeftOutOnForeignSites(const TRoomEntry& e)
{
    return OneOf(e.TypeChar(3), "9jr");
}

QChar Class(const RoomRow& row)
{
    return row.roomClass;
}

// The first room that has the class of the list answers before, else the second after.
int FirstOfClasses(const RoomRow& a, const RoomRow& b, const char* classes)
{
    // Classes named earlier outrank later ones: with "r34" a room of class "3" goes before one of
    // class "4". Two rooms of the same listed class answer -1 whichever comes first, so 0, on
    // which callers go on to their next test, is left for pairs with no listed class.
    for (; *classes; ++classes) {
        if (Class(a) == QLatin1Char(*classes))
            return -1;
        if (Class(b) == QLatin1Char(*classes))
            return 1;
    }
    return 0;
}

// Answers -1 when both are in the group; 0 comes only when neither is.
int FirstWhere(bool inA, bool inB)
{
    return inA ? -1 : (inB ? 1 : 0);
}

} // namespace

// Later tests overwrite earlier ones, so their order is the precedence: a class icon replaces the
// first lock icon, the second lock test puts it back, and the last test takes even that from class
// "7" on some sites. -1 remains when no rule applies.
int RoomIcon(const TRoomEntry& e, RoomIconRules rules, int site, int hall, int ownMemberType)
{
    const QChar c3 = e.TypeChar(3);
    // A game is late from move 61 for member type 3 and from move 71 for the others.
    const bool late = e.Moves > (ownMemberType == 3 ? 60 : 70);
    const bool over = late || e.State == 5 || e.State == 7;
    // Betting and tournament rooms: open, or closed for bets.
    const auto openOrClosed = [&](int open, int closed) {
        // For member type 3 the move count alone closes a room; for the others states 5 and 7
        // close it too. At move 65 in state 1 a class "b" room gives type 3 the icon 62 and the
        // others 61.
        return (ownMemberType == 3 ? late : over) ? closed : open;
    };
    const bool reduced = rules == RoomIconRules::NewFromChange;
    int icon = e.Locked() ? 7 : -1;
    if (c3 == QLatin1Char('9') && !reduced)
        icon = 44;
    if (c3 == QLatin1Char('6'))
        icon = reduced || over ? 14 : 38;
    if (c3 == QLatin1Char('8'))
        icon = reduced || over ? 31 : 39;
    // The reduced rules look at the moves alone: in state 5 at move 30 the icon is 26, where the
    // other rules give 27 to a member type other than 3.
    if (c3 == QLatin1Char('7'))
        icon = reduced ? (late ? 27 : 26) : openOrClosed(26, 27);
    if (hall == 8 && c3 == QLatin1Char('a') && !reduced)
        icon = 42;
    if (c3 == QLatin1Char('b'))
        icon = openOrClosed(61, 62);
    if (c3 == QLatin1Char('c'))
        icon = openOrClosed(63, 64);
    // Consecutive classes map to consecutive icons: "d" gives 47 and "i" gives 47 + 5 = 52.
    if (c3 >= QLatin1Char('d') && c3 <= QLatin1Char('i'))
        icon = 47 + (c3.unicode() - 'd');
    if (c3 == QLatin1Char('k') && rules == RoomIconRules::Full)
        icon = openOrClosed(67, 68);
    if (c3 == QLatin1Char('3'))
        icon = 28;
    if (OneOf(c3, "lmn"))
        icon = 86;
    if (OneOf(c3, "opq"))
        icon = 87;
    if (e.Locked())
        icon = 7;
    if (c3 == QLatin1Char('7') && (site == 5 || site == 16 || IsForeignEdition(site)))
        icon = -1;
    return icon;
}

QString RoomClassText(const TRoomEntry& e, int site)
{
    const QChar c3 = e.TypeChar(3);
    if (c3 >= QLatin1Char('1') && c3 <= QLatin1Char('9')) {
        switch (c3.unicode() - '0') {
        case 1:
            return MessageText(1590);
        case 2:
            return MessageText(1591);
        case 3:
            if (!e.Black.Id.isEmpty())
                return MessageText(1592);
            // Without a black Id the sign of the points text picks the wording. ColumnText drops
            // that minus from the points column, so the class text is where it still shows.
            return MessageText(e.PointsText.startsWith(QLatin1Char('-')) ? 2065 : 2066);
        case 4:
            return MessageText(1593);
        case 5:
            return MessageText(1594);
        case 6:
        case 8:
            return MessageText(1595);
        case 7:
            if (IsForeignEdition(site))
                return MessageText(1590);
            return site == 5 || site == 16 ? QString() : MessageText(1596);
        // Only "9" gets here, as the range test lets in "1" to "9" and the cases take the rest.
        default:
            return MessageText(1597);
        }
    }
    if ((c3 >= QLatin1Char('a') && c3 <= QLatin1Char('i')) || OneOf(c3, "klo"))
        return MessageText(2020);
    if (c3 == QLatin1Char('j'))
        return MessageText(1598);
    if (c3 == QLatin1Char('r'))
        return MessageText(1599);
    return {};
}

QString RoomStateText(int state)
{
    // States 1 to 7 are a run of texts, 1580 to 1586. State 8 lies outside the run at 1588 and
    // needs its own case; other states give an empty text.
    if (state >= 1 && state <= 7)
        return MessageText(1579 + state);
    return state == 8 ? MessageText(1588) : QString();
}

// The member's data and the filters are kept by reference and must outlive the model, while the
// edition is copied. The direction table has no initial values, so it must be filled here before a
// sort reads it.
RoomListModel::RoomListModel(const TMyInfo& me, LobbyFilters& filters, const LobbyEdition& edition,
                             QObject* parent)
    : KeyedTableModel(parent), m_me(me), m_filters(filters), m_edition(edition)
{
    resetSortDirections();
}

// backRules governs backIcon alone; shownIcon gets the full rules until a rebuild copies backIcon
// over it. Hall and member type are read at this moment, and a later setHall does not renew rows
// already made.
RoomRow RoomListModel::makeRow(const TRoomEntry& entry, RoomIconRules backRules) const
{
    const int site = m_edition.site;
    RoomRow row;
    row.entry = entry;
    row.whiteName = GetDisplayName(m_me.DisplayKey, entry.White.Id, entry.White.NickName,
                                   entry.White.DisplayKey);
    row.blackName = GetDisplayName(m_me.DisplayKey, entry.Black.Id, entry.Black.NickName,
                                   entry.Black.DisplayKey);
    row.classText = SharedText::Of(RoomClassText(entry, site));
    row.stateText = SharedText::Of(RoomStateText(entry.State));
    row.roomClass = entry.TypeChar(3);
    // The texts are compared, not the states: 1580 is the text of state 1, and a state with the
    // same wording would count as playing too.
    row.playing = row.stateText == MessageText(1580);
    row.backIcon = RoomIcon(entry, backRules, site, m_hall.Number, m_me.MemberType);
    row.shownIcon = backRules == RoomIconRules::Full ? row.backIcon
                                                     : RoomIcon(entry, RoomIconRules::Full, site,
                                                                m_hall.Number, m_me.MemberType);
    row.whiteGradeSort = GradeSortIndexOfCode(entry.White.GradeCode);
    row.blackGradeSort = GradeSortIndexOfCode(entry.Black.GradeCode);
    return row;
}

// Called for pages alone, so a later change or removal leaves the numbers as they are until the
// next first page empties them. Rooms in states other than 1 to 4 and 6 are passed over.
void RoomListModel::noteOwnSimulRoom(const TRoomEntry& e)
{
    const int s = e.State;
    if (e.TypeChar(3) != QLatin1Char('4') || e.White.Id != m_me.UserId ||
        !(s == 1 || s == 2 || s == 3 || s == 4 || s == 6))
        return;
    const auto end = m_ownRooms.begin() + m_ownCount;
    // The search stops at m_ownCount because the places behind it hold only 0. A room sent twice
    // is noted once, and a seventh room is dropped.
    if (m_ownCount < kMaxOwnSimulRooms && std::find(m_ownRooms.begin(), end, e.RoomNumber) == end)
        m_ownRooms[std::size_t(m_ownCount++)] = e.RoomNumber;
}

// Page 1 clears the old list and later pages add to it, so a load has to begin with page 1. The
// passing rooms are collected and shown in one call for each page, and only the last page sorts.
bool RoomListModel::LoadRoomListPage(const QString& body)
{
    const ListPage page = ListPage::Parse(body, TRoomEntry::kFieldCount);
    if (page.page == 1) {
        clearAll();
        reserveForPages(page.lastPage, page.records.size());
        m_ownRooms.fill(0);
        m_ownCount = 0;
    }
    QList<int> passing;
    passing.reserve(page.records.size());
    for (const QStringView record : page.records) {
        const TRoomEntry entry = TRoomEntry::FromRecord(record);
        // Comes before the filter, so an own room is noted even when the list does not show it.
        noteOwnSimulRoom(entry);
        if (m_edition.pagesOmitChatRooms && LeftOutOnForeignSites(entry))
            continue;
        putBack(makeRow(entry, RoomIconRules::Full));
        if (m_filters.RoomPasses(entry))
            passing.append(entry.RoomNumber);
    }
    showAll(passing);
    if (page.page != page.lastPage)
        return false;
    // SortRoomList toggles before it sorts, so storing 2 first makes each load end in the
    // direction Toggled(2), whatever was chosen before.
    setSortDirection(5, 2);
    SortRoomList(5);
    return true;
}

// Stores the room first and then decides whether to show and sort it. A room that the filter
// refuses still counts as applied; only one that the edition leaves out does not.
RoomListModel::Update RoomListModel::UpdateRoom(const QString& body)
{
    const TRoomEntry entry = TRoomEntry::FromRecord(RecordAfterHall(body));
    Update update;
    update.roomNumber = entry.RoomNumber;
    if (m_edition.changesOmitChatRooms && LeftOutOnForeignSites(entry))
        return update;
    update.applied = true;
    update.ended = entry.State == 5;
    // Must be asked before putBack, after which the room would be known in any case.
    const bool known = find(entry.RoomNumber) != nullptr;
    putBack(makeRow(entry, known ? RoomIconRules::WithoutClassK : RoomIconRules::NewFromChange));
    if (!m_filters.RoomPasses(entry))
        return update;
    show(entry.RoomNumber);
    if (m_filters.RoomMode == LobbyFilters::Bet) {
        // The new priority stays in the shared filters after this change, so later sorts group by
        // the icons 26 and 27 as well.
        if (entry.TypeChar(6) == QLatin1Char('2') && entry.State == 1 && entry.Moves < 20) {
            m_filters.RoomListPriority = 6;
            resortByGrade();
        }
    } else {
        const int white = BaseGradeCode(entry.White.GradeCode);
        // Only a lecture room or a white base grade code of 11 to 19 starts a sort here; other
        // changes do not.
        if (entry.TypeChar(3) == QLatin1Char('r') || (white >= 11 && white <= 19))
            resortByGrade();
    }
    return update;
}

bool RoomListModel::RemoveRoom(const QString& body)
{
    bool ok = false;
    const int number = TextToInt(GetField(body, 2), &ok);
    // A field that is no number ends here, before erase is called.
    return ok && erase(number);
}

// An index outside the table is ignored here and reads as direction 0 in sortDirection.
void RoomListModel::setSortDirection(int c, int direction)
{
    if (c >= 0 && c < kSortColumns)
        m_directions[std::size_t(c)] = direction;
}

int RoomListModel::sortDirection(int c) const
{
    return c >= 0 && c < kSortColumns ? m_directions[std::size_t(c)] : 0;
}

void RoomListModel::resetSortDirections()
{
    m_directions.fill(2);
}

// Ranks the priority groups for the columns other than the two grades. No direction is applied, so
// toggling a column turns only the rooms below the groups.
int RoomListModel::priorityOrder(const RoomRow& a, const RoomRow& b) const
{
    switch (m_filters.RoomListPriority) {
    case 5:
        return FirstOfClasses(a, b, "r34");
    case 6:
        // The icons are tried in rank order: 26 goes before everything else, then 27 before the
        // rest.
        for (const int icon : {26, 27}) {
            if (const int order = FirstWhere(a.shownIcon == icon, b.shownIcon == icon))
                return order;
        }
        return 0;
    case 7:
        return FirstOfClasses(a, b, "ol");
    default:
        return 0;
    }
}

// Ranks lecture rooms, then the priority groups, then the grade, and the direction turns only this
// last step. Two rooms of one group already get an answer other than 0 from the group test, so
// their grades are not compared here; the later passes of SortRoomList do that where it is wanted.
int RoomListModel::gradeOrder(int c, const RoomRow& a, const RoomRow& b) const
{
    if (const int lecture = FirstOfClasses(a, b, "r"))
        return lecture;
    int order = 0;
    switch (m_filters.RoomListPriority) {
    case 5:
        order = FirstOfClasses(a, b, "34");
        break;
    case 6: {
        const auto bet = [](const RoomRow& r, int icon) {
            return Class(r) == QLatin1Char('7') && r.shownIcon == icon;
        };
        order = FirstWhere(bet(a, 26), bet(b, 26));
        if (!order)
            order = FirstWhere(bet(a, 27), bet(b, 27));
        break;
    }
    case 7:
        order = FirstOfClasses(a, b, "ol");
        break;
    default:
        break;
    }
    if (order)
        return order;
    const int x = c == 5 ? a.whiteGradeSort : a.blackGradeSort;
    const int y = c == 5 ? b.whiteGradeSort : b.blackGradeSort;
    return Directed(ThreeWay(x, y), m_directions[std::size_t(c)]);
}

int RoomListModel::compare(int c, const RoomRow& a, const RoomRow& b) const
{
    if (c == 5 || c == 7)
        return gradeOrder(c, a, b);
    if (const int order = priorityOrder(a, b))
        return order;
    const int direction = m_directions[std::size_t(c)];
    if (c == 0)
        return Directed(ThreeWay(a.shownIcon, b.shownIcon), direction);
    const int column = c + 1;
    // Room number, points, moves and observers are compared as numbers, so that 9 is less than 10.
    // If either text is no number the answer is 1 in both directions.
    if (c == 1 || c == 3 || c == 9 || c == 10) {
        qint64 x = 0, y = 0;
        if (!NumberOf(ColumnText(a, column), false, x) ||
            !NumberOf(ColumnText(b, column), false, y))
            return 1;
        return Directed(ThreeWay(x, y), direction);
    }
    return Directed(TextOrder(ColumnText(a, column), ColumnText(b, column)), direction);
}

// One key can stand for the passes only while these respect the groups. In the modes All to Down
// the pass playingSameGrade looks at grades and not at classes, so it could move rooms across
// priority groups. In Bet and Match the paired rooms need a group of their own, which only
// priority 6 or 7 gives them.
bool RoomListModel::placeable() const
{
    const int mode = m_filters.RoomMode;
    const int priority = m_filters.RoomListPriority;
    const bool grouped = priority == 5 || priority == 6 || priority == 7;
    switch (mode) {
    case LobbyFilters::All:
    case LobbyFilters::Up:
    case LobbyFilters::Even:
    case LobbyFilters::Down:
        return !grouped;
    case LobbyFilters::Bet:
        return priority == 6;
    case LobbyFilters::Match:
        return priority == 7;
    default:
        return true;
    }
}

// The three passes of the grade sort in one key: the lecture rooms, the two
// groups of the priority, then the rest by the white player's grade. In the
// modes "all" to "weaker" the later passes order the lecture rooms by grade
// and put the rooms being played first among those of one grade; in the
// betting and tournament modes they put the rooms of the paired group (closed
// betting rooms, tournament rooms) being played first, by grade. The first
// pass keeps the other groups in the order they came, which a placed room
// joins last.
RoomListModel::Place RoomListModel::placeOf(const RoomRow& row) const
{
    const int mode = m_filters.RoomMode;
    const bool byPlay = mode == LobbyFilters::All || mode == LobbyFilters::Up ||
                        mode == LobbyFilters::Even || mode == LobbyFilters::Down;
    const QChar c = Class(row);
    if (c == QLatin1Char('r'))
        return {0, byPlay ? row.whiteGradeSort : 0, 0};
    // Must pick the same rooms as the lambda of this name in SortRoomList.
    const bool paired = mode == LobbyFilters::Bet     ? row.shownIcon == 27
                        : mode == LobbyFilters::Match ? c == QLatin1Char('o')
                                                      : false;
    int group = 3;
    switch (m_filters.RoomListPriority) {
    case 5:
        group = c == QLatin1Char('3') ? 1 : (c == QLatin1Char('4') ? 2 : 3);
        break;
    case 6:
        if (c == QLatin1Char('7') && (row.shownIcon == 26 || row.shownIcon == 27))
            group = row.shownIcon == 26 ? 1 : 2;
        break;
    case 7:
        group = c == QLatin1Char('o') ? 1 : (c == QLatin1Char('l') ? 2 : 3);
        break;
    default:
        break;
    }
    // With a closed betting room of grade position 4 in mode Bet, priority 6, this gives {2, 0, 4}
    // while it is being played and {2, 1, 0} otherwise. An open one is not paired and gets {1, 0,
    // 0} below.
    if (group < 3 && paired)
        return {group, row.playing ? 0 : 1, row.playing ? row.whiteGradeSort : 0};
    if (group < 3)
        return {group, 0, 0};
    // In mode All a room of grade position 4 gets {3, 4, 0} while being played and {3, 4, 1}
    // otherwise, so both stay ahead of {3, 5, 0}.
    return {3, row.whiteGradeSort, byPlay && !row.playing ? 1 : 0};
}

// A change of title or observers alone leaves the place equal, since placeOf reads neither. The
// answer concerns the grade sort of index 5, not a sort by another column.
bool RoomListModel::keepsPlace(const RoomRow& before, const RoomRow& after) const
{
    return placeOf(before) == placeOf(after);
}

// The count is widened before the product: 12 observers with sign -1 take 12 off the sum.
void RoomListModel::countShown(const RoomRow& row, int sign)
{
    m_usersInRooms += sign * qint64(row.entry.Observers);
}

void RoomListModel::resortByGrade()
{
    setSortDirection(5, 2);
    // What SortRoomList(5) would record now. placeOf knows a single order, so a list last sorted
    // by another column, direction, mode or priority needs the whole sort.
    const std::array<int, 4> grade{5, Toggled(2), m_filters.RoomMode, m_filters.RoomListPriority};
    if (!shownSorted() || m_sortedBy != grade || !placeable()) {
        SortRoomList(5);
        return;
    }
    // The direction was set to 2 above; storing the toggled value leaves the same state as the
    // whole sort would.
    m_directions[5] = grade[1];
    placeUnplaced([&](const RoomRow& a, const RoomRow& b) { return placeOf(a) < placeOf(b); });
}

// Toggles first, then notes the sort with the filter mode and priority, because both shape the
// order and may change in the filters before resortByGrade compares them.
void RoomListModel::SortRoomList(int c)
{
    if (c < 0 || c >= kSortColumns)
        return;
    m_directions[std::size_t(c)] = Toggled(m_directions[std::size_t(c)]);
    m_sortedBy = {c, m_directions[std::size_t(c)], m_filters.RoomMode, m_filters.RoomListPriority};
    const auto byColumn = [&](const RoomRow& a, const RoomRow& b) { return compare(c, a, b); };
    // Only the white grade has later passes; the black grade, index 7, shares gradeOrder but is
    // sorted in one pass.
    if (c != 5) {
        sortShown(byColumn);
        return;
    }
    // The later passes order rooms within what the grade left together.
    const auto strongerFirst = [](const RoomRow& a, const RoomRow& b) {
        return b.whiteGradeSort > a.whiteGradeSort ? -1 : 1;
    };
    // Answers 1 only when the second room is being played at the same grade: positions 4 and 4 can
    // change places, 4 and 5 cannot.
    const auto playingSameGrade = [](const RoomRow& a, const RoomRow& b) {
        return a.whiteGradeSort == b.whiteGradeSort && b.playing ? 1 : 0;
    };
    // A pair that is not two lecture rooms answers -1 whatever the grades, so this pass compares
    // grades among lecture rooms alone.
    const auto lectureGrade = [&](const RoomRow& a, const RoomRow& b) {
        return Class(a) == QLatin1Char('r') && Class(b) == QLatin1Char('r') ? strongerFirst(a, b)
                                                                            : -1;
    };
    // Used in the modes Bet and Match only, so a mode other than Bet means the class "o" here.
    const auto paired = [&](const RoomRow& a, const RoomRow& b) {
        if (m_filters.RoomMode == LobbyFilters::Bet)
            return a.shownIcon == 27 && b.shownIcon == 27;
        return Class(a) == QLatin1Char('o') && Class(b) == QLatin1Char('o');
    };
    const auto pairedPlaying = [&](const RoomRow& a, const RoomRow& b) {
        return paired(a, b) ? (a.playing ? -1 : 1) : -1;
    };
    // Has to follow pairedPlaying, which brings the rooms being played together; only those are
    // then compared by grade.
    const auto pairedGrade = [&](const RoomRow& a, const RoomRow& b) {
        return paired(a, b) && a.playing && b.playing ? strongerFirst(a, b) : -1;
    };
    switch (m_filters.RoomMode) {
    case LobbyFilters::All:
    case LobbyFilters::Up:
    case LobbyFilters::Even:
    case LobbyFilters::Down:
        sortShown(byColumn, playingSameGrade, lectureGrade);
        break;
    case LobbyFilters::Bet:
    case LobbyFilters::Match:
        sortShown(byColumn, pairedPlaying, pairedGrade);
        break;
    default:
        sortShown(byColumn);
        break;
    }
}

// Taking over backIcon can change what is seen: a class "k" room updated since its page loses icon
// 67 or 68, which its back row did not get.
void RoomListModel::RebuildAll()
{
    rebuildShown([](const RoomRow&) { return true; },
                 [](RoomRow& row) { row.shownIcon = row.backIcon; });
}

// Tests the stored entries against the filter as it stands at the call, and renews the icons as
// RebuildAll does.
void RoomListModel::RebuildFiltered()
{
    rebuildShown([&](const RoomRow& row) { return m_filters.RoomPasses(row.entry); },
                 [](RoomRow& row) { row.shownIcon = row.backIcon; });
}

void RoomListModel::ClearShown()
{
    rebuildShown([](const RoomRow&) { return false; }, [](RoomRow&) {});
}

qint64 RoomListModel::usersInRooms() const
{
    // 64-bit: each count is the server's and may be as large as an int holds.
    return m_usersInRooms;
}

// Display, the sorts in compare and SelectedRoom all read these numbers, so renumbering a column
// affects all three. Column 1 is an icon and gives an empty text, as does a number outside 2 to
// 21.
QString RoomListModel::ColumnText(const RoomRow& row, int column)
{
    const TRoomEntry& e = row.entry;
    switch (column) {
    case 2:
        return QString::number(e.RoomNumber);
    case 3:
        return row.classText;
    case 4:
        // As compare reads this text, points of "-40" in a class "3" room are sorted as 40.
        if (e.TypeChar(3) == QLatin1Char('3') && e.PointsText.startsWith(QLatin1Char('-')))
            return e.PointsText.mid(1);
        return e.PointsText;
    case 5:
        return row.whiteName;
    case 6:
        return GetGradeText(e.White.GradeCode);
    case 7:
        return row.blackName;
    case 8:
        return GetGradeText(e.Black.GradeCode);
    case 9:
        return row.stateText;
    case 10:
        return QString::number(e.Moves);
    case 11:
        return QString::number(e.Observers);
    case 12:
        return e.Title;
    case 13:
        return QString::number(e.White.MemberType);
    case 14:
        return QString::number(e.White.MemberClass1);
    case 15:
        return QString::number(e.White.GradeCode);
    case 16:
        return QString::number(e.Black.MemberType);
    case 17:
        return QString::number(e.Black.MemberClass1);
    case 18:
        return QString::number(e.Black.GradeCode);
    case 19:
        return e.TypeCode;
    case 20:
        return e.White.Id;
    case 21:
        return e.Black.Id;
    default:
        return {};
    }
}

QString RoomListModel::columnText(int row, int column) const
{
    return ColumnText(shownRow(row), column);
}

// Later rules overwrite earlier ones: the lecture class beats the icons 86 and 87, and these beat
// the grades. When both base codes are 0 no colour is given, not even to a lecture room.
QColor RoomListModel::rowColour(int rowIndex) const
{
    const RoomRow& row = shownRow(rowIndex);
    const int white = BaseGradeCode(row.entry.White.GradeCode);
    const int black = BaseGradeCode(row.entry.Black.GradeCode);
    if (white == 0 && black == 0)
        return {};
    QColor colour;
    const auto professional = [](int code) { return code >= 11 && code <= 19; };
    // Tested before code 31, so players with the codes 12 and 31 give the first colour.
    if (professional(white) || professional(black))
        colour = QColor(128, 64, 0);
    else if (white == 31 || black == 31)
        colour = QColor(2, 114, 208);
    if (row.shownIcon == 86 || row.shownIcon == 87)
        colour = QColor(0, 0, 255);
    if (Class(row) == QLatin1Char('r'))
        colour = QColor(128, 64, 0);
    return colour;
}

int RoomListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kShownColumns;
}

QVariant RoomListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    // Qt counts columns from 0, ColumnText from 1.
    const int column = index.column() + 1;
    switch (role) {
    case Qt::DisplayRole:
        return columnText(index.row(), column);
    case IconIndexRole:
        return column == 1 ? QVariant(shownRow(index.row()).shownIcon) : QVariant();
    case Qt::ForegroundRole: {
        const QColor colour = rowColour(index.row());
        // An empty value lets the view keep its own text colour.
        return colour.isValid() ? QVariant(colour) : QVariant();
    }
    case KeyRole:
        return shownRow(index.row()).entry.RoomNumber;
    default:
        return {};
    }
}

QVariant RoomListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The captions set the bound, so a section without one gets no text.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= m_captions.size())
        return {};
    return m_captions.at(section);
}
