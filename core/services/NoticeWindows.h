#pragma once

#include "MenuDialogs.h"

#include <QString>

// The windows that show what the service announces: the login's notice
// page, the operator notices, the number of connected users and the
// operator-call window. The default shows nothing.
class NoticeWindows
{
public:
    virtual ~NoticeWindows() = default;
    // The notice page of the login, shown modally: returns when the member
    // closes it. Without a size the window keeps its designed one.
    virtual void ShowNoticePage(const QString& address, int width, int height, bool sized)
    {
        Q_UNUSED(address);
        Q_UNUSED(width);
        Q_UNUSED(height);
        Q_UNUSED(sized);
    }
    // Operator notice window 0 to 3, not modal.
    virtual void ShowOperatorNotice(int window) { Q_UNUSED(window); }
    // The modal dialog with the number of connected users.
    virtual void ShowTotalUsers(const QString& total) { Q_UNUSED(total); }
    // The operator-call window, not modal.
    virtual void ShowCallReceive(const CallReceiveSetup& setup) { Q_UNUSED(setup); }
};
