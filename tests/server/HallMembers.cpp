#include "HallServer.h"
#include "protocol/Protocol.h"

namespace {

using namespace Protocol;

QString Body(const QStringList& fields)
{
    return QLatin1Char('|') + fields.join(QLatin1Char('|')) + QLatin1Char('|');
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
}

const HallServer::Registration registration(SetUpMemberRelays);

} // namespace
