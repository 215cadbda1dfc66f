#pragma once

#include "MatchPlayer.h"

#include <QString>
#include <optional>

// What the core sets on a new game-offer window before it shows it. The
// window itself empties and hides its third line, hides its stop button,
// shows the requester's id, starts its one-second timer and answers the
// offer when the member does not.
struct MatchOfferWindow
{
    QString caption;
    // Shown in both offer lines.
    QString offerLine;
    // Shown in both question lines; absent keeps the window's own text.
    std::optional<QString> questionLine;
    int hall = 0;
    int hallKind = 0;
    QString requesterId;
    int room = 0;
    QString displayName;
    int gradeCode = 0;
    QString memberClass;
    // 1 an offer, 2 a rematch.
    int mode = 1;
};

// What the core sets on the negotiation window before it shows it modally.
struct NegotiationSetup
{
    int hall = 0;
    int hallKind = 0;
    MatchPlayer requester;
    MatchPlayer requested;
    int room = -1; // -1 for a new game
    QString password;
    QString roomTypeCode;
    QString gameClass;
    bool tournament = false;
    // 1 when the member made the request, 2 when he was asked.
    int stage = 1;
    // 1: opened from a match result.
    int mode = 1;
};

// The game-offer, negotiation and result windows, as the game requests and
// the member services open and close them. The default does nothing.
class MatchWindows
{
public:
    virtual ~MatchWindows() = default;
    // Stops and closes the game-offer window when one is open.
    virtual void CloseMatchMessage() {}
    // Creates the game-offer window centred on the main window and shows it
    // not modal; it clears MatchBusy and MatchStage itself when it closes.
    virtual void ShowMatchOffer(const MatchOfferWindow& offer) { Q_UNUSED(offer); }
    // The waiting side of the member's own game request (K,14) to otherId:
    // the offer window that withdraws it by itself, reused when one is open.
    // room is -3 for a request from the lobby, else the room's number.
    virtual void ShowMatchWaiting(int hall, int hallKind, const QString& otherId, int room)
    {
        Q_UNUSED(hall);
        Q_UNUSED(hallKind);
        Q_UNUSED(otherId);
        Q_UNUSED(room);
    }
    // Shows the negotiation window modally; returns when it has closed.
    virtual void RunNegotiation(const NegotiationSetup& setup) { Q_UNUSED(setup); }
    // The opponent's record or profile in the negotiation window, which is shown.
    virtual void ShowOpponentRecord(const QString& body) { Q_UNUSED(body); }
    virtual void ShowOpponentProfile(const QString& body) { Q_UNUSED(body); }
    // Stops the result banner's timer and closes it when it is open.
    virtual void CloseResultBanner() {}
};
