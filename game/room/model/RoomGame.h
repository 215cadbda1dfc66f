#pragma once

#include "model/CountResult.h"
#include "model/GameBoard.h"
#include "model/GameClock.h"
#include "model/GameCounting.h"
#include "model/GameRequests.h"
#include "model/ReviewRecord.h"
#include "model/RoomMessages.h"
#include "model/RoomPlay.h"
#include "model/RoomRecord.h"
#include "model/RoomRequests.h"

#include <QObject>
#include <functional>
#include <memory>

class GameSender;

// One joined game, whichever window shows it: the room's record with its
// move list, the stones and marks, the clocks, and the state of the
// requests, counting and review. It takes the room's messages, reports what
// changed, and sends through the sender it is given; it reads no global and
// holds no widget. The questions to the member (undo, pause, counting ...)
// are the window's: the game only takes their outcomes.
class RoomGame : public QObject
{
    Q_OBJECT
public:
    // What the game knows of the client, read by whoever builds it.
    struct Setup
    {
        int hall = 0;
        int room = 0;
        int kind = 0;
        QString ownId;
        QString ownNick;
        // The member's own display key, which the room's names are shown against.
        QString ownKey;
        bool engineEdition = false;
        // The observation room lists the service accounts with the others.
        bool listsServiceAccounts = false;
    };
    RoomGame(const Setup& setup, const ClockSource& clockSource, GameSender& sender,
             QObject* parent = nullptr);
    // A game that owns its sender: the game room's, which outlives its window
    // while the member is in the room.
    RoomGame(const Setup& setup, const ClockSource& clockSource, std::unique_ptr<GameSender> sender,
             QObject* parent = nullptr);
    // A game of no room, loaded from a record: it has no sender and its
    // clocks never run (the record viewer, the try-out board).
    explicit RoomGame(QObject* parent = nullptr);
    ~RoomGame() override;

    // A room message by its data code, or as read; codes of no game,
    // messages for another room and anything after Leave() change nothing.
    void Receive(int code, const QString& body);
    void Receive(const RoomMessages::Received& in);
    // A message as the router hands it over: an open window's concerns (the
    // exchanges that ask the member, the chat, avatars, betting) take theirs
    // first; the game applies the rest and reports it as delivered, so a
    // game with no window takes every message that is its own.
    void Deliver(const RoomMessages::Received& in);
    using Taker = std::function<bool(const RoomMessages::Received&)>;
    void SetWindowTaker(Taker taker) { m_taker = std::move(taker); }
    // The member's own id, as the game was set up with.
    const QString& OwnId() const { return m_setup.ownId; }
    const QString& OwnKey() const { return m_setup.ownKey; }
    // A room that reads its messages itself (the lecture) is handed them as
    // they came, in place of the game room's reading; true when it took one.
    using OwnReader = std::function<bool(int code, const QString& body)>;
    void SetOwnReader(OwnReader reader) { m_ownReader = std::move(reader); }
    bool ReadsOwnMessages() const { return bool(m_ownReader); }
    bool DeliverOwn(int code, const QString& body)
    {
        return !m_left && m_ownReader && m_ownReader(code, body);
    }
    // The room key the router finds this game by.
    RoomMessages::Key Key() const { return {m_room.Info.Channel, m_room.Info.RoomNo}; }
    // The routing value its requests for the header, the move list and the
    // avatars carry, which their replies come back with; 0 while it has none.
    qint32 Route() const { return m_route; }
    void SetRoute(qint32 route) { m_route = route; }
    // The game is left: its window closed or the member went elsewhere.
    // It says so once, by left().
    void Leave();
    bool HasLeft() const { return m_left; }

    const RoomRecord& Record() const { return m_room; }
    RoomRecord& Record() { return m_room; }
    const TCurRoomInfo& Info() const { return m_room.Info; }
    const GameBoard& Board() const { return m_board; }
    GameBoard& Board() { return m_board; }
    GameClock& Clock() { return m_clock; }
    const GameClock& Clock() const { return m_clock; }
    const RoomPlay& Play() const { return m_play; }
    RoomPlay& Play() { return m_play; }
    const CountResult::Flags& CountFlags() const { return m_count; }
    GameCounting& Counting() { return m_counting; }
    GameRequests& Requests() { return m_requests; }
    CountResult::Flags& CountFlags() { return m_count; }
    const ReviewRecord& Review() const { return m_review; }
    ReviewRecord& Review() { return m_review; }
    const RoomRequests::PauseCountdown& Pause() const { return m_pause; }
    RoomRequests::PauseCountdown& Pause() { return m_pause; }

    // A record's moves (handicap stones first), as far as a list holds them:
    // the move list and the position after the last of them, with the
    // captures counted from the replay.
    void LoadRecord(const TMoveList& moves);

