#pragma once

// What the end of a connection does to the community's messengers. The
// default does nothing.
class MessengerWindows
{
public:
    virtual ~MessengerWindows() = default;
    // Hides the one-to-one, club and messenger windows.
    virtual void HideMessengerWindows() {}
};
