/*
 * Declares the sender through which the teaching window's requests, answers and moves reach the
 * protocol builders. It implements the TeachingSender interface, so code that holds only that
 * interface can send without knowing the builders. It has no fields, and calls do not depend on
 * one another here; any order between a request and its answer is up to the caller.
 */
#pragma once

#include "model/TeachingSender.h"

// The teaching window's sender: the core's builders.
class TeachingFrames : public TeachingSender
{
public:
    void SendGameHeaderRequest(int kind, int hall, int room) override;
    void SendMoveListRequest(int kind, int hall, int room) override;
    // The window comes first and is a qint32, while the numbers after it follow the usual kind,
    // hall, room order.
    void SendRoomStateRequest(qint32 window, int kind, int hall, int room) override;
    void SendMove(int kind, int hall, int room, const QString& move, const QString& time) override;
    void SendUndoRequest(int kind, int hall, int room) override;
    // An answer method takes the same room address as its request, with the answer as the last
    // argument.
    void SendUndoAnswer(int kind, int hall, int room, int answer) override;
    void SendPauseRequest(int kind, int hall, int room, int seconds) override;
    void SendPauseAnswer(int kind, int hall, int room, int seconds, int answer) override;
    void SendResumeRequest(int kind, int hall, int room) override;
    void SendResumeAnswer(int kind, int hall, int room, int answer) override;
    void SendCancelGameRequest(int kind, int hall, int room) override;
    void SendCancelGameAnswer(int kind, int hall, int room, int answer) override;
    void SendResign(int kind, int hall, int room) override;
    void SendCountRequest(int kind, int hall, int room) override;
    void SendCountAnswer(int kind, int hall, int room, int answer) override;
    void SendContinuePlayRequest(int kind, int hall, int room) override;
    void SendContinuePlayAnswer(int kind, int hall, int room, int answer) override;
    // tail is text the caller has already put together; the class neither builds nor checks it.
    void SendCountMarks(int kind, int hall, int room, const QString& tail) override;
    void SendDeadStones(int kind, int hall, int room, const QString& tail) override;
    void SendDeadStonesAnswer(int kind, int hall, int room, int answer) override;
    void SendSekiPoints(int kind, int hall, int room, const QString& tail) override;
    void SendSekiAnswer(int kind, int hall, int room, int answer) override;
    void SendCountResultAnswer(int kind, int hall, int room, int answer) override;
    void SendRankRecognition(int kind, int hall, int room, const QString& value,
                             const QString& studentId, int currentRank,
                             int recognisedRank) override;
    // There is no room argument, since the room does not exist yet.
    void SendCreateRoom(int kind, int hall, const QString& title, const QString& typeCode) override;
    void SendBoardChat(int n, int kind, int hall, int room, const QString& line) override;
    void SendMatchRequest(int kind, int hall, const QString& id, int room) override;
    void SendLeaveRoom(int kind, int hall, int room) override;
    void SendWaitingStatus(int kind, int hall, const QString& status) override;
};
