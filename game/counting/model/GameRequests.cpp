/*
 * Applies the outcomes of requests to the record, the board, the pause and the counting flags.
 * Pausing and returning from counting both clear those flags, so the next marking can be finished
 * afresh.
 */
#include "model/GameRequests.h"

#include "model/GameBoard.h"
#include "model/GameCounting.h"
#include "model/RoomRecord.h"

namespace {

// The undo's take-back reads the game's own board.
class BoardUndo : public RoomRequests::UndoBoard
{
public:
    // Holds the board by reference and lives only for one ReceiveUndo call.
    explicit BoardUndo(GameBoard& board) : m_board(board) {}
    int LastStoneColour() const override { return m_board.LastStoneColour(); }
    bool TakeBackLastStone() override { return m_board.TakeBackLastStone(); }
    int CaptureFigure() const override { return m_board.CaptureFigure(); }

private:
    GameBoard& m_board;
};

} // namespace

void GameRequests::ReceiveUndo(const RoomMessages::UndoResult& undo)
{
    BoardUndo board(m_board);
    RoomRequests::TakeBackMoves(m_room, board, undo.moveNo);
}

void GameRequests::ReceivePause(const RoomMessages::PauseResult& pause)
{
    // Set before the answer is checked, so a refused pause still leaves its length; an agreed one
    // reads it back for Start.
    m_pause.SetLength(pause.length);
    if (!pause.yes)
        return;
    m_room.Info.RoomState = RoomStates::Paused;
    m_counting.ClearFlags();
    m_pause.Start(m_pause.Length());
}

void GameRequests::ReceiveResume(const QString& ownId)
{
    TCurRoomInfo& info = m_room.Info;
    // Black is compared first; an id that sits at neither seat becomes Observer.
    info.OwnRole = ownId == info.Black.Id   ? RoomRoles::Black
                   : ownId == info.White.Id ? RoomRoles::White
                                            : RoomRoles::Observer;
    info.RoomState = RoomStates::Playing;
}

void GameRequests::ReceiveCancel(bool engineEdition)
{
    m_room.Info.RoomState = RoomStates::Over;
    if (!engineEdition)
        m_room.Info.Result = QStringLiteral("RE[C]");
}

void GameRequests::ReceiveContinue()
{
    m_counting.ClearFlags();
    m_room.Info.RoomState = RoomStates::Playing;
}
