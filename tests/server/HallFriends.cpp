#include "HallServer.h"
#include "protocol/Protocol.h"

#include <QSet>
#include <memory>

namespace {

using namespace Protocol;

// One entry of a member's friend list or blacklist.
struct ListEntry
{
    QString id;
    QString alarm;
    QString memo;
};

// Each member's two lists by member id, kept while the server runs, and the
// connections whose friends were told that they came.
struct MemberLists
{
    QHash<QString, QList<ListEntry>> friends;
    QHash<QString, QList<ListEntry>> blackList;
    QSet<const HallClient*> announced;
};

QString Body(const QStringList& fields)
{
    return QLatin1Char('|') + fields.join(QLatin1Char('|')) + QLatin1Char('|');
}

// The list reply: the count, then sixteen fields per entry with whether and
// where the member is connected now.
QString ListBody(HallServer& hall, const QList<ListEntry>& entries)
{
    QStringList fields{QString::number(entries.size())};
    for (const ListEntry& e : entries) {
        const HallClient* c = hall.client(e.id);
        const QString room = c && !c->rooms.isEmpty() ? QString::number(c->rooms.last().second)
                                                      : QStringLiteral("0");
        fields << e.id << e.id << QStringLiteral("35") << QString() << QString() << QString()
               << QStringLiteral("kr") << QString() << QString() << QString() << e.alarm
               << QString::number(c ? 1 : 0) << QString::number(c ? c->hall : 0)
               << (c ? room : QStringLiteral("0")) << QString() << e.memo;
    }
    return Body(fields);
}

qsizetype IndexOf(const QList<ListEntry>& entries, const QString& id)
{
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (entries[i].id == id)
            return i;
    return -1;
}

// Add (|id|alarm|memo|), change (the same) and delete (|id|) of one list,
// each confirmed with an empty reply, on which the client asks for the list.
using Lists = QHash<QString, QList<ListEntry>> MemberLists::*;

void HandleChanges(HallServer& hall, const std::shared_ptr<MemberLists>& lists, Lists which,
                   qint32 add, qint32 change, qint32 remove)
{
    const auto store = [lists, which, add](HallServer& hall, const HallRequest& r) {
        QList<ListEntry>& entries = ((*lists).*which)[r.client.memberId];
        const QString id = r.field(1);
        if (id.isEmpty() || id == r.client.memberId) {
            r.refuse(QStringLiteral("203"), QStringLiteral("not a member to list"));
            return;
        }
        const ListEntry entry{id, r.field(2), r.field(3)};
        const qsizetype at = IndexOf(entries, id);
        if (at < 0 && r.minor != add) {
            r.refuse(QStringLiteral("203"), QStringLiteral("not listed"));
            return;
        }
        if (at < 0)
            entries << entry;
        else
            entries[at] = entry;
        hall.log(QStringLiteral("%1 lists %2 (%3)").arg(r.client.memberId, id, r.body));
        r.answer(1, r.minor, QString());
    };
    hall.on(1, add, store);
    hall.on(1, change, store);
    hall.on(1, remove, [lists, which](HallServer& hall, const HallRequest& r) {
        QList<ListEntry>& entries = ((*lists).*which)[r.client.memberId];
        const qsizetype at = IndexOf(entries, r.field(1));
        if (at >= 0)
            entries.removeAt(at);
        hall.log(QStringLiteral("%1 unlists %2").arg(r.client.memberId, r.field(1)));
        r.answer(1, r.minor, QString());
    });
}

// Friends and blacklists per member; the first friend list a connection asks
// for (at its login) tells every member who keeps it with the alarm on that
// it came; a blacklist refusal goes back to the member refused.
void SetUpFriends(HallServer& hall)
{
    auto lists = std::make_shared<MemberLists>();
    HandleChanges(hall, lists, &MemberLists::friends, Service::AddFriend, Service::ChangeFriend,
                  Service::DeleteFriend);
    HandleChanges(hall, lists, &MemberLists::blackList, Service::AddBlackList,
                  Service::ChangeBlackList, Service::DeleteBlackList);
    hall.on(1, Service::FriendList, [lists](HallServer& hall, const HallRequest& r) {
        const QString& id = r.client.memberId;
        r.answer(1, r.minor, ListBody(hall, lists->friends.value(id)));
        if (lists->announced.contains(&r.client))
            return;
        lists->announced.insert(&r.client);
        for (const HallClient* c : hall.clients()) {
            const QList<ListEntry> entries = lists->friends.value(c->memberId);
            const qsizetype at = IndexOf(entries, id);
            if (c != &r.client && at >= 0 && entries[at].alarm == QLatin1String("1"))
                c->send(1, Incoming::Service::FriendConnected,
                        Body({id, id, QStringLiteral("kr")}));
        }
    });
    hall.on(1, Service::BlackList, [lists](HallServer& hall, const HallRequest& r) {
        r.answer(1, r.minor, ListBody(hall, lists->blackList.value(r.client.memberId)));
    });
    hall.on(1, Service::BlackListRefusal, [](HallServer& hall, const HallRequest& r) {
        if (const HallClient* refused = hall.client(r.field(1)))
            refused->send(1, Incoming::Service::RefusesToReceive, Body({r.client.memberId}));
        hall.log(QStringLiteral("%1 refuses %2").arg(r.client.memberId, r.field(1)));
    });
    hall.onLeave([lists](HallServer&, HallClient& client) { lists->announced.remove(&client); });
}

const HallServer::Registration registration(SetUpFriends);

} // namespace
