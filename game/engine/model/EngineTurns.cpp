/*
 * Runs the engine's side of a room game with two single-shot timers. A played stone goes to the
 * engine and starts the short wait; turn() may then send a greeting and take the longer wait, and
 * finishTurn() asks for the move and may send the reminder. due() is asked again at each of these
 * steps, since the side to move or the room's state can change during a wait. Seat() is 0 without
 * a running engine, which makes stones, pauses and turns do nothing.
 */
#include "model/EngineTurns.h"

#include "model/EnginePlayer.h"
#include "model/EngineTurn.h"
#include "model/RoomGame.h"
#include "net/FrameWriter.h"

#include <QTimer>

namespace {

constexpr int kMoveWaitMs = 500;

} // namespace

EngineTurns::EngineTurns(const RoomGame& game, EnginePlayer& engine, const RoomEdition& edition,
                         Room room, QObject* parent)
    : QObject(parent), m_game(game), m_engine(engine), m_edition(edition), m_room(std::move(room))
{
    m_tmMove = new QTimer(this);
    m_tmMove->setObjectName(QStringLiteral("tmEngineMove"));
    m_tmMove->setSingleShot(true);
    m_tmMove->setInterval(kMoveWaitMs);
    connect(m_tmMove, &QTimer::timeout, this, &EngineTurns::turn);
    m_tmWait = new QTimer(this);
    m_tmWait->setObjectName(QStringLiteral("tmEngineWait"));
    m_tmWait->setSingleShot(true);
    connect(m_tmWait, &QTimer::timeout, this, &EngineTurns::finishTurn);
}

void EngineTurns::Start(const QList<RoomStone>& handicapStones)
{
    if (!m_edition.engine)
        return;
    // A turn still waiting belongs to the game before and must not reach the fresh engine.
    m_tmMove->stop();
    m_tmWait->stop();
    m_engine.Start();
    for (const RoomStone& s : handicapStones)
        m_engine.Place(s.row, s.column, s.number, s.colour);
}

void EngineTurns::Free()
{
    m_tmMove->stop();
    m_tmWait->stop();
    m_engine.Free();
}

void EngineTurns::EngineFailed()
{
    if (m_failureReported)
        return;
    // Not cleared by Start() or Restart(), so a second engine's failure is not signalled.
    m_failureReported = true;
    emit failed();
}

void EngineTurns::Restart()
{
    if (!m_engine.Running())
        return;
    m_engine.Restart();
    const TMoveList& moves = m_game.Record().Moves;
    // Entries count from 1, and the loop ends at the first one ValidEntry rejects, whatever Count
    // says.
    for (int entry = 1; entry <= moves.Count && TMoveList::ValidEntry(entry); ++entry)
        m_engine.Place(moves.Y[entry], moves.X[entry], entry, moves.Color[entry]);
}

int EngineTurns::Seat() const
{
    return m_engine.Running() ? m_game.Info().OwnRole : 0;
}

bool EngineTurns::MovedLast() const
{
    const int seat = Seat();
    const TMoveList& moves = m_game.Record().Moves;
    if (seat == RoomRoles::Observer || !TMoveList::ValidEntry(moves.Count))
        return false;
    // The record stores kSgf colours while the seat is 1 or 2, so the seat is translated before
    // the comparison.
    return moves.Color[moves.Count] == (seat == RoomRoles::Black ? kSgfBlack : kSgfWhite);
}

void EngineTurns::Pause()
{
    if (Seat() != 0)
        m_engine.SetPaused(true);
}

void EngineTurns::Resume()
{
    if (Seat() == 0)
        return;
    // The pause has to end first, as a paused engine makes no move. The move is then asked for
    // directly, without the short wait or a greeting.
    m_engine.SetPaused(false);
    PlayIfDue();
}

bool EngineTurns::due() const
{
    const TCurRoomInfo& info = m_game.Info();
    const int state = info.RoomState;
    return Seat() != 0 && info.ToMove == Seat() && state != RoomStates::Over &&
           state != RoomStates::Counting && state != RoomStates::Review;
}

void EngineTurns::PlayIfDue()
{
    if (due())
        m_engine.PlayMove();
}

void EngineTurns::MovesListed(const QList<RoomStone>& listed)
{
    if (Seat() == 0)
        return;
    // A list asked for again after a re-entry repeats moves the engine has already played.
    if (m_engine.MoveCount() > m_game.Record().Moves.HandicapCount) {
        // Rebuilds from the record and not from the list, so the record must already hold these
        // moves. With 2 handicap stones, an engine at 2 takes the list on top, while one at 40 is
        // rebuilt.
        Restart();
        return;
    }
    for (const RoomStone& s : listed)
        m_engine.Place(s.row, s.column, s.number, s.colour);
}

void EngineTurns::MovePlayed(const RoomStone& stone)
{
    if (Seat() == 0)
        return;
    m_engine.Place(stone.row, stone.column, stone.number, stone.colour);
    // Starting a running timer begins its wait anew, so stones in quick succession lead to one
    // turn.
    if (due())
        m_tmMove->start();
}

void EngineTurns::turn()
{
    if (!due())
        return;
    const EngineTurn plan = PlanEngineTurn(m_game.Info().MoveNo, m_room.draw());
    if (!plan.greetingKind.isEmpty())
        SendGreeting(plan.greetingKind, plan.greetingMacro);
    // A draw of 2 at move 31 comes this way: the "03" line, then 10 seconds before finishTurn()
    // runs.
    if (plan.extraWaitMs > 0) {
        m_tmWait->start(plan.extraWaitMs);
        return;
    }
    finishTurn();
}

void EngineTurns::SendGreeting(const QString& lineKind, int macro)
{
    // An empty macro would show every member of the room the engine's name and nothing.
    const QString text = BodyText::FreeText(m_room.macro(macro));
    if (text.trimmed().isEmpty())
        return;
    m_room.sendChat(lineKind + text);
}

void EngineTurns::finishTurn()
{
    if (!due())
        return;
    m_engine.PlayMove();
    if (EngineReminderDue(m_game.Record().Moves.Count))
        m_room.sendChat(QStringLiteral("23"));
}
