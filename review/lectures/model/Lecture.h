#pragma once

#include "model/LectureBoard.h"
#include "model/LectureMessages.h"
#include "model/LectureRoom.h"

#include <QObject>

// What the lecture asks of the server beyond its board; the window sends it
// with the room's key once the room is registered.
class LectureSender : public LectureBoardSender
{
public:
    // The record's header on the member's entry and on an announced game;
    // false when it was not asked.
    virtual bool JoinHeaderRequest() = 0;
    virtual bool MoveListRequest() = 0;
    // The room information follows a while after the moves.
    virtual void RoomStateRequest() = 0;
    virtual void SeatStateRequest() = 0;
};

// The lecture the member is in: its room record and members, its board and
// the board's game, which the router finds by the room's key. Each message
// is read once and applied here, with or without a window; what a window
// shows of it comes as the signals below, and the messages that only a
// window acts on (chat, pictures, questions to the member) as delivered.
class Lecture : public QObject
{
    Q_OBJECT
public:
    // The room's key and kind and the member's id, as the game has them.
    Lecture(const RoomGame::Setup& setup, LectureSender& sender, QObject* parent = nullptr);
    ~Lecture() override;

    LectureRoom& Room() { return m_room; }
    const LectureRoom& Room() const { return m_room; }
    LectureBoard& Board() { return m_board; }
    const LectureBoard& Board() const { return m_board; }
    // The lecture's game, for the router.
    RoomGame& Game() { return m_board.Game(); }

    // A message by its data code; false for a code the lecture does not take.
    bool Receive(int code, const QString& body);
    void Receive(const LectureMessages::Received& in);
    // The member left the room; nothing more is taken.
    void Leave();

signals:
    void entryReceived(const LectureRoom::EntryOutcome& entry);
    void leaveReceived(const LectureRoom::LeaveOutcome& leave);
    void roomStateReceived(const LectureRoom::StateOutcome& state);
    void boardReceived(const LectureBoard::Outcome& board);
    void gameStarted();
    // The review host changed (mode 0 refused, 1 the member id directs, 2 offered).
    void reviewHostChanged(int mode, const QString& id);
    void delivered(const LectureMessages::Received& in);

private:
    void receiveBoard(const LectureMessages::Message& message);

    RoomGame::Setup m_setup;
    LectureSender& m_sender;
    LectureRoom m_room;
    LectureBoard m_board;
};
