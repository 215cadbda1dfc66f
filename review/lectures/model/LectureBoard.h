#pragma once

#include "model/GameBoard.h"
#include "model/LectureMessages.h"
#include "model/MoveView.h"
#include "model/RoomGame.h"
#include "model/RoomRecord.h"
#include "model/TMoveList.h"

#include <QString>
#include <array>

class LectureRoom;
struct TRecordRead;

// What the lecture board sends; the window sends it with the room's key.
class LectureBoardSender
{
public:
    virtual ~LectureBoardSender() = default;
    virtual void Move(const QString& stone, const QString& time) = 0;
    virtual void ReviewStone(const QString& stone) = 0;
    virtual void LoadGibo(const QString& body) = 0;
    virtual void BoardMode(int sourceRoom, int mode) = 0;
    virtual void ReviewNext() = 0;
    virtual void ReviewPrevious() = 0;
    virtual void ReviewRedraw() = 0;
    virtual void ReviewGoTo(int move) = 0;
    virtual void HeaderRequest() = 0;
};

// The reference diagram's stones over the lecture board; at most 500, as
// the list they stand beside.
struct LectureReference
{
    static constexpr int kCapacity = 500;
    int Count = 0;
    std::array<int, kCapacity + 1> X{};
    std::array<int, kCapacity + 1> Y{};
    std::array<int, kCapacity + 1> Color{};

    // False, and nothing changes, once the diagram is full.
    bool Add(int x, int y, int colour);
};

// The lecture board and its copy board, two views of the lecture's one game.
// The lecture board is the game's board, shown at the move the lecturer
// browses to with the reference diagram as its variation; the copy board
// shows the same record at its last move, which in a relay is the live game
// while the lecturer browses away from it. The lecture kind and board mode
// decide what a message changes. The lecturer's actions are sent; each board
// changes only when the server's echo comes.
class LectureBoard
{
public:
    LectureBoard(LectureRoom& room, LectureBoardSender& sender);

    // The lecture's game: its board is the lecture board, its move list the
    // lecture's record, its current entry the move shown.
    RoomGame& Game() { return m_game; }
    const RoomGame& Game() const { return m_game; }
    GameBoard& Main() { return m_game.Board(); }
    const GameBoard& Main() const { return m_game.Board(); }
    const TMoveList& MainList() const { return m_game.Record().Moves; }
    // The record at its last move; empty from the relay's start until the
    // relayed game's header comes.
    const MoveView& CopyView() const { return m_copy; }
    const GameBoard& Copy() const { return m_copy.Board(); }
    const LectureReference& Reference() const { return m_reference; }
    bool ReferenceOnEnabled() const { return m_refOn; }
    bool ReferenceOffEnabled() const { return m_refOff; }

    // What a received message asks of the window beyond the boards.
    struct Outcome
    {
        bool handled = false;
        bool stoneSound = false;
        bool opponentPassed = false; // a seated member is told so
        bool refreshRoom = false;
        bool copyShown = false;
        bool copyHidden = false;
        bool captionChanged = false;
        bool reviewRefused = false;    // code 60 answered 0
        bool numbersReset = false;     // the board was cleared: the move-number button goes off
        bool leaveWaitingList = false; // the header seats the member
        int gameMode = 0;              // the lecture board's mode to set, 0 none
        int countingMode = 0;          // the counting mode to set, 0 none
    };
    // The messages of the boards, as read once; others are not handled.
    Outcome Receive(const LectureMessages::Message& message, const QString& ownId);
    // A message by its data code, read first.
    Outcome Receive(int code, const QString& body, const QString& ownId);
    // Message 22 in kinds 2 and 3: the relay takes the players' periods left
    // from the room's record.
    void TakeRelayCopy();
    // What message 22 sets on the lecture board in the room's state: in play a
    // seated member's last move mark, after a review the mode that takes no
    // stone, in a review navigation with the move numbers off.
    struct StateView
    {
        int gameMode = 0; // 0 unchanged
        bool markLast = false;
        bool numbersOff = false;
    };
    StateView AfterRoomState() const;
    // The board's turn flag: in play a seated member may not play after his
    // own stone; in every other case the board takes clicks as its mode says.
    int Turn() const;

