/*
 * Builds the frames of a room: moves, requests and their answers, counting, review, betting and
 * operator actions. The room kind goes to FrameWriter::SendRoom, which takes the major code from
 * it, and is never written into the body. Most builders go through one of four local helpers,
 * which differ in routing value, in how the body is closed and in the path to the wire. Bodies
 * start with hall and room, except that of the teaching rating. No state is kept here, so whether
 * a request or an answer is due is for the caller to know.
 */
#include "protocol/BuildersPlay.h"

#include "protocol/Protocol.h"

using namespace Protocol;
using BodyText::FreeText;
using BodyText::Head;
using BodyText::Join;

namespace {

// A message of a running game: routed by its room number.
template <typename... Fields>
void SendInGame(int roomKind, qint32 minor, int hall, int room, const Fields&... fields)
{
    // The room number goes out twice, as routing value and as second body field. Hall 2, room 15
    // and one further field 1 give route 15 and the body |2|15|1|.
    MainFrameWriter().SendRoom(room, roomKind, minor, Join(hall, room, fields...));
}

// Same body as SendInGame but with routing value 0, so the echoed route doesn't name the room and
// only the body does.
template <typename... Fields>
void SendUnrouted(int roomKind, qint32 minor, int hall, int room, const Fields&... fields)
{
    MainFrameWriter().SendRoom(NoRoute, roomKind, minor, Join(hall, room, fields...));
}

// Head leaves the body open after the room number, so the tail must bring its own leading '|'.
// Hall 2, room 15 and the tail |30|41| give |2|15|30|41|; without that first '|' the room would
// run into the next value as 1530. An empty tail leaves |2|15 with no closing '|'.
void SendInGameTail(int roomKind, qint32 minor, int hall, int room, const QString& tail)
{
    MainFrameWriter().SendRoom(room, roomKind, minor, Head(hall, room) + tail);
}

// Unlike the other helpers this one adds no hall and room by itself; callers pass them as the
// first fields. The frame goes straight to the transport with routing value 0.
template <typename... Fields> void SendOperator(int roomKind, qint32 minor, const Fields&... fields)
{
    MainFrameWriter().SendRoom(NoRoute, roomKind, minor, Join(fields...),
                               FrameWriter::Path::Transport);
}

} // namespace

// Both texts are formatted by the caller and go out unchanged, so any '|' inside move makes more
// fields in front of time.
void SendMove(int roomKind, int hall, int room, const QString& move, const QString& time)
{
    SendInGame(roomKind, Room::Move, hall, room, move, time);
}

// The undo, pause and resume messages go with routing value 0, while the cancel, count and review
// requests further down carry the room number.
void SendUndoRequest(int roomKind, int hall, int room)
{
    SendUnrouted(roomKind, Room::UndoRequest, hall, room);
}

void SendUndoAnswer(int roomKind, int hall, int room, int answer)
{
    SendUnrouted(roomKind, Room::UndoAnswer, hall, room, answer);
}

void SendPauseRequest(int roomKind, int hall, int room, int seconds)
{
    SendUnrouted(roomKind, Room::PauseRequest, hall, room, seconds);
}

// The answer repeats the seconds in front of the decision: 300 seconds and answer 1 in hall 2,
// room 15 give |2|15|300|1|.
void SendPauseAnswer(int roomKind, int hall, int room, int seconds, int answer)
{
    SendUnrouted(roomKind, Room::PauseAnswer, hall, room, seconds, answer);
}

void SendResumeRequest(int roomKind, int hall, int room)
{
    // The third field is the constant 0, in the place where a pause request has its seconds.
    SendUnrouted(roomKind, Room::ResumeRequest, hall, room, 0);
}

void SendResumeAnswer(int roomKind, int hall, int room, int answer)
{
    SendUnrouted(roomKind, Room::ResumeAnswer, hall, room, answer);
}

void SendCancelGameRequest(int roomKind, int hall, int room)
{
    SendInGame(roomKind, Room::CancelGameRequest, hall, room);
}

void SendCancelGameAnswer(int roomKind, int hall, int room, int answer)
{
    SendInGame(roomKind, Room::CancelGameAnswer, hall, room, answer);
}

void SendTimeLoss(int roomKind, int hall, int room, int side)
{
    SendInGame(roomKind, Room::TimeLoss, hall, room, side);
}

// The body names no side, whereas SendTimeLoss states it in a field.
void SendResign(int roomKind, int hall, int room)
{
    SendInGame(roomKind, Room::Resign, hall, room);
}

