#pragma once

#include "services/RoomWindow.h"

#include <QWidget>

class QPlainTextEdit;

// The game-room window, so far as the core's side of it: it takes the room's
// events, registers at the member's own entry, closes on the close request
// and, when it closes, leaves the room, removes its table entry and frees its
// quick-switch button. The board, clocks and the rest come with the game
// room itself; until then the events are listed as they arrive.
class TfrmBadukRoom : public QWidget, public RoomWindow
{
public:
    TfrmBadukRoom(int hall, int room);

    QWidget* Widget() override { return this; }
    void SetRoomKind(int kind) override { m_kind = kind; }
    void OnCopyData(int code, int wparam, const QByteArray& body) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    int m_hall;
    int m_room;
    int m_kind = 0;
    QPlainTextEdit* m_events;
};
