/*
 * Answers the lobby's requests for user and room lists, and keeps a made-up crowd moving so that
 * these lists have something to show. A hall's crowd is created when first needed, from a seed
 * taken from the hall number, and after that it changes only while somebody is in the hall. The
 * list handlers and the timer share one MadeUpHalls object, so a later list shows the changes
 * already announced. Records are plain string lists read by position, so the functions that build
 * them and the one that changes them must agree on every index.
 */
#include "HallRecords.h"
#include "HallServer.h"
#include "protocol/Protocol.h"

#include <QHash>
#include <QRandomGenerator>
#include <QTimer>

// The lobby lists of the hall mode: the pages of users and rooms of a hall,
// the real members and rooms first, then a made-up population of every kind
// of member and room (HallServer::load) that changes every second.
namespace {

using namespace Protocol;
using namespace HallRecords;

// Used only when a request names no page size above zero.
constexpr int PageSize = 50;
constexpr int TickMs = 1000;

const QStringList Surnames{"kim",  "lee",  "park", "choi",  "jung",  "kang", "cho",
                           "yoon", "jang", "lim",  "han",   "oh",    "seo",  "shin",
                           "kwon", "ahn",  "song", "baduk", "hwang", "moon"};
const QStringList Memos{"",
                        "anyone for a game?",
                        "3 kyu, even games please",
                        "teaching games welcome",
                        "<b>not</b> html & friends",
                        "back in 5 minutes",
                        "한 판 두실 분",
                        "fast games only"};
// Repeated entries set the odds in these lists: "KR" stands three times among eight, so it is
// drawn three times in eight.
const QStringList Countries{"KR", "KR", "KR", "JP", "CN", "US", "DE", "TW"};
const QStringList Affiliations{"", "", "Seoul", "Busan", "Tokyo", "Club A"};
// Display keys: most like the member's own, some foreign ones that show nicknames.
const QStringList Keys{"kr", "kr", "kr", "jp", "us", "cn"};
const QStringList Letters{"",  "",  "",  "",  "1", "2", "5", "b", "c", "d", "e",
                          "f", "g", "h", "i", "k", "l", "m", "n", "o", "p", "q"};
const QString RoomClasses = QStringLiteral("123456789abcdefghijklmnopqr");
const QStringList Titles{"friendly game", "ranked, no undo", "teaching please",   "come watch",
                         "quick 10 min",  "league round",    "<i>fun</i> & games"};

int GradeCode(QRandomGenerator& r)
{
    // Built once: 9, 7 and 30 codes make 46, with the gaps between the ranges left out.
    static const QList<int> codes = [] {
        QList<int> c;
        for (int g = 11; g <= 19; ++g)
            c << g;
        for (int g = 31; g <= 37; ++g)
            c << g;
        for (int g = 51; g <= 80; ++g)
            c << g;
        return c;
    }();
    const int code = codes.at(int(r.bounded(codes.size())));
    // One in ten gets 100 added, so 17 becomes 117.
    return r.bounded(10) == 0 ? code + 100 : code; // some provisional grades
}

qint64 Points(QRandomGenerator& r)
{
    static const qint64 tiers[] = {0,      500,     2000,     5000,      9000,
                                   20000,  50000,   90000,    200000,    500000,
                                   900000, 2000000, 50000000, 150000000, 100000000000LL};
    // Adds 0 to 399 to a tier, so the tier 500 gives 500 to 899. The top tier does not fit in 32
    // bits, hence the 64-bit type throughout.
    return tiers[r.bounded(int(std::size(tiers)))] + r.bounded(400);
}

template <typename T> const T& Pick(QRandomGenerator& r, const QList<T>& list)
{
    // The list must not be empty. The result refers into it, so the list must also outlive the
    // use; the ones passed here are all static.
    return list.at(int(r.bounded(list.size())));
}

int MemberClass(QRandomGenerator& r)
{
    // Type 1 is not in the draw; MadeUpUser() sets it for chosen serials.
    static const QList<int> classes{2, 2, 2, 3, 3, 3, 7, 7, 8, 4, 5, 6};
    return Pick(r, classes);
}

// An 18-field user record.
QStringList MadeUpUser(QRandomGenerator& r, int serial)
{
    QString id = Pick(r, Surnames) + QString::number(serial);
    int type = MemberClass(r);
    // Serials 1, 98 and 195 take the first form, 2 and 133 the second. The random picks above are
    // made in either case, so these serials do not shift the draws for later users.
    if (serial % 97 == 1) {
        id = QStringLiteral("운영자%1").arg(serial);
        type = 1;
    } else if (serial % 131 == 2) {
        id = QStringLiteral("MASTER%1").arg(serial);
        type = 1;
    }
    const QString key = Pick(r, Keys);
    // A key other than "kr" always gets a nickname, and "kr" about half the time. The extra draw
    // is made only for "kr".
    const QString nick =
        key == QLatin1String("kr") && r.bounded(2) ? QString() : QStringLiteral("Nick") + id;
    const QString status =
        (r.bounded(3) ? QStringLiteral("Yes-") : QStringLiteral("No-")) + Pick(r, Memos);
    // changeOne() rewrites index 14, the status, and index 16, the first of the two closing
    // numbers. A field put in before them would move both.
    return {id,
            nick,
            QString(),
            QString::number(GradeCode(r)),
            QStringLiteral("0"),
            QString::number(type),
            QStringLiteral("0"),
            Pick(r, Countries),
            key,
            QStringLiteral("0"),
            Pick(r, Letters),
            Pick(r, Affiliations),
            QString::number(Points(r)),
            QString(),
            status,
            QString(),
            QString::number(r.bounded(900)),
            QString::number(r.bounded(900))};
}

QStringList Player(QRandomGenerator& r, const QString& id)
{
    const QString key = Pick(r, Keys);
    // Twelve fields, the same number as the blanks MadeUpRoom() writes for a missing Black.
    return {id,
            key == QLatin1String("kr") ? QString() : QStringLiteral("Nick") + id,
            QString(),
            QString::number(GradeCode(r)),
            QString(),
            QString::number(MemberClass(r)),
            QStringLiteral("0"),
            QString(),
            key,
            QString(),
            QString(),
            QString()};
}

QString TypeCode(QRandomGenerator& r)
{
    // One in twenty is empty and one in twenty too short, so that readers meet both. The rest have
    // six characters, such as "003000".
    switch (r.bounded(20)) {
    case 0:
        return QString(); // read as six blanks
    case 1:
        return QStringLiteral("12");
    default:
        // Character 3 the room's class, character 6 '2' for a betting room open to bets.
        return QStringLiteral("00") + RoomClasses.at(int(r.bounded(RoomClasses.size()))) +
               QStringLiteral("00") + (r.bounded(3) ? QLatin1Char('0') : QLatin1Char('2'));
    }
}

// A 34-field room record of every class, some of them locked.
QStringList MadeUpRoom(QRandomGenerator& r, int number)
{
    const QString type = TypeCode(r);
    // The length is tested first because of the short codes. About half of the teaching rooms have
    // no Black.
    const bool teaching = type.size() > 2 && type.at(2) == QLatin1Char('3');
    const bool noBlack = teaching && r.bounded(2);
    QStringList f{QString::number(number), Pick(r, Titles)};
    // An absent Black still takes up twelve blanks, so that White stays at 14 to 25 and the
    // numbers begin at 26.
    f << (noBlack ? QStringList(12, QString())
                  : Player(r, Pick(r, Surnames) + "b" + QString::number(number)));
    f << Player(r, Pick(r, Surnames) + "w" + QString::number(number));
    // Teaching rooms get -500 or 800, others a multiple of 1000 from 0 to 4000.
    const QString points = teaching
                               ? (r.bounded(2) ? QStringLiteral("-500") : QStringLiteral("800"))
                               : QString::number(r.bounded(5) * 1000);
    f << QString::number(r.bounded(30)) << QString::number(r.bounded(250))
      << QString::number(1 + r.bounded(8)) << QString::number(r.bounded(6) == 0 ? 2 : 0)
      << QString() << QString() << points << type;
    return f;
}

struct Population
{
    QList<QStringList> users;
    QList<QStringList> rooms;
    // These counters only go up, so the id or number of somebody who left is not given out again.
    int nextUser = 0;
    int nextRoom = 0;
};

class MadeUpHalls
{
public:
    explicit MadeUpHalls(HallServer& hall) : m_hall(hall) {}