void SendAbsenceWinClaim(int roomKind, int hall, int room)
{
    // The third field is the constant 1, so the caller has nothing to choose.
    SendInGame(roomKind, Room::AbsenceWinClaim, hall, room, 1);
}

void SendRemainingTime(int roomKind, int hall, int room, const QString& time)
{
    SendInGame(roomKind, Room::RemainingTime, hall, room, time);
}

void SendCountRequest(int roomKind, int hall, int room)
{
    SendInGame(roomKind, Room::CountRequest, hall, room);
}

void SendCountAnswer(int roomKind, int hall, int room, int answer)
{
    SendInGame(roomKind, Room::CountAnswer, hall, room, answer);
}

void SendContinuePlayRequest(int roomKind, int hall, int room)
{
    SendInGame(roomKind, Room::ContinuePlayRequest, hall, room);
}

void SendContinuePlayAnswer(int roomKind, int hall, int room, int answer)
{
    SendInGame(roomKind, Room::ContinuePlayAnswer, hall, room, answer);
}

// The number of fields in SendInGame is fixed at compile time. A list whose length is known only
// at run time therefore comes as a ready tail, here as in SendSekiPoints and SendCountMarks.
void SendDeadStones(int roomKind, int hall, int room, const QString& tail)
{
    SendInGameTail(roomKind, Room::DeadStones, hall, room, tail);
}

void SendDeadStonesAnswer(int roomKind, int hall, int room, int answer)
{
    SendInGame(roomKind, Room::DeadStonesAnswer, hall, room, answer);
}

void SendSekiPoints(int roomKind, int hall, int room, const QString& tail)
{
    SendInGameTail(roomKind, Room::SekiPoints, hall, room, tail);
}

void SendSekiAnswer(int roomKind, int hall, int room, int answer)
{
    SendInGame(roomKind, Room::SekiAnswer, hall, room, answer);
}

void SendCountResultAnswer(int roomKind, int hall, int room, int answer)
{
    SendInGame(roomKind, Room::CountResultAnswer, hall, room, answer);
}

void SendCountMarks(int roomKind, int hall, int room, const QString& tail)
{
    SendInGameTail(roomKind, Room::CountMarks, hall, room, tail);
}

void SendEngineCountResult(int roomKind, int hall, int room, const QString& countText)
{
    SendInGame(roomKind, Room::EngineCountResult, hall, room, countText);
}

// resultText stands last, so a '|' inside it can only add fields at the end and leaves answer in
// third place.
void SendFinalCountAnswer(int roomKind, int hall, int room, int answer, const QString& resultText)
{
    SendInGame(roomKind, Room::FinalCountAnswer, hall, room, answer, resultText);
}

void SendReviewRequest(int roomKind, int hall, int room, const QString& memberId)
{
    SendInGame(roomKind, Room::ReviewRequest, hall, room, memberId);
}

void SendReviewAnswer(int roomKind, int hall, int room, int answer)
{
    SendInGame(roomKind, Room::ReviewAnswer, hall, room, answer);
}

// The body holds no move number, so the step is relative to the position the review has reached;
// SendReviewGoTo is the builder that carries a number.
void SendReviewNext(int roomKind, int hall, int room)
{
    SendInGame(roomKind, Room::ReviewNext, hall, room);
}

void SendReviewPrevious(int roomKind, int hall, int room)
{
    SendInGame(roomKind, Room::ReviewPrevious, hall, room);
}

void SendReviewRedraw(int roomKind, int hall, int room)
{
    SendInGame(roomKind, Room::ReviewRedraw, hall, room);
}

void SendReviewStone(int roomKind, int hall, int room, const QString& stone)
{
    SendInGame(roomKind, Room::ReviewStone, hall, room, stone);
}

void SendReviewGoTo(int roomKind, int hall, int room, int moveNumber)
{
    SendInGame(roomKind, Room::ReviewGoTo, hall, room, moveNumber);
}

void SendReviewHostChange(int roomKind, int hall, int room, int mode, const QString& userId)
{
    // An empty userId still takes its field: mode 1 gives |2|15|1|| in hall 2, room 15.
    SendInGame(roomKind, Room::ReviewHostChange, hall, room, mode, userId);
}

void SendReviewEnd(int roomKind, int hall, int room)
{
    SendInGame(roomKind, Room::ReviewEnd, hall, room);
}

