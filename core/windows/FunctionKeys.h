#pragma once

#include <Qt>

class QWidget;

// A window that answers the function keys F1 to F12 itself.
class FunctionKeyReceiver
{
public:
    virtual ~FunctionKeyReceiver() = default;
    // n is 1 to 12; true when the window used the key, which then goes no further.
    virtual bool FunctionKey(int n, Qt::KeyboardModifiers modifiers) = 0;
};

// One application-wide filter takes F1 to F12 before Qt's shortcuts could
// see them twice (two shortcuts on one key fire neither): it offers the key to
// the window that has the focus, then to the main window.
namespace FunctionKeys {
// The main window, which must also be a FunctionKeyReceiver; installs the
// filter on first use. The filter forgets a main window that is destroyed.
void SetMainWindow(QWidget* main);
} // namespace FunctionKeys
