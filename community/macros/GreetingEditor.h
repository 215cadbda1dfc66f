#pragma once

#include "TfrmHelloMacro.h"

// The greeting editor as every caller opens it: centred on the calling
// window, filled with the member's greeting set and shown modally; true on OK,
// once the fields are stored back into the set.
namespace GreetingEditor {
bool Run(const TfrmHelloMacro::Room& room, QWidget* over);
} // namespace GreetingEditor