    // The review host changes (code 67): mode 0, the asking host's choice was
    // refused and he directs again; mode 1, the member it names directs.
    void ReceiveHostChange(int mode, const QString& id, const QString& ownId);

    // A click of the member on the lecture board at a point in his colour.
    void Click(int row, int column, int colour, const QString& ownId);
    // The lecturer's new empty board.
    void NewBoard();
    // The lecturer's record from the server: the picker's text, from "|" on.
    void LoadStoredRecord(const QString& recordText);
    // The lecturer's record file; an empty text when it went out, else why not.
    QString LoadRecordFile(const QString& path);
    // The relay picker chose a room.
    void RelayChosen();
    void ReferenceOn();
    void ReferenceOff();

    // The navigation buttons the member may use now.
    struct Navigation
    {
        bool first = false;
        bool previous = false;
        bool next = false;
        bool last = false;
        bool redraw = false;
    };
    Navigation NavigationEnabled(const QString& ownId) const;
    void First() { m_sender.ReviewGoTo(0); }
    void Last() { m_sender.ReviewGoTo(MainList().Count - MainList().HandicapCount); }
    void Next() { m_sender.ReviewNext(); }
    void Previous() { m_sender.ReviewPrevious(); }
    void Redraw() { m_sender.ReviewRedraw(); }

    // The body of a record as the load message carries it after the room
    // key; empty for a record without moves.
    static QString RecordBody(const TRecordRead& read);
    // The stone text of a point: "B[" or "W[", column and row letters, "]".
    static QString StoneText(int row, int column, int colour);

private:
    void receiveHeader(const RoomMessages::Header& header, const QString& ownId, Outcome& out);
    void receiveMoveList(const RoomMessages::MoveList& list);
    void receiveMove(const RoomMessages::Move& move, Outcome& out);
    void receiveUndo(const RoomMessages::UndoResult& undo, Outcome& out);
    void receiveNewGame(int code, Outcome& out);
    void receiveReviewStart(const RoomMessages::ReviewStart& start, Outcome& out);
    void receiveReviewNext(int move);
    void receiveReviewPrevious();
    void receiveReviewGoTo(int move, Outcome& out);
    void receiveReviewEnd(Outcome& out);
    void receiveBoardMode(const LectureMessages::BoardMode& mode, Outcome& out);
    void receiveCountMarks(const RoomMessages::CountMarks& marks, Outcome& out);
    void receiveReviewStone(const RoomMessages::ReviewStone& stone, Outcome& out);
    void receiveReviewState(const RoomMessages::ReviewState& state, Outcome& out);
    void clearMain();
    // Shows entries 1 to the shown index; with the reference stones when kept.
    void rebuild(int move, bool keepReference);
    void placeReference(int from);
    // The copy board follows the record unless it waits for the relay's header.
    void followCopy();
    void awaitRelayHeader();
    bool relay() const;
    bool lecturer(const QString& ownId) const;
    int shownOf(int move) const;
    int& shown() { return list().Current; }
    TMoveList& list() { return m_game.Record().Moves; }
    const TMoveList& list() const { return m_game.Record().Moves; }
    GameBoard& main() { return m_game.Board(); }

    LectureRoom& m_room;
    LectureBoardSender& m_sender;
    RoomGame m_game;
    MoveView m_copy{m_game.Record().Moves};
    // From the relay's start to its game's header the record is still the
    // lecture's before, which the copy board does not show.
    bool m_copyAwaitsHeader = false;
    LectureReference m_reference;
    // The relayed game's periods left, black and white, as its moves give
    // them: the room's record takes them back when the reference diagram
    // closes, its own following the move list alone.
    std::array<int, 2> m_relayPeriods{};
    bool m_refOn = false;
    bool m_refOff = false;
};
