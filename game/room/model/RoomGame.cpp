/*
 * Applies the messages of one room to a game's record, board, clocks, counting and review, and
 * reports the outcome by signals. Receive() and Deliver() drop what comes after Leave() or names
 * another room, then receive() picks a branch by message type; whatever has no branch there ends
 * in receiveReview(). The parts for play, counting and requests are built over one shared record
 * and board, so the record is changed first, then the board and clocks, and the signals follow.
 * Joining is a chain of such signals: an entry asks for the header, the header for the move list,
 * the move list for the room information, which starts the clock of a running game.
 */
#include "model/RoomGame.h"

#include "BoardConstants.h"
#include "model/GameSender.h"
#include "model/RoomTools.h"
#include "protocol/Protocol.h"
#include "records/GameRecordText.h"

#include <algorithm>

using namespace BoardNumbers;

namespace {

// Inherits the call operator of every lambda it is built from, so that std::visit chooses by
// overload resolution. A lambda naming the message type wins over the generic one with auto.
template <class... Ts> struct Overloaded : Ts...
{
    using Ts::operator()...;
};
// Lets Overloaded{...} deduce its base types from the lambdas, which C++17 does not do for an
// aggregate by itself.
template <class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;

// What a game of no room sends: nothing.
class NoSender final : public GameSender
{
public:
    void SendMove(const QString&, const QString&) override {}
    void SendRemainingTime(const QString&) override {}
    void SendTimeLoss(int) override {}
    void SendCountMarks(const QString&) override {}
};

// Time stands still at 0, so the difference between two readings is 0 as well.
class StoppedClock final : public ClockSource
{
public:
    qint64 NowMs() const override { return 0; }
};

// Both objects hold no state, so all games of no room can share them, and they have static storage
// because such a game keeps a reference to its sender.
NoSender noSender;
const StoppedClock stoppedClock;

} // namespace

RoomGame::RoomGame(QObject* parent) : RoomGame(Setup(), stoppedClock, noSender, parent) {}

// The play, the counting and the requests are built from other members, and members are
// initialised in the order the class declares them. The record, board, clock, count flags and
// pause must therefore stay declared ahead of the parts that take them.
RoomGame::RoomGame(const Setup& setup, const ClockSource& clockSource, GameSender& sender,
                   QObject* parent)
    : QObject(parent), m_setup(setup), m_sender(sender), m_clock(clockSource),
      m_play(m_room, m_clock), m_counting(m_room, m_board, m_count),
      m_requests(m_room, m_board, m_pause, m_counting)
{
    // Channel and room number are what forThisRoom() compares with a message's key, so they have
    // to be set before the first message comes.
    m_room.Info.Channel = setup.hall;
    m_room.Info.RoomNo = setup.room;
    m_room.Info.Kind = setup.kind;
    m_room.ListsServiceAccounts = setup.listsServiceAccounts;
    m_room.OwnKey = setup.ownKey;
    m_review.OwnKey = setup.ownKey;
    // Captures are added up from the board's signal whenever stones are placed, in a replay too.
    // Code that replays a position has to zero the counters first, as LoadRecord() does, or the
    // captures count twice.
    connect(&m_board, &GameBoard::captured, this,
            [this](int colour, int count) { m_room.AddCaptures(colour, count); });
    connect(&m_clock, &GameClock::secondPassed, this, [this] { m_play.StoreClock(); });
    connect(&m_clock, &GameClock::expired, this, &RoomGame::StopClocks);
    // The clock reports for whichever side is running; the remaining time goes out on the member's
    // own turn alone.
    connect(&m_clock, &GameClock::remainingTimeReport, this, [this](const QString& time) {
        if (m_play.OwnTurn())
            m_sender.SendRemainingTime(time);
    });
    // A time loss is just sent here. The game ends when the TimeLoss message comes in and the play
    // accepts it.
    connect(&m_clock, &GameClock::timeLoss, this,
            [this](int side) { m_sender.SendTimeLoss(side); });
}

// The sender is dereferenced at once, so it must not be null.
RoomGame::RoomGame(const Setup& setup, const ClockSource& clockSource,
                   std::unique_ptr<GameSender> sender, QObject* parent)
    : RoomGame(setup, clockSource, *sender, parent)
{
    // m_sender is bound to the object and not to the pointer, so moving the pointer keeps the
    // reference valid.
    m_ownSender = std::move(sender);
}

