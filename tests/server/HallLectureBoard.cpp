/*
 * Drives the board of lecture rooms: the lecturer's moves, loaded records and board modes change
 * the room's stored game and then go to the clients in the room. A lecture room can also relay
 * another room's game, and the table of relays links the two. While a link stands, the lecturer's
 * own moves are refused and each bot move is copied into the linked rooms; loading a record ends
 * the link. The two functions at the end return true once a lecture room's message is dealt with,
 * even by refusal, and false for other rooms.
 */
#include "HallGames.h"
#include "HallRecords.h"
#include "HallServer.h"
#include "protocol/Protocol.h"

#include <QHash>
#include <QTimer>

namespace {

using namespace Protocol;

constexpr int kLectureHall = 120;
constexpr int kBotRoom = 51;
constexpr int kBotMoveMs = 1000;
constexpr int kOwnBoardState = 8;
constexpr int kRecordState = 7;

QString Body(const QStringList& fields)
{
    // Puts a bar before, between and after the fields: "120" and "51" become "|120|51|". Fields()
    // below undoes it.
    return QLatin1Char('|') + fields.join(QLatin1Char('|')) + QLatin1Char('|');
}

bool IsLectureRoom(const HallRoom* r)
{
    return r && r->type.size() >= 3 && r->type.at(2) == QLatin1Char('r');
}

// The room each lecture room relays, by lecture room number; 0 for none.
QHash<QPair<int, int>, int>& Relays()
{
    // One table for the whole process, built on first use. A lookup with value() gives 0 for an
    // absent key, so a room without an entry counts as relaying nothing.
    static QHash<QPair<int, int>, int> relays;
    return relays;
}

void SendToRoom(HallServer& hall, int hallNumber, int room, qint32 minor, const QStringList& rest)
{
    const qint32 major = hall.majorOfHall(hallNumber);
    // Hall and room numbers lead every body, so callers pass only what follows them. The sender is
    // not filtered out here.
    const QString body =
        Body(QStringList{QString::number(hallNumber), QString::number(room)} + rest);
    for (const HallClient* c : hall.clientsInRoom(hallNumber, room))
        c->send(major, minor, body);
}

QString Player(const QString& id, const QString& name, const QString& grade, const QString& key)
{
    // The output order differs from the arguments: grade comes before name, as in
    // "bot51b::20:bot51b:KR".
    return id + QStringLiteral("::") + grade + QLatin1Char(':') + name + QLatin1Char(':') + key;
}

// A record of the load message: result, times, komi, handicap, the two
// players and the moves, as the lecturer's client sent them from field 3 on.
void LoadRecord(HallRoom& room, const QStringList& f)
{
    // Indexes count from the hall number at 0, so White is at 9 to 12 and Black at 13 to 16,
    // though the header names Black first. Field 2 goes in as it came, without a tag around it.
    // The nine-argument arg() replaces all markers in one pass, so a percent sign in a name is not
    // taken for a marker.
    room.header = QStringLiteral("(;GM[1]SZ[19]PB[%1]PW[%2]%3TM[%4]OT[%5:%6]KM[%7]HA[%8]%9)")
                      .arg(Player(f.value(13), f.value(14), f.value(15), f.value(16)),
                           Player(f.value(9), f.value(10), f.value(11), f.value(12)), f.value(2),
                           f.value(3), f.value(4), f.value(5), f.value(6), f.value(7),
                           f.value(8).isEmpty() ? QString() : "AB" + f.value(8));
    PreparedGame& game = HallGameOf(room.hall, room.number);
    // Starts from an empty game, or the new moves would be added to those of the previous record.
    game = PreparedGame();
    game.handicap = f.value(8);
    for (qsizetype i = 17; i < f.size(); ++i)
        if (f.at(i).size() == 5)
            game.moves << f.at(i).mid(2, 2);
}

QStringList Fields(const QString& body)
{
    // "|120|50|x|" splits into five parts with an empty one at each end, and both ends are
    // dropped. Just one empty part goes at the end, so an empty last field survives: "|a||" gives
    // "a" and "".
    QStringList f = body.split(QLatin1Char('|'));
    if (!f.isEmpty())
        f.removeFirst();
    if (!f.isEmpty() && f.last().isEmpty())
        f.removeLast();
    return f;
}

// The lecturer's messages of the board; a listener's are dropped.
bool FromLecturer(HallServer& hall, const HallRequest& r, HallRoom*& room)
{
    // Callers must go by the return value, not by the pointer: on false, room may still point to a
    // room that is no lecture room. It is cleared only when somebody other than the lecturer sent
    // the message.
    room = hall.findRoom(r.fieldInt(1), r.fieldInt(2));
    if (!IsLectureRoom(room))
        return false;
    if (room->white == r.client.memberId)
        return true;
    hall.log(QStringLiteral("lecture board message from %1, who does not lecture")
                 .arg(r.client.memberId));
    room = nullptr;
    return false;
}

// The bots' game: Black along the third line, White along the seventeenth,
// a move a second, and again from the start once the lines are full.
void BotStep(HallServer& hall)
{
    HallRoom& room = hall.room(kLectureHall, kBotRoom);
    PreparedGame& game = HallGameOf(kLectureHall, kBotRoom);
    const qsizetype n = game.moves.size();
    // Two lines of 19 points make 38 moves. The tick after the last move only clears the board, so
    // a round takes 39 ticks.
    if (n >= 38) {
        game.moves.clear();
        SendToRoom(hall, kLectureHall, kBotRoom, Room::RelayGame, {});
        return;
    }
    const bool black = n % 2 == 0;
    // Both colours share a column, which moves on every second move: n = 0 gives "ac", n = 1 "aq",
    // n = 2 "bc" and n = 37 "sq".
    const QString point = QString(QChar(u'a' + int(n / 2))) + (black ? u'c' : u'q');
    game.moves << point;
    // Move number, move and clock: n = 4 gives "5", "B[cc]" and "BL[596]". The clock falls by one
    // with each move of either colour.
    const QStringList move{QString::number(n + 1),
                           (black ? QStringLiteral("B[") : QStringLiteral("W[")) + point +
                               QLatin1Char(']'),
                           (black ? QStringLiteral("BL[") : QStringLiteral("WL[")) +
                               QString::number(600 - int(n)) + QLatin1Char(']')};
    SendToRoom(hall, kLectureHall, kBotRoom, Room::Move, move);
    for (auto it = Relays().cbegin(); it != Relays().cend(); ++it) {
        if (it.value() != kBotRoom || it.key().first != kLectureHall)
            continue;
        // The whole list is copied, not just the new move, so the linked room's game equals the
        // bots' game after each move. The review is told the new length before the move goes out.
        HallGameOf(it.key().first, it.key().second).moves = game.moves;
        HallFollowReview(it.key().first, it.key().second, int(game.moves.size()));
        SendToRoom(hall, it.key().first, it.key().second, Room::Move, move);
    }
    room.state = 1;
}

void StartBots(HallServer& hall)
{
    HallRoom& room = hall.room(kLectureHall, kBotRoom);
    // The kept flag doubles as the mark that the bots run. A second "botgame" stops here, as
    // another timer would double their pace.
    if (room.kept)
        return;
    room.title = QStringLiteral("Bots' game");
    room.type = QStringLiteral("001000");
    room.state = 1;
    room.kept = true;
    room.black = QStringLiteral("bot51b");
    room.white = QStringLiteral("bot51w");
    PreparedGame& game = HallGameOf(kLectureHall, kBotRoom);
    game = PreparedGame();
    game.blackId = room.black;
    game.whiteId = room.white;
    room.header = QStringLiteral("(;GM[1]SZ[19]PB[bot51b::20:bot51b:KR]PW[bot51w::20:bot51w:KR]"
                                 "TM[600]OT[3:30]KM[6.5]HA[0])");
    // The hall's lobbies list the game at once.
    const QString record =
        QLatin1Char('|') + QString::number(kLectureHall) + Body(HallRecords::RoomRecord(room));
    for (const HallClient* c : hall.clientsInHall(kLectureHall))
        c->send(hall.majorOfHall(kLectureHall), Incoming::Room::RoomChanged, record);
    // The hall is both parent and context of the timer, so the captured reference is not used
    // after the hall is gone.
    auto* timer = new QTimer(&hall);
    QObject::connect(timer, &QTimer::timeout, &hall, [&hall] { BotStep(hall); });
    timer->start(kBotMoveMs);
}

void SetUpLectureBoard(HallServer& hall)
{
    hall.onRoom(Room::LectureBoardMode, [](HallServer& hall, const HallRequest& r) {
        HallRoom* room = nullptr;
        if (!FromLecturer(hall, r, room))
            return;
        const int source = r.fieldInt(3);
        const int mode = r.fieldInt(4);
        if (mode == 1) {
            // The source is looked for in the lecturer's own hall, and a room cannot relay itself.
            const HallRoom* from = hall.findRoom(room->hall, source);
            if (!from || source == room->number) {
                r.refuse(QStringLiteral("400"), QStringLiteral("No such game to relay."));
                return;
            }
            room->header = from->header;
            // Takes over the game as it stands, with the review set to its last move. Later moves
            // arrive only through BotStep, for a link to room 51 of hall 120.
            HallGameOf(room->hall, room->number) = HallGameOf(from->hall, from->number);
            Relays()[qMakePair(room->hall, room->number)] = source;
            room->state = kOwnBoardState;
            HallSetReview(room->hall, room->number, r.client.memberId,
                          int(HallGameOf(from->hall, from->number).moves.size()));
        }
        // Reached for other modes too, which change nothing here and are just passed on. A refused
        // relay has returned before this, so the room does not hear of it.
        SendToRoom(hall, room->hall, room->number, Room::LectureBoardMode,
                   {r.field(3), r.field(4), r.field(5)});
    });

    hall.addCommand(
        QStringLiteral("botgame"),
        QStringLiteral("botgame: two bots play a game in room 51 of hall 120, a move a second, "
                       "for the lecture rooms to relay"),
        [](HallServer& hall, const QList<HallClient*>&, const QStringList&, const QString&) {
            StartBots(hall);
        });
}

const HallServer::Registration registration(SetUpLectureBoard);

} // namespace

