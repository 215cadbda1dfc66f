/*
 * Applies a room's messages to the game record, the board, the clocks and the counting, and tells
 * the window the outcome by signals. Receive has RoomMessages::Read turn the body into a typed
 * message, checks that it is for this room and hands it to receive, which picks a handler by type.
 * The parts for play, counting and requests work on the same record as the handlers, so the order
 * of their calls matters, and recordChanged follows the change it reports. PlayAt goes the other
 * way: it sends the member's move, and the stone is placed when the move comes back as a message.
 */
#include "model/RoomGame.h"

#include "BoardConstants.h"
#include "model/GameSender.h"
#include "protocol/Protocol.h"
#include "records/GameRecordText.h"

using namespace BoardNumbers;

namespace {

// Joins several lambdas into one object whose call operators overload each other, so std::visit
// picks the lambda by message type. A generic lambda among them loses to an exact match and so
// serves as the default.
template <class... Ts> struct Overloaded : Ts...
{
    using Ts::operator()...;
};
// Deduces the bases from the lambdas in the braces; before C++20 an aggregate needs this guide.
template <class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;

} // namespace

RoomGame::RoomGame(const Setup& setup, const ClockSource& clockSource, GameSender& sender,
                   QObject* parent)
    : QObject(parent), m_setup(setup), m_sender(sender), m_clock(clockSource),
      m_play(m_room, m_clock), m_counting(m_room, m_board, m_count),
      m_requests(m_room, m_board, m_pause, m_counting)
{
    // forThisRoom compares keyed messages with this hall and room number, so both must be set
    // before the first Receive.
    m_room.Info.Channel = setup.hall;
    m_room.Info.RoomNo = setup.room;
    m_room.Info.Kind = setup.kind;
    connect(&m_board, &GameBoard::captured, this,
            [this](int colour, int count) { m_room.AddCaptures(colour, count); });
    connect(&m_clock, &GameClock::secondPassed, this, [this] { m_play.StoreClock(); });
    connect(&m_clock, &GameClock::expired, this, &RoomGame::StopClocks);
    // This report goes out only on the member's own turn, while a time loss is sent for whichever
    // side the clock names.
    connect(&m_clock, &GameClock::remainingTimeReport, this, [this](const QString& time) {
        if (m_play.OwnTurn())
            m_sender.SendRemainingTime(time);
    });
    connect(&m_clock, &GameClock::timeLoss, this,
            [this](int side) { m_sender.SendTimeLoss(side); });
}

RoomGame::~RoomGame() = default;

// m_left makes Receive drop whatever still comes in, so a late message cannot start the clocks
// again.
void RoomGame::Leave()
{
    StopClocks();
    m_left = true;
}

bool RoomGame::forThisRoom(const RoomMessages::Key& key, int code) const
{
    using namespace Protocol::Room;
    // The header and the move list carry no key; an undo question is
    // answered for the room it names.
    if (code == GameHeader || code == MoveList || code == UndoAnswer)
        return true;
    return key.hall == m_room.Info.Channel && key.room == m_room.Info.RoomNo;
}

void RoomGame::Receive(int code, const QString& body)
{
    if (m_left)
        return;
    const std::optional<RoomMessages::Received> in = RoomMessages::Read(code, body);
    if (!in || !forThisRoom(in->key, code))
        return;
    receive(*in, code, body);
}