    Population& of(int hallNumber)
    {
        // Use the reference at once and do not keep it, as inserting another hall may move the
        // entries. The load is read only when a hall is created, so changing it later does not
        // resize a crowd that exists.
        auto it = m_halls.find(hallNumber);
        if (it != m_halls.end())
            return *it;
        Population p;
        // The seed depends on the hall number alone, so a hall starts with the same crowd in every
        // run with the same load. Made-up rooms are numbered from 100 up.
        QRandomGenerator r(quint32(hallNumber) * 7919u);
        for (; p.nextUser < m_hall.load.users; ++p.nextUser)
            p.users << MadeUpUser(r, p.nextUser);
        for (; p.nextRoom < m_hall.load.rooms; ++p.nextRoom)
            p.rooms << MadeUpRoom(r, 100 + p.nextRoom);
        return *m_halls.insert(hallNumber, p);
    }

    // A few members come, go or change, and a few rooms go on, open or close.
    void tick()
    {
        for (const HallInfo& info : m_hall.halls()) {
            const QList<HallClient*> watching = m_hall.clientsInHall(info.number);
            // A hall nobody watches stands still, and no crowd is created for it.
            if (watching.isEmpty() || (m_hall.load.users == 0 && m_hall.load.rooms == 0))
                continue;
            Population& p = of(info.number);
            const qint32 major = m_hall.majorOfHall(info.number);
            const QString hall = QLatin1Char('|') + QString::number(info.number);
            const auto send = [&](qint32 minor, const QString& body) {
                for (const HallClient* c : watching)
                    c->send(major, minor, body);
            };
            // One event for every 150 entries, at least one: 3000 users and 300 rooms give 22 a
            // tick.
            const int events = qMax(1, (p.users.size() + p.rooms.size()) / 150);
            for (int i = 0; i < events; ++i)
                changeOne(p, hall, send);
        }
    }

private:
    template <typename Send> void changeOne(Population& p, const QString& hall, Send send)
    {
        QRandomGenerator& r = m_random;
        if (!p.users.isEmpty()) {
            // One event can touch both a user and a room. The entry is changed in place and sent
            // whole.
            QStringList& user = p.users[int(r.bounded(p.users.size()))];
            user[14] =
                (r.bounded(2) ? QStringLiteral("Yes-") : QStringLiteral("No-")) + Pick(r, Memos);
            user[16] = QString::number(user[16].toInt() + 1);
            send(Incoming::Room::UserChanged, hall + Body(user));
            if (r.bounded(2) == 0) {
                const int gone = int(r.bounded(p.users.size()));
                // Sent before the removal, while the record still holds the id. The newcomer takes
                // the free place at the end, so the number of users stays the same. The reference
                // user may no longer be valid after the removal and is not used again.
                send(Incoming::Room::UserLeft, hall + Body({p.users.at(gone).at(0)}));
                p.users.removeAt(gone);
                p.users << MadeUpUser(r, p.nextUser++);
                send(Incoming::Room::UserChanged, hall + Body(p.users.last()));
            }
        }
        if (!p.rooms.isEmpty()) {
            QStringList& room = p.rooms[int(r.bounded(p.rooms.size()))];
            room[27] = QString::number(room[27].toInt() + 1 + int(r.bounded(3)));
            // Moves by -2 to +2 and stops at 0, while index 27 above always grows, by 1 to 3.
            room[26] = QString::number(qMax(0, room[26].toInt() + int(r.bounded(5)) - 2));
            if (r.bounded(10) == 0)
                room[28] = QString::number(1 + r.bounded(8));
            send(Incoming::Room::RoomChanged, hall + Body(room));
            // One time in three a room closes and a new one with the next number opens, which
            // keeps the number of rooms.
            if (r.bounded(3) == 0) {
                const int gone = int(r.bounded(p.rooms.size()));
                send(Incoming::Room::RoomRemoved, hall + Body({p.rooms.at(gone).at(0)}));
                p.rooms.removeAt(gone);
                p.rooms << MadeUpRoom(r, 100 + p.nextRoom++);
                send(Incoming::Room::RoomChanged, hall + Body(p.rooms.last()));
            }
        }
    }

