#include "services/DialogService.h"
#include "windows/TfrmDlg.h"

// The dialog service's default: the client's real message box.

bool DialogService::ShowMessageDialog(int kind, const QString& msg, int buttons, int left, int top,
                                      int timeoutSec)
{
    TfrmDlg box;
    box.Prepare(kind, msg, buttons, timeoutSec);
    box.PlaceAt(left, top);
    return box.Run();
}

bool DialogService::ShowRoomMessageDialog(int kind, const QString& msg, int buttons, int rightX,
                                          int top, int timeoutSec)
{
    TfrmDlg box;
    box.PrepareRoom(kind, msg, buttons, timeoutSec);
    box.PlaceRightAt(rightX, top);
    return box.Run();
}
