/*
 * Builds the teacher's invitation list from pages of user entries and keeps it sorted. ReadPage
 * filters each record, computes its texts, icons and sort keys once, and sorts by name when the
 * last page is in. ColumnClick reorders the same rows later, and FindName searches them in
 * whatever order they then have. The sort directions are static and shared by all pickers.
 */
#include "model/MemberPickList.h"

#include "Codec.h"
#include "model/ListPage.h"
#include "model/TUserEntry.h"
#include "records/ChatText.h"
#include "records/Ranks.h"
#include "system/SystemHelpers.h"

#include <algorithm>

namespace {

enum Column
{
    NameColumn = 1,
    GradeColumn = 2,
    WinsColumn = 3,
    LossesColumn = 4,
    PointsColumn = 5,
    MemoColumn = 6,
    IdColumn = 7
};

template <typename T> int ThreeWay(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Negative, 0 or positive as a sorts before, with or after b. An unlisted column falls back to the
// name.
int Order(int column, const MemberPickRow& a, const MemberPickRow& b)
{
    switch (column) {
    case GradeColumn:
        return ThreeWay(a.gradeSort, b.gradeSort);
    case WinsColumn:
        return ThreeWay(a.wins, b.wins);
    case LossesColumn:
        // Shown as numbers, so ordered as numbers: as text 10 would come before 9.
        return ThreeWay(a.losses, b.losses);
    case PointsColumn:
        // The points column shows no text; every row is equal there.
        return 0;
    case MemoColumn:
        return ThreeWay(a.memoBytes, b.memoBytes);
    case IdColumn:
        return ThreeWay(a.idBytes, b.idBytes);
    default:
        return ThreeWay(a.nameBytes, b.nameBytes);
    }
}

int ClassIcon(QChar letter, bool yes)
{
    const char c = letter.toLatin1();
    // 'd' is two past 'b', so it gives 47 for yes and 55 for no. A letter outside Latin-1 becomes
    // 0 and matches nothing.
    if (c >= 'b' && c <= 'i')
        return (yes ? 45 : 53) + (c - 'b');
    if (c == 'k')
        return yes ? 65 : 66;
    return -1;
}

bool StreakSite(int site)
{
    return (site >= 1 && site <= 90) || site == 92 || site == 93;
}

} // namespace

std::array<int, MemberPickList::Columns>& MemberPickList::Directions()
{
    static std::array<int, Columns> directions{2, 2, 2, 2, 2, 2, 2, 2};
    return directions;
}

int MemberPickList::StateIcon(const TUserEntry& e, const Context& c)
{
    // The rules below run from weak to strong and each match overwrites the icon, so their order
    // matters: member type, then the letters 1, 2 and 5, and last the letters ClassIcon knows.
    const bool yes = e.Availability().trimmed() == QLatin1String("Yes");
    const QString& letter = e.ClassLetter;
    int icon = yes ? 8 : 9;
    if (e.MemberType == 2)
        icon = yes ? 10 : 11;
    if (e.MemberType == 7 || e.MemberType == 8)
        icon = yes ? 69 : 70;
    if (letter == QLatin1String("1"))
        icon = yes ? 12 : 13;
    if (letter == QLatin1String("2"))
        icon = yes ? 29 : 30;
    // On these sites other members with letter 1 or 2 get the "Yes" icon whatever their
    // availability; the member's own entry keeps the real one.
    if (StreakSite(c.site) && e.MemberId != c.ownId) {
        if (letter == QLatin1String("1"))
            icon = 12;
        if (letter == QLatin1String("2"))
            icon = 29;
    }
    if (c.lobbyHall == 8 && letter == QLatin1String("5"))
        icon = yes ? 40 : 41;
    if (letter.size() == 1) {
        const int byLetter = ClassIcon(letter.at(0), yes);
        if (byLetter >= 0)
            icon = byLetter;
    }
    return icon;
}

int MemberPickList::PointsIcon(qint64 points, int site)
{
    if (site == 11)
        return 43;
    const int tier = GetPointTier(points);
    // The images are not contiguous: tier 11 gives 25, but tier 12 gives 32.
    if (tier >= 1 && tier <= 11)
        return 14 + tier;
    if (tier >= 12 && tier <= 15)
        return 20 + tier;
    return -1;
}

bool MemberPickList::ReadPage(const QString& body, const Context& c)
{
    const ListPage page = ListPage::Parse(body, TUserEntry::kFieldCount);
    if (page.page == 1)
        m_rows.clear();
    for (const QStringView record : page.records) {
        const TUserEntry e = TUserEntry::FromRecord(record);
        // Records without the status dash, the member himself and the two excluded ids never
        // become rows.
        if (!e.HasStatusDash() || e.MemberId == c.ownId || e.MemberId == c.excludedId1 ||
            e.MemberId == c.excludedId2)
            continue;
        MemberPickRow row;
        row.id = e.MemberId;
        row.displayName = GetDisplayName(c.ownKey, e.MemberId, e.NickName, e.DisplayKey);
        row.gradeText = GetGradeText(e.GradeCode);
        row.wins = e.Wins;
        row.losses = e.Losses;
        row.memo = e.Memo();
        row.stateIcon = StateIcon(e, c);
        row.pointsIcon = PointsIcon(e.Points, c.site);
        // The keys are encoded once here, so that sorting need not encode at every comparison.
        row.nameBytes = Codec::Encode(row.displayName);
        row.memoBytes = Codec::Encode(row.memo);
        row.idBytes = Codec::Encode(row.id);
        row.gradeSort = GradeSortIndex(row.gradeText);
        m_rows << row;
    }
    if (page.page != page.lastPage)
        return false;
    Directions().fill(2);
    SortByName();
    return true;
}

void MemberPickList::sort(int column, bool ascending)
{
    std::stable_sort(m_rows.begin(), m_rows.end(),
                     [&](const MemberPickRow& a, const MemberPickRow& b) {
                         const int order = Order(column, a, b);
                         // Descending tests order > 0 rather than reversing the result, so equal
                         // rows keep their earlier order both ways.
                         return ascending ? order < 0 : order > 0;
                     });
}

void MemberPickList::SortByName()
{
    sort(NameColumn, true);
}

void MemberPickList::ColumnClick(int column)
{
    if (column < 1 || column >= Columns)
        return;
    int& direction = Directions()[std::size_t(column)];
    direction = direction == 1 ? 2 : 1;
    sort(column, direction == 1);
}

int MemberPickList::FindName(const QString& text) const
{
    const QByteArray typed = Codec::Encode(text);
    // A plain scan, because the rows may be sorted by another column, where a binary search on
    // names would fail.
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows.at(i).nameBytes >= typed)
            return i;
    return -1;
}
