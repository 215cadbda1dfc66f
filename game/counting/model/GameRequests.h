#pragma once

#include "model/RoomMessages.h"
#include "model/RoomRequests.h"

class GameBoard;
class GameCounting;
class RoomRecord;

// What the outcomes of the players' requests do to one game: the undo on
// the game's one move list and board, the pause and its countdown, the
// resumption, the cancellation and the return from counting to play. The
// questions, boxes and notices are the window's.
class GameRequests
{
public:
    GameRequests(RoomRecord& room, GameBoard& board, RoomRequests::PauseCountdown& pause,
                 GameCounting& counting)
        : m_room(room), m_board(board), m_pause(pause), m_counting(counting)
    {
    }

    // Code 33 agreed: moves taken back down to the message's move number.
    void ReceiveUndo(const RoomMessages::UndoResult& undo);
    // Code 35: the length is kept either way; agreed pauses the game and
    // starts its countdown.
    void ReceivePause(const RoomMessages::PauseResult& pause);
    // Code 43 agreed: play goes on, the own seat read again from the seats.
    void ReceiveResume(const QString& ownId);
    // Code 39 agreed: the game is over, cancelled (the engine editions keep
    // the result, and close).
    void ReceiveCancel(bool engineEdition);
    // Code 47 agreed: counting is left and the game played on.
    void ReceiveContinue();

private:
    RoomRecord& m_room;
    GameBoard& m_board;
    RoomRequests::PauseCountdown& m_pause;
    GameCounting& m_counting;
};
