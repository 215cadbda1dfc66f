#pragma once

#include <QString>

// What the teaching room and its boards send. Each message names the room
// it goes to, since the teacher answers and plays on six rooms at once; the
// teaching window gives one over the core's builders, tests a recording one.
class TeachingSender
{
public:
    virtual ~TeachingSender() = default;

    // The board's join: the header and the move list carry the room as their
    // routing value, the room state the window's.
    virtual void SendGameHeaderRequest(int kind, int hall, int room) = 0;
    virtual void SendMoveListRequest(int kind, int hall, int room) = 0;
    virtual void SendRoomStateRequest(qint32 window, int kind, int hall, int room) = 0;

    virtual void SendMove(int kind, int hall, int room, const QString& move,
                          const QString& time) = 0;
    virtual void SendUndoRequest(int kind, int hall, int room) = 0;
    virtual void SendUndoAnswer(int kind, int hall, int room, int answer) = 0;
    virtual void SendPauseRequest(int kind, int hall, int room, int seconds) = 0;
    virtual void SendPauseAnswer(int kind, int hall, int room, int seconds, int answer) = 0;
    virtual void SendResumeRequest(int kind, int hall, int room) = 0;
    virtual void SendResumeAnswer(int kind, int hall, int room, int answer) = 0;
    virtual void SendCancelGameRequest(int kind, int hall, int room) = 0;
    virtual void SendCancelGameAnswer(int kind, int hall, int room, int answer) = 0;
    virtual void SendResign(int kind, int hall, int room) = 0;
    virtual void SendCountRequest(int kind, int hall, int room) = 0;
    virtual void SendCountAnswer(int kind, int hall, int room, int answer) = 0;
    virtual void SendContinuePlayRequest(int kind, int hall, int room) = 0;
    virtual void SendContinuePlayAnswer(int kind, int hall, int room, int answer) = 0;

    // Counting: the tails begin with '|'.
    virtual void SendCountMarks(int kind, int hall, int room, const QString& tail) = 0;
    virtual void SendDeadStones(int kind, int hall, int room, const QString& tail) = 0;
    virtual void SendDeadStonesAnswer(int kind, int hall, int room, int answer) = 0;
    virtual void SendSekiPoints(int kind, int hall, int room, const QString& tail) = 0;
    virtual void SendSekiAnswer(int kind, int hall, int room, int answer) = 0;
    virtual void SendCountResultAnswer(int kind, int hall, int room, int answer) = 0;
    virtual void SendRankRecognition(int kind, int hall, int room, const QString& value,
                                     const QString& studentId, int currentRank,
                                     int recognisedRank) = 0;

    // Another teaching room of the given type code, titled as the lobby's are.
    virtual void SendCreateRoom(int kind, int hall, const QString& title,
                                const QString& typeCode) = 0;
    // A chat line routed to board n of the window.
    virtual void SendBoardChat(int n, int kind, int hall, int room, const QString& line) = 0;
    virtual void SendMatchRequest(int kind, int hall, const QString& id, int room) = 0;
    virtual void SendLeaveRoom(int kind, int hall, int room) = 0;
    virtual void SendWaitingStatus(int kind, int hall, const QString& status) = 0;
};
