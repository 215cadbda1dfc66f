#pragma once

#include "records/Betting.h"

#include <QString>

namespace RoomMessages {
struct JumpChance;
} // namespace RoomMessages

// The point-jump chance after a rated game: who is asked at the end of the
// game, what a jump-chance message of the room stores, and what the window
// shows for a result.
namespace JumpChance {

constexpr int Slots = 10;

// Winner codes of the game result: 1 black, 2 white, anything else no winner.
// A rated room (fifth type character '2') gives the chance after 20 moves;
// class '3' only from move 100 and only when white won.
bool GameGivesChance(const QString& roomType, int moveNo, int winner);

// The player who won, as the room knows him.
struct Winner
{
    QString id;
    int avatar = 0;
    int memberClass = 0;
};

enum class Offer
{
    None,           // no chance for this game
    WinnerAsked,    // the member won and is asked
    OthersInformed, // the room shows text2 341 in its memo and over the board
};
// At the end of a game that gives the chance: the winner, hall and room
// kind into info, and whether the member (ownId) is the winner to be asked.
// A winner of member class 3 gets nothing.
Offer OfferAtGameEnd(const Winner& winner, const QString& ownId, int hall, int roomKind,
                     TPJumpInfo& info);

// The room's side of a jump-chance message.
struct RoomSide
{
    QString roomType;
    QString result; // the room's result text
    QString whiteId, blackId;
    int whiteAvatar = 0, blackAvatar = 0;
};
// Stores the message's chance in info and, in a rated room with a result,
// its winner; true when the member should see the chance (then the main
// window opens it for the message's room).
bool StoreJumpFrame(const RoomMessages::JumpChance& jump, const RoomSide& room,
                    const QString& userId, TPJumpInfo& info);

// Guesses made as the window shows them, 0 .. Slots.
int ShownGuesses(const TPJumpInfo& info);
// The text of a slot 1 .. Slots; empty while the slot is covered.
QString SlotText(const TPJumpInfo& info, int slot);
// The slot of the marker, 0 when it is hidden.
int MarkerSlot(const TPJumpInfo& info);

// What a result shows and how long, in the order the window tests them.
struct Outcome
{
    enum Kind
    {
        Ended,
        Failure,
        Perfect,
        Success
    };
    Kind kind = Success;
    QString sound;
    QString variant;
    int timerMs = 0;
    int mode = 0;
};
Outcome OutcomeOf(const TPJumpInfo& info);

// The points display's digits.
constexpr int DisplayDigits = 13;
// The points as "#,##0"; without separators when that does not fit the
// display, and whole (the display widens) when even that does not.
QString PointsDisplayText(qint64 points);

// The waiting animation between guesses.
inline QString WaitingVariant()
{
    return QStringLiteral("3");
}

} // namespace JumpChance
