/*
 * Builds the bodies of hall, lobby, room-entry, chat and negotiation messages and sends them under
 * the room kind given by the caller. Nearly all go through one file-local helper; only board chat
 * calls the frame writer itself. The four condition messages share one body builder, so a change
 * to its field order reaches them together. Nothing is stored or checked here: entering a hall
 * before using its rooms, and answering only an offer that was received, is left to the caller.
 */
#include "protocol/BuildersRoom.h"

#include "protocol/Protocol.h"

#include <optional>

using namespace Protocol;
using BodyText::FreeText;
using BodyText::Join;

namespace {

// The room kind is passed on unchanged, and the minor means the same under each room major, so one
// function serves all kinds. There is no path parameter, so callers get the writer's default.
void SendRoomMessage(RouteValue route, int roomKind, qint32 minor, const QString& body)
{
    MainFrameWriter().SendRoom(route, roomKind, minor, body);
}

// The condition fields in their order, with the answer inserted after the
// password and the room number after the bet points where a message has them.
QString ConditionBody(const MatchConditions& c, std::optional<int> answer, std::optional<int> room)
{
    // Twelve fixed fields open the body. The tenth is a constant "1" with no counterpart in
    // MatchConditions, so the struct's members and the fields don't match one to one.
    QStringList f{QString::number(c.hall),
                  c.opponentId,
                  c.opponentName,
                  QString::number(c.colour),
                  QString::number(c.handicap),
                  c.komi,
                  QString::number(c.mainTime),
                  QString::number(c.byoYomiSeconds),
                  QString::number(c.byoYomiPeriods),
                  QStringLiteral("1"),
                  FreeText(c.title),
                  FreeText(c.password)};
    // The optional is tested for presence, not for its value, so an answer of 0 is still written.
    // It takes place 13 and pushes the bet points to 14.
    if (answer)
        f << QString::number(*answer);
    f << QString::number(c.betPoints);
    // The room number follows the bet points: place 14 without an answer, 15 with one. A room of 0
    // or -1 is written too, since only an absent value is skipped.
    if (room)
        f << QString::number(*room);
    // Five closing fields bring the body to 18, to 19 with either an answer or a room, and to 20
    // with both.
    f << c.rankCode << c.gameClass << c.roomTypeCode << c.komiGiven << c.handicapPlacement;
    return BodyText::JoinList(f);
}

} // namespace

void SendEnterHall(int roomKind, int hall)
{
    SendRoomMessage(NoRoute, roomKind, Room::EnterHall, Join(hall));
}

void SendLeaveHall(int roomKind, int hall)
{
    SendRoomMessage(NoRoute, roomKind, Room::LeaveHall, Join(hall));
}

void SendHallUserListRequest(int roomKind, int hall)
{
    SendRoomMessage(NoRoute, roomKind, Room::HallUserList, Join(hall, PageSize));
}

// An empty third field always follows the status.
void SendWaitingStatus(int roomKind, int hall, const QString& status)
{
    SendRoomMessage(NoRoute, roomKind, Room::WaitingStatus,
                    Join(hall, FreeText(status), QString()));
}

void SendLeaveWaitingList(int roomKind, int hall)
{
    SendRoomMessage(NoRoute, roomKind, Room::LeaveWaitingList, Join(hall));
}

void SendRoomListRequest(WindowHandle listWindow, int roomKind, int hall)
{
    SendRoomMessage(listWindow, roomKind, Room::RoomList, Join(hall, PageSize));
}

// The second field is the major, not the room kind: kind 3 writes 4, while kinds 5 and 6 both
// write 9. A kind outside 2 to 6 writes 0, the connection major.
void SendCreateRoom(RouteValue route, int roomKind, int hall, const QString& title,
                    const QString& password, const QString& roomTypeCode, int points)
{
    SendRoomMessage(route, roomKind, Room::CreateRoom,
                    Join(hall, RoomKindToMajor(roomKind), FreeText(title), FreeText(password),
                         roomTypeCode, points));
}

void SendEnterRoom(WindowHandle roomWindow, int roomKind, int hall, int room,
                   const QString& password)
{
    SendRoomMessage(roomWindow, roomKind, Room::EnterRoom, Join(hall, room, FreeText(password)));
}

