#pragma once

#include "KeyedTableModel.h"
#include "LobbyEdition.h"
#include "LobbyHall.h"
#include "TRoomEntry.h"

#include <QColor>
#include <QStringList>
#include <array>

class LobbyFilters;
struct TMyInfo;

// A room of the lists with what its columns show that is costly to derive.
// The back list and the shown list may show different icons: a room that a
// change brings in gets fewer icon rules until a rebuild or a page shows it.
// The sort keys come first, so that a comparison reads one cache line.
struct RoomRow
{
    int whiteGradeSort = 0; // positions of the grade texts in the sort list
    int blackGradeSort = 0;
    int backIcon = -1;
    int shownIcon = -1;
    QChar roomClass;      // character 3 of the type code
    bool playing = false; // the state text is the one of a game being played
    TRoomEntry entry;
    QString whiteName;
    QString blackName;
    QString classText;
    QString stateText;
    int key() const { return entry.RoomNumber; }
};

// Which icon rules a room gets: every rule; every rule but the one of class
// "k" (a change for a listed room); the few rules of a room that a change
// adds to the back list.
enum class RoomIconRules
{
    Full,
    WithoutClassK,
    NewFromChange
};

int RoomIcon(const TRoomEntry& entry, RoomIconRules rules, int site, int hall, int ownMemberType);
QString RoomClassText(const TRoomEntry& entry, int site);
QString RoomStateText(int state);

// The rooms of the hall: every room in the back store, those that pass the
// room filter in the shown table. Columns are counted from 1; the table shows
// columns 1 to 12 and the others are read with columnText, by the number that
// other windows use for the room list.
class RoomListModel : public KeyedTableModel<int, RoomRow>
{
public:
    enum Role
    {
        IconIndexRole = Qt::UserRole + 1, // column 1: the row's icon
        KeyRole
    };
    inline static constexpr int kColumns = 21;
    inline static constexpr int kShownColumns = 12;
    inline static constexpr int kSortColumns = 13;
    inline static constexpr int kMaxOwnSimulRooms = 6;

    struct Update
    {
        bool applied = false;
        bool ended = false; // the room's game is over (state 5)
        int roomNumber = 0;
    };

    // The filters give the range test and the room filter mode, and hold
    // RoomListPriority, which room changes may set.
    RoomListModel(const TMyInfo& me, LobbyFilters& filters, const LobbyEdition& edition,
                  QObject* parent = nullptr);

    void setHall(const LobbyHall& hall) { m_hall = hall; }
    const LobbyHall& hall() const { return m_hall; }
    void setColumnCaptions(const QStringList& captions) { m_captions = captions; }

    // A page of rooms; true when it was the last page (the list is then sorted).
    bool LoadRoomListPage(const QString& body);
    // (K,76): |hall|room record|.
    Update UpdateRoom(const QString& body);
    // (K,77): |hall|room number|; false when the room was not listed.
    bool RemoveRoom(const QString& body);
    // Toggles the direction of column index c (column c + 1) and sorts by it;
    // an index outside the direction table does nothing.
    void SortRoomList(int c);
    void setSortDirection(int c, int direction);
    int sortDirection(int c) const;
    void resetSortDirections();

    void RebuildAll();
    void RebuildFiltered();
    void ClearShown();

    int roomsShown() const { return rowCount(); }
    // The observers of the shown rooms, kept by each change.
    qint64 usersInRooms() const;

    // The member's own simultaneous-game rooms of the last pages, at most six.
    const std::array<int, kMaxOwnSimulRooms>& ownSimulRooms() const { return m_ownRooms; }
    int ownSimulCount() const { return m_ownCount; }

    // Column 1 ... 21 of a shown row.
    QString columnText(int row, int column) const;
    QColor rowColour(int row) const;

    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    static QString ColumnText(const RoomRow& row, int column);

protected:
    bool keepsPlace(const RoomRow& before, const RoomRow& after) const override;
    void countShown(const RoomRow& row, int sign) override;

private:
    // Where the grade sort of column index 5 puts a room, as one strict order;
    // see placeable().
    using Place = std::array<int, 3>;
    Place placeOf(const RoomRow& row) const;
    // Whether the grade sort in the current filter mode and priority is one
    // order that placeOf gives, so a change can place its room alone.
    bool placeable() const;
    // The grade sort after a room change: the changed rooms placed when the
    // list is in that sort's order already, else the whole sort.
    void resortByGrade();
    RoomRow makeRow(const TRoomEntry& entry, RoomIconRules backRules) const;
    void noteOwnSimulRoom(const TRoomEntry& entry);
    int compare(int c, const RoomRow& a, const RoomRow& b) const;
    int priorityOrder(const RoomRow& a, const RoomRow& b) const;
    int gradeOrder(int c, const RoomRow& a, const RoomRow& b) const;

    const TMyInfo& m_me;
    LobbyFilters& m_filters;
    const LobbyEdition m_edition;
    LobbyHall m_hall;
    QStringList m_captions;
    std::array<int, kSortColumns> m_directions;
    std::array<int, kMaxOwnSimulRooms> m_ownRooms{};
    int m_ownCount = 0;
    qint64 m_usersInRooms = 0;
    // The column index, direction, filter mode and priority of the last sort.
    std::array<int, 4> m_sortedBy{};
};
