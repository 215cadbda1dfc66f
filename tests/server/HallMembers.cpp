#include "HallRecords.h"
#include "HallServer.h"
#include "protocol/Protocol.h"

namespace {

using namespace Protocol;

QString Body(const QStringList& fields)
{
    return QLatin1Char('|') + fields.join(QLatin1Char('|')) + QLatin1Char('|');
}

// A member's block of a match result: id, second name, a further text,
// grade, -, member type, -, country, key, club, class, client kind, points.
QStringList PlayerBlock(const HallClient& c)
{
    return {c.memberId,         c.memberId,          QString(), QStringLiteral("35"),
            QString(),          QStringLiteral("2"), QString(), QStringLiteral("KR"),
            c.memberId,         QStringLiteral("0"), QString(), QStringLiteral("PC"),
            QStringLiteral("0")};
}

// Between two members: a user message goes to its target with the sender's
// record around it, a game request becomes the target's offer, its answer
// the result of both, and the negotiation frames pass between the two.
void SetUpMemberRelays(HallServer& hall)
{
    hall.on(1, 13, [](HallServer& hall, const HallRequest& r) {
        const HallClient* target = hall.client(r.field(1));
        if (!target) {
            hall.log(QStringLiteral("user message to %1, who is not here").arg(r.field(1)));
            return;
        }
        const QString& id = r.client.memberId;
        // Field 6 is the sender mark, without which a line is not shown.
        target->send(1, 14,
                     Body({id, id, QString(), r.field(2), QStringLiteral("0"), QStringLiteral("1"),
                           QString(), id, QString(), QString(), QString()}));
    });
    hall.onRoom(Room::MatchRequest, [](HallServer& hall, const HallRequest& r) {
        const HallClient* target = hall.client(r.field(2));
        if (!target && hall.load.bots && HallRecords::AnswerBotRequest(hall, r))
            return;
        if (!target || target == &r.client) {
            r.refuse(QStringLiteral("414"), QStringLiteral("no such member here"));
            return;
        }
        const QString& id = r.client.memberId;
        const int room = r.fieldInt(3);
        target->send(hall.majorOfHall(r.fieldInt(1)), 16,
                     Body({r.field(1), QString::number(room > 0 ? room : 0), id, id, QString(),
                           QStringLiteral("35"), QString(), QString(), QString(), QString(), id,
                           QString(), QString(), QString(), QString()}));
    });
    hall.onRoom(Room::MatchAnswer, [](HallServer& hall, const HallRequest& r) {
        HallClient* requester = hall.client(r.field(2));
        if (!requester)
            return;
        const int room = r.fieldInt(4);
        QStringList f{r.field(1)};
        f << PlayerBlock(*requester) << PlayerBlock(r.client) << r.field(3)
          << QString::number(room > 0 ? room : -1) << QString() << QString(10, QLatin1Char(' '))
          << QString() << QString();
        const qint32 major = hall.majorOfHall(r.fieldInt(1));
        requester->send(major, 14, Body(f));
        r.client.send(major, 14, Body(f));
    });
    for (qint32 minor : {Room::MatchConditions, Room::MatchConditionsAnswer})
        hall.onRoom(minor, [](HallServer& hall, const HallRequest& r) {
            const HallClient* opponent = hall.client(r.field(2));
            if (!opponent)
                return;
            // The opponent reads the sender where the sender wrote him.
            QStringList f = r.body.split(QLatin1Char('|'));
            if (f.size() > 2)
                f[2] = r.client.memberId;
            opponent->send(hall.majorOfHall(r.fieldInt(1)), r.minor, f.join(QLatin1Char('|')));
        });
}

const HallServer::Registration registration(SetUpMemberRelays);

} // namespace
