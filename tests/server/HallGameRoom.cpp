/*
 * Answers what a client asks on opening a game room: the game header, the move list and the room's
 * state, each built when asked from the HallRoom and from a PreparedGame table keyed by hall and
 * room number. SetUpGameRoom fills two rooms, then registers those three handlers and the console
 * commands "state" and "seat", which change a room and tell the clients in it. The handlers look
 * games up without creating them, while "seat" and HallGameOf add an entry for a room that had
 * none. From then on the room counts as having a game, with the default players and no moves.
 */
#include "HallGames.h"
#include "HallServer.h"
#include "protocol/Protocol.h"

#include <QHash>

namespace {

using namespace Protocol;

// The outer separators make field numbers start at 1 when the text is split: {"1", "30"} becomes
// "|1|30|", whose part 0 is empty and part 1 is "1".
QString Body(const QStringList& fields)
{
    return QLatin1Char('|') + fields.join(QLatin1Char('|')) + QLatin1Char('|');
}

// Thirty moves in which Black takes one stone, White one and Black then two.
const QStringList kThirtyMoves = QStringLiteral("ed ee de pd fe dp ef pp qp qq cc qo cd rp ij jj "
                                                "kj jk ji aa ik ab kk ba jl dq ac ep bb fq")
                                     .split(QLatin1Char(' '));

constexpr int kPreparedHall = 1;
constexpr int kPreparedRoom = 30;
constexpr int kHandicapRoom = 31;

// A static inside the function is built on the first call, so the table is ready whatever order
// the static objects of other files start in. An insertion may rehash the table, so don't keep a
// reference or pointer to an entry across one.
QHash<QPair<int, int>, PreparedGame>& Games()
{
    static QHash<QPair<int, int>, PreparedGame> games;
    return games;
}

// Null when the room has no game. constFind adds nothing, where operator[] would turn each room
// asked about into one with a game.
const PreparedGame* GameOf(int hall, int room)
{
    const auto it = Games().constFind(qMakePair(hall, room));
    return it == Games().constEnd() ? nullptr : &*it;
}

// For "sente" and 20 this gives "sente::20:sente:KR"; the slot after the first id stays empty.
QString SgfPlayer(const QString& id, int grade)
{
    return id + QStringLiteral("::") + QString::number(grade) + QLatin1Char(':') + id +
           QStringLiteral(":KR");
}

QString Header(const PreparedGame* game)
{
    QString h = QStringLiteral("(;GM[1]SZ[19]");
    if (game)
        h += QStringLiteral("PB[%1]PW[%2]")
                 .arg(SgfPlayer(game->blackId, 20), SgfPlayer(game->whiteId, 18));
    h += QStringLiteral("TM[1800]OT[3:30]DT[20240301120000]KM[6.5]");
    // A stone takes four characters, so "[dd][pp]" has eight and gives HA[2]AB[dd][pp]. The count
    // is right just for points written in this form, with nothing between them.
    if (game && !game->handicap.isEmpty())
        h += QStringLiteral("HA[%1]AB%2").arg(game->handicap.size() / 4).arg(game->handicap);
    else
        h += QStringLiteral("HA[0]");
    return h + QStringLiteral(")");
}

// The text opens with "0" and then has one entry a move, with the mover's remaining seconds:
// "0B[ed]BL[1780];W[ee]WL[1780];B[de]BL[1760];". The clock drops by 20 before each even index, so
// both moves of a pair show the same time.
QString MoveList(const PreparedGame* game)
{
    if (!game || game->moves.isEmpty())
        return QString();
    QString list = QStringLiteral("0");
    int seconds = 1800;
    for (qsizetype i = 0; i < game->moves.size(); ++i) {
        // After handicap stones White moves first.
        const bool blackMoves = (i % 2 == 0) == game->handicap.isEmpty();
        const QChar colour = blackMoves ? QLatin1Char('B') : QLatin1Char('W');
        if (i % 2 == 0)
            seconds -= 20;
        list += QStringLiteral("%1[%2]%1L[%3];").arg(colour).arg(game->moves[i]).arg(seconds);
    }
    return list;
}

// Twelve fields, as many as ObserverFields gives. The empty ones hold positions, and dropping one
// would shift whatever follows in the body.
QStringList PlayerFields(const QString& id, int grade, int memberClass)
{
    return {id,        id,
            QString(), QString::number(grade),
            QString(), QString::number(memberClass),
            QString(), QStringLiteral("KR"),
            id,        QStringLiteral("0"),
            QString(), QString()};
}

QStringList ObserverFields(const QString& id)
{
    return {id,        id,
            QString(), QStringLiteral("35"),
            QString(), QStringLiteral("2"),
            QString(), QString(),
            id,        QString(),
            QString(), QString()};
}

QString RoomInformation(const HallRoom& r, const PreparedGame* game)
{
    QStringList f{QString::number(r.hall), QString::number(r.number), QStringLiteral("0")};
    // A copy, since the players are struck from it below and the room's own member list must stay
    // whole.
    QStringList observers = r.members;
    // Players seated in the room itself come before those of the prepared game. With neither, "N"
    // stands alone and no player fields follow, so later fields have no fixed number.
    if (!r.black.isEmpty()) {
        f << QStringLiteral("A") << PlayerFields(r.black, 35, 2) << PlayerFields(r.white, 35, 2);
        observers.removeAll(r.black);
        observers.removeAll(r.white);
    } else if (game) {
        f << QStringLiteral("A") << PlayerFields(game->blackId, 20, 2)
          << PlayerFields(game->whiteId, 18, 3);
        observers.removeAll(game->blackId);
        observers.removeAll(game->whiteId);
    } else {
        f << QStringLiteral("N");
    }
    f << QStringLiteral("13") << r.type << QString();
    for (int i = 0; i < 8; ++i)
        f << QString();
    f << r.title << QStringLiteral("12000") << QStringLiteral("34000")
      << QString::number(r.chatWaitSeconds);
    // The count goes before the rows, after the players were removed, so that it matches the rows
    // that follow.
    f << QString::number(observers.size());
    for (const QString& id : std::as_const(observers))
        f << ObserverFields(id);
    f << QString::number(game ? game->moves.size() : 0);
    return Body(f);
}

// The entry of a player (role 3 black, 4 white) in the room's state.
QString PlayerEntry(const HallRoom& r, const QString& id, int role)
{
    // The room's state travels as field 15 and the role as field 16, which is how a player's entry
    // can announce a new state.
    return Body({QString::number(r.hall), QString::number(r.number), id, id, QString(),
                 QStringLiteral("20"), QString(), QStringLiteral("2"), QString(), QString(), id,
                 QString(), QString(), QString(), QString::number(r.state), QString::number(role),
                 QString(), r.title});
}

void SendToRoom(HallServer& hall, const HallRoom& r, qint32 minor, const QString& body)
{
    const qint32 major = hall.majorOfHall(r.hall);
    for (const HallClient* c : hall.clientsInRoom(r.hall, r.number))
        c->send(major, minor, body);
}

void SetUpGameRoom(HallServer& hall)
{
    HallRoom& prepared = hall.room(kPreparedHall, kPreparedRoom);
    prepared.title = QStringLiteral("Prepared game");
    prepared.type = QStringLiteral("002000");
    prepared.state = 1;
    prepared.kept = true;
    Games()[qMakePair(kPreparedHall, kPreparedRoom)].moves = kThirtyMoves;
    HallRoom& handicapped = hall.room(kPreparedHall, kHandicapRoom);
    handicapped.title = QStringLiteral("Handicap game");
    handicapped.type = QStringLiteral("002000");
    handicapped.state = 1;
    handicapped.kept = true;
    // The players stay the defaults, as in the other room. With a handicap set, MoveList gives
    // index 0 to White, so this game opens W[qd], B[de].
    PreparedGame& twoStones = Games()[qMakePair(kPreparedHall, kHandicapRoom)];
    twoStones.handicap = QStringLiteral("[dd][pp]");
    twoStones.moves = QStringLiteral("qd de pd fe dp ef qp qq cc qo").split(QLatin1Char(' '));

    hall.onRoom(Room::GameHeader, [](HallServer& hall, const HallRequest& r) {
        // A negotiated room has the header of its agreed conditions.
        // Field 7 names the room, so a window watching several finds the game.
        const HallRoom* room = hall.findRoom(r.fieldInt(1), r.fieldInt(2));
        const QString number = QString::number(r.fieldInt(2));
        // Four empty fields after the header and the figure bring the room number to field 7. It
        // is taken from the request, so it is there even when no such room is found.
        const QStringList gap{QString(), QString(), QString(), QString()};
        if (room && !room->header.isEmpty()) {
            r.answer(
                r.major, Room::GameHeader,
                Body(QStringList{room->header, QStringLiteral("0")} + gap + QStringList{number}));
            return;
        }
        r.answer(
            r.major, Room::GameHeader,
            Body(QStringList{Header(GameOf(r.fieldInt(1), r.fieldInt(2))), QStringLiteral("500")} +
                 gap + QStringList{number}));
    });
    hall.onRoom(Room::MoveList, [](HallServer&, const HallRequest& r) {
        // Field 3 names the room, as in the header.
        r.answer(r.major, Room::MoveList,
                 Body({MoveList(GameOf(r.fieldInt(1), r.fieldInt(2))), QString(),
                       QString::number(r.fieldInt(2))}));
    });
    hall.onRoom(Room::RoomState, [](HallServer& hall, const HallRequest& r) {
        HallRoom* room = hall.findRoom(r.fieldInt(1), r.fieldInt(2));
        if (!room) {
            r.refuse(QStringLiteral("400"), QStringLiteral("No such room."));
            return;
        }
        // A lecture room's state is answered inside this call; going on after true would answer
        // the request twice.
        if (HallAnswerLectureState(hall, r, *room))
            return;
        r.answer(r.major, Room::RoomState,
                 RoomInformation(*room, GameOf(room->hall, room->number)));
        // Must come after the answer, as the figures are meant for a member who already has the
        // room's information.
        HallSendBettingFigures(hall, r.client, *room);
    });

    hall.addCommand(
        QStringLiteral("state"),
        QStringLiteral("state ROOM N: the room state of a room in hall 1 (1 playing, 2 paused, 4 "
                       "counting, 5 over, 6 waiting), announced by a player's entry"),
        [](HallServer& hall, const QList<HallClient*>&, const QStringList& args, const QString&) {
            HallRoom* r = hall.findRoom(kPreparedHall, args.value(0).toInt());
            bool ok = false;
            // The flag tells a missing or malformed state from a real 0, which toInt returns for
            // both.
            const int state = args.value(1).toInt(&ok);
            if (!r || !ok) {
                hall.log(QStringLiteral("usage: state ROOM N (a room of hall 1)"));
                return;
            }
            // Set before the entry is built, because PlayerEntry reads the state from the room.
            r->state = state;
            const PreparedGame* game = GameOf(r->hall, r->number);
            const QString white = game ? game->whiteId : PreparedGame().whiteId;
            const QString black = game ? game->blackId : PreparedGame().blackId;
            // A member's own entry would start his handshake again.
            if (hall.client(white))
                SendToRoom(hall, *r, Room::EnterRoom, PlayerEntry(*r, black, 3));
            else
                SendToRoom(hall, *r, Room::EnterRoom, PlayerEntry(*r, white, 4));
        });
    hall.addCommand(
        QStringLiteral("seat"),
        QStringLiteral("seat ROOM black|white|free: @member plays that colour of the room's "
                       "game, which starts again in the room; free gives both seats back"),
        [](HallServer& hall, const QList<HallClient*>& targets, const QStringList& args,
           const QString&) {
            HallRoom* r = hall.findRoom(kPreparedHall, args.value(0).toInt());
            const QString colour = args.value(1);
            const bool free = colour == QLatin1String("free");
            // Checked before the table is touched, since the operator[] below would create a game
            // even for a mistyped command. Taking a colour needs exactly one target; "free" needs
            // none.
            if (!r || (!free && targets.size() != 1) ||
                (!free && colour != QLatin1String("black") && colour != QLatin1String("white"))) {
                hall.log(QStringLiteral("usage: @member seat ROOM black|white, or seat ROOM free"));
                return;
            }
            PreparedGame& game = Games()[qMakePair(r->hall, r->number)];
            if (free) {
                game.blackId = PreparedGame().blackId;
                game.whiteId = PreparedGame().whiteId;
            } else {
                (colour == QLatin1String("black") ? game.blackId : game.whiteId) =
                    targets.first()->memberId;
            }
            r->state = 1;
            SendToRoom(hall, *r, Room::RelayGame,
                       Body({QString::number(r->hall), QString::number(r->number)}));
        });
}

const HallServer::Registration registration(SetUpGameRoom);

} // namespace

PreparedGame& HallGameOf(int hall, int room)
{
    return Games()[qMakePair(hall, room)];
}

// Returns copies and leaves the table alone: a room without a game gives the default ids and still
// has none afterwards.
QPair<QString, QString> HallGamePlayers(int hall, int room)
{
    const PreparedGame* game = GameOf(hall, room);
    const PreparedGame fallback;
    return {game ? game->blackId : fallback.blackId, game ? game->whiteId : fallback.whiteId};
}
