/*
 * Sends a room's requests and answers by adding the room's kind, channel and number, as m_room
 * holds them at the time of the call, to what the caller gives. Most methods hand over to a free
 * function that has the same name and builds the frame; the leading :: picks that function instead
 * of the method. Messages about a member or a whole channel leave out part or all of the room's
 * key. The methods change nothing in the room, so the caller updates its own game.
 */
#include "RoomExchangeFrames.h"

#include "dispatch/DispatchHelpers.h"
#include "model/RoomRecord.h"
#include "protocol/BuildersConnection.h"
#include "protocol/BuildersPlay.h"
#include "protocol/BuildersRecords.h"
#include "protocol/BuildersRoom.h"
#include "records/ChargeInfo.h"
#include "session/ClientState.h"

namespace {

constexpr int kChargeResultCode = 103;

} // namespace

// Without the :: the name would find this method, which takes no arguments, and hide the free
// function.
void RoomExchangeFrames::SendCountRequest()
{
    ::SendCountRequest(m_room.Kind, m_room.Channel, m_room.RoomNo);
}

// The answer goes out as given; like the other answers here, it is neither checked nor translated.
void RoomExchangeFrames::SendCountAnswer(int answer)
{
    ::SendCountAnswer(m_room.Kind, m_room.Channel, m_room.RoomNo, answer);
}

// The caller has already written the stones into tail, which is passed on as it is.
void RoomExchangeFrames::SendDeadStones(const QString& tail)
{
    ::SendDeadStones(m_room.Kind, m_room.Channel, m_room.RoomNo, tail);
}

void RoomExchangeFrames::SendDeadStonesAnswer(int answer)
{
    ::SendDeadStonesAnswer(m_room.Kind, m_room.Channel, m_room.RoomNo, answer);
}

void RoomExchangeFrames::SendSekiPoints(const QString& tail)
{
    ::SendSekiPoints(m_room.Kind, m_room.Channel, m_room.RoomNo, tail);
}

void RoomExchangeFrames::SendSekiAnswer(int answer)
{
    ::SendSekiAnswer(m_room.Kind, m_room.Channel, m_room.RoomNo, answer);
}

void RoomExchangeFrames::SendCountResultAnswer(int answer)
{
    ::SendCountResultAnswer(m_room.Kind, m_room.Channel, m_room.RoomNo, answer);
}

// Unlike the other counting answers, this one carries the text of the result with it.
void RoomExchangeFrames::SendFinalCountAnswer(int answer, const QString& resultText)
{
    ::SendFinalCountAnswer(m_room.Kind, m_room.Channel, m_room.RoomNo, answer, resultText);
}

void RoomExchangeFrames::SendContinuePlayRequest()
{
    ::SendContinuePlayRequest(m_room.Kind, m_room.Channel, m_room.RoomNo);
}

void RoomExchangeFrames::SendRoomChat(const QString& text)
{
    ::SendRoomChat(m_room.Kind, m_room.Channel, m_room.RoomNo, text);
}

void RoomExchangeFrames::SendReviewRequest(const QString& ownId)
{
    ::SendReviewRequest(m_room.Kind, m_room.Channel, m_room.RoomNo, ownId);
}

// The opponent's id stands before the room number here, as in SendMatchRequest, and not after it
// as in most of the builders.
void RoomExchangeFrames::SendRematchOffer(const QString& opponentId)
{
    ::SendRematchOffer(m_room.Kind, m_room.Channel, opponentId, m_room.RoomNo);
}

// Both grades are plain ints side by side, so swapping them would still compile; the student's
// grade goes first, then the recognised one.
void RoomExchangeFrames::SendRankRecognition(const QString& value, const QString& studentId,
                                             int grade, int recognisedGrade)
{
    ::SendRankRecognition(m_room.Kind, m_room.Channel, m_room.RoomNo, value, studentId, grade,
                          recognisedGrade);
}

// The rating belongs to the teacher, so neither channel nor room number is sent.
void RoomExchangeFrames::SendTeachingRating(const QString& teacherId, int rating)
{
    ::SendTeachingRating(m_room.Kind, teacherId, rating);
}

