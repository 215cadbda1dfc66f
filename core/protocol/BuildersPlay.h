#pragma once

#include "net/FrameWriter.h"

#include <QString>

// Builders of the room messages of a running game, counting, review, the end
// of a game, teaching and lecture rooms, chat-room seats and operators. The
// messages of a running game are routed by their room number.

// move is "B[pd]" or "W[tt]"; time is "BL[596]" or "WL[-30]" and the like.
void SendMove(int roomKind, int hall, int room, const QString& move, const QString& time);
void SendUndoRequest(int roomKind, int hall, int room);
void SendUndoAnswer(int roomKind, int hall, int room, int answer);
void SendPauseRequest(int roomKind, int hall, int room, int seconds);
void SendPauseAnswer(int roomKind, int hall, int room, int seconds, int answer);
void SendResumeRequest(int roomKind, int hall, int room);
void SendResumeAnswer(int roomKind, int hall, int room, int answer);
void SendCancelGameRequest(int roomKind, int hall, int room);
void SendCancelGameAnswer(int roomKind, int hall, int room, int answer);
// side 1 black, 2 white.
void SendTimeLoss(int roomKind, int hall, int room, int side);
void SendResign(int roomKind, int hall, int room);
void SendAbsenceWinClaim(int roomKind, int hall, int room);
// time is the main-time seconds left, or "-" and the byo-yomi seconds left.
void SendRemainingTime(int roomKind, int hall, int room, const QString& time);

void SendCountRequest(int roomKind, int hall, int room);
void SendCountAnswer(int roomKind, int hall, int room, int answer);
void SendContinuePlayRequest(int roomKind, int hall, int room);
void SendContinuePlayAnswer(int roomKind, int hall, int room, int answer);
// The tails begin with '|': the count and the board's point text.
void SendDeadStones(int roomKind, int hall, int room, const QString& tail);
void SendDeadStonesAnswer(int roomKind, int hall, int room, int answer);
void SendSekiPoints(int roomKind, int hall, int room, const QString& tail);
void SendSekiAnswer(int roomKind, int hall, int room, int answer);
void SendCountResultAnswer(int roomKind, int hall, int room, int answer);
void SendCountMarks(int roomKind, int hall, int room, const QString& tail);
void SendEngineCountResult(int roomKind, int hall, int room, const QString& countText);
void SendFinalCountAnswer(int roomKind, int hall, int room, int answer, const QString& resultText);

void SendReviewRequest(int roomKind, int hall, int room, const QString& memberId);
void SendReviewAnswer(int roomKind, int hall, int room, int answer);
void SendReviewNext(int roomKind, int hall, int room);
void SendReviewPrevious(int roomKind, int hall, int room);
void SendReviewRedraw(int roomKind, int hall, int room);
void SendReviewStone(int roomKind, int hall, int room, const QString& stone);
void SendReviewGoTo(int roomKind, int hall, int room, int moveNumber);
void SendReviewHostChange(int roomKind, int hall, int room, int mode, const QString& userId);
void SendReviewEnd(int roomKind, int hall, int room);
void SendReviewStateRequest(int roomKind, int hall, int room);

void SendThankPoints(int roomKind, int hall, int room, const QString& whiteId,
                     const QString& whiteName, const QString& whiteKey, qint64 points);
// Every value of a bet is 64-bit, the room number in the route as well.
void SendBet(qint64 hall, qint64 roomKind, qint64 room, qint64 side, qint64 amount);
// choice 0 stop, 1 odd, 2 even.
void SendJumpChoice(int roomKind, int hall, int room, int choice);

void SendLectureBoardMode(WindowHandle lectureWindow, int roomKind, int hall, int lectureRoom,
                          int sourceRoom, int mode);
// This room message has no hall and room.
void SendTeachingRating(int roomKind, const QString& teacherId, int rating);
void SendRankRecognition(int roomKind, int hall, int room, const QString& requestValue,
                         const QString& studentId, int currentRank, int recognisedRank);

void SendSeatAction(int roomKind, int hall, int room, int action, int seat, const QString& userId);
void SendBlackboardText(int roomKind, int hall, int room, const QString& text);
void SendRoomChange(int roomKind, int hall, int room, const QString& title, const QString& password,
                    const QString& roomTypeCode);
void SendRoomChatRestriction(int roomKind, int hall, int room, int chatFlag, int seconds);
void SendRoomChatBan(int roomKind, int hall, int room, const QString& userId);

// Operators' actions. result 1 black wins, 2 white wins, 3 no result.
void SendJudgment(int roomKind, int hall, int room, int result);
void SendKeepRoom(int roomKind, int hall, int room);
void SendReleaseRoom(int roomKind, int hall, int room);
