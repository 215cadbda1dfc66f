#pragma once

#include <QString>
#include <QStringList>

// What the game room's tools send: the operator call, the thank-you
// points, the judgment and its memos, the invitation, the greeting macros,
// the reload's move list and the claim of a win by absence. The window
// gives one over the core's builders, tests a recording one.
class RoomToolSender
{
public:
    virtual ~RoomToolSender() = default;
    // callKind 1 asks the operator to come, 0 only tells him.
    virtual void SendOperatorCall(const QString& roomPassword, const QString& callText,
                                  int callKind) = 0;
    virtual void SendThankPoints(const QString& whiteId, const QString& whiteNick,
                                 const QString& whiteKey, qint64 points) = 0;
    virtual void SendJudgment(int verdict) = 0;
    virtual void SendMemo(const QString& recipientId, const QString& text) = 0;
    // The invitation dialog asks for the hall's list under its own handle.
    virtual void SendInviteListRequest(qint32 dialog) = 0;
    virtual void SendInvitation(const QString& roomPassword, const QString& inviteeId,
                                const QString& message) = 0;
    // The member's macros 1 to 12.
    virtual void SendGreetingMacros(const QString& memberId, const QStringList& texts) = 0;
    // (K,21) with the game's route: the move list again after a reload.
    virtual void SendMoveListRequest() = 0;
    virtual void SendAbsenceWinClaim() = 0;
};
