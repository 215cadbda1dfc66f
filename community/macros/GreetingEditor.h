#pragma once

#include "TfrmHelloMacro.h"

// The greeting editor as every caller opens it: centred on the calling
// window, filled with the member's greeting set and shown modally; true on OK,
// once the fields are stored back into the set.
struct TMyInfo;

namespace GreetingEditor {
bool Run(TMyInfo& me, const TfrmHelloMacro::Room& room, QWidget* over);
} // namespace GreetingEditor
