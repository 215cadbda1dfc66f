#include "HallRecords.h"
#include "HallServer.h"
#include "protocol/Protocol.h"

#include <QSet>

namespace {

using namespace Protocol;
using HallRecords::Body;

// Members the console made operators, besides those whose ids mark them as
// the service's own ("master..." or "운영자...").
QSet<QString>& Operators()
{
    static QSet<QString> operators;
    return operators;
}

bool IsOperator(const HallClient& client)
{
    const QString& id = client.memberId;
    return Operators().contains(id) || id.startsWith(QLatin1String("master")) ||
           id.startsWith(QStringLiteral("운영자"));
}

// A member's call reaches every operator connected, with the caller's id,
// nickname and key behind the call's own five fields; the caller hears
// whether anyone got it. An operator's answer goes to the caller as it is.
void SetUpCalls(HallServer& hall)
{
    hall.on(1, Service::OperatorCall, [](HallServer& hall, const HallRequest& r) {
        const QString& id = r.client.memberId;
        const QString call = Body({r.field(1), r.field(2), r.field(3), r.field(4), r.field(5), id,
                                   id, QStringLiteral("KR")});
        int reached = 0;
        for (const HallClient* c : hall.clients())
            if (c != &r.client && IsOperator(*c)) {
                c->send(1, Incoming::Service::OperatorCallReceived, call);
                ++reached;
            }
        hall.log(QStringLiteral("call of %1 to %2 operators").arg(id).arg(reached));
        r.client.send(1, Incoming::Service::OperatorCallAnswer,
                      Body({QString::number(reached > 0 ? 1 : 0), QString()}));
    });
    hall.on(1, Service::OperatorCallAnswer, [](HallServer& hall, const HallRequest& r) {
        if (const HallClient* caller = hall.client(r.field(3)))
            caller->send(1, Incoming::Service::OperatorCallAnswer, Body({r.field(1), r.field(2)}));
    });
    hall.onLeave([](HallServer&, HallClient& client) { Operators().remove(client.memberId); });
    hall.addCommand(
        QStringLiteral("operator"),
        QStringLiteral("operator ID: calls to operators reach member ID too"),
        [](HallServer& hall, const QList<HallClient*>&, const QStringList& args, const QString&) {
            if (args.isEmpty()) {
                hall.log(QStringLiteral("usage: operator ID"));
                return;
            }
            Operators().insert(args.first());
        });
}

const HallServer::Registration registration(SetUpCalls);

} // namespace
