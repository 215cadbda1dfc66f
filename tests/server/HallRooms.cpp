/*
 * Serves the hall list and the entering, waiting, leaving and room traffic of the hall mode, and
 * adds the console commands that open and lock rooms. Membership is kept twice, as (hall, room)
 * pairs in the client and as member ids in the room, so EnterRoom and LeaveRoom change both
 * together. A client enters a hall first, since waiting and creating rooms are accepted only for
 * the hall it is in. Relays look up their receivers at the moment of sending, so whether a change
 * is made before or after a relay decides who gets it.
 */
#include "HallRecords.h"
#include "HallServer.h"
#include "protocol/Protocol.h"

#include <QSet>

namespace {

using namespace Protocol;
using namespace HallRecords;

// Halls of both kinds of the lobby's menus in all three tabs; hall 1 is the
// default, hall 140 is closed.
QList<HallInfo> ScriptedHalls()
{
    // Only hall 140 has a status starting with '0', which makes isOpen() false and its entry
    // refused.
    return {
        {1, 2, 1, QStringLiteral("Free-Hall 1"), QStringLiteral("A"), true, QStringLiteral("1")},
        {2, 3, 1, QStringLiteral("Match-Hall 2"), QStringLiteral("A"), false, QStringLiteral("1")},
        {120, 2, 1, QStringLiteral("Teaching-Hall 120"), QStringLiteral("B"), false,
         QStringLiteral("1")},
        {130, 3, 1, QStringLiteral("League-Hall 130"), QStringLiteral("C"), false,
         QStringLiteral("1")},
        {140, 2, 1, QStringLiteral("Closed-Hall 140"), QStringLiteral("C"), false,
         QStringLiteral("0")},
    };
}

QString HallList(const QList<HallInfo>& halls)
{
    // The number of halls comes first, then nine fields for each hall, two of them empty: five
    // halls give 1 + 5 * 9 = 46 fields.
    QStringList f{QString::number(halls.size())};
    for (const HallInfo& h : halls)
        f << QString::number(h.number) << QString() << QString::number(h.kind)
          << QString::number(h.gradeClass) << h.title << QString() << h.letter
          << QString::number(h.isDefault ? 1 : 0) << h.status;
    return Body(f);
}

// The announcement of a member in a room (code 8): a player of a negotiated
// game as black (3) or white (4), anyone else as an observer.
QString EntryOf(const HallRoom& r, const QString& id)
{
    const QString role = id == r.black   ? QStringLiteral("3")
                         : id == r.white ? QStringLiteral("4")
                                         : QStringLiteral("2");
    return Body({QString::number(r.hall), QString::number(r.number), id, id, QString(),
                 QStringLiteral("35"), QString(), QStringLiteral("2"), QString(), QString(), id,
                 QString(), QString(), QString(), QString::number(r.state), role, QString(),
                 r.title});
}

// Sends to the clients whose current hall is this one, under the room major of the hall's kind. A
// client that has just changed halls is reached through its new hall only.
void SendToHall(HallServer& hall, int number, qint32 minor, const QString& body)
{
    const qint32 major = hall.majorOfHall(number);
    for (const HallClient* c : hall.clientsInHall(number))
        c->send(major, minor, body);
}

// Has to run while client.hall still names the hall being left, because the notice is addressed
// through it. The client itself is still in that hall and gets the notice too, unless its
// connection has ended. A second call sends nothing, as the waiting flag is already cleared.
void LeaveWaitingList(HallServer& hall, HallClient& client)
{
    if (!client.waiting)
        return;
    client.waiting = false;
    SendToHall(hall, client.hall, Room::LeaveWaitingList,
               Body({QString::number(client.hall), client.memberId}));
}

void LeaveRoom(HallServer& hall, HallClient& client, int hallNumber, int roomNumber)
{
    // Taking the pair out first both tests that the client was in the room and keeps the notice
    // below from going back to the one who leaves.
    if (!client.rooms.removeOne(qMakePair(hallNumber, roomNumber)))
        return;
    HallRoom* r = hall.findRoom(hallNumber, roomNumber);
    if (!r)
        return;
    r->members.removeAll(client.memberId);
    const QString body = Body({QString::number(hallNumber), QString::number(roomNumber),
                               client.memberId, client.memberId, client.memberId});
    const qint32 major = hall.majorOfHall(hallNumber);
    for (const HallClient* c : hall.clientsInRoom(hallNumber, roomNumber))
        c->send(major, Room::LeaveRoom, body);
    // A room lives on while it has members or is marked as kept; otherwise the last leaver takes
    // it along.
    if (!r->members.isEmpty() || r->kept)
        return;
    // The pointer r is dead after this call, so the notice is built from the two numbers instead.
    hall.removeRoom(hallNumber, roomNumber);
    SendToHall(hall, hallNumber, Incoming::Room::RoomRemoved,
               Body({QString::number(hallNumber), QString::number(roomNumber)}));
}

// The creator gets the reply that opens his window and enters from it; every
// lobby of the hall gets the new room.
void CreateRoom(HallServer& hall, const HallRequest& request)
{
    const int hallNumber = request.fieldInt(1);
    // The hall has to be listed and has to be the one the client is in.
    if (!hall.hall(hallNumber) || request.client.hall != hallNumber) {
        request.refuse(QStringLiteral("400"), QStringLiteral("No such room."));
        return;
    }
    // The number is free only until hall.room() makes the room on the next line, which takes it.
    // With rooms 1 and 2 in the hall, the new one is 3.
    const int number = hall.freeRoomNumber(hallNumber);
    HallRoom& r = hall.room(hallNumber, number);
    r.title = request.field(3);
    if (r.title.isEmpty())
        r.title = QStringLiteral("Room %1").arg(number);
    r.password = request.field(4);
    r.type = request.field(5);
    r.points = request.field(6);
    // The creator is not made a member here; that happens when his client sends the request to
    // enter.
    request.answer(request.major, Room::CreateRoom,
                   Body({QString::number(hallNumber), QString::number(request.major),
                         QString::number(number), r.title, r.password, r.type}));
    SendToHall(hall, hallNumber, Incoming::Room::RoomChanged,
               QLatin1Char('|') + QString::number(hallNumber) + Body(RoomRecord(r)));
}

void EnterRoom(HallServer& hall, const HallRequest& request)
{
    HallClient& client = request.client;
    const int hallNumber = request.fieldInt(1);
    const int roomNumber = request.fieldInt(2);
    if (!hall.hall(hallNumber)) {
        request.refuse(QStringLiteral("400"), QStringLiteral("No such room."));
        return;
    }
    // The password is checked before hall.room() can make anything, so a refused entry changes no
    // state. A room that does not exist yet has no password to ask for.
    HallRoom* existing = hall.findRoom(hallNumber, roomNumber);
    if (existing && !existing->password.isEmpty() && existing->password != request.field(3)) {
        request.refuse(QStringLiteral("405"), QStringLiteral("Wrong password."));
        return;
    }
    // Entering an unused number makes the room, with a default title and without the notice to the
    // hall that CreateRoom sends.
    HallRoom& r = hall.room(hallNumber, roomNumber);
    if (r.title.isEmpty())
        r.title = QStringLiteral("Room %1").arg(roomNumber);
    const qint32 major = request.major;
    // The newcomer learns who is there, then everybody learns of him.
    for (const QString& id : std::as_const(r.members))
        client.send(major, Room::EnterRoom, EntryOf(r, id));
    // Entering again must not add a second entry: LeaveRoom takes out just one pair, and a
    // leftover would keep the client in the room's relays.
    if (!client.rooms.contains(qMakePair(hallNumber, roomNumber))) {
        client.rooms.append(qMakePair(hallNumber, roomNumber));
        r.members.append(client.memberId);
    }
    // The newcomer is already in the room by now, so he receives his own entry as well.
    for (const HallClient* c : hall.clientsInRoom(hallNumber, roomNumber))
        c->send(major, Room::EnterRoom, EntryOf(r, client.memberId));
}

void SetUpRooms(HallServer& hall)
{
    hall.halls() = ScriptedHalls();
    hall.on(Major::HallList, HallList::Request, [](HallServer& hall, const HallRequest& r) {
        r.answer(Major::HallList, HallList::Request, HallList(hall.halls()));
    });
    hall.onRoom(Room::EnterHall, [](HallServer& hall, const HallRequest& r) {
        const HallInfo* h = hall.hall(r.fieldInt(1));
        // The request must come under the major that belongs to the hall's kind, so a listed and
        // open hall is still refused when asked for under another room major.
        if (!h || !h->isOpen() || hall.majorOfHall(h->number) != r.major) {
            r.refuse(QStringLiteral("300"), QStringLiteral("No such applicable waiting room."));
            return;
        }
        // The old hall has to be told before client.hall is overwritten. Rooms entered earlier
        // stay in client.rooms; changing halls does not leave them.
        LeaveWaitingList(hall, r.client);
        r.client.hall = h->number;
        r.answer(r.major, Room::EnterHall, Body({QString::number(h->number)}));
    });
    hall.onRoom(Room::LeaveHall, [](HallServer& hall, const HallRequest& r) {
        if (r.client.hall != r.fieldInt(1))
            return;
        LeaveWaitingList(hall, r.client);
        r.client.hall = 0;
    });
    hall.onRoom(Room::WaitingStatus, [](HallServer& hall, const HallRequest& r) {
        // The test for 0 matters because a request naming hall 0 would otherwise match a client
        // that is in no hall.
        if (r.client.hall == 0 || r.client.hall != r.fieldInt(1))
            return;
        r.client.waiting = true;
        r.client.status = r.field(2);
        SendToHall(hall, r.client.hall, Room::WaitingStatus,
                   QLatin1Char('|') + QString::number(r.client.hall) + Body(UserRecord(r.client)));
    });
    hall.onRoom(Room::LeaveWaitingList, [](HallServer& hall, const HallRequest& r) {
        if (r.client.hall == r.fieldInt(1))
            LeaveWaitingList(hall, r.client);
    });
    hall.onRoom(Room::CreateRoom, CreateRoom);
    hall.onRoom(Room::EnterRoom, EnterRoom);
    hall.onRoom(Room::LeaveRoom, [](HallServer& hall, const HallRequest& r) {
        LeaveRoom(hall, r.client, r.fieldInt(1), r.fieldInt(2));
    });
    hall.onLeave([](HallServer& hall, HallClient& client) {
        // A copy is walked because LeaveRoom takes each pair out of client.rooms on the way.
        const auto rooms = client.rooms;
        for (const auto& room : rooms)
            LeaveRoom(hall, client, room.first, room.second);
        LeaveWaitingList(hall, client);
    });

    hall.addCommand(
        QStringLiteral("open"),
        QStringLiteral("open ROOM [TYPE [TITLE]]: the reply that opens a room window (type "
                       "002000 a game room, 009000 a chat room, 00r000 a lecture room)"),
        [](HallServer& hall, const QList<HallClient*>& targets, const QStringList& args,
           const QString&) {
            bool ok = false;
            // A missing argument reads as an empty string, which fails the conversion and leads to
            // the usage line.
            const int number = args.value(0).toInt(&ok);
            if (!ok || number <= 0) {
                hall.log(QStringLiteral("usage: open ROOM [TYPE [TITLE]]"));
                return;
            }
            for (const HallClient* c : targets) {
                if (c->hall == 0) {
                    hall.log(QStringLiteral("%1 is in no hall").arg(c->memberId));
                    continue;
                }
                // The room is looked up in each target's own hall: "open 5" with clients in halls
                // 1 and 2 makes or reuses room 5 in both. The client is only told to open it and
                // becomes a member when it enters.
                HallRoom& r = hall.room(c->hall, number);
                if (args.size() > 1)
                    r.type = args.at(1);
                if (r.type.isEmpty())
                    r.type = QStringLiteral("002000");
                // The title may hold blanks, so the remaining words are joined again: "open 5
                // 002000 Evening game" gives "Evening game".
                if (args.size() > 2)
                    r.title = args.mid(2).join(QLatin1Char(' '));
                if (r.title.isEmpty())
                    r.title = QStringLiteral("Room %1").arg(number);
                const qint32 major = hall.majorOfHall(c->hall);
                c->send(major, Room::CreateRoom,
                        Body({QString::number(c->hall), QString::number(major),
                              QString::number(number), r.title, QString(), r.type}));
            }
        });
    hall.addCommand(QStringLiteral("lock"),
                    QStringLiteral("lock ROOM [PASSWORD]: the room's password in the clients' "
                                   "halls; none unlocks"),
                    [](HallServer& hall, const QList<HallClient*>& targets, const QStringList& args,
                       const QString&) {
                        // Text that is not a number converts to 0 and is caught by the same test
                        // as a missing room.
                        const int number = args.value(0).toInt();
                        if (number <= 0) {
                            hall.log(QStringLiteral("usage: lock ROOM [PASSWORD]"));
                            return;
                        }
                        // Without a second argument the password becomes empty, which EnterRoom
                        // takes as unlocked. Members already inside stay, and a room that does not
                        // exist yet is made.
                        for (const HallClient* c : targets)
                            if (c->hall != 0)
                                hall.room(c->hall, number).password = args.value(1);
                    });
}

const HallServer::Registration registration(SetUpRooms);

} // namespace
