#pragma once

#include "model/GameClock.h"
#include "model/RoomRecord.h"

#include <QList>
#include <QString>

namespace RoomMessages {
struct Move;
struct CountMarks;
struct TimeLoss;
struct AbsenceWin;
} // namespace RoomMessages

// The play of a game in a room: the moves relayed by the server, the own
// move and pass, the clocks' fields in the room record, the counting marks
// and the endings on time. The pass count is the room's own, so passes in a
// watched room never count for the member's game.
class RoomPlay
{
public:
    RoomPlay(RoomRecord& room, GameClock& clock) : room_(room), clock_(clock) {}

    // The record's clock fields, the own role and the room class into the clock.
    void LoadClock();
    // The clock's fields back into the record.
    void StoreClock();
    // Counts the running clock's last seconds into the record and stops it.
    void StopClock();

    struct MoveOutcome
    {
        bool accepted = false;
        RoomStone stone; // numbered with its entry of the move record
        bool pass = false;
        bool opponentPassed = false;
        // The button rows follow only in the first moves after the handicap stones.
        bool withButtons = true;
    };
    // Code 32. A move whose number is not the record's next entry, or lies
    // past its 500 entries, is refused and changes nothing.
    MoveOutcome ReceiveMove(const RoomMessages::Move& move);

    // The own move and its time text; empty for an observer.
    QString OwnMoveText(int row, int column) const;
    QString OwnTimeText() const;
    bool OwnTurn() const;

    enum class PassStep
    {
        Nothing,
        AskPass,
        AskCount
    };
    PassStep PassClicked() const;
    void OwnPassSent() { passCount_ = 1; }
    // The room chat's pass notice of the own pass.
    QString OwnPassNotice() const;
    int PassCount() const { return passCount_; }
    bool LastWasPass() const { return lastWasPass_; }
    void EndGame();

    // What the room does for an error event of the board: nothing, the
    // not-your-turn notice of a game's start (and the board built again),
    // the player's not-your-turn notice, the internal error, or the own
    // marks sent to the other player.
    enum class BoardErrorStep
    {
        Nothing,
        NotYourTurnAtStart,
        NotYourTurn,
        InternalError,
        SendOwnMarks
    };
    BoardErrorStep BoardError(int code) const;

    struct CountMarks
    {
        bool accepted = false;
        int kind = 0;     // 1 dead stones, 2 none, 3 seki points, 4 none
        int markKind = 0; // the board's mark of dead stones: 34 black, 36 white
        QList<RoomStone> points;
    };
    // Code 18: the other player's marks.
    CountMarks ReceiveCountMarks(const RoomMessages::CountMarks& marks);
    // The tails of (K,18) for the board's mark texts ("|ab|cd" and the like).
    static QString DeadMarksTail(const QString& marked);
    static QString SekiMarksTail(const QString& marked);

    // Code 41 (the side that ran out) and code 49 (the winner): the result
    // and the room over. False for a side that is neither 1 nor 2.
    bool ReceiveTimeLoss(const RoomMessages::TimeLoss& loss);
    bool ReceiveAbsenceWin(const RoomMessages::AbsenceWin& win);
    // The shown name of the player the result names as the winner; empty
    // without a winner.
    QString WinnerShownName() const;

private:
    bool EndOnTime(int winner);

    RoomRecord& room_;
    GameClock& clock_;
    int passCount_ = 0;
    bool lastWasPass_ = false;
};
