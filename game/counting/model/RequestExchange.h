#pragma once

#include "model/RequestView.h"
#include "model/RoomMessages.h"
#include "model/RoomRequests.h"

#include <QObject>

class RequestSender;
class RoomGame;

// The requests between the two players of one game as the member meets
// them: undo, pause and its countdown, resumption, cancellation, the return
// from counting to play and resignation. It decides which question or box
// each own step and each received message brings, what is sent on each
// answer and which notice goes to the room; the game's requests keep the
// state, and the window shows what it is told.
class RequestExchange : public QObject
{
    Q_OBJECT
public:
    RequestExchange(RoomGame& game, RequestView& view, RequestSender& sender,
                    const RoomRequests::RequestCounts& counts, bool engineEdition,
                    QObject* parent = nullptr);

    // False for a message that is none of the requests'.
    bool Receive(const RoomMessages::Message& message);

    // The member's own requests, from the room's buttons.
    void AskUndo();
    void AskPause();
    void AskResume();
    void AskCancel();
    void AskContinue();
    void Resign();
    // The pass button on the member's turn: the pass after its question,
    // with its notice to the room; after both passed, the counting request.
    void Pass();
    // A new game with somebody in the room, and the record pickers.
    void Renegotiate();
    void RecallGame();
    void ShowStoredRecord();
    // A second of the pause timer.
    void PauseTick();

private:
    void receiveUndoQuestion(const RoomMessages::UndoQuestion& question);
    void receiveUndo(const RoomMessages::UndoResult& undo);
    void receivePauseQuestion(const RoomMessages::PauseQuestion& question);
    void receivePause(const RoomMessages::PauseResult& pause);
    void receiveResumeQuestion();
    void receiveResume(const RoomMessages::ResumeResult& resume);
    void receiveCancelQuestion();
    void receiveCancel(const RoomMessages::CancelResult& cancel);
    void receiveContinueQuestion();
    void receiveContinue(const RoomMessages::ContinueResult& cont);
    void notice(int event);

    RoomGame& m_game;
    RequestView& m_view;
    RequestSender& m_sender;
    RoomRequests::RequestCounts m_counts;
    const bool m_engine;
};
