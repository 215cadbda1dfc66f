/*
 * Keeps a room's game going on the room record and the clock it is given, both held by reference
 * and shared with the caller. Relayed moves are checked against the record, then update turn,
 * clock, pass count and move list. The record holds the clock fields between moves, so the code
 * stops the clock, stores it, and loads it again around each change. Endings on time meet in one
 * private method that writes the result text, from which the winner's name is later read.
 */
#include "model/RoomPlay.h"

#include "BoardConstants.h"
#include "model/RoomMessages.h"
#include "records/ChatText.h"
#include "records/GameRecordText.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcPlay, "quib.play")

namespace {

// These numbers are compared directly with OwnRole and ToMove, and with the sides the messages
// name, so they must keep matching them.
constexpr int kBlack = 1;
constexpr int kWhite = 2;
constexpr int kDeadBlackMark = BoardNumbers::kMarkDeadBlack;
constexpr int kDeadWhiteMark = BoardNumbers::kMarkDeadWhite;
constexpr int kSekiMark = BoardNumbers::kMarkSeki;
// Moves after the handicap stones from which a move no longer refreshes the button rows.
constexpr int kQuietAfterMoves = 2;

// ClockOf and StoreInto are a pair: a clock field carried by only one of them would be lost on the
// way to or from the record.
PlayerClock ClockOf(const TRoomPlayer& p)
{
    return {p.TimeLeft, p.PeriodSeconds, p.PeriodsLeft};
}

void StoreInto(TRoomPlayer& p, const PlayerClock& c)
{
    p.TimeLeft = c.TimeLeft;
    p.PeriodSeconds = c.PeriodSeconds;
    p.PeriodsLeft = c.PeriodsLeft;
}

QString DisplayNameOf(const QString& ownKey, const TRoomPlayer& p)
{
    return GetDisplayName(ownKey, p.Id, p.Nick, p.DisplayKey);
}

QString MarksTail(const QString& marked, const char* withMarks, const char* without)
{
    // Each marked point takes three characters, a bar and two letters, so "|ab|cd" gives 6 / 3 = 2
    // and, for dead stones, the tail "|1|2|ab|cd".
    if (marked.isEmpty())
        return QLatin1String(without);
    return QLatin1String(withMarks) + QString::number(marked.size() / 3) + marked;
}

} // namespace

void RoomPlay::LoadClock()
{
    const TCurRoomInfo& info = room_.Info;
    ClockSettings s;
    s.MainTime = info.MainTime;
    s.ByoCount = info.ByoCount;
    s.ByoSeconds = info.ByoSeconds;
    s.WhiteFrozen = RoomClasses::ClassOf(info.RoomType) == QLatin1Char('4');
    clock_.SetSettings(s);
    clock_.SetOwnRole(info.OwnRole);
    clock_.SetPlayer(kBlack, ClockOf(info.Black));
    clock_.SetPlayer(kWhite, ClockOf(info.White));
}

void RoomPlay::StopClock()
{
    // With no clock running the record is left untouched.
    if (clock_.Running() == 0)
        return;
    clock_.Stop();
    StoreClock();
}

void RoomPlay::StoreClock()
{
    StoreInto(room_.Info.Black, clock_.Player(kBlack));
    StoreInto(room_.Info.White, clock_.Player(kWhite));
}

RoomPlay::MoveOutcome RoomPlay::ReceiveMove(const RoomMessages::Move& move)
{
    MoveOutcome out;
    TCurRoomInfo& info = room_.Info;
    TMoveList& moves = room_.Moves;
    if (!move.valid)
        return out;
    const int moveNo = move.moveNo;
    RoomStone stone = move.stone;
    const int entry = moves.EntryOfMove(moveNo);
    // Only the entry right after the last one is taken, so a repeated or skipped move is refused
    // before the clock, turn or pass count changes.
    if (!TMoveList::ValidEntry(entry) || entry != moves.Count + 1) {
        qCWarning(lcPlay) << "move" << moveNo << "does not follow entry" << moves.Count
                          << "of the record; ignored";
        return out;
    }
    out.accepted = true;
    // Must come before LoadClock below, which reads the record: otherwise the running clock's last
    // seconds would be overwritten by the older stored ones.
    StopClock();
    info.MoveNo = moveNo;
    out.pass = stone.row == kSgfPass;
    if (out.pass) {
        lastWasPass_ = true;
        ++passCount_;
    } else {
        lastWasPass_ = false;
        // A stone clears the count, so two or more means passes with no stone between them.
        passCount_ = 0;
    }
    const int mover = stone.colour == kSgfBlack ? kBlack : kWhite;
    out.opponentPassed = out.pass && info.OwnRole != RoomRoles::Observer && mover != info.OwnRole;
    info.ToMove = mover == kBlack ? kWhite : kBlack;
    const int value = move.timeValue;
    LoadClock();
    clock_.ApplyMove(mover, value);
    StoreClock();

    stone.number = entry;
    moves.Store(entry, stone.column, stone.row, stone.colour, value);
    out.stone = stone;

    ++info.MovesSinceStart;
    // Counted from 0, the first two moves received keep the buttons even when the record is
    // already long. From the third on, the record's length without handicap stones decides.
    out.withButtons =
        !(moves.Count - moves.HandicapCount > kQuietAfterMoves && info.MovesSinceStart > 2);
    // Jumps to 999 at the second move and returns there after each later one, so the counter stays
    // above 2 without growing.
    if (info.MovesSinceStart > 1)
        info.MovesSinceStart = 999;
    return out;
}

