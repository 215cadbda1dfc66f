/*
 * Applies the server's messages for one lecture to its room record and board, asks for what has to
 * follow, and tells the window by signals. Joining runs as a chain: the member's own entry asks
 * for the header, the header for the move list, and the move list for the room state. Messages
 * that need a window are passed on as delivered, some after the room record has been updated.
 */
#include "model/Lecture.h"

#include "protocol/Protocol.h"

Lecture::Lecture(const RoomGame::Setup& setup, LectureSender& sender, QObject* parent)
    : QObject(parent), m_setup(setup), m_sender(sender), m_board(m_room, sender)
{
    m_room.Info.Channel = setup.hall;
    m_room.Info.RoomNo = setup.room;
    m_room.Info.Kind = setup.kind;
    // 999 is where the board's move counter stops, so no game counts as just begun until a new
    // game sets it to 0.
    m_room.Info.MovesSinceStart = 999;
    m_room.OwnKey = setup.ownKey;
    // The game has a record of its own and needs the same key, since the router finds it by that
    // key.
    TCurRoomInfo& key = Game().Record().Info;
    key.Channel = setup.hall;
    key.RoomNo = setup.room;
    key.Kind = setup.kind;
    // The lecture's rules are its own: the game keeps its record and board
    // and takes no message as a game room's.
    Game().SetOwnReader([this](int code, const QString& body) { return Receive(code, body); });
}

Lecture::~Lecture() = default;

void Lecture::Leave()
{
    Game().Leave();
}

bool Lecture::Receive(int code, const QString& body)
{
    // After Leave every message is refused with false, just like an unknown code. The overload
    // taking a read message does not ask this.
    if (Game().HasLeft())
        return false;
    const std::optional<LectureMessages::Received> in = LectureMessages::Read(code, body);
    if (!in)
        return false;
    Receive(*in);
    return true;
}

void Lecture::receiveBoard(const LectureMessages::Message& message)
{
    // The signal goes out even when the board reports the message as not handled.
    emit boardReceived(m_board.Receive(message, m_setup.ownId));
}

void Lecture::Receive(const LectureMessages::Received& in)
{
    using namespace RoomMessages;
    const QString& ownId = m_setup.ownId;
    RoomGame& game = Game();
    // The last lambda is generic and takes each type that has none of its own, because an exact
    // match is preferred over a template. A new message type therefore goes to the board by
    // default.
    std::visit(
        LectureMessages::Overloaded{
            [&](const LectureMessages::Entry& m) {
                const LectureRoom::EntryOutcome out = m_room.ReceiveEntry(m, ownId);
                // Only the member's own entry starts the chain, and headerWanted is emitted only
                // if the request was really made.
                if (out.own && m_sender.JoinHeaderRequest())
                    emit game.headerWanted(true);
                emit entryReceived(out);
                // Sent for every entry, not just the member's own.
                m_sender.SeatStateRequest();
            },
            [&](const RoomMessages::Leave& m) { emit leaveReceived(m_room.ReceiveLeave(m)); },
            [&](const LectureMessages::RoomState& m) {
                const LectureRoom::StateOutcome out = m_room.ReceiveRoomState(m, ownId);
                // Must follow ReceiveRoomState, as it copies the players' periods out of the room
                // record.
                m_board.TakeRelayCopy();
                emit roomStateReceived(out);
            },
            [&](const Header& m) {
                receiveBoard(m);
                if (m_sender.MoveListRequest())
                    emit game.moveListWanted(true);
            },
            [&](const RoomMessages::MoveList& m) {
                receiveBoard(m);
                m_sender.RoomStateRequest();
            },
            [&](const NewGame& m) {
                if (m.code != Protocol::Room::RelayGame && m.code != Protocol::Room::LoadGibo) {
                    // The game was announced: its header comes anew.
                    m_room.Info.RoomState = m_room.StateAfter(m.code);
                    if (m_sender.JoinHeaderRequest())
                        emit game.headerWanted(false);
                    return;
                }
                // For these two codes the board asks for the header itself, so only the signal is
                // left to emit.
                receiveBoard(m);
                emit game.headerWanted(false);
            },
            [&](const GameStart&) {
                m_room.Info.RoomState = m_room.StateAfter(LectureCodes::GameStart);
                emit gameStarted();
            },
            [&](const ReviewHostChange& m) {
                m_board.ReceiveHostChange(m.mode, m.host.id, ownId);
                emit reviewHostChanged(m.mode, m.host.id);
            },
            [&](const ReviewEnd& m) {
                receiveBoard(m);
                emit game.headerWanted(false);
            },
            [&](const LectureMessages::BoardMode& m) {
                receiveBoard(m);
                // Mode 1 is the one board mode in which the board asks for a header.
                if (m.mode == 1)
                    emit game.headerWanted(false);
            },
            [&](const LectureMessages::TitleChange& m) {
                m_room.Info.Title = m.title;
                emit delivered(in);
            },
            [&](const Avatar& m) {
                // Only the lecturer's picture is kept, in White's seat. The empty id is ruled out
                // so that it cannot match a lecturer not yet known.
                if (!m.id.isEmpty() && m.id == m_room.Lecturer.Id)
                    m_room.Info.White.AvatarCode = m.code;
                emit delivered(in);
            },
            [&](const ChatLine&) { emit delivered(in); },
            [&](const ChatRestriction&) { emit delivered(in); },
            [&](const ChatBan&) { emit delivered(in); },
            [&](const JumpChance&) { emit delivered(in); },
            [&](const LectureMessages::SeatState&) { emit delivered(in); },
            [&](const LectureMessages::Blackboard&) { emit delivered(in); },
            [&](const ReviewQuestion&) { emit delivered(in); },
            [&](const RankRecognition&) { emit delivered(in); },
            [&](const auto& m) { receiveBoard(m); },
        },
        in.message);
}
