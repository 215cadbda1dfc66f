#pragma once

#include "dispatch/WindowRegistry.h"

#include <QObject>

// Stands for the window of a kind where a test needs only that one is open:
// an object that is no widget counts as open while it lives, so nothing is
// shown that could take the focus from the window under test.
class KindWindow : public QObject
{
public:
    explicit KindWindow(WindowKind kind, bool open = true)
    {
        if (open)
            Windows().Register(this, kind);
    }
};