RoomGame::~RoomGame() = default;

// The flag is set before left() goes out, so a slot that calls Leave() again or delivers another
// message finds the game already left.
void RoomGame::Leave()
{
    StopClocks();
    if (m_left)
        return;
    m_left = true;
    emit left();
}

bool RoomGame::forThisRoom(const RoomMessages::Received& in) const
{
    using namespace RoomMessages;
    // The header, the move list and an avatar carry no key; an undo question
    // is answered for the room it names.
    const Message& m = in.message;
    if (std::holds_alternative<Header>(m) || std::holds_alternative<MoveList>(m) ||
        std::holds_alternative<Avatar>(m) || std::holds_alternative<UndoQuestion>(m))
        return true;
    // Hall and room must both match: the game of hall 3, room 11 drops a message with the key 3,
    // 12.
    return in.key.hall == m_room.Info.Channel && in.key.room == m_room.Info.RoomNo;
}

void RoomGame::Receive(int code, const QString& body)
{
    if (m_left)
        return;
    if (const std::optional<RoomMessages::Received> in = RoomMessages::Read(code, body))
        Receive(*in);
}

// This way in neither asks the window's taker nor emits delivered(); Deliver() does both.
void RoomGame::Receive(const RoomMessages::Received& in)
{
    if (m_left || !forThisRoom(in))
        return;
    receive(in.message);
}

void RoomGame::Deliver(const RoomMessages::Received& in)
{
    if (m_left)
        return;
    // The window's concerns judge for themselves which room a message names.
    if (m_taker && m_taker(in))
        return;
    if (!forThisRoom(in))
        return;
    // The signals sent from here run slots that may call Leave(), hence the second look at m_left
    // before the message is reported as delivered.
    receive(in.message);
    if (!m_left)
        emit delivered(in);
}

