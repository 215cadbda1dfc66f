/*
 * Keeps bets, member points and jump chances in one static state, keyed by hall and room, and
 * serves them through request handlers and console commands. A bet is checked, taken off the
 * member's points and stored, after which the recomputed figures go to the whole room. A jump
 * chance is started first and then takes guesses, whose results come from a script that a console
 * command may have stored beforehand. Pool figures are worked out from the stored bets whenever
 * they are sent, so there are no running totals to keep in step.
 */
#include "HallGames.h"
#include "HallServer.h"
#include "TestServer.h"
#include "net/FrameWriter.h"

#include <QMap>

// Betting and the point-jump chance in the hall mode: bets on a room's game
// with the pool figures pushed to the room, the member's betting status and
// the bettor lists answered to the asking window, and the jump chance played
// against a scripted series of results.
namespace {

using BodyText::JoinList;

constexpr qint32 BetMinor = 70;
constexpr qint32 JumpMinor = 94;
constexpr qint32 RoomChangeMinor = 93;
constexpr qint64 StartPoints = 150000;

struct Bet
{
    QString member;
    int side = 0; // 1 black, 2 white
    qint64 amount = 0;
};

// One room's game as the betting sees it.
struct Pool
{
    // In order of arrival, with at most one bet per member, since the bet handler refuses a
    // second.
    QList<Bet> bets;