void RoomExchangeFrames::ReportResult(const CountResult::Report& r)
{
    // The call needs a place for its reply, but the text is not used here. The member's own id
    // goes ahead of data2 to data7, and the two empty strings fill the places after them.
    QString reply;
    ChargeServerRequest(kChargeResultCode, m_state.MyInfo.UserId, r.data2, r.data3, r.data4,
                        r.data5, r.data6, r.data7, QString(), QString(), reply);
}

void RoomExchangeFrames::SendUndoRequest()
{
    ::SendUndoRequest(m_room.Kind, m_room.Channel, m_room.RoomNo);
}

// The room number comes from the caller and not from m_room, while kind and channel are still the
// room's. A caller has to pass the number of the room whose request it answers.
void RoomExchangeFrames::SendUndoAnswer(int room, int answer)
{
    ::SendUndoAnswer(m_room.Kind, m_room.Channel, room, answer);
}

void RoomExchangeFrames::SendPauseRequest(int seconds)
{
    ::SendPauseRequest(m_room.Kind, m_room.Channel, m_room.RoomNo, seconds);
}

// The length of the pause is sent back with the answer. Both are ints, seconds first, so a swap
// would go unnoticed by the compiler.
void RoomExchangeFrames::SendPauseAnswer(int seconds, int answer)
{
    ::SendPauseAnswer(m_room.Kind, m_room.Channel, m_room.RoomNo, seconds, answer);
}

void RoomExchangeFrames::SendResumeRequest()
{
    ::SendResumeRequest(m_room.Kind, m_room.Channel, m_room.RoomNo);
}

void RoomExchangeFrames::SendResumeAnswer(int answer)
{
    ::SendResumeAnswer(m_room.Kind, m_room.Channel, m_room.RoomNo, answer);
}

void RoomExchangeFrames::SendCancelGameRequest()
{
    ::SendCancelGameRequest(m_room.Kind, m_room.Channel, m_room.RoomNo);
}

void RoomExchangeFrames::SendCancelGameAnswer(int answer)
{
    ::SendCancelGameAnswer(m_room.Kind, m_room.Channel, m_room.RoomNo, answer);
}

void RoomExchangeFrames::SendContinuePlayAnswer(int answer)
{
    ::SendContinuePlayAnswer(m_room.Kind, m_room.Channel, m_room.RoomNo, answer);
}

// Only sends the frame; the game is not ended here.
void RoomExchangeFrames::SendResign()
{
    ::SendResign(m_room.Kind, m_room.Channel, m_room.RoomNo);
}

// m_handle() is called at the moment of sending, so the request carries the handle valid then.
// Game headers and move lists are the replies that GameRoomService matches by routing value, and
// these two requests are the ones that pass m_handle().
void RoomExchangeFrames::SendGameHeaderRequest()
{
    ::SendGameHeaderRequest(m_handle(), m_room.Kind, m_room.Channel, m_room.RoomNo);
}

void RoomExchangeFrames::SendMatchRequest(const QString& id)
{
    ::SendMatchRequest(m_room.Kind, m_room.Channel, id, m_room.RoomNo);
}

// Only the room's kind is added, so whatever else the frame needs must already be in head and
// tail.
void RoomExchangeFrames::SendRelayGame(const QString& head, const QString& tail)
{
    ::SendRelayGame(m_room.Kind, head, tail);
}

void RoomExchangeFrames::SendLoadGibo(const QString& body)
{
    ::SendLoadGibo(m_room.Kind, body);
}

void RoomExchangeFrames::SendReviewAnswer(int answer)
{
    ::SendReviewAnswer(m_room.Kind, m_room.Channel, m_room.RoomNo, answer);
}

// The move number is sent as given; keeping it within the game is up to the caller.
void RoomExchangeFrames::SendReviewGoTo(int move)
{
    ::SendReviewGoTo(m_room.Kind, m_room.Channel, m_room.RoomNo, move);
}

// Names no move, unlike SendReviewGoTo, so the step counts from wherever the review stands.
void RoomExchangeFrames::SendReviewPrevious()
{
    ::SendReviewPrevious(m_room.Kind, m_room.Channel, m_room.RoomNo);
}

void RoomExchangeFrames::SendReviewNext()
{
    ::SendReviewNext(m_room.Kind, m_room.Channel, m_room.RoomNo);
}

void RoomExchangeFrames::SendReviewRedraw()
{
    ::SendReviewRedraw(m_room.Kind, m_room.Channel, m_room.RoomNo);
}

