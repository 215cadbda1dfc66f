#pragma once

#include "model/CountResult.h"

#include <QString>

// What the counting and the end of a game send to the room; the window
// gives one over the core's builders, tests a recording one.
class CountingSender
{
public:
    virtual ~CountingSender() = default;
    virtual void SendCountRequest() = 0;
    virtual void SendCountAnswer(int answer) = 0;
    virtual void SendDeadStones(const QString& tail) = 0;
    virtual void SendDeadStonesAnswer(int answer) = 0;
    virtual void SendSekiPoints(const QString& tail) = 0;
    virtual void SendSekiAnswer(int answer) = 0;
    virtual void SendCountResultAnswer(int answer) = 0;
    virtual void SendFinalCountAnswer(int answer, const QString& resultText) = 0;
    virtual void SendContinuePlayRequest() = 0;
    virtual void SendRoomChat(const QString& text) = 0;
    virtual void SendReviewRequest(const QString& ownId) = 0;
    virtual void SendRematchOffer(const QString& opponentId) = 0;
    virtual void SendRankRecognition(const QString& value, const QString& studentId, int grade,
                                     int recognisedGrade) = 0;
    virtual void SendTeachingRating(const QString& teacherId, int rating) = 0;
    // The result report of a player to the charge server.
    virtual void ReportResult(const CountResult::Report& report) = 0;
};
