/*
 * Loads the client's greeting macros into a modal editor and stores them back only when it is
 * accepted; the result tells the caller which happened.
 */
#include "GreetingEditor.h"

#include "session/ClientState.h"
#include "session/TMyInfo.h"
#include "windows/Placement.h"

namespace GreetingEditor {

bool Run(const TfrmHelloMacro::Room& room, QWidget* over)
{
    TfrmHelloMacro editor(room, over);
    editor.LoadGreetingMacros(Client().MyInfo.GreetingMacros);
    if (over)
        Placement::CentreOn(&editor, over->frameGeometry());
    if (editor.exec() != QDialog::Accepted)
        return false;
    editor.StoreGreetingMacros(Client().MyInfo.GreetingMacros);
    return true;
}

} // namespace GreetingEditor