void RoomGame::receive(const RoomMessages::Received& in, int code, const QString& body)
{
    using namespace RoomMessages;
    // Types without a lambda of their own, chat lines and questions among them, fall to
    // receiveReview, which does nothing with a message that is not about a review. A new message
    // type therefore compiles without a handler here and has no effect.
    std::visit(Overloaded{
                   [&](const Entry&) { receiveEntry(body); },
                   [&](const RoomMessages::Leave&) {
                       const RoomRecord::LeaveOutcome out =
                           m_room.ReceiveLeave(body, m_setup.engineEdition);
                       if (out.player)
                           StopClocks();
                       emit leaveReceived(out);
                   },
                   [&](const Header&) { receiveHeader(body); },
                   [&](const RoomMessages::MoveList&) { receiveMoveList(body); },
                   [&](const RoomInfo&) { receiveRoomInfo(body); },
                   [&](const RoomTypeChange&) {
                       if (m_room.ReceiveRoomType(body))
                           emit recordChanged(true);
                   },
                   [&](const NewGame& m) { receiveNewGame(m.code); },
                   [&](const GameStart&) {
                       m_room.Info.RoomState = RoomStates::Playing;
                       emit recordChanged(true);
                   },
                   [&](const RoomMessages::Move& m) { receiveMove(m, body); },
                   [&](const RoomMessages::CountMarks& m) { receiveCountMarks(m, body); },
                   [&](const RoomMessages::TimeLoss&) {
                       // The result is passed as a reference to the record's own field, so nothing
                       // in endWith may change Info.Result before End has used it.
                       if (m_play.ReceiveTimeLoss(body))
                           endWith(m_room.Info.Result);
                   },
                   [&](const AbsenceWin&) {
                       if (m_play.ReceiveAbsenceWin(body))
                           endWith(m_room.Info.Result);
                   },
                   [&](const UndoResult& m) { receiveUndo(m); },
                   [&](const PauseResult& m) { receivePause(m); },
                   [&](const ResumeResult& m) { receiveResume(m); },
                   [&](const CancelResult& m) { receiveCancel(m); },
                   [&](const ContinueResult& m) { receiveContinue(m); },
                   [&](const CountStart& m) { receiveCountStart(m); },
                   [&](const RoomMessages::DeadStones& m) { m_counting.ReceiveDeadStones(m); },
                   [&](const DeadStonesResult& m) {
                       if (m_counting.ReceiveDeadStonesResult(m))
                           emit recordChanged(true);
                   },
                   [&](const SekiResult& m) {
                       if (m_counting.ReceiveSekiResult(m))
                           emit recordChanged(true);
                   },
                   [&](const RoomMessages::CountFigures& m) { m_counting.ReceiveFigures(m); },
                   [&](const CountFiguresResult& m) {
                       // When the figures do not settle the game it goes on, and just the marks
                       // are taken off the board.
                       if (m_counting.ReceiveFiguresResult(m))
                           endWith(m_room.Info.Result);
                       else
                           m_counting.ClearMarks();
                   },
                   [&](const RoomMessages::Resign& m) {
                       // The colour is that of the side resigning, so the other side wins: Black
                       // gives RE[W+R], any other value RE[B+R].
                       endWith(m.colour == RoomRoles::Black ? QStringLiteral("RE[W+R]")
                                                            : QStringLiteral("RE[B+R]"));
                   },
                   [&](const RoomMessages::Judgment& m) {
                       // 1 is a win for Black and 2 for White; every other value, 0 included,
                       // gives RE[V+J].
                       endWith(m.judgment == 1   ? QStringLiteral("RE[B+J]")
                               : m.judgment == 2 ? QStringLiteral("RE[W+J]")
                                                 : QStringLiteral("RE[V+J]"));
                   },
                   [&](const EngineCountOutcome& m) {
                       if (!m.yes)
                           return;
                       m_counting.ReceiveEngineOutcome(m);
                       endWith(m.result);
                   },
                   [&](const auto&) { receiveReview(in.message, body); },
               },
               in.message);
    Q_UNUSED(code);
}

// Stones go down in list order. Captures the board signals meanwhile reach the record through the
// constructor's connection, so replaying moves counts them again.
void RoomGame::placeStones(const QList<RoomStone>& stones)
{
    for (const RoomStone& s : stones)
        m_board.PlaceStone(s.row, s.column, s.number, s.colour);
}

void RoomGame::receiveEntry(const QString& body)
{
    const RoomRecord::EntryOutcome in = m_room.ReceiveEntry(body, m_setup.ownId);
    if (in.reload) {
        // The opponent came back: his client and this one start from the
        // server's move list again.
        m_board.Clear();
        placeStones(m_room.HandicapStonesOnBoard());
        // Zeroed because the replayed move list adds its captures anew; without this they would
        // count twice.
        m_room.Info.Black.Captures = m_room.Info.White.Captures = 0;
        // Drops the played moves and keeps the handicap: with 3 handicap stones the count goes
        // back to 3, and the move list is appended to a board showing just those.
        m_room.Moves.Count = m_room.Moves.HandicapCount;
        m_room.Reloaded = true;
    }
    // Sent after the rewind, so listeners see the reset record, and before the move list is asked
    // for.
    emit entryReceived(in);
    if (in.reload)
        emit moveListWanted();
}

