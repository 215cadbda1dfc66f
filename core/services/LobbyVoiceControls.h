#pragma once

#include <QtGlobal>

// The lobby's voice menus and gauges, as the voice chat sets them. The
// default does nothing.
class LobbyVoiceControls
{
public:
    virtual ~LobbyVoiceControls() = default;
    // The voice items of the lobby's menu and of its chat list's pop-up menu:
    // while connected the starting item is disabled and the ending one enabled.
    virtual void SetVoiceMenus(bool connected) { Q_UNUSED(connected); }
    // The lobby's speaker and microphone gauges.
    virtual void SetSpeakerLevel(int level) { Q_UNUSED(level); }
    virtual void SetMicLevel(int level) { Q_UNUSED(level); }
};
