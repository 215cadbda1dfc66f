#pragma once

#include <QString>

// The observation and teaching windows as the teaching routing opens them
// and the room frames feed their boards. The default does nothing.
class TeachingRooms
{
public:
    virtual ~TeachingRooms() = default;
    // Creates the teaching window when there is none, resets its six boards
    // and the teaching table, and shows it.
    virtual void OpenTeachingWindow() {}
    // Shows a board of the teaching window with its labels from the table.
    virtual void ShowTeachBoard(int board) { Q_UNUSED(board); }
    // Creates the observation window when there is none, resets its four
    // slots and shows it.
    virtual void OpenObservationWindow() {}
    // The game header and move list of one teaching board; route is its room.
    virtual void ReceiveTeachingGameHeader(qint32 route, const QString& body)
    {
        Q_UNUSED(route);
        Q_UNUSED(body);
    }
    virtual void ReceiveTeachingMoveList(qint32 route, const QString& body)
    {
        Q_UNUSED(route);
        Q_UNUSED(body);
    }
};