void RoomGame::receiveHeader(const QString& body)
{
    // A running clock would write the last game's times over the new header's.
    StopClocks();
    const RoomRecord::HeaderOutcome out = m_room.ReceiveGameHeader(body, m_setup.ownId);
    m_clock.ResetGame();
    m_play.EndGame();
    // Both flags belong to the game before; they are cleared so that the new game's end starts
    // from a clean state.
    m_count.GameEndDone = false;
    m_count.RecordSaved = false;
    m_board.Clear();
    placeStones(out.handicapStones);
    emit headerReceived(out);
}

// The board is not cleared here: the listed stones go on top of what the header or a reload has
// left, the handicap stones.
void RoomGame::receiveMoveList(const QString& body)
{
    const QList<RoomStone> listed = m_room.ReceiveMoveList(body);
    placeStones(listed);
    emit moveListReceived(listed);
}

void RoomGame::receiveRoomInfo(const QString& body)
{
    const RoomRecord::RoomInfoOutcome out = m_room.ReceiveRoomInfo(body, m_setup.engineEdition);
    // Info.ToMove and the times must be in the record by now, since StartClock takes them from
    // there.
    if (m_room.Info.RoomState == RoomStates::Playing)
        StartClock();
    emit roomInfoReceived(out);
}

// Handles three codes. LoadGibo opens a review, the others start play, and MovesSinceStart goes to
// 0 for LoadGibo and RelayGame but is kept for a negotiated game. The board stays empty until the
// header asked for here brings the handicap stones.
void RoomGame::receiveNewGame(int code)
{
    m_board.Clear();
    if (code == Protocol::Room::LoadGibo) {
        m_room.Info.RoomState = RoomStates::Review;
        m_room.Info.MovesSinceStart = 0;
    } else {
        m_room.Info.RoomState = RoomStates::Playing;
        if (code == Protocol::Room::RelayGame)
            m_room.Info.MovesSinceStart = 0;
    }
    emit headerWanted();
}

void RoomGame::receiveMove(const RoomMessages::Move&, const QString& body)
{
    const RoomPlay::MoveOutcome out = m_play.ReceiveMove(body);
    // A move that is not accepted leaves the board and the running clock as they are.
    if (!out.accepted)
        return;
    m_board.PlaceStone(out.stone.row, out.stone.column, out.stone.number, out.stone.colour);
    StartClock();
    emit moveReceived(out);
    emit recordChanged(out.withButtons);
}

void RoomGame::receiveCountMarks(const RoomMessages::CountMarks&, const QString& body)
{
    const RoomPlay::CountMarks marks = m_play.ReceiveCountMarks(body);
    if (!marks.accepted)
        return;
    m_counting.ShowMarks(marks);
}

// Starts the clock of the side in Info.ToMove, so callers must update the record first. Stopping
// comes before loading, and listeners get clocksStopped and then clocksStarted even if no clock
// was running.
void RoomGame::StartClock()
{
    StopClocks();
    m_play.LoadClock();
    m_clock.Start(m_room.Info.ToMove);
    emit clocksStarted(m_room.Info.ToMove);
}

void RoomGame::StopClocks()
{
    m_play.StopClock();
    emit clocksStopped();
}

void RoomGame::PlayAt(int row, int column)
{
    const TCurRoomInfo& info = m_room.Info;
    // The member's own clock stops before OwnTimeText is read, so the time sent does not run on
    // while the move is under way.
    if (m_play.OwnTurn() && m_clock.Running() == info.OwnRole)
        StopClocks();
    if (info.RoomState == RoomStates::Review || !m_room.IsPlayer())
        return;
    m_sender.SendMove(m_play.OwnMoveText(row, column), m_play.OwnTimeText());
}

// The common end for time loss, absence, resignation, judgment and counting. The clocks stop
// before the result is entered, and recordChanged comes before ended, so a listener to ended finds
// the record complete.
void RoomGame::endWith(const QString& result)
{
    StopClocks();
    m_counting.End(result);
    m_play.EndGame();
    emit recordChanged(true);
    emit ended();
}

// The clock restarts whether the undo was granted or refused. The undo itself comes first, because
// StartClock reads whose turn it is from the record.
void RoomGame::receiveUndo(const RoomMessages::UndoResult& undo)
{
    if (undo.yes)
        m_requests.ReceiveUndo(undo);
    StartClock();
    if (undo.yes)
        emit recordChanged(true);
}

