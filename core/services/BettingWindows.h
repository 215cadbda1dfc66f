#pragma once

#include "records/Betting.h"

#include <functional>

// The betting dialog and the jump-chance window, as the betting frames open
// them. The default cancels the bet and shows nothing.
class BettingWindows
{
public:
    virtual ~BettingWindows() = default;
    // The betting dialog, right-aligned and vertically centred on the main
    // window and shown modally; created(handle) runs once the dialog exists,
    // before it is filled and shown. Without a dialog the bet is cancelled.
    virtual BetChoice RunBettingDialog(const BettingSetup& setup,
                                       const std::function<void(qint32)>& created)
    {
        Q_UNUSED(setup);
        Q_UNUSED(created);
        return {};
    }
    // A new result for the open jump-chance window; nothing when none is open.
    virtual void ShowJumpResult(int key) { Q_UNUSED(key); }
    // Creates the jump-chance window (384 x 500, centred on the main window),
    // fills it from PJumpInfo and shows it; canPlay enables odd and even.
    virtual void OpenJumpChanceWindow(bool canPlay) { Q_UNUSED(canPlay); }
};
