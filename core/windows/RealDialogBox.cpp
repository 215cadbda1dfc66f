/*
 * Runs a message box from start to finish within one call: it is built on the stack, prepared,
 * placed and run, and Run's result goes back to the caller. The two helpers hold that sequence,
 * one for the plain box and one for the room box, which is placed by an x at its right. The base
 * service and RealDialogBox share them and differ only in the settings pointer they hand over.
 */
#include "windows/RealDialogBox.h"

#include "windows/TfrmDlg.h"

namespace {

bool showBox(const DeploySettings* deploy, int kind, const QString& msg, int buttons, int left,
             int top, int timeoutSec)
{
    TfrmDlg box(deploy);
    box.Prepare(kind, msg, buttons, timeoutSec);
    box.PlaceAt(left, top);
    return box.Run();
}

bool showRoomBox(const DeploySettings* deploy, int kind, const QString& msg, int buttons,
                 int rightX, int top, int timeoutSec)
{
    TfrmDlg box(deploy);
    box.PrepareRoom(kind, msg, buttons, timeoutSec);
    box.PlaceRightAt(rightX, top);
    return box.Run();
}

} // namespace

// The dialog service's default: the real box, without the deployment's
// settings, so that its membership button opens no page.

bool DialogService::ShowMessageDialog(int kind, const QString& msg, int buttons, int left, int top,
                                      int timeoutSec)
{
    return showBox(nullptr, kind, msg, buttons, left, top, timeoutSec);
}

bool DialogService::ShowRoomMessageDialog(int kind, const QString& msg, int buttons, int rightX,
                                          int top, int timeoutSec)
{
    return showRoomBox(nullptr, kind, msg, buttons, rightX, top, timeoutSec);
}

bool RealDialogBox::ShowMessageDialog(int kind, const QString& msg, int buttons, int left, int top,
                                      int timeoutSec)
{
    // The settings are reached through the reference at each call, so values filled in after
    // construction still count.
    return showBox(&m_deploy, kind, msg, buttons, left, top, timeoutSec);
}

bool RealDialogBox::ShowRoomMessageDialog(int kind, const QString& msg, int buttons, int rightX,
                                          int top, int timeoutSec)
{
    return showRoomBox(&m_deploy, kind, msg, buttons, rightX, top, timeoutSec);
}