void SendReviewStateRequest(int roomKind, int hall, int room)
{
    SendInGame(roomKind, Room::ReviewStateRequest, hall, room);
}

void SendThankPoints(int roomKind, int hall, int room, const QString& whiteId,
                     const QString& whiteName, const QString& whiteKey, qint64 points)
{
    // points is 64 bits wide and is written in full, so a value such as 5000000000 isn't cut.
    SendUnrouted(roomKind, Room::ThankPoints, hall, room, whiteId, whiteName, whiteKey, points);
}

// Here hall comes before roomKind, unlike in the other builders, and all five parameters are
// integers, so swapped arguments still compile. SendBet(2, 1, 15, 0, 500) gives route 15 and the
// body |2|15|0|500|.
void SendBet(qint64 hall, qint64 roomKind, qint64 room, qint64 side, qint64 amount)
{
    // Calls the writer directly because SendInGame takes int and would narrow the 64-bit hall,
    // room and kind.
    MainFrameWriter().SendRoom(room, roomKind, Room::Bet, Join(hall, room, side, amount));
}

void SendJumpChoice(int roomKind, int hall, int room, int choice)
{
    SendInGame(roomKind, Room::JumpChoice, hall, room, choice);
}

void SendLectureBoardMode(WindowHandle lectureWindow, int roomKind, int hall, int lectureRoom,
                          int sourceRoom, int mode)
{
    // The route is the lecture window's handle, not a room number, so the echo leads back to that
    // window. Both rooms are in the body, the lecture's own before the source.
    MainFrameWriter().SendRoom(lectureWindow, roomKind, Room::LectureBoardMode,
                               Join(hall, lectureRoom, sourceRoom, mode));
}

void SendTeachingRating(int roomKind, const QString& teacherId, int rating)
{
    // The rating belongs to a teacher and not to a room, so the body starts with the id; the
    // helpers that put hall and room in front don't fit.
    MainFrameWriter().SendRoom(NoRoute, roomKind, Room::TeachingRating, Join(teacherId, rating));
}

void SendRankRecognition(int roomKind, int hall, int room, const QString& requestValue,
                         const QString& studentId, int currentRank, int recognisedRank)
{
    // The two ranks are neighbouring int fields, the current one first; the compiler wouldn't
    // notice an exchange.
    SendUnrouted(roomKind, Room::RankRecognition, hall, room, requestValue, studentId, currentRank,
                 recognisedRank);
}

void SendSeatAction(int roomKind, int hall, int room, int action, int seat, const QString& userId)
{
    // action comes before seat: action 1 on seat 3 for abc gives |2|15|1|3|abc| in hall 2, room
    // 15.
    SendInGame(roomKind, Room::SeatAction, hall, room, action, seat, userId);
}

void SendBlackboardText(int roomKind, int hall, int room, const QString& text)
{
    // FreeText replaces only '|', so line breaks in the text stay in the field.
    SendInGame(roomKind, Room::BlackboardText, hall, room, FreeText(text));
}

void SendRoomChange(int roomKind, int hall, int room, const QString& title, const QString& password,
                    const QString& roomTypeCode)
{
    // Title and password are cleared of '|' because roomTypeCode stands behind them and must stay
    // the fifth field.
    SendInGame(roomKind, Room::RoomChange, hall, room, FreeText(title), FreeText(password),
               roomTypeCode);
}

void SendRoomChatRestriction(int roomKind, int hall, int room, int chatFlag, int seconds)
{
    SendUnrouted(roomKind, Room::RoomChatRestriction, hall, room, chatFlag, seconds);
}

// The ban is tied to one room by hall and room; SendChatBan names a member and a number of minutes
// but no room.
void SendRoomChatBan(int roomKind, int hall, int room, const QString& userId)
{
    SendUnrouted(roomKind, Room::RoomChatBan, hall, room, userId);
}

void SendJudgment(int roomKind, int hall, int room, int result)
{
    // hall and room have to be listed here, since SendOperator doesn't add them. Left out, the
    // call would still compile and result would become the first field.
    SendOperator(roomKind, Room::Judgment, hall, room, result);
}

void SendKeepRoom(int roomKind, int hall, int room)
{
    SendOperator(roomKind, Room::KeepRoom, hall, room);
}

// The body is the same as that of SendKeepRoom; only the minor code tells the two apart.
void SendReleaseRoom(int roomKind, int hall, int room)
{
    SendOperator(roomKind, Room::ReleaseRoom, hall, room);
}
