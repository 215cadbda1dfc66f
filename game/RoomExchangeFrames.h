/*
 * Lets one object serve as five separate sender interfaces, so the counting, requests, review,
 * moderation and tools of a game room can each hold only the interface they need while sharing one
 * member state, one room record and one source for the handle. Every send returns nothing, so a
 * reply to a request has to reach the caller by another path. Questions and their answers are
 * therefore separate methods, one for the side that asks and one for the side that replies. The
 * two records are referenced rather than copied, so they must outlive this object.
 */
#pragma once

#include "model/CountingSender.h"
#include "model/ModerationSender.h"
#include "model/RequestSender.h"
#include "model/ReviewSender.h"
#include "model/RoomToolSender.h"

#include <functional>

// Declaring the two names is enough here because the class holds only references to them; code
// that reads their fields must include the full definitions.
struct ClientState;
struct TCurRoomInfo;

// The sender of the game room's counting, requests, review, moderation and
// tools: the core's builders with the room's major and key, the member's own
// id on the charge report, and the game's route on the header and move list
// requests.
class RoomExchangeFrames : public CountingSender,
                           public RequestSender,
                           public ReviewSender,
                           public ModerationSender,
                           public RoomToolSender
{
public:
    // The member's own record names his id in the result report.
    RoomExchangeFrames(const ClientState& state, const TCurRoomInfo& room,
                       std::function<qint32()> handle)
        : m_state(state), m_room(room), m_handle(std::move(handle))
    {
    }

    void SendCountRequest() override;
    void SendCountAnswer(int answer) override;
    void SendDeadStones(const QString& tail) override;
    void SendDeadStonesAnswer(int answer) override;
    void SendSekiPoints(const QString& tail) override;
    void SendSekiAnswer(int answer) override;
    void SendCountResultAnswer(int answer) override;
    void SendFinalCountAnswer(int answer, const QString& resultText) override;
    void SendContinuePlayRequest() override;
    void SendRoomChat(const QString& text) override;
    void SendReviewRequest(const QString& ownId) override;
    void SendRematchOffer(const QString& opponentId) override;
    // The two grades are neighbouring ints, so the compiler will not notice if a caller swaps
    // them.
    void SendRankRecognition(const QString& value, const QString& studentId, int grade,
                             int recognisedGrade) override;
    void SendTeachingRating(const QString& teacherId, int rating) override;
    void ReportResult(const CountResult::Report& report) override;

    void SendUndoRequest() override;
    // The caller passes the room number here, while SendUndoRequest and the pause and cancel
    // answers take none.
    void SendUndoAnswer(int room, int answer) override;
    // The length is given in seconds, but RoomExchangeView::ChoosePauseLength returns only an
    // index, so the caller must convert it first.
    void SendPauseRequest(int seconds) override;
    void SendPauseAnswer(int seconds, int answer) override;
    void SendResumeRequest() override;
    void SendResumeAnswer(int answer) override;
    void SendCancelGameRequest() override;
    void SendCancelGameAnswer(int answer) override;
    void SendContinuePlayAnswer(int answer) override;
    void SendResign() override;
    void SendGameHeaderRequest() override;
    void SendMatchRequest(const QString& id) override;
    void SendRelayGame(const QString& head, const QString& tail) override;
    void SendLoadGibo(const QString& body) override;

    void SendReviewAnswer(int answer) override;
    void SendReviewGoTo(int move) override;
    void SendReviewPrevious() override;
    void SendReviewNext() override;
    void SendReviewRedraw() override;
    void SendReviewStone(const QString& stone) override;
    void SendReviewHostChange(int mode, const QString& userId) override;
    void SendReviewEnd() override;
    void SendReviewStateRequest() override;

    void SendForceDisconnect(const QString& userId) override;
    void SendRoomChatBan(const QString& userId) override;
    void SendChatRestriction(int flag, int seconds) override;
    void SendChatBan(const QString& userId, int minutes) override;
    void SendChannelChat(int channel, const QString& text) override;

    void SendOperatorCall(const QString& roomPassword, const QString& callText,
                          int callKind) override;
    void SendThankPoints(const QString& whiteId, const QString& whiteNick, const QString& whiteKey,
                         qint64 points) override;
    void SendJudgment(int verdict) override;
    void SendMemo(const QString& recipientId, const QString& text) override;
    void SendInviteListRequest(qint32 dialog) override;
    void SendInvitation(const QString& roomPassword, const QString& inviteeId,
                        const QString& message) override;
    void SendGreetingMacros(const QString& memberId, const QStringList& texts) override;
    void SendMoveListRequest() override;
    void SendAbsenceWinClaim() override;

private:
    // As a reference member it shows later changes to the state without any update call, and it
    // rules out assigning one sender to another.
    const ClientState& m_state;
    const TCurRoomInfo& m_room;
    // Kept as a function, so the value can be taken when it is needed rather than fixed at
    // construction; calling an empty one throws std::bad_function_call.
    std::function<qint32()> m_handle;
};
