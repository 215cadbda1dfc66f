#pragma once

#include "RoomOpening.h"
#include "records/Betting.h"

#include <QString>
#include <functional>

// What the dispatch hands to the game requests, the game-offer window and the
// game room. The default does nothing, so an unwired service is silent.
class GameService
{
public:
    virtual ~GameService() = default;
    virtual void HandleMatchResult(qint32 window, const QString& body)
    {
        Q_UNUSED(window);
        Q_UNUSED(body);
    }
    virtual void HandleMatchOffer(qint32 window, const QString& body)
    {
        Q_UNUSED(window);
        Q_UNUSED(body);
    }
    virtual void HandleRematchOffer(const QString& body) { Q_UNUSED(body); }
    // Closes the game-offer window when one is open.
    virtual void CloseMatchMessage() {}
    virtual void OpenGameRoom(const RoomOpening& room) { Q_UNUSED(room); }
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
    // The opponent's record or profile in the negotiation window, which is shown.
    virtual void ShowOpponentRecord(const QString& body) { Q_UNUSED(body); }
    virtual void ShowOpponentProfile(const QString& body) { Q_UNUSED(body); }
};