bool RoomPlay::OwnTurn() const
{
    const TCurRoomInfo& info = room_.Info;
    return info.OwnRole != RoomRoles::Observer && info.ToMove == info.OwnRole;
}

QString RoomPlay::OwnMoveText(int row, int column) const
{
    const int role = room_.Info.OwnRole;
    if (role == RoomRoles::Observer)
        return {};
    const auto letter = [](int v) {
        return v == kSgfPass ? QLatin1Char('t') : QChar(QLatin1Char('a').unicode() + v);
    };
    // Column comes before row, both counted from 0: black at row 3, column 15 gives "B[pd]". A
    // pass in both gives "B[tt]".
    return (role == kBlack ? QStringLiteral("B[") : QStringLiteral("W[")) + letter(column) +
           letter(row) + QLatin1Char(']');
}

QString RoomPlay::OwnTimeText() const
{
    const TCurRoomInfo& info = room_.Info;
    return clock_.MoveTimeText(info.OwnRole, info.MoveNo, info.Handicap);
}

RoomPlay::PassStep RoomPlay::PassClicked() const
{
    if (!OwnTurn())
        return PassStep::Nothing;
    // Below two passes the click asks about a pass; once two stand in a row it asks about counting
    // instead.
    if (passCount_ < 2)
        return PassStep::AskPass;
    return lastWasPass_ ? PassStep::AskCount : PassStep::Nothing;
}

QString RoomPlay::OwnPassNotice() const
{
    return QStringLiteral("2511") + QString::number(room_.Info.OwnRole);
}

RoomPlay::BoardErrorStep RoomPlay::BoardError(int code) const
{
    const TCurRoomInfo& info = room_.Info;
    switch (code) {
    // The handicap case is tested before the role, so an observer gets that notice too.
    case BoardNumbers::kErrorNotYourTurn:
        // Early in a handicap game the turn may be wrong because a list was lost.
        if (info.Handicap > 0 && info.MoveNo < 2)
            return BoardErrorStep::NotYourTurnAtStart;
        return room_.IsPlayer() ? BoardErrorStep::NotYourTurn : BoardErrorStep::Nothing;
    case BoardNumbers::kErrorInternal:
        return BoardErrorStep::InternalError;
    case BoardNumbers::kErrorMarksChanged:
        return info.RoomState == RoomStates::Counting && room_.IsPlayer()
                   ? BoardErrorStep::SendOwnMarks
                   : BoardErrorStep::Nothing;
    default:
        return BoardErrorStep::Nothing;
    }
}

void RoomPlay::EndGame()
{
    // Clears only the passes; the result and room state are left to the caller.
    passCount_ = 0;
    lastWasPass_ = false;
}

RoomPlay::CountMarks RoomPlay::ReceiveCountMarks(const RoomMessages::CountMarks& marks)
{
    CountMarks out;
    if (!marks.valid)
        return out;
    out.accepted = true;
    out.kind = marks.kind;
    // The letter matters only for kinds 1 and 2; kinds 3 and 4 take the seki mark whatever it is.
    out.markKind = out.kind >= 3                      ? kSekiMark
                   : marks.letter == QLatin1Char('B') ? kDeadBlackMark
                                                      : kDeadWhiteMark;
    // BoardError sends the own marks only in this state.
    if (out.kind <= 2)
        room_.Info.RoomState = RoomStates::Counting;
    out.points = marks.points;
    return out;
}

QString RoomPlay::DeadMarksTail(const QString& marked)
{
    return MarksTail(marked, "|1|", "|2|0|");
}

QString RoomPlay::SekiMarksTail(const QString& marked)
{
    return MarksTail(marked, "|3|", "|4|0|");
}

bool RoomPlay::EndOnTime(int winner)
{
    // Checked before anything changes, so a refused side leaves the clock running and the record
    // as it was.
    if (winner != kBlack && winner != kWhite)
        return false;
    TCurRoomInfo& info = room_.Info;
    StopClock();
    info.Result = winner == kBlack ? QStringLiteral("RE[B+T]") : QStringLiteral("RE[W+T]");
    info.RoomState = RoomStates::Over;
    EndGame();
    return true;
}

QString RoomPlay::WinnerShownName() const
{
    const QString& result = room_.Info.Result;
    if (result.startsWith(QLatin1String("RE[B")))
        return DisplayNameOf(room_.OwnKey, room_.Info.Black);
    if (result.startsWith(QLatin1String("RE[W")))
        return DisplayNameOf(room_.OwnKey, room_.Info.White);
    return {};
}

bool RoomPlay::ReceiveTimeLoss(const RoomMessages::TimeLoss& loss)
{
    const int side = loss.side;
    if (side != kBlack && side != kWhite)
        return false;
    // The message names the loser, so the side is turned round: 1 gives winner 2 and "RE[W+T]".
    // Without the check above, a side of 0 would count as a win for black.
    return EndOnTime(side == kBlack ? kWhite : kBlack);
}

bool RoomPlay::ReceiveAbsenceWin(const RoomMessages::AbsenceWin& win)
{
    // Here the message already names the winner, and EndOnTime does the range check; the result
    // text is the same as for a loss on time.
    return EndOnTime(win.winner);
}
