#pragma once

#include "model/RoomMessages.h"

#include <QString>
#include <optional>
#include <variant>

// The messages of a lecture room, each read once from its body into a small
// struct, so neither the lecture nor its window reads a field by position.
// The lecture takes most of the game room's messages as they are; the entry,
// the room state, the title change and its board's own codes carry fields
// of the lecture's own.
namespace LectureMessages {

// Code 8: the member's entry, with the lecture kind, the relayed room and
// the board flag that the first entry fixes.
struct Entry
{
    MemberEntry entry;
    int lectureKind = 0;
    int relayedRoom = 0;
    int boardFlag = 0;
};
// Code 22: the room information with its seat letter ("A", "B", "W", "N").
struct RoomState
{
    QString seats;
    RoomMessages::RoomInfo info;
};
struct SeatState // 23: the blackboard text among the seats' fields
{
    QString blackboard;
};
struct Blackboard // 92
{
    QString text;
};
struct TitleChange // 93: the room's new title
{
    QString title;
};
// Code 79: the lecture board's mode (1 relay, 2 record commentary, 3
// reference on, 4 off), the room a relay shows and a commented record's result.
struct BoardMode
{
    int sourceRoom = 0;
    int mode = 0;
    QString result;
};

using Message =
    std::variant<Entry, RoomMessages::Leave, RoomMessages::ChatLine, RoomMessages::ChatRestriction,
                 RoomMessages::ChatBan, RoomMessages::Avatar, TitleChange, RoomMessages::JumpChance,
                 RoomMessages::Header, RoomMessages::MoveList, RoomState, SeatState, Blackboard,
                 RoomMessages::NewGame, RoomMessages::GameStart, RoomMessages::Move,
                 RoomMessages::UndoResult, RoomMessages::ReviewStart, RoomMessages::ReviewQuestion,
                 RoomMessages::ReviewNext, RoomMessages::ReviewPrevious, RoomMessages::ReviewRedraw,
                 RoomMessages::ReviewStone, RoomMessages::ReviewGoTo,
                 RoomMessages::ReviewHostChange, RoomMessages::ReviewEnd, RoomMessages::ReviewState,
                 BoardMode, RoomMessages::CountMarks, RoomMessages::RankRecognition>;

// A lecture message with its room key; an avatar reply keeps key 0.
struct Received
{
    RoomMessages::Key key;
    Message message;
};

// One handler a kind of message, for std::visit.
template <class... Ts> struct Overloaded : Ts...
{
    using Ts::operator()...;
};
template <class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;

// The data code's message, or nothing for a code the lecture does not take.
std::optional<Received> Read(int code, const QString& body);

Entry ReadEntry(const QString& body);
RoomState ReadRoomState(const QString& body);

} // namespace LectureMessages