    HallServer& m_hall;
    QHash<int, Population> m_halls;
    // The fixed seed makes the changes repeat from run to run, as long as the same halls are
    // watched at the same ticks.
    QRandomGenerator m_random{20240611u};
};

// The records in pages of the size asked for, each page a reply of its own.
void SendPages(const HallRequest& request, const QList<QStringList>& records)
{
    const int size = request.fieldInt(2) > 0 ? request.fieldInt(2) : PageSize;
    // Rounds up: 120 records at 50 a page give 3 pages, the last with 20. An empty list still
    // gives one empty page, so the request does not stay unanswered.
    const int pages = qMax(1, int((records.size() + size - 1) / size));
    for (int page = 1; page <= pages; ++page)
        request.answer(request.major, request.minor,
                       Page(page, pages, records.mid((page - 1) * size, size)));
}

void SetUpLobbyLists(HallServer& hall)
{
    auto* madeUp = new MadeUpHalls(hall);
    auto* timer = new QTimer(&hall);
    QObject::connect(timer, &QTimer::timeout, &hall, [madeUp] { madeUp->tick(); });
    // MadeUpHalls is no QObject and has no parent, so it is deleted when the hall goes. The
    // handlers below hold the same bare pointer and must not run after that.
    QObject::connect(&hall, &QObject::destroyed, [madeUp] { delete madeUp; });
    timer->start(TickMs);

    hall.onRoom(Room::HallUserList, [madeUp](HallServer& hall, const HallRequest& r) {
        QList<QStringList> records;
        for (const HallClient* c : hall.clientsInHall(r.fieldInt(1)))
            if (c->waiting)
                records << UserRecord(*c);
        if (hall.load.bots)
            records << BotRecords();
        // of() would create a crowd for any number, so the hall must be known first. An unknown
        // hall gets no made-up users.
        if (hall.hall(r.fieldInt(1)))
            records << madeUp->of(r.fieldInt(1)).users;
        SendPages(r, records);
    });
    hall.onRoom(Room::RoomList, [madeUp](HallServer& hall, const HallRequest& r) {
        QList<QStringList> records;
        for (const HallRoom* room : hall.roomsOfHall(r.fieldInt(1)))
            records << RoomRecord(*room);
        // The same guard as for users. Real rooms stand before the made-up ones and so fill the
        // first pages.
        if (hall.hall(r.fieldInt(1)))
            records << madeUp->of(r.fieldInt(1)).rooms;
        SendPages(r, records);
    });
}

// Constructed before main() runs, which hands the set-up function to the server without a call by
// name.
const HallServer::Registration registration(SetUpLobbyLists);

} // namespace
