#pragma once

class QWidget;

// The lobby as one of the main window's screens. The default has no panel.
class LobbyScreen
{
public:
    virtual ~LobbyScreen() = default;
    // The lobby's content panel.
    virtual QWidget* ContentPanel() { return nullptr; }
    // Called once after the main window took the content panel.
    virtual void AfterMainShow() {}
};
