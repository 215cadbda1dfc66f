#pragma once

#include "KeyedTableModel.h"
#include "LobbyEdition.h"
#include "LobbyHall.h"
#include "TUserEntry.h"

#include <QColor>
#include <QStringList>
#include <array>

class LobbyFilters;
struct TGroupInfo;
struct TMyInfo;

// A user of the lists with what its columns show that is costly to derive.
// The sort keys come first, so that a comparison reads one cache line.
struct UserRow
{
    int gradeSortPos = 0; // position of the column 4 grade text in the sort list
    int icon = -1;
    bool own = false;        // the member's own entry
    bool operatorId = false; // an id beginning "운영자" or "MASTER"
    TUserEntry entry;
    QString displayName;
    const QString& key() const { return entry.MemberId; }
};

// The waiting users of the hall: every user in the back store, the ones that
// pass the user filter in the shown table. Columns are counted from 1 as the
// lobby counts them; the table shows columns 1 to 9, the rest are read with
// columnText.
class UserListModel : public KeyedTableModel<QString, UserRow>
{
public:
    enum Role
    {
        IconIndexRole = Qt::UserRole + 1, // column 1 the row's icon, column 7 the points icon
        KeyRole
    };
    enum class Change
    {
        Dropped,
        Changed,
        Added
    };
    inline static constexpr int kColumns = 14;
    inline static constexpr int kShownColumns = 9;
    inline static constexpr int kSortColumns = 20;

    // groups names the clubs in the affiliation column.
    UserListModel(const TMyInfo& me, const TGroupInfo& groups, const LobbyFilters& filters,
                  const LobbyEdition& edition, QObject* parent = nullptr);

    void setHall(const LobbyHall& hall) { m_hall = hall; }
    const LobbyHall& hall() const { return m_hall; }
    void setColumnCaptions(const QStringList& captions) { m_captions = captions; }

    // A page of users; true when it was the last page (the list is then sorted).
    bool LoadUserListPage(const QString& body);
    // (K,4): |hall|user record|.
    Change UpdateUser(const QString& body);
    // (K,5): |hall|user id|; false when the user was not listed.
    bool RemoveUser(const QString& body);
    // Toggles the direction of column index c (column c + 1) and sorts by it.
    void SortUserList(int c);
    void setSortDirection(int c, int direction);
    int sortDirection(int c) const;
    void resetSortDirections();

    // The shown list from the back list: every user, or those the filter passes.
    void RebuildAll();
    void RebuildFiltered();
    // Empties the shown list, keeping the back store.
    void ClearShown();

    int usersShown() const { return rowCount(); }

    // Column 1 ... 14 of a shown row.
    QString columnText(int row, int column) const;
    int pointsIcon(int row) const;
    // The row's font colour; invalid to keep the list's colour.
    QColor rowColour(int row) const;

    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Column n of an entry; shownList gives the points column its tier marks.
    QString ColumnText(const UserRow& row, int column, bool shownList) const;
    int PointsIcon(const UserRow& row) const;

protected:
    bool keepsPlace(const UserRow& before, const UserRow& after) const override;

private:
    // Where the grade sort of column index 3 puts a user, as one strict order.
    static std::array<int, 2> placeOf(const UserRow& row);
    // The grade sort after a user change: the changed users placed when the
    // list is in that sort's order already, else the whole sort.
    void resortByGrade();
    UserRow makeRow(const TUserEntry& entry) const;
    void add(const TUserEntry& entry);
    int compare(int c, const UserRow& a, const UserRow& b) const;

    const TMyInfo& m_me;
    const TGroupInfo& m_groups;
    const LobbyFilters& m_filters;
    const LobbyEdition m_edition;
    LobbyHall m_hall;
    QStringList m_captions;
    std::array<int, kSortColumns> m_directions;
    // The column index and direction of the last sort.
    std::array<int, 2> m_sortedBy{};
};

// The icon of column 1; -1 for none.
int UserIcon(const TUserEntry& entry, int site, int hall, const QString& ownId);