void RoomExchangeFrames::SendReviewStone(const QString& stone)
{
    ::SendReviewStone(m_room.Kind, m_room.Channel, m_room.RoomNo, stone);
}

void RoomExchangeFrames::SendReviewHostChange(int mode, const QString& userId)
{
    ::SendReviewHostChange(m_room.Kind, m_room.Channel, m_room.RoomNo, mode, userId);
}

void RoomExchangeFrames::SendReviewEnd()
{
    ::SendReviewEnd(m_room.Kind, m_room.Channel, m_room.RoomNo);
}

void RoomExchangeFrames::SendReviewStateRequest()
{
    ::SendReviewStateRequest(m_room.Kind, m_room.Channel, m_room.RoomNo);
}

// The free function takes the same argument as this method, so without the :: the method would
// call itself without end. The same goes for SendChatBan, SendChannelChat, SendMemo and
// SendGreetingMacros.
void RoomExchangeFrames::SendForceDisconnect(const QString& userId)
{
    ::SendForceDisconnect(userId);
}

// Names one member in this room, where SendChatRestriction names none and SendChatBan names no
// room.
void RoomExchangeFrames::SendRoomChatBan(const QString& userId)
{
    ::SendRoomChatBan(m_room.Kind, m_room.Channel, m_room.RoomNo, userId);
}

// The time is in seconds here but in minutes in SendChatBan: five minutes are 300 here and 5
// there.
void RoomExchangeFrames::SendChatRestriction(int flag, int seconds)
{
    ::SendRoomChatRestriction(m_room.Kind, m_room.Channel, m_room.RoomNo, flag, seconds);
}

void RoomExchangeFrames::SendChatBan(const QString& userId, int minutes)
{
    ::SendChatBan(userId, minutes);
}

// The channel is the caller's choice and need not be the room's own.
void RoomExchangeFrames::SendChannelChat(int channel, const QString& text)
{
    ::SendChannelChat(channel, text);
}

// Sends channel and room number without the room's kind, and adds the password the caller
// supplies.
void RoomExchangeFrames::SendOperatorCall(const QString& roomPassword, const QString& callText,
                                          int callKind)
{
    ::SendOperatorCall(m_room.Channel, m_room.RoomNo, roomPassword, callText, callKind);
}

// The points are 64-bit, so a sum above 2,147,483,647 is not cut off on its way through.
void RoomExchangeFrames::SendThankPoints(const QString& whiteId, const QString& whiteNick,
                                         const QString& whiteKey, qint64 points)
{
    ::SendThankPoints(m_room.Kind, m_room.Channel, m_room.RoomNo, whiteId, whiteNick, whiteKey,
                      points);
}

void RoomExchangeFrames::SendJudgment(int verdict)
{
    ::SendJudgment(m_room.Kind, m_room.Channel, m_room.RoomNo, verdict);
}

void RoomExchangeFrames::SendMemo(const QString& recipientId, const QString& text)
{
    ::SendMemo(recipientId, text);
}

// Takes the handle of the dialog from the caller in place of m_handle(), and gives no room number,
// since the list is asked for by channel.
void RoomExchangeFrames::SendInviteListRequest(qint32 dialog)
{
    ::SendInviteListRequest(dialog, m_room.Kind, m_room.Channel);
}

void RoomExchangeFrames::SendInvitation(const QString& roomPassword, const QString& inviteeId,
                                        const QString& message)
{
    // Refused with a notice while the member plays a match game.
    DispatchHelpers::Invite(m_state, m_room.Channel, m_room.RoomNo, roomPassword, inviteeId,
                            message, m_room.RoomType);
}

void RoomExchangeFrames::SendGreetingMacros(const QString& memberId, const QStringList& texts)
{
    ::SendGreetingMacros(memberId, texts);
}

void RoomExchangeFrames::SendMoveListRequest()
{
    ::SendMoveListRequest(m_handle(), m_room.Kind, m_room.Channel, m_room.RoomNo);
}

// Whether the opponent has been away long enough is not tested here, so the caller decides when to
// claim.
void RoomExchangeFrames::SendAbsenceWinClaim()
{
    ::SendAbsenceWinClaim(m_room.Kind, m_room.Channel, m_room.RoomNo);
}
