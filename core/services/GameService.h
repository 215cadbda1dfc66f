#pragma once

#include "MatchPlayer.h"
#include "RoomOpening.h"
#include "records/Betting.h"

#include <QList>
class RoomWindow;

#include <QString>
#include <functional>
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

// The players and state of one open game-room window.
struct GameRoomRecord
{
    int hall = 0;
    int room = 0;
    QString whiteId;
    QString blackId;
    int state = 0; // 1 while a game runs
};

// What the dispatch hands to the game-offer window, the negotiation window
// and the game room. The default does nothing, so an unwired service is silent.
class GameService
{
public:
    virtual ~GameService() = default;
    // Stops and closes the game-offer window when one is open.
    virtual void CloseMatchMessage() {}
    // A new game-room window for the opener; nullptr while there is none.
    virtual RoomWindow* CreateGameRoom(const RoomOpening& room)
    {
        Q_UNUSED(room);
        return nullptr;
    }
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
    // Creates the game-offer window centred on the main window and shows it
    // not modal; it clears MatchBusy and MatchStage itself when it closes.
    virtual void ShowMatchOffer(const MatchOfferWindow& offer) { Q_UNUSED(offer); }
    // Shows the negotiation window modally; returns when it has closed.
    virtual void RunNegotiation(const NegotiationSetup& setup) { Q_UNUSED(setup); }
    // Every open game-room window, oldest first.
    virtual QList<GameRoomRecord> GameRooms() const { return {}; }
    // A room message for the game of its room key; false when the member has
    // no game of that key, and the message goes to the room's window.
    virtual bool RouteRoomMessage(int code, const QByteArray& body)
    {
        Q_UNUSED(code);
        Q_UNUSED(body);
        return false;
    }
    // A reply (game header, move list, avatar) for the game whose requests
    // carry that routing value; false when no game asked with it, and the
    // reply goes to the window of that handle.
    virtual bool RouteRoomReply(qint32 route, int code, const QByteArray& body)
    {
        Q_UNUSED(route);
        Q_UNUSED(code);
        Q_UNUSED(body);
        return false;
    }
    // Stops the result banner's timer and closes it when it is open.
    virtual void CloseResultBanner() {}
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
};
