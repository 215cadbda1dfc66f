#pragma once

#include <QString>

// What the review of a game room sends to the room; the window gives one
// over the core's builders, tests a recording one.
class ReviewSender
{
public:
    virtual ~ReviewSender() = default;
    virtual void SendReviewRequest(const QString& ownId) = 0;
    virtual void SendReviewAnswer(int answer) = 0;
    virtual void SendReviewGoTo(int move) = 0;
    virtual void SendReviewPrevious() = 0;
    virtual void SendReviewNext() = 0;
    virtual void SendReviewRedraw() = 0;
    // A director's stone as ReviewRecord::StoneToSend writes it ("B[pd]").
    virtual void SendReviewStone(const QString& stone) = 0;
    // Mode 0 refused, 1 new host, 2 offered to userId.
    virtual void SendReviewHostChange(int mode, const QString& userId) = 0;
    virtual void SendReviewEnd() = 0;
    // The review in progress asked for by a member who joins it.
    virtual void SendReviewStateRequest() = 0;
};
