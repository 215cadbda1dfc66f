/*
 * Runs the shared review of a game, in which one host steers the board that everyone in the room
 * sees. A request and its answer make the asker the host; after that, steps pass FromHost, change
 * the room's Review and are echoed to all its windows. The host can offer the direction to another
 * member, who accepts or declines. The stored Review lets a client ask for the current position at
 * any time, and the two functions at the end let other server code start a review or move it along
 * with a live game.
 */
#include "HallServer.h"
#include "protocol/Protocol.h"

#include <QHash>

QPair<QString, QString> HallGamePlayers(int hall, int room);

namespace {

using namespace Protocol;

QString Body(const QStringList& fields)
{
    return QLatin1Char('|') + fields.join(QLatin1Char('|')) + QLatin1Char('|');
}

constexpr int kOverState = 5;
constexpr int kReviewState = 7;

// The review the server keeps for a room: its host, the move it stands at
// (without the handicap stones) and the variation on the board.
struct Review
{
    QString asker;   // of a review not yet answered
    QString offered; // the member the direction is offered to
    QString host;
    // 0 until a review starts; a review begun by request starts at 1, and stepping back stops
    // there.
    int move = 0;
    // Stones tried out from the current move, in order; moving along the game itself empties it.
    QStringList variation; // "B[pd]", ...
};

QHash<QPair<int, int>, Review>& Reviews()
{
    static QHash<QPair<int, int>, Review> reviews;
    return reviews;
}

Review& ReviewOf(const HallRequest& r)
{
    // Looking up a room without a review creates an empty one. Its host is blank, so steps from
    // members with an id are still turned away.
    return Reviews()[qMakePair(r.fieldInt(1), r.fieldInt(2))];
}

QStringList Key(const HallRequest& r)
{
    return {r.field(1), r.field(2)};
}

// Every step goes to every window of the room, the sender's included.
void Echo(HallServer& hall, const HallRequest& r, qint32 minor, const QStringList& fields)
{
    for (const HallClient* c : hall.clientsInRoom(r.fieldInt(1), r.fieldInt(2)))
        c->send(r.major, minor, Body(Key(r) + fields));
}

void SetRoomState(HallServer& hall, const HallRequest& r, int state)
{
    if (HallRoom* room = hall.findRoom(r.fieldInt(1), r.fieldInt(2)))
        room->state = state;
}

// A step of anybody but the host is not the room's.
bool FromHost(HallServer& hall, const HallRequest& r)
{
    if (ReviewOf(r).host == r.client.memberId)
        return true;
    hall.log(QStringLiteral("review step from %1, who is not the host").arg(r.client.memberId));
    return false;
}

void SetUpReview(HallServer& hall)
{
    hall.onRoom(Room::ReviewRequest, [](HallServer& hall, const HallRequest& r) {
        const QPair<QString, QString> players = HallGamePlayers(r.fieldInt(1), r.fieldInt(2));
        // For a player this picks whichever id is not the sender's, so the order of the pair does
        // not matter.
        const QString opponent =
            players.first == r.client.memberId ? players.second : players.first;
        HallClient* other = hall.client(opponent);
        if (!other || !other->rooms.contains(qMakePair(r.fieldInt(1), r.fieldInt(2)))) {
            r.refuse(QStringLiteral("404"), QStringLiteral("The opponent is not in the room."));
            return;
        }
        ReviewOf(r).asker = r.client.memberId;
        // The question travels under the answer's minor, and the outcome later goes to the room
        // under the request's minor.
        other->send(r.major, Room::ReviewAnswer, Body(Key(r)));
    });
    hall.onRoom(Room::ReviewAnswer, [](HallServer& hall, const HallRequest& r) {
        Review& review = ReviewOf(r);
        if (review.asker.isEmpty())
            return;
        // Clearing the asker while reading it makes a second answer find nothing. The copy is also
        // needed because the reset below wipes the whole review.
        const QString asker = std::exchange(review.asker, QString());
        const bool yes = r.field(3) == QLatin1String("1");
        Echo(hall, r, Room::ReviewRequest, {r.field(3), asker, asker, QString()});
        // A refusal ends here, before the reset, so it costs only the question and leaves the rest
        // of the stored review as it was.
        if (!yes)
            return;
        review = Review();
        review.host = asker;
        review.move = 1;
        SetRoomState(hall, r, kReviewState);
    });
    hall.onRoom(Room::ReviewNext, [](HallServer& hall, const HallRequest& r) {
        if (!FromHost(hall, r))
            return;
        Review& review = ReviewOf(r);
        review.variation.clear();
        Echo(hall, r, Room::ReviewNext, {QString::number(++review.move)});
    });
    hall.onRoom(Room::ReviewPrevious, [](HallServer& hall, const HallRequest& r) {
        if (!FromHost(hall, r))
            return;
        Review& review = ReviewOf(r);
        // Variation stones come off first, and only an empty variation steps back in the game. At
        // move 40 with two stones laid, three requests remove both stones and then reach move 39.
        if (!review.variation.isEmpty())
            review.variation.removeLast();
        else if (review.move > 1)
            --review.move;
        // No position is sent with this step, so a client has to apply the same order: the
        // variation first, then the game.
        Echo(hall, r, Room::ReviewPrevious, {});
    });
    hall.onRoom(Room::ReviewRedraw, [](HallServer& hall, const HallRequest& r) {
        if (!FromHost(hall, r))
            return;
        Review& review = ReviewOf(r);
        review.variation.clear();
        Echo(hall, r, Room::ReviewRedraw, {QString::number(review.move)});
    });
    hall.onRoom(Room::ReviewStone, [](HallServer& hall, const HallRequest& r) {
        if (!FromHost(hall, r))
            return;
        Review& review = ReviewOf(r);
        review.variation << r.field(3);
        // The size is read after the append, so the first stone goes out as number 1.
        Echo(hall, r, Room::ReviewStone, {QString::number(review.variation.size()), r.field(3)});
    });
    hall.onRoom(Room::ReviewGoTo, [](HallServer& hall, const HallRequest& r) {
        if (!FromHost(hall, r))
            return;
        Review& review = ReviewOf(r);
        review.variation.clear();
        review.move = r.fieldInt(3);
        Echo(hall, r, Room::ReviewGoTo, {QString::number(review.move)});
    });
    hall.onRoom(Room::ReviewHostChange, [](HallServer& hall, const HallRequest& r) {
        Review& review = ReviewOf(r);
        const int mode = r.fieldInt(3);
        const QString id = r.field(4);
        // An offer: the host names a member, who alone receives it. A later offer replaces the
        // earlier one, and only the member offered last can answer.
        if (mode == 2 && review.host == r.client.memberId) {
            HallClient* chosen = hall.client(id);
            if (!chosen)
                return;
            review.offered = id;
            chosen->send(
                r.major, Room::ReviewHostChange,
                Body(Key(r) << QStringLiteral("2") << review.host << review.host << QString()));
            return;
        }
        // The answer must come from the member offered and must name the present host in field 4.
        if (review.offered != r.client.memberId || id != review.host)
            return;
        review.offered.clear();
        const QString me = r.client.memberId;
        // Acceptance is told to the whole room, a refusal only to the host. The move and the
        // variation are kept, so the new host carries on from the same board.
        if (mode == 1) {
            review.host = me;
            Echo(hall, r, Room::ReviewHostChange, {QStringLiteral("1"), me, me, QString()});
        } else if (HallClient* host = hall.client(review.host)) {
            host->send(r.major, Room::ReviewHostChange,
                       Body(Key(r) << QStringLiteral("0") << me << me << QString()));
        }
    });
    hall.onRoom(Room::ReviewEnd, [](HallServer& hall, const HallRequest& r) {
        if (!FromHost(hall, r))
            return;
        // Must come after the host check, which reads this entry. Removing it also drops any open
        // question or offer.
        Reviews().remove(qMakePair(r.fieldInt(1), r.fieldInt(2)));
        SetRoomState(hall, r, kOverState);
        Echo(hall, r, Room::ReviewEnd, {});
    });
    hall.onRoom(Room::ReviewStateRequest, [](HallServer&, const HallRequest& r) {
        const Review& review = ReviewOf(r);
        // The variation is joined into one field, each stone led by a semicolon, as in
        // ";B[pd];W[qf]"; its count goes in the field before.
        QString stones;
        for (const QString& s : review.variation)
            stones += QLatin1Char(';') + s;
        r.answer(r.major, Room::ReviewStateRequest,
                 Body(Key(r) << review.host << review.host << QString()
                             << QString::number(review.move)
                             << QString::number(review.variation.size()) << stones));
    });
}

const HallServer::Registration registration(SetUpReview);

} // namespace

// Replaces whatever review the room had, open question and offer included. It sends nothing and
// leaves the room's state alone, so both are up to the caller.
void HallSetReview(int hall, int room, const QString& host, int move)
{
    Review& review = Reviews()[qMakePair(hall, room)];
    review = Review();
    review.host = host;
    review.move = move;
}

void HallFollowReview(int hall, int room, int move)
{
    // Uses find, not the index operator, so that a move in a room without a review does not create
    // one.
    const auto it = Reviews().find(qMakePair(hall, room));
    // Follows only a review that stood at the newest move with nothing laid out: when move 51 is
    // played, a review at 50 goes to 51, while one at 30 stays where the host put it.
    if (it != Reviews().end() && it->move == move - 1 && it->variation.isEmpty())
        it->move = move;
}
