#include "HallGames.h"
#include "HallServer.h"
#include "net/FrameWriter.h"

#include <QHash>
#include <memory>

// The user information and user search of the hall mode: each member's
// profile with the own data he last changed, and search results that say
// where the members are.
namespace {

using BodyText::JoinList;

// What a member changed of his own data with (7,3), by member id.
struct OwnData
{
    QString name;
    QString password;
    QString telephone;
    QString postCode;
    QString address;
    QString mail;
};
using OwnDataTable = QHash<QString, OwnData>;

OwnData DefaultData(const QString& id)
{
    return {QStringLiteral("Member ") + id, QString(),
            QStringLiteral("02-000-0000"),  QStringLiteral("04001"),
            QStringLiteral("Seoul"),        id + QStringLiteral("@quib.test")};
}

// A profile as (7,2) carries it: grade 35, type 2, "kr", points 12345 as the
// record has them, the own data and the avatar the console gave him.
QString Profile(const QString& id, const OwnData& data)
{
    return JoinList({id,
                     id,
                     data.name,
                     QStringLiteral("35"),
                     QStringLiteral("2"),
                     QStringLiteral("0"),
                     QStringLiteral("kr"),
                     QStringLiteral("kr"),
                     HallClubOf(id),
                     QStringLiteral("k"),
                     QString(),
                     QStringLiteral("12345"),
                     data.password,
                     data.mail,
                     QString(),
                     data.postCode,
                     data.telephone,
                     QString(),
                     data.address,
                     QString(),
                     QString::number(HallAvatarOf(id))});
}

// A member's search record of twelve fields: id, nickname, key, and where
// he is: field 11 his hall (0 in none), field 12 his first room (0 none).
QStringList SearchRecord(const HallClient& c)
{
    const int room = c.rooms.isEmpty() ? 0 : c.rooms.first().second;
    return {
        c.memberId,          c.memberId,          QStringLiteral("35"),    QStringLiteral("2"),
        QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("kr"),    QString(),
        QString(),           QString(),           QString::number(c.hall), QString::number(room)};
}

void SetUpUserInfo(HallServer& hall)
{
    auto own = std::make_shared<OwnDataTable>();
    hall.on(7, 2, [own](HallServer&, const HallRequest& r) {
        const QString id = r.field(1);
        r.answer(7, 2, Profile(id, own->value(id, DefaultData(id))));
    });
    // The member's own data: the password is kept for his next profile and
    // never logged.
    hall.on(7, 3, [own](HallServer& hall, const HallRequest& r) {
        const QString id = r.field(1);
        (*own)[id] = {r.field(2), r.field(3), r.field(4), r.field(5), r.field(6), r.field(7)};
        hall.log(r.client.memberId + QStringLiteral(" changed the data and password of ") + id);
        r.answer(7, 3, QString());
    });
    hall.on(1, 12, [](HallServer& hall, const HallRequest& r) {
        const HallClient* found = hall.client(r.field(1));
        if (!found) {
            r.refuse(QStringLiteral("203"), QStringLiteral("no such member"));
            return;
        }
        r.answer(1, 12, JoinList(SearchRecord(*found)));
    });
    // Mode 1 lists every member as a teaching master; mode 2 the members
    // whose id holds the English name.
    hall.on(1, 29, [](HallServer& hall, const HallRequest& r) {
        const QString name = r.field(2);
        QStringList records;
        int count = 0;
        for (const HallClient* c : hall.clients()) {
            if (r.field(1) == QLatin1String("2") &&
                !c->memberId.contains(name, Qt::CaseInsensitive))
                continue;
            records << SearchRecord(*c);
            ++count;
        }
        r.answer(1, 29,
                 JoinList(QStringList{QStringLiteral("0"), QString::number(count)} + records));
    });
}

const HallServer::Registration registration(SetUpUserInfo);

} // namespace
