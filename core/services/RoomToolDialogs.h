#pragma once

#include "MenuDialogs.h"

#include <optional>

// The dialogs that the game and lecture rooms' tools open: the operator call
// and the greeting editor. The default answers as cancelled.
class RoomToolDialogs
{
public:
    virtual ~RoomToolDialogs() = default;
    // The room's operator-call dialog, centred on the room and modal; nothing on Cancel.
    virtual std::optional<AdminCallChoice> AskRoomAdminCall() { return std::nullopt; }
    // The greeting editor for a room, modal: true on OK, once it has stored
    // the macros into the member's record.
    virtual bool RunGreetingEditor(const GreetingEditorSetup& setup)
    {
        Q_UNUSED(setup);
        return false;
    }
};