bool HallLectureMove(HallServer& hall, const HallRequest& r)
{
    HallRoom* room = hall.findRoom(r.fieldInt(1), r.fieldInt(2));
    if (!IsLectureRoom(room))
        return false;
    // A linked room gives its source number, such as 51, which counts as true and blocks the move;
    // otherwise the lecturer's stones would mix with the relayed game.
    if (room->white != r.client.memberId || Relays().value(qMakePair(room->hall, room->number))) {
        hall.log(QStringLiteral("lecture move refused from %1").arg(r.client.memberId));
        return true;
    }
    PreparedGame& game = HallGameOf(room->hall, room->number);
    // "B[qd]" is stored as "qd", while the room gets the field as sent. The number sent is the
    // count after adding, so the first move is 1.
    game.moves << r.field(3).mid(2, 2);
    SendToRoom(hall, room->hall, room->number, Room::Move,
               {QString::number(game.moves.size()), r.field(3), r.field(4)});
    HallSetReview(room->hall, room->number, r.client.memberId, int(game.moves.size()));
    return true;
}

bool HallLectureLoad(HallServer& hall, const HallRequest& r)
{
    HallRoom* room = hall.findRoom(r.fieldInt(1), r.fieldInt(2));
    if (!IsLectureRoom(room))
        return false;
    // Looks the room up again, and clears the pointer for a sender who is not the lecturer, so
    // nothing below may run then.
    if (!FromLecturer(hall, r, room))
        return true;
    const QStringList f = Fields(r.body);
    LoadRecord(*room, f);
    // The new board's record is the one of the player "pavo".
    const bool ownBoard = f.value(9) == QLatin1String("pavo");
    room->state = ownBoard ? kOwnBoardState : kRecordState;
    // Without this, the next bot move would overwrite the loaded game, and the lecturer's own
    // moves would stay refused.
    Relays().remove(qMakePair(room->hall, room->number));
    // The review starts at 0, before the first move, even when the record brought moves along.
    HallSetReview(room->hall, room->number, r.client.memberId, 0);
    SendToRoom(hall, room->hall, room->number, Room::LoadGibo, {});
    return true;
}