void SendLeaveRoom(int roomKind, int hall, int room)
{
    SendRoomMessage(NoRoute, roomKind, Room::LeaveRoom, Join(hall, room));
}

void SendRoomChat(int roomKind, int hall, int room, const QString& text)
{
    SendRoomMessage(NoRoute, roomKind, Room::RoomChat, Join(hall, room, text));
}

// Same minor and body as SendRoomChat, but with the board slot as route and the Transport path.
// That path is why it bypasses SendRoomMessage, which cannot pass one on.
void SendBoardChat(int boardSlot, int roomKind, int hall, int room, const QString& text)
{
    MainFrameWriter().SendRoom(boardSlot, roomKind, Room::RoomChat, Join(hall, room, text),
                               FrameWriter::Path::Transport);
}

void SendGameHeaderRequest(RouteValue route, int roomKind, int hall, int room)
{
    SendRoomMessage(route, roomKind, Room::GameHeader, Join(hall, room));
}

void SendMoveListRequest(RouteValue route, int roomKind, int hall, int room)
{
    SendRoomMessage(route, roomKind, Room::MoveList, Join(hall, room));
}

void SendRoomStateRequest(WindowHandle roomWindow, int roomKind, int hall, int room)
{
    SendRoomMessage(roomWindow, roomKind, Room::RoomState, Join(hall, room, Room::RoomStateTag));
}

void SendSeatStateRequest(WindowHandle roomWindow, int roomKind, int hall, int room)
{
    // The server expects this body without a closing '|'.
    SendRoomMessage(roomWindow, roomKind, Room::SeatState, BodyText::Head(hall, room));
}

void SendInviteListRequest(WindowHandle inviteDialog, int roomKind, int hall)
{
    SendRoomMessage(inviteDialog, roomKind, Room::InviteList, Join(hall, PageSize));
}

void SendMatchRequest(int roomKind, int hall, const QString& targetId, int room)
{
    SendRoomMessage(NoRoute, roomKind, Room::MatchRequest, Join(hall, targetId, room));
}

// The answer comes before the room number here and in SendRematchAnswer; the room stays last, as
// in the request.
void SendMatchAnswer(int roomKind, int hall, const QString& requesterId, int answer, int room)
{
    SendRoomMessage(NoRoute, roomKind, Room::MatchAnswer, Join(hall, requesterId, answer, room));
}

void SendMatchConditions(int roomKind, const MatchConditions& conditions)
{
    SendRoomMessage(NoRoute, roomKind, Room::MatchConditions,
                    ConditionBody(conditions, std::nullopt, std::nullopt));
}

void SendMatchConditionsAnswer(int roomKind, const MatchConditions& conditions, int answer)
{
    SendRoomMessage(NoRoute, roomKind, Room::MatchConditionsAnswer,
                    ConditionBody(conditions, answer, std::nullopt));
}

void SendRoomMatchConditions(int roomKind, const MatchConditions& conditions, int room)
{
    SendRoomMessage(NoRoute, roomKind, Room::RoomMatchConditions,
                    ConditionBody(conditions, std::nullopt, room));
}

// The only message with both extras, so its body has 20 fields: the answer 13th, the bet points
// 14th and the room 15th.
void SendRoomMatchConditionsAnswer(int roomKind, const MatchConditions& conditions, int answer,
                                   int room)
{
    SendRoomMessage(NoRoute, roomKind, Room::RoomMatchConditionsAnswer,
                    ConditionBody(conditions, answer, room));
}

void SendRematchOffer(int roomKind, int hall, const QString& opponentId, int room)
{
    SendRoomMessage(NoRoute, roomKind, Room::RematchOffer, Join(hall, opponentId, room));
}

void SendRematchAnswer(int roomKind, int hall, const QString& requesterId, int answer, int room)
{
    SendRoomMessage(NoRoute, roomKind, Room::RematchAnswer, Join(hall, requesterId, answer, room));
}

// The texts are joined with nothing between them and no hall is added, so the caller must supply
// any separator and leading fields itself.
void SendRelayGame(int roomKind, const QString& first, const QString& second)
{
    SendRoomMessage(NoRoute, roomKind, Room::RelayGame, first + second);
}

void SendLoadGibo(int roomKind, const QString& body)
{
    SendRoomMessage(NoRoute, roomKind, Room::LoadGibo, body);
}
