#pragma once

// The lobby's automatic matching, as the game requests and room frames move
// it on. The default does nothing.
class AutoMatchPanel
{
public:
    virtual ~AutoMatchPanel() = default;
    virtual void RequestNextAutoGame() {}
    // Automatic matching ended: its panel is hidden and the hall menu shown.
    virtual void ShowHallMenuPanel() {}
};
