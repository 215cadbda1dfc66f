/*
 * Runs the chat rooms of a hall: who sits where, who is master, the blackboard and the room's
 * title and password. The state lives in one table keyed by hall and room number, and handlers
 * reach it through SeatsOf, which first frees the seats of members who have left. Each handler
 * checks that the room is a chat room, then the sender's right to act, then changes the state and
 * tells the room. The member in seat index 0 is the master, and that seat is what permits a
 * hand-over, a new board text or a room change.
 */
#include "HallGames.h"
#include "HallRecords.h"
#include "HallServer.h"
#include "protocol/Protocol.h"

#include <QHash>
#include <array>

namespace {

using namespace Protocol;
using HallRecords::Body;

// Seats run from 0 to 9 in the code and in requests; the log adds one, so index 0 appears there as
// seat 1.
constexpr int kSeats = 10;

// The seats and board text of a chat room (a room type with '9' third).
struct ChatRoom
{
    // Member ids by seat, with an empty string for a free one. The actions keep a member in at
    // most one seat.
    std::array<QString, kSeats> seats;
    QString board;
};

// Handed out by reference so that changes stay in the table, which is built on the first call.
QHash<QPair<int, int>, ChatRoom>& ChatRooms()
{
    static QHash<QPair<int, int>, ChatRoom> rooms;
    return rooms;
}

bool IsChatRoom(HallServer& hall, int hallNo, int room)
{
    const HallRoom* r = hall.findRoom(hallNo, room);
    // The length is tested first because at(2) must not be called on a shorter type.
    return r && r->type.size() >= 3 && r->type.at(2) == QLatin1Char('9');
}

// The room's seats, without the members who have left it since.
ChatRoom& SeatsOf(HallServer& hall, int hallNo, int room)
{
    // Creates an empty entry on the first use of a room. The reference points into the hash, so it
    // must not be kept across a lookup that may insert another room.
    ChatRoom& c = ChatRooms()[qMakePair(hallNo, room)];
    const HallRoom* r = hall.findRoom(hallNo, room);
    // Leaving members are not tracked as they go; their seats are freed here, at the next access.
    // If the room itself is gone, every seat is freed.
    for (QString& id : c.seats)
        if (!id.isEmpty() && (!r || !r->members.contains(id)))
            id.clear();
    return c;
}

// A seat record: id, nickname, grade 4, member type 6, key 9, points 13,
// avatar 14; fourteen fields, all empty for a free seat.
QStringList SeatRecord(const QString& id)
{
    // A free seat still fills its fourteen fields, or the seats after it would shift.
    if (id.isEmpty())
        return QStringList(14, QString());
    return {id,
            id,
            QString(),
            QStringLiteral("35"),
            QString(),
            QStringLiteral("2"),
            QString(),
            QString(),
            QStringLiteral("KR"),
            QString(),
            QString(),
            QString(),
            QStringLiteral("12000"),
            QString::number(HallAvatarOf(id))};
}

// Seat s starts at field 3 + 14 * s, counting from 1: seat 0 at 3, seat 1 at 17. The board follows
// the ten seats as field 143.
QString SeatState(int hallNo, int room, const ChatRoom& c)
{
    QStringList f{QString::number(hallNo), QString::number(room)};
    for (const QString& id : c.seats)
        f << SeatRecord(id);
    f << c.board;
    return Body(f);
}

void SendToRoom(HallServer& hall, int hallNo, int room, qint32 minor, const QString& body)
{
    const qint32 major = hall.majorOfHall(hallNo);
    for (const HallClient* c : hall.clientsInRoom(hallNo, room))
        c->send(major, minor, body);
}

int SeatOf(const ChatRoom& c, const QString& id)
{
    for (int s = 0; s < kSeats; ++s)
        if (c.seats[s] == id)
            return s;
    return -1;
}

// Sit 1, stand 2 and move 3 go to everyone in the room as the server does
// them; a hand-over 4 from the master seats the new master in seat 1 and
// sends everyone the seats again.
void SeatAction(HallServer& hall, const HallRequest& r)
{
    const int hallNo = r.fieldInt(1);
    const int room = r.fieldInt(2);
    const int action = r.fieldInt(3);
    const int seat = r.fieldInt(4);
    const QString id = r.client.memberId;
    // Guards the array accesses below. The seat is checked for every action, even for a hand-over,
    // which does not use it.
    if (seat < 0 || seat >= kSeats || !IsChatRoom(hall, hallNo, room))
        return;
    ChatRoom& c = SeatsOf(hall, hallNo, room);
    const int own = SeatOf(c, id);
    // Already holds the bar between the two numbers: hall 1 and room 5 give "1|5".
    const QString head = QString::number(hallNo) + QLatin1Char('|') + QString::number(room);
    switch (action) {
    case 1:
        // Someone who already has a seat must use a move; otherwise the same id would stand in two
        // seats.
        if (!c.seats[seat].isEmpty() || own >= 0)
            return;
        c.seats[seat] = id;
        // The three leading values need an explicit QStringList so that + appends the fourteen
        // seat fields to them.
        SendToRoom(
            hall, hallNo, room, Room::SeatAction,
            Body(QStringList{head, QStringLiteral("1"), QString::number(seat)} + SeatRecord(id)));
        hall.log(QStringLiteral("chat room %1/%2: %3 sits in seat %4")
                     .arg(hallNo)
                     .arg(room)
                     .arg(id)
                     .arg(seat + 1));
        return;
    case 2:
        // Only the member in the seat can free it.
        if (c.seats[seat] != id)
            return;
        c.seats[seat].clear();
        SendToRoom(hall, hallNo, room, Room::SeatAction,
                   Body({head, QStringLiteral("2"), QString::number(seat)}));
        return;
    case 3:
        // Moving to one's own seat fails here because it is taken, so the two assignments below
        // never touch the same seat.
        if (own < 0 || !c.seats[seat].isEmpty())
            return;
        c.seats[seat] = id;
        c.seats[own].clear();
        SendToRoom(hall, hallNo, room, Room::SeatAction,
                   Body({head, QStringLiteral("3"), QString::number(own), QString::number(seat)}));
        return;
    case 4: {
        const QString next = r.field(5);
        const HallRoom* h = hall.findRoom(hallNo, room);
        // Only the member in seat index 0 may hand over, and only to someone else who is in the
        // room.
        if (own != 0 || next == id || !h || !h->members.contains(next))
            return;
        // A seated successor swaps with the old master: from seat 4, the old master ends up in 4.
        // If the successor was standing, the old master is left without a seat.
        const int theirs = SeatOf(c, next);
        if (theirs >= 0)
            c.seats[theirs] = id;
        else
            c.seats[0].clear();
        c.seats[0] = next;
        SendToRoom(hall, hallNo, room, Room::SeatState, SeatState(hallNo, room, c));
        hall.log(
            QStringLiteral("chat room %1/%2: %3 is the master").arg(hallNo).arg(room).arg(next));
        return;
    }
    default:
        return;
    }
}

void SetUpChatRooms(HallServer& hall)
{
    // The first member of a room that has no master yet takes seat 1.
    hall.onRoom(Room::SeatState, [](HallServer& hall, const HallRequest& r) {
        // The request is "|hall|room", without the closing '|'.
        const int hallNo = r.body.section(QLatin1Char('|'), 1, 1).toInt();
        // A leading bar makes section 0 empty, so "|3|5" gives hall 3 from section 1 and room 5
        // from section 2.
        const int room = r.body.section(QLatin1Char('|'), 2, 2).toInt();
        if (!IsChatRoom(hall, hallNo, room))
            return;
        ChatRoom& c = SeatsOf(hall, hallNo, room);
        const HallRoom* h = hall.findRoom(hallNo, room);
        // The seat is filled only when the asker is first in the member list and sits nowhere yet,
        // so a first member in another seat is not moved.
        if (c.seats[0].isEmpty() && h && !h->members.isEmpty() &&
            h->members.first() == r.client.memberId && SeatOf(c, r.client.memberId) < 0)
            c.seats[0] = r.client.memberId;
        r.answer(r.major, Room::SeatState, SeatState(hallNo, room, c));
    });
    hall.onRoom(Room::SeatAction, SeatAction);
    hall.onRoom(Room::BlackboardText, [](HallServer& hall, const HallRequest& r) {
        if (!IsChatRoom(hall, r.fieldInt(1), r.fieldInt(2)))
            return;
        ChatRoom& c = SeatsOf(hall, r.fieldInt(1), r.fieldInt(2));
        if (c.seats[0] != r.client.memberId)
            return;
        // Kept as well as sent on, because SeatState includes the board for those who ask for the
        // seats later.
        c.board = r.field(3);
        SendToRoom(hall, r.fieldInt(1), r.fieldInt(2), Room::BlackboardText,
                   Body({r.field(1), r.field(2), c.board}));
    });
    hall.onRoom(Room::RoomChange, [](HallServer& hall, const HallRequest& r) {
        if (!IsChatRoom(hall, r.fieldInt(1), r.fieldInt(2)))
            return;
        ChatRoom& c = SeatsOf(hall, r.fieldInt(1), r.fieldInt(2));
        HallRoom* h = hall.findRoom(r.fieldInt(1), r.fieldInt(2));
        if (c.seats[0] != r.client.memberId || !h)
            return;
        // An empty field means no change, for the password below too. The message to the room
        // carries both values as they then stand.
        if (!r.field(3).isEmpty())
            h->title = r.field(3);
        if (!r.field(4).isEmpty())
            h->password = r.field(4);
        SendToRoom(hall, r.fieldInt(1), r.fieldInt(2), Room::RoomChange,
                   Body({r.field(1), r.field(2), h->title, h->password}));
    });
}

const HallServer::Registration registration(SetUpChatRooms);

} // namespace
