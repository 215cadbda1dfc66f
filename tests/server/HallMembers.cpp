#include "HallRecords.h"
#include "HallServer.h"
#include "protocol/Protocol.h"

namespace {

using namespace Protocol;

QString Body(const QStringList& fields)
{
    return QLatin1Char('|') + fields.join(QLatin1Char('|')) + QLatin1Char('|');
}

// The game offer of from's request to target, as the server passes it on.
void SendOffer(HallServer& hall, int hallNumber, const HallClient& from, const HallClient& target,
               int room)
{
    const QString& id = from.memberId;
    target.send(hall.majorOfHall(hallNumber), 16,
                Body({QString::number(hallNumber), QString::number(room > 0 ? room : 0), id, id,
                      QString(), QStringLiteral("35"), QString(), QString(), QString(), QString(),
                      id, QString(), QString(), QString(), QString()}));
}

// Between two members: a user message goes to its target with the sender's
// record around it, and a game request becomes the target's offer; what
// follows the offer is the negotiation's (HallNegotiation.cpp).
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
        SendOffer(hall, r.fieldInt(1), r.client, *target, r.fieldInt(3));
    });
    hall.addCommand(
        QStringLiteral("challenge"),
        QStringLiteral("challenge FROM TO: the offer of FROM's game request to TO, "
                       "both connected and in the same hall"),
        [](HallServer& hall, const QList<HallClient*>&, const QStringList& args, const QString&) {
            const HallClient* from = hall.client(args.value(0));
            const HallClient* to = hall.client(args.value(1));
            if (!from || !to || from == to || from->hall == 0 || from->hall != to->hall) {
                hall.log(QStringLiteral("usage: challenge FROM TO (two members in "
                                        "one hall)"));
                return;
            }
            SendOffer(hall, from->hall, *from, *to, -1);
        });
}

const HallServer::Registration registration(SetUpMemberRelays);

} // namespace
