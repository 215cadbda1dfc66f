#include "HallGames.h"
#include "HallServer.h"
#include "protocol/Protocol.h"
#include "records/GameRecordText.h"

#include <QRegularExpression>

// The negotiation between two members in the hall mode: the answer to an
// offer becomes the match result of both, proposals and answers pass to the
// other side as a client receives them, and an acceptance creates the game
// room of the agreed conditions and names it to both (its header and
// players are served with the game room's, HallGameRoom.cpp).
namespace {

using namespace Protocol;

QString Body(const QStringList& fields)
{
    return QLatin1Char('|') + fields.join(QLatin1Char('|')) + QLatin1Char('|');
}

// The fields of a body, field 1 at index 1.
QStringList Fields(const QString& body)
{
    QStringList f = body.split(QLatin1Char('|'));
    if (!f.isEmpty() && f.last().isEmpty())
        f.removeLast();
    return f;
}

// A member's block of a match result: id, second name, a further text,
// grade, -, member class, -, country, key, club, entry flag, client code, points.
QStringList PlayerBlock(const HallClient& c)
{
    return {c.memberId,         c.memberId,
            QString(),          QStringLiteral("35"),
            QString(),          QStringLiteral("2"),
            QString(),          QStringLiteral("KR"),
            c.memberId,         HallClubOf(c.memberId),
            QString(),          QStringLiteral("Kor"),
            QStringLiteral("0")};
}

// A received proposal carries five values of the server after the password,
// a received answer after the answer: the sender's id and name, two texts
// and a number.
QStringList Relayed(const QString& body, const HallClient& sender, int insertAfter,
                    const QString& first, const QString& second)
{
    QStringList f = Fields(body);
    while (f.size() <= insertAfter)
        f << QString();
    f[1] = first;
    f[2] = second;
    f[3] = sender.memberId;
    const QStringList extra{sender.memberId, sender.memberId, QString(), QString(),
                            QStringLiteral("0")};
    for (int i = 0; i < extra.size(); ++i)
        f.insert(insertAfter + 1 + i, extra[i]);
    f.removeFirst();
    return f;
}

HallClient* OpponentOf(HallServer& hall, const HallRequest& r)
{
    if (r.client.opponent.isEmpty()) {
        r.refuse(QStringLiteral("404"), QStringLiteral("no negotiation"));
        return nullptr;
    }
    HallClient* opponent = hall.client(r.client.opponent);
    if (!opponent)
        r.refuse(QStringLiteral("419"), QStringLiteral("the opponent has left"));
    return opponent;
}

void EndNegotiation(HallServer& hall, HallClient& client)
{
    if (HallClient* other = hall.client(client.opponent)) {
        other->opponent.clear();
        other->proposed = false;
    }
    client.opponent.clear();
    client.proposed = false;
}

// The record header of the agreed conditions, with the handicap points as
// the placement names them, or the standard ones.
QString Header(const QStringList& f, const HallClient& black, const HallClient& white)
{
    TGameRecord r;
    r.Black = {black.memberId, QStringLiteral("35"), black.memberId, black.memberId};
    r.White = {white.memberId, QStringLiteral("35"), white.memberId, white.memberId};
    r.MainTime = f.value(7).toInt();
    r.ByoSeconds = f.value(8).toInt();
    r.ByoPeriods = f.value(9).toInt();
    r.Handicap = f.value(5).toInt();
    r.Komi = r.Handicap == 0 ? f.value(6) : QStringLiteral("0");
    QString points = f.value(19);
    if (points.size() != 2 * r.Handicap)
        points = GetHandicapPoints(r.Handicap);
    for (int i = 0; i + 1 < points.size(); i += 2)
        r.HandicapText += QLatin1Char('[') + points.mid(i, 2) + QLatin1Char(']');
    QString text = WriteSgfRoot(r);
    text.insert(text.indexOf(QLatin1String("HA[")), QStringLiteral("DM[%1]").arg(f.value(18)));
    return text;
}

// An acceptance: the room of the agreed conditions, named to both in field 2.
void Accept(HallServer& hall, const HallRequest& r, HallClient& opponent, bool inRoom)
{
    QStringList f = Fields(r.body);
    const int hallNumber = r.fieldInt(1);
    int number = inRoom ? f.value(15).toInt() : hall.freeRoomNumber(hallNumber);
    if (number <= 0)
        number = hall.freeRoomNumber(hallNumber);
    // The colour field names the requester's stone: 1 black, 2 white.
    HallClient& requester = r.client.requester ? r.client : opponent;
    HallClient& requested = r.client.requester ? opponent : r.client;
    const bool requesterBlack = f.value(4) != QLatin1String("2");
    HallClient& black = requesterBlack ? requester : requested;
    HallClient& white = requesterBlack ? requested : requester;
    HallRoom& room = hall.room(hallNumber, number);
    const int tail = inRoom ? 16 : 15;
    room.title = f.value(11).isEmpty() ? QStringLiteral("Room %1").arg(number) : f.value(11);
    room.password = f.value(12);
    room.type = f.value(tail + 2);
    room.black = black.memberId;
    room.white = white.memberId;
    QStringList conditions = f;
    if (inRoom)
        conditions.removeAt(15);
    room.header = Header(conditions, black, white);
    // The agreed game is under way once the room opens, its first move Black's.
    room.state = 1;
    // The room's game is played between the two from its first move on.
    PreparedGame& game = HallGameOf(hallNumber, number);
    game = PreparedGame();
    game.blackId = black.memberId;
    game.whiteId = white.memberId;
    static const QRegularExpression stones(QStringLiteral(R"(AB((\[[a-s]{2}\])+))"));
    game.handicap = stones.match(room.header).captured(1);
    hall.log(QStringLiteral("room %1/%2 for %3 (black) and %4 (white)")
                 .arg(hallNumber)
                 .arg(number)
                 .arg(black.memberId, white.memberId));
    const QStringList answer = Relayed(r.body, r.client, 13, r.field(1), QString::number(number));
    for (const HallClient* c : {&r.client, &opponent})
        c->send(r.major, r.minor, Body(answer));
    EndNegotiation(hall, r.client);
}

void SetUpNegotiation(HallServer& hall)
{
    hall.onRoom(Room::MatchAnswer, [](HallServer& hall, const HallRequest& r) {
        HallClient* requester = hall.client(r.field(2));
        if (!requester)
            return;
        const int answer = r.fieldInt(3);
        const int room = r.fieldInt(4);
        if (answer == 1) {
            requester->opponent = r.client.memberId;
            requester->requester = true;
            r.client.opponent = requester->memberId;
            r.client.requester = false;
            requester->proposed = r.client.proposed = false;
        }
        QStringList f{r.field(1)};
        f << PlayerBlock(*requester) << PlayerBlock(r.client) << r.field(3)
          << QString::number(room > 0 ? room : -1) << QString() << QString(10, QLatin1Char(' '))
          << QString() << QString();
        const qint32 major = hall.majorOfHall(r.fieldInt(1));
        requester->send(major, Incoming::Room::MatchResult, Body(f));
        r.client.send(major, Incoming::Room::MatchResult, Body(f));
    });
    // The first proposal reaches the other side as the minor that clears its
    // negotiation flag (field 1 the sender), so it reads the colours mirrored.
    for (qint32 minor : {Room::MatchConditions, Room::RoomMatchConditions})
        hall.onRoom(minor, [](HallServer& hall, const HallRequest& r) {
            HallClient* opponent = OpponentOf(hall, r);
            if (!opponent)
                return;
            const bool first = !r.client.proposed && !opponent->proposed;
            r.client.proposed = true;
            const QString lead = first ? r.client.memberId : r.field(1);
            const qint32 relayed = first ? r.minor + 1 : r.minor;
            opponent->send(r.major, relayed,
                           Body(Relayed(r.body, r.client, 12, lead, r.client.memberId)));
        });
    for (qint32 minor : {Room::MatchConditionsAnswer, Room::RoomMatchConditionsAnswer})
        hall.onRoom(minor, [](HallServer& hall, const HallRequest& r) {
            HallClient* opponent = OpponentOf(hall, r);
            if (!opponent)
                return;
            const int answer = r.fieldInt(13);
            if (answer == 1) {
                Accept(hall, r, *opponent, r.minor == Room::RoomMatchConditionsAnswer);
                return;
            }
            r.client.proposed = true;
            opponent->send(r.major, r.minor,
                           Body(Relayed(r.body, r.client, 13, r.field(1), r.client.memberId)));
            if (answer == 0)
                EndNegotiation(hall, r.client);
        });
    hall.onLeave([](HallServer& hall, HallClient& client) {
        if (HallClient* other = hall.client(client.opponent)) {
            other->opponent.clear();
            other->proposed = false;
        }
    });
}

const HallServer::Registration registration(SetUpNegotiation);

} // namespace
