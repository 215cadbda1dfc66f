/*
 * Handles what two players ask of each other during a game: undo, pause, resume, cancel and
 * continue, and also resignation. Ask records the asker under the room and the request's minor and
 * passes the question to the opponent as minor + 1. The answer handler calls TakeAsker, which
 * accepts one answer from the other player, then applies an agreed change to the game or room
 * state and tells the whole room the outcome under the request's minor. Resignation needs no
 * consent and drops the room's open questions.
 */
#include "HallGames.h"
#include "HallServer.h"
#include "protocol/Protocol.h"

#include <QHash>

namespace {

using namespace Protocol;

constexpr int kPlayingState = 1;
constexpr int kPausedState = 2;
constexpr int kOverState = 5;

QString Body(const QStringList& fields)
{
    return QLatin1Char('|') + fields.join(QLatin1Char('|')) + QLatin1Char('|');
}

// The questions of each room not yet answered: request minor -> asker.
QHash<QPair<int, int>, QHash<qint32, QString>>& Pending()
{
    // One table for the whole process, keyed by hall and room. A room holds at most one question
    // of each kind; asking again overwrites the asker.
    static QHash<QPair<int, int>, QHash<qint32, QString>> pending;
    return pending;
}

QPair<int, int> Key(const HallRequest& r)
{
    return qMakePair(r.fieldInt(1), r.fieldInt(2));
}

QStringList RoomKey(const HallRequest& r)
{
    return {QString::number(r.fieldInt(1)), QString::number(r.fieldInt(2))};
}

// 1 black, 2 white, 0 when the sender does not play in the room.
int SideOf(const PreparedGame& game, const QString& id)
{
    if (id == game.blackId)
        return 1;
    if (id == game.whiteId)
        return 2;
    return 0;
}

void SendToRoom(HallServer& hall, const HallRequest& r, qint32 minor, const QStringList& fields)
{
    for (const HallClient* c : hall.clientsInRoom(r.fieldInt(1), r.fieldInt(2)))
        c->send(r.major, minor, Body(RoomKey(r) + fields));
}

void SetState(HallServer& hall, const HallRequest& r, int state)
{
    // A room that is not found is passed over; the message to its clients still goes out.
    if (HallRoom* room = hall.findRoom(r.fieldInt(1), r.fieldInt(2)))
        room->state = state;
}

// The asker's question goes to the other player as minor + 1, with the
// fields after the room key that the request carries.
void Ask(HallServer& hall, const HallRequest& r, qint32 minor, const QStringList& fields)
{
    const PreparedGame& game = HallGameOf(r.fieldInt(1), r.fieldInt(2));
    const int side = SideOf(game, r.client.memberId);
    const QString opponent = side == 1 ? game.whiteId : game.blackId;
    // For a sender who does not play, the opponent picked above means nothing, so the side is
    // checked before it is used.
    HallClient* other = side == 0 ? nullptr : hall.client(opponent);
    // The opponent must have this very room open, not merely be connected. Otherwise nothing is
    // recorded, and no stale question waits for an answer.
    if (!other || !other->rooms.contains(Key(r))) {
        hall.log(QStringLiteral("request %1 from %2 has nobody to answer it")
                     .arg(minor)
                     .arg(r.client.memberId));
        return;
    }
    Pending()[Key(r)][minor] = r.client.memberId;
    other->send(r.major, minor + 1, Body(RoomKey(r) + fields));
}

// The answer to a pending question; empty when the sender was not asked.
QString TakeAsker(HallServer& hall, const HallRequest& r, qint32 minor)
{
    QHash<qint32, QString>& room = Pending()[Key(r)];
    const QString asker = room.value(minor);
    // Three cases are turned away: no open question of this kind, the asker answering himself, and
    // an onlooker. The question stays open in the last two, so the real opponent can still answer.
    if (asker.isEmpty() || asker == r.client.memberId ||
        SideOf(HallGameOf(r.fieldInt(1), r.fieldInt(2)), r.client.memberId) == 0) {
        hall.log(QStringLiteral("answer %1 from %2 to no question")
                     .arg(minor + 1)
                     .arg(r.client.memberId));
        return {};
    }
    // Taken out before the caller acts, so a repeated answer cannot undo moves twice.
    room.remove(minor);
    return asker;
}

bool Agreed(const QString& answer)
{
    // Text that is not a number converts to 0 and so counts as a refusal.
    return answer.toInt() != 0;
}

// An undo takes back the asker's last move and the opponent's reply to it.
int UndoneMoves(const PreparedGame& game, const QString& asker)
{
    const qsizetype count = game.moves.size();
    if (count == 0)
        return 0;
    // With handicap stones white makes the first listed move, which swaps the colours of odd and
    // even counts.
    const bool blackFirst = game.handicap.isEmpty();
    const int lastSide = (count % 2 == 1) == blackFirst ? 1 : 2;
    // With five moves and no handicap the last is black's: black's undo removes one and leaves
    // four, white's removes two and leaves three, with white to play again. A single move is the
    // limit for either asker, so the list is never cut below zero.
    return lastSide == SideOf(game, asker) || count == 1 ? 1 : 2;
}

void SetUpRequests(HallServer& hall)
{
    hall.onRoom(Room::UndoRequest, [](HallServer& hall, const HallRequest& r) {
        Ask(hall, r, Room::UndoRequest, {});
    });
    hall.onRoom(Room::UndoAnswer, [](HallServer& hall, const HallRequest& r) {
        const QString asker = TakeAsker(hall, r, Room::UndoRequest);
        if (asker.isEmpty())
            return;
        PreparedGame& game = HallGameOf(r.fieldInt(1), r.fieldInt(2));
        const bool yes = Agreed(r.field(3));
        if (yes)
            game.moves.resize(game.moves.size() - UndoneMoves(game, asker));
        // The move count goes out after a refusal too, then unchanged, so clients can compare it
        // with their own board.
        SendToRoom(
            hall, r, Room::UndoRequest,
            {yes ? QStringLiteral("1") : QStringLiteral("0"), QString::number(game.moves.size())});
    });

    hall.onRoom(Room::PauseRequest, [](HallServer& hall, const HallRequest& r) {
        Ask(hall, r, Room::PauseRequest, {r.field(3)});
    });
    hall.onRoom(Room::PauseAnswer, [](HallServer& hall, const HallRequest& r) {
        if (TakeAsker(hall, r, Room::PauseRequest).isEmpty())
            return;
        // The yes or no is in field 4 here, not in field 3 as in the other answers; field 3 is
        // only passed on to the room.
        const bool yes = Agreed(r.field(4));
        if (yes)
            SetState(hall, r, kPausedState);
        SendToRoom(hall, r, Room::PauseRequest, {r.field(3), r.field(4)});
    });

    hall.onRoom(Room::ResumeRequest, [](HallServer& hall, const HallRequest& r) {
        Ask(hall, r, Room::ResumeRequest, {});
    });
    hall.onRoom(Room::ResumeAnswer, [](HallServer& hall, const HallRequest& r) {
        if (TakeAsker(hall, r, Room::ResumeRequest).isEmpty())
            return;
        if (Agreed(r.field(3)))
            SetState(hall, r, kPlayingState);
        // This outcome ends in an extra empty field, which the cancel and continue outcomes do not
        // have.
        SendToRoom(hall, r, Room::ResumeRequest, {r.field(3), QString()});
    });

    hall.onRoom(Room::CancelGameRequest, [](HallServer& hall, const HallRequest& r) {
        Ask(hall, r, Room::CancelGameRequest, {});
    });
    hall.onRoom(Room::CancelGameAnswer, [](HallServer& hall, const HallRequest& r) {
        if (TakeAsker(hall, r, Room::CancelGameRequest).isEmpty())
            return;
        // Consent only changes the room's state; the moves stay in the game.
        if (Agreed(r.field(3)))
            SetState(hall, r, kOverState);
        SendToRoom(hall, r, Room::CancelGameRequest, {r.field(3)});
    });

    hall.onRoom(Room::ContinuePlayRequest, [](HallServer& hall, const HallRequest& r) {
        Ask(hall, r, Room::ContinuePlayRequest, {});
    });
    hall.onRoom(Room::ContinuePlayAnswer, [](HallServer& hall, const HallRequest& r) {
        if (TakeAsker(hall, r, Room::ContinuePlayRequest).isEmpty())
            return;
        if (Agreed(r.field(3)))
            SetState(hall, r, kPlayingState);
        SendToRoom(hall, r, Room::ContinuePlayRequest, {r.field(3)});
    });

    hall.onRoom(Room::Resign, [](HallServer& hall, const HallRequest& r) {
        const int side = SideOf(HallGameOf(r.fieldInt(1), r.fieldInt(2)), r.client.memberId);
        if (side == 0) {
            hall.log(
                QStringLiteral("resignation from %1, who does not play").arg(r.client.memberId));
            return;
        }
        // Without this, a late answer to an earlier pause or resume question could take the room
        // out of the finished state.
        Pending().remove(Key(r));
        SetState(hall, r, kOverState);
        // The side sent is that of the player who resigned, so the winner is the other one.
        SendToRoom(hall, r, Room::Resign, {QString::number(side), r.client.memberId});
    });
}

const HallServer::Registration registration(SetUpRequests);

} // namespace
