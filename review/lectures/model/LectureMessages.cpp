/*
 * Turns a data code and its text body into one typed lecture message with its room key. Codes
 * whose fields the lecture reads its own way are handled first; the others go to the game room's
 * reader, and its result is kept only if the lecture's Message variant has that type.
 */
#include "model/LectureMessages.h"

#include "FieldList.h"
#include "Fields.h"
#include "protocol/Protocol.h"

#include <type_traits>

namespace LectureMessages {

namespace {

constexpr int kBlackboardField = 143;

// The game room's messages the lecture takes as they are read there.
template <class T, class Variant> struct IsAlternative;
template <class T, class... Ts>
struct IsAlternative<T, std::variant<Ts...>> : std::disjunction<std::is_same<T, Ts>...>
{
};

// The choice is made at compile time for each room message type, so adding a type to Message is
// enough to let it through here.
std::optional<Message> OfRoom(RoomMessages::Message message)
{
    return std::visit(
        [](auto&& m) -> std::optional<Message> {
            using T = std::decay_t<decltype(m)>;
            if constexpr (IsAlternative<T, Message>::value)
                return Message(std::move(m));
            else
                return std::nullopt;
        },
        std::move(message));
}

} // namespace

// The room's reader takes the common member fields, and fields 19 to 21 of the same body hold the
// lecture's additions.
Entry ReadEntry(const QString& body)
{
    const FieldList f(body);
    return {RoomMessages::ReadEntry(body), f.Int(19), f.Int(20), f.Int(21)};
}

RoomState ReadRoomState(const QString& body)
{
    return {GetField(body, 4), RoomMessages::ReadRoomInfo(body)};
}

std::optional<Received> Read(int code, const QString& body)
{
    namespace P = Protocol::Room;
    const RoomMessages::Key key{GetFieldInt(body, 1), GetFieldInt(body, 2)};
    switch (code) {
    case P::EnterRoom:
        return Received{key, ReadEntry(body)};
    case P::RoomState:
        return Received{key, ReadRoomState(body)};
    case P::SeatState:
        return Received{key, SeatState{GetField(body, kBlackboardField)}};
    case P::BlackboardText:
        return Received{key, Blackboard{GetField(body, 3)}};
    case P::RoomChange:
        return Received{key, TitleChange{GetField(body, 3)}};
    case P::LectureBoardMode:
        return Received{key,
                        BoardMode{GetFieldInt(body, 3), GetFieldInt(body, 4), GetField(body, 5)}};
    default:
        break;
    }
    std::optional<RoomMessages::Received> in = RoomMessages::Read(code, body);
    if (!in)
        return std::nullopt;
    std::optional<Message> message = OfRoom(std::move(in->message));
    if (!message)
        return std::nullopt;
    // The key is the room reader's own, not the one read above from fields 1 and 2.
    return Received{in->key, std::move(*message)};
}

} // namespace LectureMessages
