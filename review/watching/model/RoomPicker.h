#pragma once

#include "services/LobbyRoomList.h"

#include <QAbstractTableModel>
#include <QColor>
#include <array>
#include <functional>
#include <vector>

// The observation room's room picker: a snapshot of the lobby's shown room
// rows without chat, lecture and class-5 rooms, sorted by column with the
// shared pin mode, and the rules of a pick. Columns are counted from 0, the
// icon column; column c shows sub-item c - 1.
class RoomPicker : public QAbstractTableModel
{
public:
    static constexpr int kShownColumns = 12;
    static constexpr int kSortColumns = 13;
    static constexpr int kLockedImage = 7;
    // The row's picture index, given in the icon column only.
    static constexpr int kIconRole = Qt::UserRole + 1;

    explicit RoomPicker(QObject* parent = nullptr);

    // The lobby's rows, taken by their own count; the pin mode becomes 6
    // and the rows are sorted by column 5 from direction 2.
    void Fill(const QList<LobbyRoomRow>& rows, int& pinMode);
    // The lecture room's relay picker: only the games being played, without
    // chat, lecture and other rooms that are no games, and nothing pinned;
    // sorted by column 5 from direction 2.
    void FillGames(const QList<LobbyRoomRow>& rows);
    // The captions of text 933, a ',' list on the editions with comma
    // captions, and the widths of the shown columns by site.
    static QStringList ColumnCaptions(bool commaCaptions);
    static QList<int> ColumnWidths(int site);
    // Toggles the column's direction and sorts by it; the hidden columns do not sort.
    void SortBy(int column, int pinMode);
    int Direction(int column) const;

    const LobbyRoomRow& Row(int row) const { return m_rows.at(std::size_t(row)); }
    int RowCount() const { return int(m_rows.size()); }
    static QColor RowColour(const LobbyRoomRow& row);
    // The text alignment of a shown column, the same on every site.
    static Qt::Alignment ColumnAlignment(int column);

    // What a pick of the row does: nothing, or the entry of its room.
    struct Pick
    {
        bool accepted = false;
        int room = 0;
        bool locked = false;
    };
    // Refused: a room already in a slot, a chat room, a game of the member's own.
    Pick Choose(int row, const std::function<bool(int room)>& inSlot, const QString& ownId) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void SetCaptions(const QStringList& captions) { m_captions = captions; }

private:
    int compare(int column, int pinMode, const LobbyRoomRow& a, const LobbyRoomRow& b) const;

    std::vector<LobbyRoomRow> m_rows;
    QStringList m_captions;
    std::array<int, kSortColumns> m_directions;
};
