/*
 * Lends the member's greeting macros to a modal dialog and takes them back only when it is
 * accepted, so cancelling skips the store.
 */
#include "GreetingEditor.h"

#include "session/TMyInfo.h"
#include "windows/Placement.h"

namespace GreetingEditor {

bool Run(TMyInfo& me, const TfrmHelloMacro::Room& room, QWidget* over)
{
    TfrmHelloMacro editor(room, over);
    editor.LoadGreetingMacros(me.GreetingMacros);
    // The dialog is centred before exec, which blocks until it closes.
    if (over)
        Placement::CentreOn(&editor, over->frameGeometry());
    if (editor.exec() != QDialog::Accepted)
        return false;
    editor.StoreGreetingMacros(me.GreetingMacros);
    return true;
}

} // namespace GreetingEditor
