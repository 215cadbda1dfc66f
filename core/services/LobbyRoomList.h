#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One shown row of the lobby's room list as other windows copy it: the
// caption, the sub-items 0 to 19 in the order of the list's columns (room,
// kind, points, white, white grade, black, black grade, state, moves,
// people, title, white types and grade code, black types and grade code,
// type code, white id, black id) and the icon (7 a locked room).
struct LobbyRoomRow
{
    QString caption;
    QStringList subItems;
    int image = -1;
};

// The lobby's room list as the observation and lecture rooms' pickers copy
// it. The default shows no rows.
class LobbyRoomList
{
public:
    virtual ~LobbyRoomList() = default;
    // The rows the room list shows now, in its order.
    virtual QList<LobbyRoomRow> ShownRoomRows() const { return {}; }
    // The room-list pin mode that the lobby's and the observation room's
    // room lists share.
    virtual int RoomListPinMode() const { return 0; }
    virtual void SetRoomListPinMode(int mode) { Q_UNUSED(mode); }
};
