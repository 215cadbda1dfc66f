#pragma once

#include "net/FrameWriter.h"

#include <QString>

// Builders of the room messages of halls, lobby lists, room entry, room chat,
// game requests and negotiation. The major comes from the room kind; every
// body begins with the hall, and a room's messages carry the room second.

void SendEnterHall(int roomKind, int hall);
void SendLeaveHall(int roomKind, int hall);
void SendHallUserListRequest(int roomKind, int hall);
// status is "Yes-" or "No-" followed by the member's lobby memo.
void SendWaitingStatus(int roomKind, int hall, const QString& status);
void SendLeaveWaitingList(int roomKind, int hall);
void SendRoomListRequest(WindowHandle listWindow, int roomKind, int hall);
// The body repeats the frame's major as its second field.
void SendCreateRoom(RouteValue route, int roomKind, int hall, const QString& title,
                    const QString& password, const QString& roomTypeCode, int points);

void SendEnterRoom(WindowHandle roomWindow, int roomKind, int hall, int room,
                   const QString& password);
void SendLeaveRoom(int roomKind, int hall, int room);
void SendRoomChat(int roomKind, int hall, int room, const QString& text);
// Routed by the board slot of a multi-board window.
void SendBoardChat(int boardSlot, int roomKind, int hall, int room, const QString& text);

// The teaching room passes its room number as the route of these two.
void SendGameHeaderRequest(RouteValue route, int roomKind, int hall, int room);
void SendMoveListRequest(RouteValue route, int roomKind, int hall, int room);
void SendRoomStateRequest(WindowHandle roomWindow, int roomKind, int hall, int room);
void SendSeatStateRequest(WindowHandle roomWindow, int roomKind, int hall, int room);
void SendInviteListRequest(WindowHandle inviteDialog, int roomKind, int hall);

// room is -1 for a new game.
void SendMatchRequest(int roomKind, int hall, const QString& targetId, int room);
void SendMatchAnswer(int roomKind, int hall, const QString& requesterId, int answer, int room);

// The conditions of a game as the negotiation window fills them.
struct MatchConditions
{
    int hall = 0;
    QString opponentId;
    QString opponentName;
    int colour = 0; // 1, 2, or 3 for automatic
    int handicap = 0;
    QString komi;
    int mainTime = 0;
    int byoYomiSeconds = 0;
    int byoYomiPeriods = 0;
    QString title;
    QString password;
    int betPoints = 0;
    QString rankCode;
    QString gameClass;
    QString roomTypeCode;
    QString komiGiven;
    QString handicapPlacement;
};

void SendMatchConditions(int roomKind, const MatchConditions& conditions);
void SendMatchConditionsAnswer(int roomKind, const MatchConditions& conditions, int answer);
void SendRoomMatchConditions(int roomKind, const MatchConditions& conditions, int room);
void SendRoomMatchConditionsAnswer(int roomKind, const MatchConditions& conditions, int answer,
                                   int room);
void SendRematchOffer(int roomKind, int hall, const QString& opponentId, int room);
void SendRematchAnswer(int roomKind, int hall, const QString& requesterId, int answer, int room);

// Bodies made by the caller: the relay sends its two texts joined, the
// record load its whole text.
void SendRelayGame(int roomKind, const QString& first, const QString& second);
void SendLoadGibo(int roomKind, const QString& body);
