/*
 * Plays the chat side of a hall: it relays members' lines and the one-line mode, and gives the
 * operator commands that put bot lines, notices and mode changes into the halls. SetUpChat
 * installs the request handlers and the commands, and the Registration object at the end is built
 * with it. Members' and bots' lines both pass through SendLine, which builds one record and sends
 * it to the hall's clients. Hall numbers travel with ChannelOffset added, so handlers subtract it
 * on the way in and senders add it on the way out.
 */
#include "HallRecords.h"
#include "HallServer.h"
#include "protocol/Protocol.h"

namespace {

using namespace HallRecords;

constexpr int ChannelOffset = Protocol::ChatChannel::ChannelOffset;
constexpr int MemberGrade = 35;

// What the bots say: emoticon codes, markup that must show as typed, and
// colours in the window system's blue-green-red hex.
struct BotLine
{
    // Sent twice in the record, as the id and again in the field after it.
    const char* id;
    const char* grade;
    // Read as UTF-8 when sent, while the other three strings are read as Latin-1.
    const char* text;
    // An empty string leaves the record's colour field empty; in "FF0000" the first pair is blue.
    const char* colour;
};
constexpr BotLine BotLines[] = {
    {"bot_kim", "55", "Hello everyone :)", ""},
    {"bot_lee", "31", "<b>not bold</b> & still plain ;)", ""},
    {"bot_park", "132", "A blue line", "FF0000"},
    {"bot_choi", "60", "A green line :D", "008000"},
};

// The exception is compared by address, so the default of null leaves nobody out and the bots'
// lines reach the whole hall.
void SendLine(HallServer& hall, int hallNumber, const QString& id, const QString& grade,
              const QString& text, const QString& colour, const HallClient* except = nullptr)
{
    const QString body =
        Body({QString::number(hallNumber + ChannelOffset), id, id, grade, QString(), text, colour});
    for (const HallClient* c : hall.clientsInHall(hallNumber))
        if (c != except)
            c->send(Protocol::Major::ChatChannel, Incoming::Channel::ChatLine, body);
}

// The notice of a family about a room, in the form the service sends.
QString NoticeText(const QString& family, int room, const QString& a, const QString& b)
{
    const QString n = QString::number(room);
    // The values go in through one arg() call, so a '%1' inside a member id is not replaced again.
    // Room 7 and "kim" give "-_+-1,2,1,7,kim".
    if (family == QLatin1String("help"))
        return QStringLiteral("-_+-1,2,1,%1,%2").arg(n, a);
    // Here the member comes before the room: "kim" and room 7 give "-_+=,kim,35,3,7".
    if (family == QLatin1String("="))
        return QStringLiteral("-_+=,%1,35,3,%2").arg(a, n);
    if (family == QLatin1String("2"))
        return QStringLiteral("-_+2An announcement :)");
    // These five share a layout and differ only in the family letter: "a", room 7, "kim" and "lee"
    // give "-_+a,7,kim,lee,31,131".
    if (family == QLatin1String("4") || family == QLatin1String("5") ||
        family == QLatin1String("a") || family == QLatin1String("b") ||
        family == QLatin1String("c"))
        return QStringLiteral("-_+%1,%2,%3,%4,31,131").arg(family, n, a, b);
    if (family == QLatin1String("6"))
        return QStringLiteral("-_+6,%1,%2,-300").arg(n, a);
    if (family == QLatin1String("7"))
        return QStringLiteral("-_+7,2,%1,%2,3,500").arg(n, a);
    if (family == QLatin1String("8"))
        return QStringLiteral("-_+8,Coloured notice");
    // "1" and "3": a streak game of group 1.
    return QStringLiteral("-_+%1,%2,%3,%4,1").arg(family, n, a, b);
}

void SetUpChat(HallServer& hall)
{
    using namespace Protocol;
    // A member's line goes to the others of the hall with his fields; the
    // sender shows his own line himself.
    hall.on(Major::ChatChannel, ChatChannel::Chat, [](HallServer& hall, const HallRequest& r) {
        const int hallNumber = r.fieldInt(1) - ChannelOffset;
        // A line addressed to a hall other than the sender's own is dropped without a reply.
        if (hallNumber != r.client.hall)
            return;
        SendLine(hall, hallNumber, r.client.memberId, QString::number(MemberGrade), r.field(2),
                 r.field(3), &r.client);
    });
    hall.on(Major::ChatChannel, ChatChannel::OneLineMode,
            [](HallServer& hall, const HallRequest& r) {
                // The body is passed on exactly as received, and nobody is left out, so a sender
                // who is in that hall gets it back as well.
                for (const HallClient* c : hall.clientsInHall(r.fieldInt(1) - ChannelOffset))
                    c->send(Major::ChatChannel, Incoming::Channel::OneLineMode, r.body);
            });

    hall.addCommand(QStringLiteral("botchat"),
                    QStringLiteral("botchat: the bots say their lines in the clients' halls"),
                    [](HallServer& hall, const QList<HallClient*>& targets, const QStringList&,
                       const QString&) {
                        QList<int> halls;
                        // Each hall is taken once, so two clients in the same hall do not make the
                        // bots speak twice; hall 0 is passed over.
                        for (const HallClient* c : targets)
                            if (c->hall != 0 && !halls.contains(c->hall))
                                halls << c->hall;
                        for (int h : halls)
                            for (const BotLine& line : BotLines)
                                SendLine(hall, h, QLatin1String(line.id), QLatin1String(line.grade),
                                         QString::fromUtf8(line.text), QLatin1String(line.colour));
                    });
    hall.addCommand(
        QStringLiteral("notice"),
        QStringLiteral("notice FAMILY [ROOM]: a channel notice (help = 1 2 3 4 5 6 7 8 a b c) "
                       "about a room of the clients' halls, the first one when none is given"),
        [](HallServer& hall, const QList<HallClient*>& targets, const QStringList& args,
           const QString&) {
            const QString family = args.value(0);
            // value(0) yields an empty string when no argument was typed, so this covers a bare
            // "notice" too.
            if (family.isEmpty()) {
                hall.log(QStringLiteral("usage: notice FAMILY [ROOM]"));
                return;
            }
            for (const HallClient* c : targets) {
                const QList<HallRoom*> rooms = hall.roomsOfHall(c->hall);
                // A typed room number is looked up in each client's own hall, so the same number
                // can mean a different room for each target.
                const HallRoom* room = args.size() > 1 ? hall.findRoom(c->hall, args.at(1).toInt())
                                       : rooms.isEmpty() ? nullptr
                                                         : rooms.first();
                // A number that matches no room is still put in the notice, which allows one about
                // a room that does not exist; without a number it is 0.
                const int number = room ? room->number : args.value(1).toInt();
                // The names come from the room's first two members, with a bot standing in for
                // each one that is lacking.
                const QString a = room && !room->members.isEmpty() ? room->members.value(0)
                                                                   : QStringLiteral("bot_kim");
                const QString b = room ? room->members.value(1, QStringLiteral("bot_lee"))
                                       : QStringLiteral("bot_lee");
                // A notice is an ordinary chat line from "operator"; only the text from NoticeText
                // marks it as one. It goes to each target client, not to the whole hall.
                const QString body =
                    Body({QString::number(c->hall + ChannelOffset), QStringLiteral("operator"),
                          QStringLiteral("operator"), QString::number(MemberGrade), QString(),
                          NoticeText(family, number, a, b), QStringLiteral("FF0000")});
                c->send(Major::ChatChannel, Incoming::Channel::ChatLine, body);
            }
        });
    hall.addCommand(
        QStringLiteral("oneline"),
        QStringLiteral("oneline SECONDS: the one-line mode of the clients' halls (0 off)"),
        [](HallServer&, const QList<HallClient*>& targets, const QStringList& args,
           const QString&) {
            // An argument that is absent or not a number converts to 0, which turns the mode off.
            for (const HallClient* c : targets)
                if (c->hall != 0)
                    c->send(Major::ChatChannel, Incoming::Channel::OneLineMode,
                            Body({QString::number(c->hall + ChannelOffset),
                                  QString::number(args.value(0).toInt())}));
        });
}

const HallServer::Registration registration(SetUpChat);

} // namespace
