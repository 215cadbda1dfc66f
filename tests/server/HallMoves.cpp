/*
 * Keeps the running games of the rooms: a move, a clock report or a claim is matched to a side by
 * the sender's member id, and what is accepted goes to all clients in the room. The requests carry
 * the hall in field 1 and the room in field 2, which together pick the prepared game. Moves are
 * added to that game, and its move count decides whose turn it is. Time losses and absence claims
 * change only the room's state, and two commands reset a game or show the clocks.
 */
#include "HallGames.h"
#include "HallServer.h"
#include "protocol/Protocol.h"

#include <QHash>

namespace {

using namespace Protocol;

constexpr int kCommandHall = 1;
constexpr int kOverState = 5;

QString Body(const QStringList& fields)
{
    // The bars at both ends are part of the form: 1 and 7 become |1|7|, so the first value is
    // field 1.
    return QLatin1Char('|') + fields.join(QLatin1Char('|')) + QLatin1Char('|');
}

// The last (K,90) of each room and side, as the server keeps it.
QHash<QPair<int, int>, QString>& RemainingTimes()
{
    static QHash<QPair<int, int>, QString> times;
    return times;
}

void SendToRoom(HallServer& hall, int hallNumber, int room, qint32 minor, const QString& body)
{
    // The sender is not left out, so a player in the room gets his own move back with its number.
    const qint32 major = hall.majorOfHall(hallNumber);
    for (const HallClient* c : hall.clientsInRoom(hallNumber, room))
        c->send(major, minor, body);
}

// 1 black, 2 white, 0 when the sender does not play in the room.
int SideOf(const PreparedGame& game, const HallClient& client)
{
    return game.SideOf(client.memberId);
}

QString RoomBody(const HallRequest& r, const QStringList& rest)
{
    return Body(QStringList{QString::number(r.fieldInt(1)), QString::number(r.fieldInt(2))} + rest);
}

void RelayMove(HallServer& hall, const HallRequest& r)
{
    // True means the lecture code has dealt with the move, so neither the turn check nor the
    // game's move list is touched.
    if (HallLectureMove(hall, r))
        return;
    const int hallNumber = r.fieldInt(1);
    const int room = r.fieldInt(2);
    PreparedGame& game = HallGameOf(hallNumber, room);
    const QString move = r.field(3);
    // Without handicap and with no moves, true == true gives 1, Black. With handicap stones, true
    // == false gives 2, White, and after one move false == false gives 1.
    const int side = SideOf(game, r.client);
    // After handicap stones White moves first.
    const int toMove = (game.moves.size() % 2 == 0) == game.handicap.isEmpty() ? 1 : 2;
    const QChar letter = side == 1 ? QLatin1Char('B') : QLatin1Char('W');
    // "B[pd]" passes for Black on his turn. A refused move is only logged, and the sender gets no
    // answer.
    if (side == 0 || side != toMove || move.size() != 5 || move.at(0) != letter) {
        hall.log(QStringLiteral("move refused from %1: %2").arg(r.client.memberId, move));
        return;
    }
    // Stored as the two letters of the point, "pd" from "B[pd]". Appending comes before sending,
    // so the count sent is this move's own number, 1 for the first.
    game.moves.append(move.mid(2, 2));
    SendToRoom(hall, hallNumber, room, Room::Move,
               RoomBody(r, {QString::number(game.moves.size()), move, r.field(4)}));
}

void SetUpMoves(HallServer& hall)
{
    hall.onRoom(Room::Move, RelayMove);
    hall.onRoom(Room::RemainingTime, [](HallServer&, const HallRequest& r) {
        const PreparedGame& game = HallGameOf(r.fieldInt(1), r.fieldInt(2));
        if (const int side = SideOf(game, r.client))
            RemainingTimes()[qMakePair(r.fieldInt(2), side)] = r.field(3);
    });
    hall.onRoom(Room::TimeLoss, [](HallServer& hall, const HallRequest& r) {
        const PreparedGame& game = HallGameOf(r.fieldInt(1), r.fieldInt(2));
        const int side = SideOf(game, r.client);
        // A player can name only his own side: Black sending 2 is dropped without a reply.
        if (side == 0 || side != r.fieldInt(3))
            return;
        if (HallRoom* room = hall.findRoom(r.fieldInt(1), r.fieldInt(2)))
            room->state = kOverState;
        SendToRoom(hall, r.fieldInt(1), r.fieldInt(2), Room::TimeLoss,
                   RoomBody(r, {QString::number(side)}));
    });
    hall.onRoom(Room::AbsenceWinClaim, [](HallServer& hall, const HallRequest& r) {
        const PreparedGame& game = HallGameOf(r.fieldInt(1), r.fieldInt(2));
        const int side = SideOf(game, r.client);
        if (side == 0)
            return;
        if (HallRoom* room = hall.findRoom(r.fieldInt(1), r.fieldInt(2)))
            room->state = kOverState;
        // Names the claimant's side last: White's claim in hall 1, room 7 goes out as |1|7|1|2|.
        SendToRoom(hall, r.fieldInt(1), r.fieldInt(2), Room::AbsenceWinClaim,
                   RoomBody(r, {QStringLiteral("1"), QString::number(side)}));
    });

    hall.addCommand(
        QStringLiteral("clear"),
        QStringLiteral("clear ROOM: the game of a room in hall 1 starts again without moves"),
        [](HallServer& hall, const QList<HallClient*>&, const QStringList& args, const QString&) {
            HallRoom* r = hall.findRoom(kCommandHall, args.value(0).toInt());
            if (!r) {
                hall.log(QStringLiteral("usage: clear ROOM (a room of hall 1)"));
                return;
            }
            // Players and handicap stones stay, so a handicap game starts again with White to
            // move.
            HallGameOf(r->hall, r->number).moves.clear();
            r->state = 1;
        });
    hall.addCommand(
        QStringLiteral("clock"),
        QStringLiteral("clock ROOM: the remaining times the players last reported"),
        [](HallServer& hall, const QList<HallClient*>&, const QStringList& args, const QString&) {
            const int room = args.value(0).toInt();
            // A side that has not reported shows as empty text, and looking it up adds no entry.
            hall.log(QStringLiteral("black %1, white %2")
                         .arg(RemainingTimes().value(qMakePair(room, 1)),
                              RemainingTimes().value(qMakePair(room, 2))));
        });
}

const HallServer::Registration registration(SetUpMoves);

} // namespace
