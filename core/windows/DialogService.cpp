/*
 * Puts up message boxes through a replaceable service, with a built-in one that runs a TfrmDlg as
 * the fallback. The free functions apply the edition's rule first and answer false without
 * reaching the service when a box is not allowed. The service's own methods make no such check, so
 * callers go through the free functions.
 */
#include "windows/DialogService.h"

#include "Catalogue.h"
#include "Sites.h"
#include "windows/TfrmDlg.h"

namespace {

DialogService realBox;
DialogService* installed = nullptr;

// The second-table text that asks whether to end the program.
constexpr int ExitQuestionText2 = 4;

} // namespace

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

void SetDialogService(DialogService* service)
{
    // Only the pointer is kept, so the service must outlive its installation; nullptr brings
    // realBox back.
    installed = service;
}

DialogService& CurrentDialogService()
{
    return installed ? *installed : realBox;
}

bool MessageDialogAllowed(const QString& msg)
{
    if (!IsEngineEdition(CurrentSite()))
        return true;
    // An engine edition lets two texts through: one with "(204)" anywhere in it, and one equal to
    // the whole exit question.
    return msg.contains(QLatin1String("(204)")) || msg == MessageText2(ExitQuestionText2);
}

bool ShowMessageDialog(int kind, const QString& msg, int buttons, int left, int top, int timeoutSec)
{
    if (!MessageDialogAllowed(msg))
        return false;
    return CurrentDialogService().ShowMessageDialog(kind, msg, buttons, left, top, timeoutSec);
}

bool ShowRoomMessageDialog(int kind, const QString& msg, int buttons, int rightX, int top,
                           int timeoutSec)
{
    // Room boxes have no exceptions on an engine edition.
    if (IsEngineEdition(CurrentSite()))
        return false;
    return CurrentDialogService().ShowRoomMessageDialog(kind, msg, buttons, rightX, top,
                                                        timeoutSec);
}
