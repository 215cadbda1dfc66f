/*
 * Answers member record, record reset, user total and point transfer requests with made-up data,
 * and adds console commands that send broadcasts, invitations, totals and teaching rooms to the
 * chosen clients. SetUpReplies registers all of it when the server is built. The only state of its
 * own is the set of members whose records were reset, which one handler fills and another reads;
 * rooms made by the teach command go into the server's common room table. Nothing is stored on
 * disk, so a restart brings the old records back.
 */
#include "HallRecords.h"
#include "HallServer.h"
#include "TestServer.h"
#include "net/FrameWriter.h"

#include <QSet>
#include <algorithm>
#include <memory>

// The member services of the hall mode: scripted replies to the service
// requests, and console commands that push operator broadcasts, invitations,
// user totals and a series of teaching boards.
namespace {

using BodyText::JoinList;

// A member's record as (7,1) answers it, field 1 the request's mode: grade
// 35, class 2, country "kr", points, records against higher, equal and lower
// grades and in total (nothing after a reset), RP, the streak text, a last
// login and avatar 305.
QString MemberRecord(const QString& mode, const QString& id, bool reset)
{
    // Fields that are not set below stay empty but are still sent, so that the later ones keep
    // their places.
    QStringList fields(32);
    fields[0] = mode;
    fields[1] = id;
    fields[2] = id;
    fields[4] = QStringLiteral("35");
    fields[5] = QStringLiteral("2");
    fields[6] = QStringLiteral("0");
    fields[8] = QStringLiteral("kr");
    fields[12] = QStringLiteral("12345");
    // Three groups of three numbers, one group for each kind of opponent, which fill fields 13 to
    // 21 in this order.
    const QStringList record = reset ? QStringList{"0", "0", "0", "0", "0", "0", "0", "0", "0"}
                                     : QStringList{"3", "1", "2", "1", "0", "4", "5", "0", "1"};
    for (int i = 0; i < record.size(); ++i)
        fields[13 + i] = record.at(i);
    // Adds the same column of the three groups, so the totals always agree with the parts. For the
    // normal record the sums are 3+1+5 = 9, 1+0+0 = 1 and 2+4+1 = 7; after a reset they are all 0.
    const auto sum = [&record](int first) {
        return QString::number(record.at(first).toInt() + record.at(first + 3).toInt() +
                               record.at(first + 6).toInt());
    };
    fields[22] = sum(0);
    fields[23] = sum(1);
    fields[24] = sum(2);
    fields[25] = QStringLiteral("1500");
    // Streak league 3 wins and 1 loss, best streak 2, a run of 2 wins.
    fields[26] = QStringLiteral("00030001 002,2");
    fields[28] = QStringLiteral("20261201093000");
    fields[31] = QStringLiteral("305");
    return JoinList(fields);
}

void SetUpReplies(HallServer& hall)
{
    // Whose records were reset while the server runs.
    auto resets = std::make_shared<QSet<QString>>();
    // Both handlers hold a share of the set, which keeps it alive after this function has
    // returned.
    hall.on(7, 1, [resets](HallServer& hall, const HallRequest& r) {
        const QString id = r.field(1);
        const QList<QStringList> bots = HallRecords::BotRecords();
        // Bots are also found by the first value of their record, so one that is listed but not
        // connected has a member record too.
        const bool bot = std::any_of(bots.cbegin(), bots.cend(),
                                     [&id](const QStringList& b) { return b.value(0) == id; });
        if (!hall.client(id) && !bot) {
            r.refuse(QStringLiteral("203"), QStringLiteral("no such member"));
            return;
        }
        // The mode is handed back as it came and does not change which record is sent.
        r.answer(7, 1, MemberRecord(r.field(2), id, resets->contains(id)));
    });
    // The record reset is confirmed.
    hall.on(7, 13, [resets](HallServer&, const HallRequest& r) {
        // The member is taken from the connection and not from the request, so a client can reset
        // only its own record. Resetting twice changes nothing more.
        resets->insert(r.client.memberId);
        r.answer(7, 13, QString());
    });
    hall.on(1, 31, [](HallServer& hall, const HallRequest& r) {
        // Counts open connections, including those that have not logged in yet.
        r.answer(1, 31, JoinList({QString::number(hall.clients().size())}));
    });
    // The client shows the whole body of this reply.
    hall.on(1, 51, [](HallServer&, const HallRequest& r) {
        // The text goes out without separators around it. Both values are filled in by one call,
        // so a "%1" or "%2" typed in a field is not replaced again. No balance is kept or changed.
        r.answer(1, 51, QStringLiteral("%1 points sent to %2").arg(r.field(2), r.field(1)));
    });

    hall.addCommand(QStringLiteral("broadcast"),
                    QStringLiteral("broadcast TEXT: an operator broadcast; the first character is "
                                   "its kind (1 box, 2 banner, 3,id,name,key,grade a promotion, "
                                   "5: chat line, 7: rooms, 8k/9k in a language)"),
                    [](HallServer& hall, const QList<HallClient*>& targets, const QStringList&,
                       const QString& rest) {
                        if (rest.isEmpty()) {
                            hall.log(QStringLiteral("usage: broadcast TEXT"));
                            return;
                        }
                        // The whole rest of the line is sent as one field rather than its words,
                        // which keeps the spacing of the text.
                        for (const HallClient* c : targets)
                            c->send(1, 28, JoinList({rest}));
                    });
    hall.addCommand(
        QStringLiteral("invite"),
        QStringLiteral("invite HALL ROOM [TYPE [FROM]]: an invitation to a room (type 002000 a "
                       "game room, 009000 a chat room, 00r000 a lecture room)"),
        [](HallServer& hall, const QList<HallClient*>& targets, const QStringList& args,
           const QString&) {
            const int hallNumber = args.value(0).toInt();
            const int room = args.value(1).toInt();
            // Missing or non-numeric arguments convert to 0 and end up here as well.
            if (hallNumber <= 0 || room <= 0) {
                hall.log(QStringLiteral("usage: invite HALL ROOM [TYPE [FROM]]"));
                return;
            }
            const QString type = args.value(2, QStringLiteral("002000"));
            const QString from = args.value(3, QStringLiteral("operator"));
            // The room is only looked up, not made, so an invitation may name a room that does not
            // exist and then carries an empty password. For a locked room it carries the one
            // EnterRoom will compare.
            const QString password = hall.findRoom(hallNumber, room)
                                         ? hall.findRoom(hallNumber, room)->password
                                         : QString();
            for (const HallClient* c : targets)
                c->send(1, 19,
                        JoinList({QString::number(hallNumber), QString::number(room), password,
                                  from, from, QString(), QStringLiteral("35"), from,
                                  QStringLiteral("Come and watch"), type}));
        });
    hall.addCommand(QStringLiteral("total"),
                    QStringLiteral("total [N]: the number of connected users (default: the "
                                   "clients here)"),
                    [](HallServer& hall, const QList<HallClient*>& targets, const QStringList& args,
                       const QString&) {
                        // The argument is passed on as typed, without a check that it is a number.
                        const QString total = args.value(0, QString::number(hall.clients().size()));
                        for (const HallClient* c : targets)
                            c->send(1, 31, JoinList({total}));
                    });
    hall.addCommand(
        QStringLiteral("teach"),
        QStringLiteral("teach [COUNT [FIRST]]: confirms COUNT teaching rooms (default 6) from "
                       "room FIRST (default 101) in the client's hall"),
        [](HallServer& hall, const QList<HallClient*>& targets, const QStringList& args,
           const QString&) {
            const int count = args.value(0, QStringLiteral("6")).toInt();
            const int first = args.value(1, QStringLiteral("101")).toInt();
            if (count <= 0 || first <= 0) {
                hall.log(QStringLiteral("usage: teach [COUNT [FIRST]]"));
                return;
            }
            for (const HallClient* c : targets) {
                if (c->hall == 0) {
                    hall.log(QStringLiteral("%1 is in no hall").arg(c->memberId));
                    continue;
                }
                const qint32 major = hall.majorOfHall(c->hall);
                // With the defaults this runs from 101 to 106 and gives the titles "Teaching 1" to
                // "Teaching 6".
                for (int number = first; number < first + count; ++number) {
                    // Making the rooms here takes their numbers, so freeRoomNumber skips them.
                    // Clients in the same hall share them, and running the command again resets
                    // type and title but leaves members and password alone.
                    HallRoom& room = hall.room(c->hall, number);
                    room.type = QStringLiteral("002000");
                    room.title = QStringLiteral("Teaching %1").arg(number - first + 1);
                    c->send(major, 7,
                            JoinList({QString::number(c->hall), QString::number(major),
                                      QString::number(number), room.title, QString(), room.type}));
                }
            }
        });
}

const HallServer::Registration registration(SetUpReplies);

} // namespace
