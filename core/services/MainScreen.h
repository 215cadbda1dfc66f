#pragma once

#include <QString>

// The main window's side of its screens, as the lobby's halls switch them and
// the rooms show a plain message. The default shows nothing.
class MainScreen
{
public:
    virtual ~MainScreen() = default;
    // Hides the web menu, lobby and record-library panels and shows the one
    // of the screen (1, 2 or 4); any other screen leaves all three hidden.
    virtual void ShowScreenPanel(int screen) { Q_UNUSED(screen); }
    // The plain system message box.
    virtual void ShowPlainMessage(const QString& text) { Q_UNUSED(text); }
    // The web menu made visible over the whole client area with this page.
    virtual void ShowWebMenuPage(const QString& address) { Q_UNUSED(address); }
};