void RoomGame::receivePause(const RoomMessages::PauseResult& pause)
{
    m_requests.ReceivePause(pause);
    // A refusal sets the clock going again; an accepted pause stops it until receiveResume.
    if (!pause.yes) {
        StartClock();
        return;
    }
    StopClocks();
    emit recordChanged(true);
}

void RoomGame::receiveResume(const RoomMessages::ResumeResult& resume)
{
    if (!resume.yes)
        return;
    StartClock();
    m_requests.ReceiveResume(m_setup.ownId);
    emit recordChanged(true);
}

// The clock restarts for either answer and a granted cancel stops it again, so listeners see
// stopped, started, stopped before ended. No result is entered, hence no call of endWith.
void RoomGame::receiveCancel(const RoomMessages::CancelResult& cancel)
{
    StartClock();
    if (!cancel.yes)
        return;
    StopClocks();
    m_requests.ReceiveCancel(m_setup.engineEdition);
    emit recordChanged(true);
    emit ended();
}

void RoomGame::receiveContinue(const RoomMessages::ContinueResult& cont)
{
    if (!cont.yes)
        return;
    m_requests.ReceiveContinue();
    StartClock();
    m_board.Clear();
    // The cleared board gets its handicap stones back from receiveHeader, which also stops the
    // clock started here.
    emit headerWanted();
    emit recordChanged(true);
}

void RoomGame::receiveCountStart(const RoomMessages::CountStart& start)
{
    // As with a cancel, a refusal leaves the clock running and a yes stops it before counting
    // begins.
    StartClock();
    if (!start.yes)
        return;
    StopClocks();
    m_counting.Start();
    emit recordChanged(true);
}

// Carries out one review step in a fixed order: clear, take back, place, then variations. A step
// with takeBack 2 and one stone removes the last two stones before the new one goes down; placing
// first would remove the new stone instead.
void RoomGame::ApplyReview(const ReviewBoard& step)
{
    if (step.clear)
        m_board.Clear();
    for (int i = 0; i < step.takeBack; ++i)
        m_board.TakeBackLastStone();
    placeStones(step.stones);
    for (const RoomStone& s : step.variations)
        m_board.PlaceVariationStone(s.row, s.column, s.number, s.colour);
}

void RoomGame::receiveReview(const RoomMessages::Message& message, const QString& body)
{
    using namespace RoomMessages;
    TMoveList& moves = m_room.Moves;
    TCurRoomInfo& info = m_room.Info;
    if (const auto* start = std::get_if<ReviewStart>(&message)) {
        // The host is noted even when the review is refused.
        m_review.SetHost(start->host.id, start->host.nick, start->host.displayKey);
        if (!start->yes)
            return;
        ApplyReview(m_review.Start(moves));
        info.RoomState = RoomStates::Review;
        emit recordChanged(true);
    } else if (const auto* next = std::get_if<ReviewNext>(&message)) {
        ApplyReview(m_review.Next(next->move, moves));
    } else if (std::holds_alternative<ReviewPrevious>(message)) {
        ApplyReview(m_review.Previous(moves));
    } else if (const auto* redraw = std::get_if<ReviewRedraw>(&message)) {
        ApplyReview(m_review.Redraw(redraw->move, moves));
    } else if (const auto* stone = std::get_if<ReviewStone>(&message)) {
        ApplyReview(m_review.Stone(stone->stone, moves));
    } else if (const auto* go = std::get_if<ReviewGoTo>(&message)) {
        ApplyReview(m_review.GoTo(go->move, moves));
    } else if (const auto* host = std::get_if<ReviewHostChange>(&message)) {
        m_review.SetHost(host->host.id, host->host.nick, host->host.displayKey);
        // A refused hand-over leaves the asker directing.
        if (host->mode == 0) {
            m_review.HostId = m_setup.ownId;
            m_review.HostNick = m_setup.ownNick;
        }
    } else if (std::holds_alternative<ReviewEnd>(message)) {
        // RecordDisplay picks the state, so it is read before being reset. The header asked for
        // then sets the board up afresh.
        info.RoomState = m_review.RecordDisplay ? RoomStates::AfterReview : RoomStates::Over;
        m_review.RecordDisplay = false;
        emit headerWanted();
    } else if (std::holds_alternative<ReviewState>(message)) {
        // State reads the raw body itself, and the room goes to Review without a ReviewStart, as
        // for someone who joins midway.
        ApplyReview(m_review.State(body, moves));
        info.RoomState = RoomStates::Review;
        emit recordChanged(true);
    }
}
