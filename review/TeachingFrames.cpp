/*
 * Turns the teaching window's send calls into calls of the global protocol builders of the same
 * names. The methods keep no state and check nothing, so values reach the builder as the caller
 * gave them. The leading :: is essential: inside the class the plain name finds the member first,
 * so a call such as SendMove without it would call itself without end. A few methods reorder,
 * repeat or fill in arguments, and those are the ones to watch when a builder changes.
 */
#include "TeachingFrames.h"

#include "protocol/Builders.h"
#include "protocol/Protocol.h"

// The room number goes out twice, first in the leading place and again as the room: kind 1, hall
// 2, room 7 becomes (7, 1, 2, 7).
void TeachingFrames::SendGameHeaderRequest(int kind, int hall, int room)
{
    ::SendGameHeaderRequest(room, kind, hall, room);
}

void TeachingFrames::SendMoveListRequest(int kind, int hall, int room)
{
    ::SendMoveListRequest(room, kind, hall, room);
}

// Here the leading place takes the window given by the caller instead of the room number.
void TeachingFrames::SendRoomStateRequest(qint32 window, int kind, int hall, int room)
{
    ::SendRoomStateRequest(window, kind, hall, room);
}

void TeachingFrames::SendMove(int kind, int hall, int room, const QString& move,
                              const QString& time)
{
    ::SendMove(kind, hall, room, move, time);
}

void TeachingFrames::SendUndoRequest(int kind, int hall, int room)
{
    ::SendUndoRequest(kind, hall, room);
}

void TeachingFrames::SendUndoAnswer(int kind, int hall, int room, int answer)
{
    ::SendUndoAnswer(kind, hall, room, answer);
}

void TeachingFrames::SendPauseRequest(int kind, int hall, int room, int seconds)
{
    ::SendPauseRequest(kind, hall, room, seconds);
}

// seconds comes before answer. Both are int, so swapping them would compile without a warning.
void TeachingFrames::SendPauseAnswer(int kind, int hall, int room, int seconds, int answer)
{
    ::SendPauseAnswer(kind, hall, room, seconds, answer);
}

void TeachingFrames::SendResumeRequest(int kind, int hall, int room)
{
    ::SendResumeRequest(kind, hall, room);
}

void TeachingFrames::SendResumeAnswer(int kind, int hall, int room, int answer)
{
    ::SendResumeAnswer(kind, hall, room, answer);
}

void TeachingFrames::SendCancelGameRequest(int kind, int hall, int room)
{
    ::SendCancelGameRequest(kind, hall, room);
}

void TeachingFrames::SendCancelGameAnswer(int kind, int hall, int room, int answer)
{
    ::SendCancelGameAnswer(kind, hall, room, answer);
}

void TeachingFrames::SendResign(int kind, int hall, int room)
{
    ::SendResign(kind, hall, room);
}

void TeachingFrames::SendCountRequest(int kind, int hall, int room)
{
    ::SendCountRequest(kind, hall, room);
}

void TeachingFrames::SendCountAnswer(int kind, int hall, int room, int answer)
{
    ::SendCountAnswer(kind, hall, room, answer);
}

void TeachingFrames::SendContinuePlayRequest(int kind, int hall, int room)
{
    ::SendContinuePlayRequest(kind, hall, room);
}

void TeachingFrames::SendContinuePlayAnswer(int kind, int hall, int room, int answer)
{
    ::SendContinuePlayAnswer(kind, hall, room, answer);
}

// The tail is passed on untouched; the caller must have composed it in the form the builder
// expects.
void TeachingFrames::SendCountMarks(int kind, int hall, int room, const QString& tail)
{
    ::SendCountMarks(kind, hall, room, tail);
}

void TeachingFrames::SendDeadStones(int kind, int hall, int room, const QString& tail)
{
    ::SendDeadStones(kind, hall, room, tail);
}

void TeachingFrames::SendDeadStonesAnswer(int kind, int hall, int room, int answer)
{
    ::SendDeadStonesAnswer(kind, hall, room, answer);
}

void TeachingFrames::SendSekiPoints(int kind, int hall, int room, const QString& tail)
{
    ::SendSekiPoints(kind, hall, room, tail);
}

void TeachingFrames::SendSekiAnswer(int kind, int hall, int room, int answer)
{
    ::SendSekiAnswer(kind, hall, room, answer);
}

void TeachingFrames::SendCountResultAnswer(int kind, int hall, int room, int answer)
{
    ::SendCountResultAnswer(kind, hall, room, answer);
}

// The current rank goes before the recognised one; as both are plain int, only the order tells
// them apart.
void TeachingFrames::SendRankRecognition(int kind, int hall, int room, const QString& value,
                                         const QString& studentId, int currentRank,
                                         int recognisedRank)
{
    ::SendRankRecognition(kind, hall, room, value, studentId, currentRank, recognisedRank);
}

// The caller chooses only four of the values. NoRoute, the empty string between title and type
// code, and the closing 0 are fixed here.
void TeachingFrames::SendCreateRoom(int kind, int hall, const QString& title,
                                    const QString& typeCode)
{
    ::SendCreateRoom(NoRoute, kind, hall, title, QString(), typeCode, 0);
}

// n stands ahead of kind, unlike the usual kind, hall, room start.
void TeachingFrames::SendBoardChat(int n, int kind, int hall, int room, const QString& line)
{
    ::SendBoardChat(n, kind, hall, room, line);
}

// The id comes between hall and room, so the room is last here.
void TeachingFrames::SendMatchRequest(int kind, int hall, const QString& id, int room)
{
    ::SendMatchRequest(kind, hall, id, room);
}

void TeachingFrames::SendLeaveRoom(int kind, int hall, int room)
{
    ::SendLeaveRoom(kind, hall, room);
}

void TeachingFrames::SendWaitingStatus(int kind, int hall, const QString& status)
{
    ::SendWaitingStatus(kind, hall, status);
}