    qint64 total(int side) const
    {
        qint64 sum = 0;
        for (const Bet& b : bets)
            sum += b.side == side ? b.amount : 0;
        return sum;
    }
    int bettors(int side) const
    {
        int n = 0;
        for (const Bet& b : bets)
            n += b.side == side ? 1 : 0;
        return n;
    }
};

// A room's jump chance. The entry may exist before the chance runs, because the script is stored
// ahead of the start.
struct Jump
{
    bool running = false;
    int guesses = 0;
    qint64 points = 0;
    // One letter per guess made, in order: the choices, not whether they were right.
    QString letters;
    QString script; // 'S' a right guess, 'F' a wrong one; right when it runs out
};

struct BettingState
{
    QMap<QPair<int, int>, Pool> pools;
    QMap<QPair<int, int>, Jump> jumps;
    QMap<QString, qint64> points; // member -> points, StartPoints when absent
    // The stake for a chance in any room; it is copied into the Jump when the chance starts, so a
    // later change does not touch a running one.
    qint64 jumpPoints = 1000;
};

// Built on first use, so it is ready however early it is asked for. It lives until the program
// ends.
BettingState& State()
{
    static BettingState state;
    return state;
}

// Class '7', or a sixth character '2' or '3' (blind).
bool IsBettingType(const QString& type)
{
    const QString sixth = type.mid(5, 1);
    return type.mid(2, 1) == QLatin1String("7") || sixth == QLatin1String("2") ||
           sixth == QLatin1String("3");
}

QString BetKey(int hall, int room)
{
    return QStringLiteral("%1-%2").arg(hall).arg(room);
}

// The major number depends on the hall, so it is looked up here and callers pass only the minor.
void SendToRoom(HallServer& hall, int hallNo, int room, qint32 minor, const QString& body)
{
    const qint32 major = hall.majorOfHall(hallNo);
    for (const HallClient* c : hall.clientsInRoom(hallNo, room))
        c->send(major, minor, body, room);
}

// A percentage with one decimal: 300 of 1000 gives "30.0". An empty pool gives "0.0" instead of a
// division by zero.
QString Rate(qint64 part, qint64 whole)
{
    return whole > 0 ? QString::number(100.0 * double(part) / double(whole), 'f', 1)
                     : QStringLiteral("0.0");
}

// The payout per point staked, after 4 percent of the pool is held back. With 300 on one side of
// 1000 it is 0.96 * 1000 / 300, "3.20"; the side with 700 gets "1.37". A side without bets gives
// "0", as there is nothing to divide by.
QString Odds(qint64 side, qint64 whole)
{
    return side > 0 ? QString::number(0.96 * double(whole) / double(side), 'f', 2)
                    : QStringLiteral("0");
}

// Fields 1 to 19 of the room's betting message.
QString Figures(int hallNo, int room)
{
    // operator[] adds an empty pool for a room not seen before, so a room without bets gets
    // figures of zero rather than an error.
    const Pool& p = State().pools[{hallNo, room}];
    const qint64 black = p.total(1), white = p.total(2), whole = black + white;
    // The order is fixed by position. Black comes before white up to the key in field 11; after it
    // white comes first, in fields 12 and 14, and black follows in 13 and 17. Swapping a pair
    // would show one side's figures for the other.
    return JoinList({QString::number(hallNo), QString::number(room), Rate(black, whole),
                     Rate(white, whole), QString::number(black), QString::number(white),
                     Odds(black, whole), Odds(white, whole), QString::number(p.bettors(1)),
                     QString::number(p.bettors(2)), BetKey(hallNo, room),
                     whole > 0 ? Rate(white, whole) : QStringLiteral("0.0"),
                     whole > 0 ? Rate(black, whole) : QStringLiteral("0.0"),
                     QString::number(p.bettors(2)), QStringLiteral("0"), QStringLiteral("1"),
                     QString::number(p.bettors(1)), QStringLiteral("0"), QStringLiteral("1")});
}

// Requests name the game by its text key, so the key of each pool is rebuilt and compared. The
// result points into the pool's own list: use it at once, before a bet is added or the state is
// reset. Null means the member has no bet there.
const Bet* BetOf(const QString& key, const QString& member)
{
    for (auto it = State().pools.cbegin(); it != State().pools.cend(); ++it) {
        if (BetKey(it.key().first, it.key().second) != key)
            continue;
        for (const Bet& b : it.value().bets)
            if (b.member == member)
                return &b;
    }
    return nullptr;
}

void SendJump(HallServer& hall, int hallNo, int room, int active, int success)
{
    const Jump& j = State().jumps[{hallNo, room}];
    SendToRoom(hall, hallNo, room, JumpMinor,
               JoinList({QString::number(hallNo), QString::number(room), QString::number(active),
                         QString::number(success), QString::number(j.guesses),
                         QString::number(j.points), j.letters}));
}

// Plays one guess of a running chance; the caller checks that it runs. Each guess uses up one
// script letter, and only 'F' is wrong. From 1000 points the script "SF" gives 2000, then 0 and
// the end.
void Guess(HallServer& hall, int hallNo, int room, int choice)
{
    Jump& j = State().jumps[{hallNo, room}];
    const bool right = j.script.isEmpty() || j.script.at(0) != QLatin1Char('F');
    if (!j.script.isEmpty())
        j.script.remove(0, 1);
    ++j.guesses;
    j.letters += choice == 1 ? QLatin1Char('O') : QLatin1Char('E');
    j.points = right ? j.points * 2 : 0;
    // Sent before running is cleared, so the last guess also goes out as active, with its result.
    // Ten right guesses end the chance too, at 1024 times the stake.
    SendJump(hall, hallNo, room, 1, right ? 1 : 0);
    if (!right || j.guesses >= 10)
        j.running = false;
}

// The winner said yes: the chance starts from the points at stake.
void StartJump(HallServer& hall, int hallNo, int room)
{
    Jump& j = State().jumps[{hallNo, room}];
    // The assignment below replaces the whole entry, so the script is saved first and put back;
    // otherwise a script set from the console would be lost at the start. Guesses, letters and
    // points begin afresh.
    const QString script = j.script;
    j = Jump{true, 0, State().jumpPoints, QString(), script};
    SendJump(hall, hallNo, room, 1, 1);
}

void SetUpBetting(HallServer& hall)
{
    // The static state outlives a server, so bets and points from an earlier one are dropped here.
    State() = BettingState();
    hall.onRoom(BetMinor, [](HallServer& hall, const HallRequest& r) {
        const int hallNo = r.fieldInt(1), room = r.fieldInt(2);
        Pool& pool = State().pools[{hallNo, room}];
        // Text that is not a number becomes 0 and is refused below along with zero and negative
        // amounts.
        const qint64 amount = r.field(4).toLongLong();
        // A new member is entered with the starting points first, since operator[] alone would
        // create the entry with 0 and every bet would be over the limit.
        if (!State().points.contains(r.client.memberId))
            State().points.insert(r.client.memberId, StartPoints);
        qint64& points = State().points[r.client.memberId];
        // One bet per member and room, tested before the amount, so a second bet gets 800 even
        // when its amount is also too high.
        if (BetOf(BetKey(hallNo, room), r.client.memberId)) {
            r.refuse(QStringLiteral("800"), QStringLiteral("already bet"));
            return;
        }
        if (amount <= 0 || amount > points) {
            r.refuse(QStringLiteral("803"), QStringLiteral("over the limit"));
            return;
        }
        // The stake leaves the balance at once, and that balance serves all rooms: after 100000 of
        // 150000 in one room, a bet of 60000 in another is refused with 803.
        points -= amount;
        // Side 1 is black; any other value is stored as white, so a bet's side is always 1 or 2.
        pool.bets << Bet{r.client.memberId, r.fieldInt(3) == 1 ? 1 : 2, amount};
        SendToRoom(hall, hallNo, room, BetMinor, Figures(hallNo, room));
    });
    // Answers only the asker. Side 0 and amount 0 say that no bet was made, and a member without
    // an entry is shown the starting points without one being created.
    hall.on(7, 11, [](HallServer&, const HallRequest& r) {
        const Bet* bet = BetOf(r.field(3), r.client.memberId);
        const qint64 points = State().points.value(r.client.memberId, StartPoints);
        r.answer(7, 11,
                 JoinList({QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("2"),
                           QStringLiteral("2"), QString::number(points), QStringLiteral("50"),
                           QString::number(bet ? bet->side : 0),
                           QString::number(bet ? bet->amount : 0)}));
    });
    hall.on(7, 17, [](HallServer&, const HallRequest& r) {
        // The third field holds the place of the count, which is known only after the walk. Each
        // bettor adds six fields, so two bettors make 15 in all.
        QStringList fields{r.field(1), r.field(2), QString()};
        int count = 0;
        for (auto it = State().pools.cbegin(); it != State().pools.cend(); ++it) {
            if (BetKey(it.key().first, it.key().second) != r.field(1))
                continue;
            for (const Bet& b : it.value().bets) {
                if (b.side != r.fieldInt(2))
                    continue;
                fields << b.member << b.member << QString() << QStringLiteral("35") << QString()
                       << QString::number(b.amount);
                ++count;
            }
        }
        fields[2] = QString::number(count);
        r.answer(7, 17, JoinList(fields));
    });
    hall.onRoom(JumpMinor, [](HallServer& hall, const HallRequest& r) {
        const int hallNo = r.fieldInt(1), room = r.fieldInt(2), choice = r.fieldInt(3);
        Jump& j = State().jumps[{hallNo, room}];
        // Choice 0 ends the chance and is sent as not active, with points and letters kept. Any
        // other choice starts a chance that is not running and counts as a guess only after that,
        // so the winner's yes uses up no script letter.
        if (choice == 0) {
            j.running = false;
            SendJump(hall, hallNo, room, 0, 1);
        } else if (!j.running) {
            StartJump(hall, hallNo, room);
        } else {
            Guess(hall, hallNo, room, choice);
        }
    });

    hall.addCommand(
        QStringLiteral("betting"),
        QStringLiteral("betting HALL ROOM: pushes the room's betting figures to its "
                       "members"),
        [](HallServer& hall, const QList<HallClient*>&, const QStringList& args, const QString&) {
            // A missing or unreadable argument becomes 0, so the one test below covers both and
            // prints the usage.
            const int hallNo = args.value(0).toInt(), room = args.value(1).toInt();
            if (hallNo <= 0 || room <= 0) {
                hall.log(QStringLiteral("usage: betting HALL ROOM"));
                return;
            }
            SendToRoom(hall, hallNo, room, BetMinor, Figures(hallNo, room));
        });
    hall.addCommand(QStringLiteral("points"),
                    QStringLiteral("points N: the named members' points for betting"),
                    [](HallServer& hall, const QList<HallClient*>& targets, const QStringList& args,
                       const QString&) {
                        bool ok = false;
                        const qint64 points = args.value(0).toLongLong(&ok);
                        // Tells an unreadable number from a real 0, which is a valid balance. Bets
                        // already placed stay as they are.
                        if (!ok) {
                            hall.log(QStringLiteral("usage: points N"));
                            return;
                        }
                        for (const HallClient* c : targets)
                            State().points[c->memberId] = points;
                    });
    hall.addCommand(
        QStringLiteral("roomtype"),
        QStringLiteral("roomtype HALL ROOM CODE: the room's type code, as an operator changes "
                       "it, sent to its members (117122 a betting game with the jump chance, "
                       "117123 a blind betting game); a betting game's figures follow"),
        [](HallServer& hall, const QList<HallClient*>&, const QStringList& args, const QString&) {
            const int hallNo = args.value(0).toInt(), room = args.value(1).toInt();
            HallRoom* r = hall.findRoom(hallNo, room);
            // The room must exist here, because its type is changed in place; the other room
            // commands work from the numbers alone.
            if (!r || args.size() < 3) {
                hall.log(QStringLiteral("usage: roomtype HALL ROOM CODE (an existing room)"));
                return;
            }
            // Stored before the messages go out, so the test below already sees the new type and
            // figures follow only for a betting game.
            r->type = args.at(2);
            SendToRoom(hall, hallNo, room, RoomChangeMinor,
                       JoinList({QString::number(hallNo), QString::number(room), QString(),
                                 QString(), r->type}));
            if (IsBettingType(r->type))
                SendToRoom(hall, hallNo, room, BetMinor, Figures(hallNo, room));
        });
    hall.addCommand(
        QStringLiteral("jumpstart"),
        QStringLiteral("jumpstart HALL ROOM: starts the room's jump chance as the winner's yes "
                       "does, for a game that ended without the question"),
        [](HallServer& hall, const QList<HallClient*>&, const QStringList& args, const QString&) {
            const int hallNo = args.value(0).toInt(), room = args.value(1).toInt();
            if (hallNo <= 0 || room <= 0) {
                hall.log(QStringLiteral("usage: jumpstart HALL ROOM"));
                return;
            }
            // Takes the same path as the player's yes, so a stored script applies. A chance
            // already running starts over.
            StartJump(hall, hallNo, room);
        });
    hall.addCommand(
        QStringLiteral("jump"),
        QStringLiteral("jump HALL ROOM SCRIPT [POINTS]: the results of the room's next jump "
                       "chance, S right and F wrong per guess (right when it runs out), "
                       "starting from POINTS (default 1000)"),
        [](HallServer& hall, const QList<HallClient*>&, const QStringList& args, const QString&) {
            const int hallNo = args.value(0).toInt(), room = args.value(1).toInt();
            if (hallNo <= 0 || room <= 0 || args.size() < 3) {
                hall.log(QStringLiteral("usage: jump HALL ROOM SCRIPT [POINTS]"));
                return;
            }
            // Upper case because Guess compares with a capital 'F'; a typed "sf" would otherwise
            // count as all right. Nothing is sent: the chance still has to be started.
            State().jumps[{hallNo, room}].script = args.at(2).toUpper();
            if (args.size() > 3)
                State().jumpPoints = args.at(3).toLongLong();
        });
}

// Constructed at program start, which hands the set-up function to the server without a call from
// elsewhere.
const HallServer::Registration registration(SetUpBetting);

} // namespace

// The way in for code outside: sends the current figures to one client instead of the whole room,
// and nothing when the room's type has no betting.
void HallSendBettingFigures(HallServer& hall, const HallClient& client, const HallRoom& room)
{
    if (IsBettingType(room.type))
        client.send(hall.majorOfHall(room.hall), BetMinor, Figures(room.hall, room.number),
                    room.number);
}
