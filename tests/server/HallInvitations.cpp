#include "HallRecords.h"
#include "HallServer.h"
#include "protocol/Protocol.h"

#include <QDateTime>
#include <QMap>

// The members a room's invitation may name, page by page, and the chat bans
// and one-line limits that operators set and lift, which the operators'
// chat-ban list shows.
namespace {

using namespace Protocol;
using HallRecords::Body;

constexpr int kDefaultPageSize = 50;
constexpr int kBanList = 1;
constexpr int kOneLineList = 2;

// A ban of the member it is keyed by: its end (a time, or seconds for a
// one-line limit), its start and the operator who set it.
struct Ban
{
    QString end;
    QString start;
    QString setBy;
};

// The bans of each list, keyed by the banned member's id.
QMap<QString, Ban>& Bans(int list)
{
    static QMap<QString, Ban> bans[2];
    return bans[list == kOneLineList ? 1 : 0];
}

QString Stamp(const QDateTime& t)
{
    return t.toString(QStringLiteral("yyyyMMddHHmmss"));
}

// Sets the member's ban for that long, or lifts it for 0.
void SetBan(HallServer& hall, const HallRequest& r, int list, const QString& end)
{
    const QString id = r.field(1);
    if (r.fieldInt(2) <= 0) {
        Bans(list).remove(id);
        hall.log(QStringLiteral("%1 lifts the %2 of %3")
                     .arg(r.client.memberId, list == kBanList ? "chat ban" : "one-line limit", id));
        return;
    }
    Bans(list)[id] = {end, Stamp(QDateTime::currentDateTime()), r.client.memberId};
    hall.log(QStringLiteral("%1 sets a %2 on %3 (%4)")
                 .arg(r.client.memberId, list == kBanList ? "chat ban" : "one-line limit", id,
                      r.field(2)));
}

void SetUpInvitations(HallServer& hall)
{
    // Every page of the hall's members but the asker, the answering bots
    // among them, sent at once to the dialog that asked.
    hall.onRoom(Room::InviteList, [](HallServer& hall, const HallRequest& r) {
        QList<QStringList> records;
        for (const HallClient* c : hall.clientsInHall(r.fieldInt(1)))
            if (c != &r.client)
                records << HallRecords::UserRecord(*c);
        if (hall.load.bots)
            records << HallRecords::BotRecords();
        const int size = r.fieldInt(2) > 0 ? r.fieldInt(2) : kDefaultPageSize;
        const int pages = qMax(1, int((records.size() + size - 1) / size));
        for (int page = 1; page <= pages; ++page)
            r.answer(r.major, Room::InviteList,
                     HallRecords::Page(page, pages, records.mid((page - 1) * size, size)));
    });
    hall.on(1, Service::ChatBan, [](HallServer& hall, const HallRequest& r) {
        SetBan(hall, r, kBanList,
               Stamp(QDateTime::currentDateTime().addSecs(60LL * r.fieldInt(2))));
    });
    hall.on(1, Service::OneLineRestriction, [](HallServer& hall, const HallRequest& r) {
        SetBan(hall, r, kOneLineList, r.field(2));
    });
    hall.on(1, Service::ChatBanList, [](HallServer&, const HallRequest& r) {
        const int list = r.fieldInt(1) == kOneLineList ? kOneLineList : kBanList;
        QStringList f{QString::number(Bans(list).size()), QString::number(list)};
        for (auto ban = Bans(list).cbegin(); ban != Bans(list).cend(); ++ban)
            f << ban.key() << ban->end << ban->start << ban->setBy;
        r.answer(1, Incoming::Service::ChatBanList, Body(f));
    });
}

const HallServer::Registration registration(SetUpInvitations);

} // namespace
