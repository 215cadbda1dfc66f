#pragma once

#include "MenuDialogs.h"

#include <QString>
#include <functional>

// The community's dialogs that the main window's toolbar and menus open.
// The default answers as cancelled.
class MainMenuDialogs
{
public:
    virtual ~MainMenuDialogs() = default;
    // The settings dialog, centred and modal; true on OK with the choices changed.
    virtual bool RunSetUserDialog(SetUserChoices& choices)
    {
        Q_UNUSED(choices);
        return false;
    }
    // The ranking window, modal; mode 1 grades, 2 points.
    virtual void RunRankWindow(int mode) { Q_UNUSED(mode); }
    // The member-list dialog as a chat-ban list of that kind, modal;
    // created(handle) runs before it is shown.
    virtual void RunChatBanList(int kind, const QString& caption,
                                const std::function<void(qint32)>& created)
    {
        Q_UNUSED(kind);
        Q_UNUSED(caption);
        Q_UNUSED(created);
    }
    // The paid message dialog, modal; true on OK.
    virtual bool RunWritePR(QString& text)
    {
        Q_UNUSED(text);
        return false;
    }
    // The operator-call dialog with only its reason, modal; true on OK.
    virtual bool RunAdminCall(QString& reason)
    {
        Q_UNUSED(reason);
        return false;
    }
};
