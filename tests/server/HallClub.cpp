#include "HallGames.h"
#include "HallServer.h"
#include "protocol/Protocol.h"

#include <QHash>
#include <memory>

namespace {

using namespace Protocol;

constexpr int DemoClub = 12;
const QString DemoClubName = QStringLiteral("Quib Club");
// guest, kim and lee are the members the scripts start; park and choi stay
// offline so that the list shows both kinds.
const QStringList DemoMembers = {QStringLiteral("guest"), QStringLiteral("kim"),
                                 QStringLiteral("lee"), QStringLiteral("park"),
                                 QStringLiteral("choi")};

// What each club member set, by member id: chat state 1 takes part.
struct ClubState
{
    QHash<QString, int> chatState;
    QHash<QString, QString> memo;
};

QString Body(const QStringList& fields)
{
    return QLatin1Char('|') + fields.join(QLatin1Char('|')) + QLatin1Char('|');
}

QStringList Record(HallServer& hall, const ClubState& state, const QString& id)
{
    const HallClient* c = hall.client(id);
    const QString room =
        c && !c->rooms.isEmpty() ? QString::number(c->rooms.last().second) : QStringLiteral("0");
    return {id,
            id,
            QStringLiteral("0"),
            QStringLiteral("2"),
            QString(),
            QString::number(c ? 1 : 0),
            QString::number(c ? c->hall : 0),
            c ? room : QStringLiteral("0"),
            QString::number(state.chatState.value(id, 1)),
            state.memo.value(id)};
}

QString ListBody(HallServer& hall, const ClubState& state, const QStringList& ids)
{
    QStringList fields{QStringLiteral("0"), DemoClubName, QString::number(ids.size())};
    for (const QString& id : ids)
        fields << Record(hall, state, id);
    return Body(fields);
}

// Every connected member of the club, the one who changed included.
void SendToClub(HallServer& hall, qint32 minor, const QString& body)
{
    for (const HallClient* c : hall.clients())
        if (DemoMembers.contains(c->memberId))
            c->send(1, minor, body);
}

void TellChange(HallServer& hall, const ClubState& state, const QString& id)
{
    SendToClub(hall, Incoming::Service::ClubMemberList, ListBody(hall, state, {id}));
}

// The demo members' club: the list (1,35), the status memo (1,36) and chat
// state (1,37), each told to the club as a one-member list, the club line
// (1,38) relayed to every connected member and the memo to all (1,39)
// confirmed. A member who leaves is told as offline.
void SetUpClub(HallServer& hall)
{
    auto state = std::make_shared<ClubState>();
    hall.on(1, Service::ClubMemberList, [state](HallServer& hall, const HallRequest& r) {
        const bool demo = r.fieldInt(1) == DemoClub;
        r.answer(1, r.minor, ListBody(hall, *state, demo ? DemoMembers : QStringList()));
    });
    hall.on(1, Service::ClubStatusMemo, [state](HallServer& hall, const HallRequest& r) {
        if (!DemoMembers.contains(r.client.memberId))
            return;
        state->memo[r.client.memberId] = r.field(2);
        TellChange(hall, *state, r.client.memberId);
    });
    hall.on(1, Service::ClubChatState, [state](HallServer& hall, const HallRequest& r) {
        if (!DemoMembers.contains(r.client.memberId))
            return;
        state->chatState[r.client.memberId] = r.fieldInt(2) == 1 ? 1 : 0;
        TellChange(hall, *state, r.client.memberId);
    });
    hall.on(1, Service::ClubChat, [](HallServer& hall, const HallRequest& r) {
        const QString& id = r.client.memberId;
        if (!DemoMembers.contains(id) || r.fieldInt(1) != DemoClub)
            return;
        hall.log(QStringLiteral("%1 tells the club: %2").arg(id, r.field(2)));
        SendToClub(hall, Incoming::Service::ClubChatLine, Body({id, id, QString(), r.field(2)}));
    });
    hall.on(1, Service::ClubMemoToAll, [](HallServer& hall, const HallRequest& r) {
        hall.log(QStringLiteral("%1 writes to the club: %2").arg(r.client.memberId, r.field(2)));
        r.answer(1, r.minor, QString());
    });
    hall.onLeave([state](HallServer& hall, HallClient& client) {
        if (!DemoMembers.contains(client.memberId))
            return;
        const QString id = client.memberId;
        // The leaving connection is still listed, so its record is written by hand.
        QStringList record = Record(hall, *state, id);
        record[5] = record[6] = record[7] = QStringLiteral("0");
        const QString body =
            Body(QStringList{QStringLiteral("0"), DemoClubName, QStringLiteral("1")} + record);
        for (const HallClient* c : hall.clients())
            if (c != &client && DemoMembers.contains(c->memberId))
                c->send(1, Incoming::Service::ClubMemberList, body);
    });
}

const HallServer::Registration registration(SetUpClub);

} // namespace

QString HallDemoClubOf(const QString& memberId)
{
    return DemoMembers.contains(memberId) ? QString::number(DemoClub) : HallClubOf(memberId);
}
