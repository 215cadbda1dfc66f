/*
 * Relays room chat and keeps the chat settings around it: bans by room, the waiting time and the
 * members' avatar codes. Client requests and the console commands reach clients through the same
 * SendToRoom, so a scripted line looks like a member's. Bans and avatars sit in process-wide
 * tables filled on demand, while the waiting time is stored in the room itself. HallAvatarOf gives
 * other server code the same avatar value that the request handler sends.
 */
#include "HallGames.h"
#include "HallServer.h"
#include "protocol/Protocol.h"

#include <QHash>
#include <QSet>

namespace {

using namespace Protocol;

constexpr int kDefaultAvatar = 123;
constexpr qint32 kGameStart = 72;

QString Body(const QStringList& fields)
{
    return QLatin1Char('|') + fields.join(QLatin1Char('|')) + QLatin1Char('|');
}

QHash<QString, int>& Avatars()
{
    static QHash<QString, int> avatars;
    return avatars;
}

// Members whose room chat is banned, by (hall, room).
QHash<QPair<int, int>, QSet<QString>>& Banned()
{
    static QHash<QPair<int, int>, QSet<QString>> banned;
    return banned;
}

void SendToRoom(HallServer& hall, int hallNo, int room, qint32 minor, const QString& body)
{
    // Looked up from the hall because the commands have no request to take the major from.
    const qint32 major = hall.majorOfHall(hallNo);
    for (const HallClient* c : hall.clientsInRoom(hallNo, room))
        c->send(major, minor, body);
}

void SetUpRoomChat(HallServer& hall)
{
    // Every line goes to everyone in the room, the sender included.
    hall.onRoom(Room::RoomChat, [](HallServer& hall, const HallRequest& r) {
        const int hallNo = r.fieldInt(1);
        const int room = r.fieldInt(2);
        // A banned member's line is dropped without a reply, so it does not come back to the
        // sender either. Reading with value() avoids creating an entry for a room without bans.
        if (Banned().value(qMakePair(hallNo, room)).contains(r.client.memberId))
            return;
        const QString id = r.client.memberId;
        SendToRoom(hall, hallNo, room, Room::RoomChat,
                   Body({QString::number(hallNo), QString::number(room), id, id, QString(),
                         QString(), QString(), QStringLiteral("KR"), r.field(3)}));
    });
    hall.onRoom(Room::RoomChatRestriction, [](HallServer& hall, const HallRequest& r) {
        // Kept for the room information of those who enter later.
        if (HallRoom* room = hall.findRoom(r.fieldInt(1), r.fieldInt(2)))
            room->chatWaitSeconds = r.fieldInt(3) == 1 ? r.fieldInt(4) : 0;
        SendToRoom(hall, r.fieldInt(1), r.fieldInt(2), Room::RoomChatRestriction,
                   Body({r.field(1), r.field(2), r.field(3), r.field(4)}));
    });
    // Each order flips the member's ban.
    hall.onRoom(Room::RoomChatBan, [](HallServer& hall, const HallRequest& r) {
        const QString id = r.field(3);
        // A reference into the table, so the change below is kept; the first order for a room
        // creates its set.
        QSet<QString>& banned = Banned()[qMakePair(r.fieldInt(1), r.fieldInt(2))];
        const bool nowBanned = !banned.contains(id);
        if (nowBanned)
            banned.insert(id);
        else
            banned.remove(id);
        // The last field is the new state, not the order: "1" after the first order for a member,
        // "0" after the second.
        SendToRoom(hall, r.fieldInt(1), r.fieldInt(2), Room::RoomChatBan,
                   Body({r.field(1), r.field(2), id, id, QStringLiteral("KR"),
                         nowBanned ? QStringLiteral("1") : QStringLiteral("0")}));
    });
    hall.on(7, UserInfo::Avatar, [](HallServer&, const HallRequest& r) {
        const QString id = r.field(1);
        r.answer(7, UserInfo::Avatar,
                 Body({id, QString::number(Avatars().value(id, kDefaultAvatar))}));
    });
    hall.addCommand(
        QStringLiteral("avatar"),
        QStringLiteral("avatar ID CODE: the avatar code the server gives for a member "
                       "(123 unless set)"),
        [](HallServer& hall, const QList<HallClient*>&, const QStringList& args, const QString&) {
            bool ok = false;
            // The flag tells a real code 0 from a missing or unreadable one, which also converts
            // to 0.
            const int code = args.value(1).toInt(&ok);
            if (args.value(0).isEmpty() || !ok) {
                hall.log(QStringLiteral("usage: avatar ID CODE"));
                return;
            }
            // Nothing is sent to clients; the new code shows in the next answer or lookup.
            Avatars()[args.value(0)] = code;
        });
    hall.addCommand(
        QStringLiteral("roomsay"),
        QStringLiteral("roomsay ROOM ID TEXT: a room chat line of hall 1 from ID, "
                       "TEXT with its two-character kind"),
        [](HallServer& hall, const QList<HallClient*>&, const QStringList& args,
           const QString& rest) {
            const int room = args.value(0).toInt();
            const QString id = args.value(1);
            // Taken from the raw line so that a text of several words stays whole: in "35 someone
            // hello there" sections 0 and 1 are the room and id, and the text is "hello there".
            // Skipping empty sections keeps doubled spaces from shifting the count.
            const QString text = rest.section(QLatin1Char(' '), 2, -1, QString::SectionSkipEmpty);
            // A missing or non-numeric room converts to 0 and ends up here too.
            if (room <= 0 || id.isEmpty()) {
                hall.log(QStringLiteral("usage: roomsay ROOM ID TEXT"));
                return;
            }
            // Sent directly, without the ban check, and the id need not belong to a connected
            // member.
            SendToRoom(hall, 1, room, Room::RoomChat,
                       Body({QStringLiteral("1"), QString::number(room), id, id, QString(),
                             QString(), QString(), QStringLiteral("KR"), text}));
        });
    hall.addCommand(
        QStringLiteral("gamestart"),
        QStringLiteral("gamestart ROOM: tells the members of a room of hall 1 that "
                       "its game starts"),
        [](HallServer& hall, const QList<HallClient*>&, const QStringList& args, const QString&) {
            const int room = args.value(0).toInt();
            SendToRoom(hall, 1, room, kGameStart,
                       Body({QStringLiteral("1"), QString::number(room)}));
        });
}

const HallServer::Registration registration(SetUpRoomChat);

} // namespace

// Falls back to the default without adding the member to the table.
int HallAvatarOf(const QString& memberId)
{
    return Avatars().value(memberId, kDefaultAvatar);
}
