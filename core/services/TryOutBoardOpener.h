#pragma once

#include "MenuDialogs.h"

// The try-out board, as the main menu and the rooms open it. The default
// does nothing.
class TryOutBoardOpener
{
public:
    virtual ~TryOutBoardOpener() = default;
    // At that place, cleared and shown modally.
    virtual void RunTryOutBoard(int left, int top, int width, int height)
    {
        Q_UNUSED(left);
        Q_UNUSED(top);
        Q_UNUSED(width);
        Q_UNUSED(height);
    }
    // For a game room, not modal; an open one is kept and no second one opens.
    virtual void ShowTryOutBoard(const TryOutBoardSetup& setup) { Q_UNUSED(setup); }
};
