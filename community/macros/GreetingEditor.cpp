#include "GreetingEditor.h"

#include "session/TMyInfo.h"
#include "windows/Placement.h"

namespace GreetingEditor {

bool Run(const TfrmHelloMacro::Room& room, QWidget* over)
{
    TfrmHelloMacro editor(room, over);
    editor.LoadGreetingMacros(MyInfo.GreetingMacros);
    if (over)
        Placement::CentreOn(&editor, over->frameGeometry());
    if (editor.exec() != QDialog::Accepted)
        return false;
    editor.StoreGreetingMacros(MyInfo.GreetingMacros);
    return true;
}

} // namespace GreetingEditor
