#pragma once

#include "services/CopyDataReceiver.h"

class QWidget;

// A room window of another subsystem (game room, chat room, voice-lecture
// room) as the main window's openers handle it. The opener registers it,
// places it, enters it in the open-room table, gives it a quick-switch
// button and sends its entry. The window takes the room's events through
// OnCopyData and, when it closes, leaves the room, removes its own table entry
// and frees its button (RoomWindows::ReleaseRoomButton).
class RoomWindow : public CopyDataReceiver
{
public:
    // The window itself; it frees itself when closed.
    virtual QWidget* Widget() = 0;
    // The room kind, which selects the major of the room's messages.
    virtual void SetRoomKind(int kind) = 0;
    // The game room's button rows pnl1, pnl2, pnl21, pnl3 and pnl4.
    virtual void HideButtonRows() {}
};
