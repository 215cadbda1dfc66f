#pragma once

#include <QtGlobal>

// Which of the observation, teaching and voice-lecture windows are open, as
// the dispatch, the lobby and the rooms ask. The default has none open.
class ReviewRoomHandles
{
public:
    virtual ~ReviewRoomHandles() = default;
    // Handles of the open windows, 0 while none is open.
    virtual qint32 ObservationWindow() const { return 0; }
    virtual qint32 TeachingWindow() const { return 0; }
    virtual qint32 VoiceLectureWindow() const { return 0; }
    // Whether the observation (multi-view) or the teaching window is open:
    // made and not yet closed, so false from its closing on.
    virtual bool ObservationOpen() const { return false; }
    virtual bool TeachingOpen() const { return false; }
};
