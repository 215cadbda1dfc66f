#pragma once

#include <QString>

// The lobby's quick-switch buttons, as the main window's room openers give
// them out and take them back. The default has no buttons.
class RoomButtons
{
public:
    virtual ~RoomButtons() = default;
    // The first free quick-switch button stands for the room window from now
    // on, with this caption; false when all three are taken.
    virtual bool AssignRoomButton(qint32 window, const QString& caption)
    {
        Q_UNUSED(window);
        Q_UNUSED(caption);
        return false;
    }
    // The room window's button, if it has one, is free again with this caption.
    virtual void ReleaseRoomButton(qint32 window, const QString& caption)
    {
        Q_UNUSED(window);
        Q_UNUSED(caption);
    }
};