void RoomGame::receive(const RoomMessages::Message& message)
{
    using namespace RoomMessages;
    // The generic branch at the end also gets questions and chat that no taker took;
    // receiveReview() knows none of them and changes nothing.
    std::visit(Overloaded{
                   [&](const Entry& m) { receiveEntry(m.entry); },
                   [&](const RoomMessages::Leave& m) {
                       const RoomRecord::LeaveOutcome out =
                           m_room.ReceiveLeave(m, m_setup.engineEdition);
                       if (out.player)
                           StopClocks();
                       emit leaveReceived(out);
                   },
                   [&](const Header& m) { receiveHeader(m); },
                   [&](const RoomMessages::MoveList& m) { receiveMoveList(m); },
                   [&](const Avatar& m) { emit avatarReceived(m, m_room.ReceiveAvatar(m)); },
                   [&](const RoomInfo& m) { receiveRoomInfo(m); },
                   [&](const RoomTypeChange& m) {
                       if (m_room.ReceiveRoomType(m.roomType))
                           emit recordChanged(true);
                   },
                   [&](const NewGame& m) { receiveNewGame(m.code); },
                   [&](const GameStart&) {
                       // Set before the signals, so that their slots already see a game in play.
                       // The clock is not started here; that comes with the room information or
                       // the first move.
                       m_room.Info.RoomState = RoomStates::Playing;
                       emit gameStarted();
                       emit recordChanged(true);
                   },
                   [&](const RoomMessages::Move& m) { receiveMove(m); },
                   [&](const RoomMessages::CountMarks& m) { receiveCountMarks(m); },
                   [&](const RoomMessages::TimeLoss& m) {
                       if (m_play.ReceiveTimeLoss(m))
                           endOnTime(true);
                   },
                   [&](const AbsenceWin& m) {
                       if (m_play.ReceiveAbsenceWin(m))
                           endOnTime(false);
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
                       // Accepted figures end the game with the result the counting left in the
                       // record. Refused ones clear the marks and the game is not ended.
                       if (m_counting.ReceiveFiguresResult(m))
                           endWith(m_room.Info.Result);
                       else
                           m_counting.ClearMarks();
                   },
                   [&](const RoomMessages::Resign& m) {
                       // The message names the colour that resigned, so the other one wins: black
                       // resigning gives W+R.
                       endWith(m.colour == RoomRoles::Black ? QStringLiteral("RE[W+R]")
                                                            : QStringLiteral("RE[B+R]"));
                   },
                   [&](const RoomMessages::Judgment& m) {
                       // 1 gives the win to black and 2 to white; every other number, 0 included,
                       // becomes V+J.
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
                   [&](const auto&) { receiveReview(message); },
               },
               message);
}

void RoomGame::SendOwnCountMarks()
{
    for (const QString& tail : m_counting.OwnMarksTails())
        m_sender.SendCountMarks(tail);
}

bool RoomGame::Reload()
{
    // The state is judged before the board is cleared, so a refused reload leaves the stones where
    // they are.
    const std::optional<QList<RoomStone>> stones = RoomTools::Reload(m_room);
    if (!stones)
        return false;
    m_board.Clear();
    placeStones(*stones);
    return true;
}

void RoomGame::FirstShown()
{
    m_room.Info.ObserverCount = 0;
    m_room.Info.MovesSinceStart = 999;
    m_room.Reloaded = false;
}

void RoomGame::ShowOwnPause(const std::function<void()>& show)
{
    // Paused holds only while show runs, so show has to draw at once; a repaint queued for later
    // would read false.
    m_room.Paused = true;
    show();
    m_room.Paused = false;
}

void RoomGame::CloseAsOver()
{
    m_room.Info.RoomState = RoomStates::Over;
}

// Stones go down in list order, because what a stone captures depends on those already there.
void RoomGame::placeStones(const QList<RoomStone>& stones)
{
    for (const RoomStone& s : stones)
        m_board.PlaceStone(s.row, s.column, s.number, s.colour);
}

void RoomGame::receiveEntry(const MemberEntry& entry)
{
    // The outcome says which of three things follows: the member's own entry begins the join, a
    // returning player restarts the clock, or the position is rebuilt from the move list.
    const RoomRecord::EntryOutcome in = m_room.ReceiveEntry(entry, m_setup.ownId);
    if (in.own)
        emit headerWanted(true);
    // A player back in a running game: his clock goes on.
    if (in.resume)
        StartClock();
    if (in.reload) {
        // The opponent came back: his client and this one start from the
        // server's move list again.
        m_board.Clear();
        placeStones(m_room.HandicapStonesOnBoard());
        // The replay of the move list will count the captures again from zero.
        m_room.Info.Black.Captures = m_room.Info.White.Captures = 0;
        // Cuts the record back to its handicap stones: with 2 of them and 40 entries in the list,
        // Count becomes 2, which matches the board just set up.
        m_room.Moves.Count = m_room.Moves.HandicapCount;
        m_room.Reloaded = true;
    }
    emit entryReceived(in);
    if (in.reload)
        emit moveListWanted(false);
}

void RoomGame::receiveHeader(const RoomMessages::Header& header)
{
    // A running clock would write the last game's times over the new header's.
    StopClocks();
    const RoomRecord::HeaderOutcome out = m_room.ReceiveGameHeader(header, m_setup.ownId);
    m_clock.ResetGame();
    m_play.EndGame();
    // Both flags belong to the game before; left set, they would mark the new one as already ended
    // and saved.
    m_count.GameEndDone = false;
    m_count.RecordSaved = false;
    m_board.Clear();
    placeStones(out.handicapStones);
    emit headerReceived(out);
    emit moveListWanted(true);
}

void RoomGame::receiveMoveList(const RoomMessages::MoveList& list)
{
    // The board is not cleared here. The listed stones go on top of the handicap stones that the
    // header or a reload has placed.
    const QList<RoomStone> listed = m_room.ReceiveMoveList(list);
    placeStones(listed);
    emit moveListReceived(listed);
    emit roomInfoWanted();
}

void RoomGame::receiveRoomInfo(const RoomMessages::RoomInfo& info)
{
    const RoomRecord::RoomInfoOutcome out = m_room.ReceiveRoomInfo(info, m_setup.engineEdition);
    // The state is copied before any signal goes out, so the steps below judge by the state this
    // message brought, even if a slot changes the room.
    const int state = m_room.Info.RoomState;
    if (state == RoomStates::Playing)
        StartClock();
    else if (state == RoomStates::Review)
        emit reviewStateWanted();
    emit roomInfoReceived(out);
    // An observer who comes during the counting asks the players for their marks.
    if (!m_left && state == RoomStates::Counting && !m_room.IsPlayer())
        m_sender.SendCountMarks(QStringLiteral("|5|0|"));
}

void RoomGame::receiveNewGame(int code)
{
    // A negotiation for this room while no negotiation window was open: the
    // game starts and the join goes on from its header.
    if (code == DataCode::RoomNegotiation) {
        m_room.Info.RoomState = RoomStates::Playing;
        emit headerWanted(true);
        return;
    }
    // For the two remaining codes the board is emptied now and filled again by the header asked
    // for below. A loaded record opens in review, the other code in play.
    m_board.Clear();
    m_room.Info.RoomState =
        code == Protocol::Room::LoadGibo ? RoomStates::Review : RoomStates::Playing;
    m_room.Info.MovesSinceStart = 0;
    emit newGameLoaded();
    emit headerWanted(false);
}

void RoomGame::receiveMove(const RoomMessages::Move& move)
{
    // The play updates the record first, as StartClock() reads the side to move from it. A move it
    // does not accept leaves board and clock untouched.
    const RoomPlay::MoveOutcome out = m_play.ReceiveMove(move);
    if (!out.accepted)
        return;
    m_board.PlaceStone(out.stone.row, out.stone.column, out.stone.number, out.stone.colour);
    StartClock();
    emit recordChanged(out.withButtons);
    emit moveReceived(out);
}

void RoomGame::receiveCountMarks(const RoomMessages::CountMarks& in)
{
    const RoomPlay::CountMarks marks = m_play.ReceiveCountMarks(in);
    if (!marks.accepted)
        return;
    m_counting.ShowMarks(marks);
    emit countMarksReceived(marks);
}

void RoomGame::LoadRecord(const TMoveList& moves)
{
    TMoveList& list = m_room.Moves;
    list = moves;
    // Count is limited first because it bounds the handicap: a list with Count 5 and HandicapCount
    // 9 ends up with 5 and 5, and negative numbers become 0.
    list.Count = std::clamp(list.Count, 0, TMoveList::kCapacity);
    list.HandicapCount = std::clamp(list.HandicapCount, 0, list.Count);
    list.Current = list.Count;
    m_room.Info.Black.Captures = m_room.Info.White.Captures = 0;
    m_board.Clear();
    m_board.PlaceEntries(list, 1, list.Count);
}

void RoomGame::StartClock()
{
    // The running clock is stopped before the record's times are loaded into it. Listeners
    // therefore get clocksStopped() ahead of each clocksStarted().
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
    // The member's clock stops as soon as he plays, so the way to the server does not run on it,
    // and the time sent below is the stopped one. The turn matters only for the clock here; a
    // caller that wants it checked does so first, as PassTurn() does.
    if (m_play.OwnTurn() && m_clock.Running() == info.OwnRole)
        StopClocks();
    if (info.RoomState == RoomStates::Review || !m_room.IsPlayer())
        return;
    // Nothing is placed on the board here; a stone appears when a Move message is received.
    m_sender.SendMove(m_play.OwnMoveText(row, column), m_play.OwnTimeText());
}

void RoomGame::PassTurn()
{
    if (!m_play.OwnTurn())
        return;
    PlayAt(kSgfPass, kSgfPass);
    m_play.OwnPassSent();
}

void RoomGame::endWith(const QString& result)
{
    // Clocks stop before the result is entered, and the signals come last, so that listeners find
    // the game finished and its times at rest.
    StopClocks();
    m_counting.End(result);
    m_play.EndGame();
    emit recordChanged(true);
    emit ended();
}

// The play has set the result and the room over already.
void RoomGame::endOnTime(bool timeLoss)
{
    StopClocks();
    m_counting.End(m_room.Info.Result);
    emit endedOnTime(timeLoss);
    emit ended();
}

void RoomGame::receiveUndo(const RoomMessages::UndoResult& undo)
{
    // The move is taken back before the clock starts, so that it runs for the side then to move.
    // After a refusal it goes on for the same side.
    if (undo.yes)
        m_requests.ReceiveUndo(undo);
    StartClock();
    if (undo.yes)
        emit recordChanged(true);
}

void RoomGame::receivePause(const RoomMessages::PauseResult& pause)
{
    // The requests hear of both answers. Only a yes keeps the clocks stopped; a no lets the game
    // run on.
    m_requests.ReceivePause(pause);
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

void RoomGame::receiveCancel(const RoomMessages::CancelResult& cancel)
{
    // The clock runs on after a refusal. An agreed cancelling stops it again and ends the game
    // without endWith(), so no result is handed to the counting.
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
    // The game goes on from a bare board; the header asked for here brings the move list and the
    // room information after it.
    m_requests.ReceiveContinue();
    StartClock();
    m_board.Clear();
    emit headerWanted(false);
    emit recordChanged(true);
}

void RoomGame::receiveCountStart(const RoomMessages::CountStart& start)
{
    // As with cancelling, a refusal lets the clock run on, and a yes stops it before the counting
    // starts.
    StartClock();
    if (!start.yes)
        return;
    StopClocks();
    m_counting.Start();
    emit recordChanged(true);
}

// The order matters: clear, take back, place, then the variation on top. A step that takes back 1
// and brings 1 stone thus replaces the last stone.
void RoomGame::applyReviewStep(const ReviewBoard& step)
{
    if (step.clear)
        m_board.Clear();
    for (int i = 0; i < step.takeBack; ++i)
        m_board.TakeBackLastStone();
    placeStones(step.stones);
    for (const RoomStone& s : step.variations)
        m_board.PlaceVariationStone(s.row, s.column, s.number, s.colour);
    emit reviewStepped(step);
}

void RoomGame::receiveReview(const RoomMessages::Message& message)
{
    using namespace RoomMessages;
    TMoveList& moves = m_room.Moves;
    TCurRoomInfo& info = m_room.Info;
    if (const auto* start = std::get_if<ReviewStart>(&message)) {
        // The host is entered before the answer is looked at, so reviewHostSet() is emitted for a
        // refused review too.
        m_review.SetHost(start->host.id, start->host.nick, start->host.displayKey);
        emit reviewHostSet();
        if (!start->yes) {
            emit reviewRefused();
            return;
        }
        applyReviewStep(m_review.Start(moves));
        info.RoomState = RoomStates::Review;
        emit recordChanged(true);
    } else if (const auto* next = std::get_if<ReviewNext>(&message)) {
        applyReviewStep(m_review.Next(next->move, moves));
    } else if (std::holds_alternative<ReviewPrevious>(message)) {
        applyReviewStep(m_review.Previous(moves));
    } else if (const auto* redraw = std::get_if<ReviewRedraw>(&message)) {
        applyReviewStep(m_review.Redraw(redraw->move, moves));
    } else if (const auto* stone = std::get_if<ReviewStone>(&message)) {
        applyReviewStep(m_review.Stone(stone->stone, moves));
    } else if (const auto* go = std::get_if<ReviewGoTo>(&message)) {
        applyReviewStep(m_review.GoTo(go->move, moves));
    } else if (const auto* host = std::get_if<ReviewHostChange>(&message)) {
        m_review.SetHost(host->host.id, host->host.nick, host->host.displayKey);
        // A refused hand-over leaves the asker directing.
        if (host->mode == 0) {
            m_review.HostId = m_setup.ownId;
            m_review.HostNick = m_setup.ownNick;
        }
        emit reviewHostSet();
        emit reviewHandOver(host->mode, host->host.id);
    } else if (std::holds_alternative<ReviewEnd>(message)) {
        // RecordDisplay is read and then cleared, so it decides about this one ending and the next
        // review must have it set again.
        info.RoomState = m_review.RecordDisplay ? RoomStates::AfterReview : RoomStates::Over;
        m_review.RecordDisplay = false;
        emit reviewEnded();
        emit headerWanted(false);
    } else if (const auto* state = std::get_if<ReviewState>(&message)) {
        // The host comes with the state, so State() is called before listeners are told that the
        // host is set.
        const ReviewBoard step = m_review.State(*state, moves);
        emit reviewHostSet();
        applyReviewStep(step);
        info.RoomState = RoomStates::Review;
        emit recordChanged(true);
        emit reviewJoined();
    }
}