    // Stops both clocks and starts the clock of the side to move.
    void StartClock();
    void StopClocks();
    // The own move at a point (a pass at 20, 20); nothing for an observer or in review.
    void PlayAt(int row, int column);
    // The own counting marks shown to the observers, as two (K,18).
    void SendOwnCountMarks();
    // The own pass, sent as a move on the member's turn and counted.
    void PassTurn();
    // The move list asked for anew, outside the join (moveListWanted).
    void AskMoveList() { emit moveListWanted(false); }
    // The board cleared and the handicap stones placed again while the game
    // runs, before the move list is asked for anew; false, and nothing
    // changes, in any other state.
    bool Reload();
    // The room's kind and title, as the window's opener names them.
    void SetKind(int kind) { m_room.Info.Kind = kind; }
    void SetTitle(const QString& title) { m_room.Info.Title = title; }
    // A counting mark toggled at a point by the member.
    void ToggleMark(int row, int column) { m_board.ToggleMark(row, column); }
    // The board emptied for a game that starts anew.
    void ClearBoard() { m_board.Clear(); }
    // A window shows the game for the first time: the observers are counted
    // anew from the room's list, a game joined while it runs counts as well
    // under way (its close asks first), and the next move list is no reload's.
    void FirstShown();
    // The record room's names are shown; a review ended there returns to the record.
    void RecordLabelsShown() { m_review.RecordDisplay = true; }
    // The room shown once as the member's own pause shows it: the next
    // refresh shows the pause as the room has it.
    void ShowOwnPause(const std::function<void()>& show);
    // The engine editions close a finished room as over, so the lobby hears
    // that the member is free.
    void CloseAsOver();

signals:
    // The member left the game's room; nothing reaches the game from now on.
    void left();
    // A delivered message, after the game applied what is its own.
    void delivered(const RoomMessages::Received& in);
    // The record changed; the argument says whether the button rows follow.
    void recordChanged(bool withButtons);
    void entryReceived(const RoomRecord::EntryOutcome& entry);
    void leaveReceived(const RoomRecord::LeaveOutcome& leave);
    void headerReceived(const RoomRecord::HeaderOutcome& header);
    void moveListReceived(const QList<RoomStone>& listed);
    void roomInfoReceived(const RoomRecord::RoomInfoOutcome& info);
    void moveReceived(const RoomPlay::MoveOutcome& move);
    void countMarksReceived(const RoomPlay::CountMarks& marks);
    // A member's avatar; seat is the one it was given to (0 none, 1 black, 2 white).
    void avatarReceived(const RoomMessages::Avatar& avatar, int seat);
    // The game wants its header, move list, room information or review
    // state asked for; joining says the step is one of the join's, which the
    // room registers before it asks.
    void headerWanted(bool joining);
    void moveListWanted(bool joining);
    void roomInfoWanted();
    void reviewStateWanted();
    // The room's game started (code 10); the record changed after it.
    void gameStarted();
    // A continued game or a loaded record starts on the cleared board.
    void newGameLoaded();
    // The game ended on time (a time loss, or else a win by absence); the
    // record changed with it.
    void endedOnTime(bool timeLoss);
    // The game ended with the record's result.
    void ended();
    void clocksStarted(int side);
    void clocksStopped();
    // The review: its host was set from a message, the director handed it
    // over (mode 0 refused, 1 new host, 2 offered by hostId), a review was
    // refused, a step was placed, the review in progress was joined, it ended.
    void reviewHostSet();
    void reviewHandOver(int mode, const QString& hostId);
    void reviewRefused();
    void reviewStepped(const ReviewBoard& step);
    void reviewJoined();
    void reviewEnded();

private:
    void receive(const RoomMessages::Message& message);
    void receiveEntry(const MemberEntry& entry);
    void receiveHeader(const RoomMessages::Header& header);
    void receiveMoveList(const RoomMessages::MoveList& list);
    void receiveRoomInfo(const RoomMessages::RoomInfo& info);
    void receiveNewGame(int code);
    void receiveMove(const RoomMessages::Move& move);
    void receiveCountMarks(const RoomMessages::CountMarks& marks);
    void receiveUndo(const RoomMessages::UndoResult& undo);
    void receivePause(const RoomMessages::PauseResult& pause);
    void receiveResume(const RoomMessages::ResumeResult& resume);
    void receiveCancel(const RoomMessages::CancelResult& cancel);
    void receiveContinue(const RoomMessages::ContinueResult& cont);
    void receiveCountStart(const RoomMessages::CountStart& start);
    void receiveReview(const RoomMessages::Message& message);
    void applyReviewStep(const ReviewBoard& step);
    void endWith(const QString& result);
    void endOnTime(bool timeLoss);
    void placeStones(const QList<RoomStone>& stones);
    bool forThisRoom(const RoomMessages::Received& in) const;

    Setup m_setup;
    std::unique_ptr<GameSender> m_ownSender;
    GameSender& m_sender;
    RoomRecord m_room;
    GameBoard m_board;
    GameClock m_clock;
    RoomPlay m_play;
    CountResult::Flags m_count;
    GameCounting m_counting;
    ReviewRecord m_review;
    RoomRequests::PauseCountdown m_pause;
    GameRequests m_requests;
    Taker m_taker;
    qint32 m_route = 0;
    OwnReader m_ownReader;
    bool m_left = false;
};
