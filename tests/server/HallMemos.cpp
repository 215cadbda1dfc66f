/*
 * Two requests and one server command share a single in-memory store of memos, keyed by the
 * recipient's id. A (1,5) request or the memo command adds to it through Keep, and a (1,4) request
 * empties the asking member's entry into its reply. Nothing goes to disk, so memos not yet fetched
 * end with the process.
 */
#include "HallServer.h"
#include "net/FrameWriter.h"

#include <QDateTime>
#include <QHash>
#include <memory>

// Memos between members: the server keeps each member's memos until his
// next memo-list request delivers them, and announces a memo to a recipient
// who is connected.
namespace {

using BodyText::JoinList;

// One waiting memo as the memo list carries it: date, sender id, -, nick,
// -, -, -, display key, -, -, -, text.
QStringList MemoRecord(const QString& from, const QString& text)
{
    // Twelve empty strings from the start, so the positions not set below still count and the text
    // stays at index 11.
    QStringList fields(12);
    fields[0] = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss"));
    fields[1] = from;
    fields[3] = from;
    fields[7] = from;
    fields[11] = text;
    return fields;
}

using Store = QHash<QString, QList<QStringList>>;

void Keep(HallServer& hall, Store& store, const QString& from, const QString& to,
          const QString& text)
{
    // The recipient is not looked up first: a memo to an absent or unknown id waits under that id.
    store[to].append(MemoRecord(from, text));
    hall.log(QStringLiteral("memo from %1 to %2 kept").arg(from, to));
    if (const HallClient* recipient = hall.client(to))
        recipient->send(1, 6, JoinList({from, from, QString(), QString()}));
}

void SetUpMemos(HallServer& hall)
{
    // Each handler holds a copy of this pointer, which keeps the store alive after this function
    // returns.
    auto store = std::make_shared<Store>();
    hall.on(1, 4, [store](HallServer&, const HallRequest& r) {
        // Taking removes the entry, so a repeated request gets a count of 0. Two memos give "2"
        // followed by 24 fields.
        const QList<QStringList> memos = store->take(r.client.memberId);
        QStringList fields{QString::number(memos.size())};
        for (const QStringList& memo : memos)
            fields << memo;
        r.answer(1, 4, JoinList(fields));
    });
    hall.on(1, 5, [store](HallServer& hall, const HallRequest& r) {
        r.answer(1, 5, QString());
        Keep(hall, *store, r.client.memberId, r.field(1), r.field(2));
    });
    hall.addCommand(QStringLiteral("memo"),
                    QStringLiteral("memo FROM TEXT: a memo from FROM (e.g. 운영자 or PointAdmin) "
                                   "that waits for the member's memo box"),
                    [store](HallServer& hall, const QList<HallClient*>& targets,
                            const QStringList& args, const QString& rest) {
                        const QString from = args.value(0);
                        // Drops the first word, the sender: "PointAdmin Hello there" leaves "Hello
                        // there".
                        const QString text = rest.section(QLatin1Char(' '), 1).trimmed();
                        if (from.isEmpty() || text.isEmpty()) {
                            hall.log(QStringLiteral("usage: memo FROM TEXT"));
                            return;
                        }
                        for (const HallClient* c : targets)
                            Keep(hall, *store, from, c->memberId, text);
                    });
}

const HallServer::Registration registration(SetUpMemos);

} // namespace
