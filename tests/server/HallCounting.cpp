/*
 * Drives the counting of a finished game as an exchange between two players, with one Counting per
 * hall and room as the shared state. An accepted count request opens the marking; each side's dead
 * stones and seki points then wait as pending until the opponent accepts them. When nothing is
 * left open, SendFiguresWhenAgreed scores the game and sends the figures to both players.
 * AnswerFigures either ends the game, once both accept, or returns to marking with empty lists.
 * Sides are numbered 1 for black and 2 for white, and index the array as side - 1.
 */
#include "HallGames.h"
#include "HallRecords.h"
#include "HallServer.h"
#include "Scorer.h"
#include "protocol/Protocol.h"

#include <QHash>
#include <QRegularExpression>
#include <array>

// The counting of a game in the hall mode: the count request, the marks
// passed between the players, each side's dead stones and seki points asked
// of the other, and once both dead-stone lists stand, the server's own
// figures for both to accept.
namespace {

using namespace Protocol;
using HallRecords::Body;

// The room's state from an accepted count request until both players accept the figures, when
// kOverState replaces it.
constexpr int kCountingState = 4;
constexpr int kOverState = 5;

// What one side sent and what the other side accepted of it.
struct SideMarks
{
    // Holds only what the opponent accepted; this and seki are the lists that reach the scorer.
    QStringList dead;
    QStringList seki;
    // Falls back to false when the side sends a new list, so an acceptance covers just the list it
    // was given for.
    bool deadAgreed = false;
    // The list last sent, kept so that the answer can be applied to it and repeated to the room.
    QStringList pendingDead;
    QStringList pendingSeki;
    // A flag of its own, since an empty dead-stone list is a valid question that still needs an
    // answer.
    bool deadPending = false;
    bool sekiPending = false;
    // The last marks of code 18, for an observer who asks for them.
    QString deadMarks;
    QString sekiMarks;
    // Stays at -1 until the player accepts the figures and then becomes 1; a refusal resets it
    // with the rest of the side.
    int figuresAnswer = -1;
};

// The two flags give the phase: with counting false no marking is open, with only counting true
// the lists are exchanged, and with both true the figures wait for the players' answers.
struct Counting
{
    QString asker; // the player whose count request waits for an answer
    bool counting = false;
    bool figuresSent = false;
    std::array<SideMarks, 2> sides; // black, white
    ScoreFigures figures;
};

QHash<QPair<int, int>, Counting>& Countings()
{
    static QHash<QPair<int, int>, Counting> countings;
    return countings;
}

// Makes a fresh entry when the room has none, so the result can be used without a test.
Counting& CountingOf(const HallRequest& r)
{
    return Countings()[qMakePair(r.fieldInt(1), r.fieldInt(2))];
}

// The letter of the stones a side marks dead: the opponent's.
QString MarkedColour(int side)
{
    return side == 1 ? QStringLiteral("W") : QStringLiteral("B");
}

// Any side but 1 yields black, so callers rule out side 0 first. The player may not be connected,
// and callers test the result for null.
HallClient* OpponentOf(HallServer& hall, const PreparedGame& game, int side)
{
    return hall.client(side == 1 ? game.whiteId : game.blackId);
}

QStringList Head(const HallRequest& r)
{
    return {QString::number(r.fieldInt(1)), QString::number(r.fieldInt(2))};
}

// Goes to everyone in the room, the sender and observers included, under the major code of the
// request.
void SendToRoom(HallServer& hall, const HallRequest& r, qint32 minor, const QString& body)
{
    for (const HallClient* c : hall.clientsInRoom(r.fieldInt(1), r.fieldInt(2)))
        c->send(r.major, minor, body);
}

// The points of a list that starts with its count at field n; the players'
// lists end without a closing '|'.
QStringList PointsFrom(const HallRequest& r, int n)
{
    // The raw body is split so that a last point without a bar after it is found too.
    // "|1|5|2|dd|pq" read at n = 3 has the count 2 and then the points at 4 and 5.
    const QStringList fields = r.body.split(QLatin1Char('|'));
    QStringList points;
    // A negative, absent or non-numeric count becomes 0 and gives an empty list.
    const int count = qMax(0, fields.value(n).toInt());
    for (int i = 1; i <= count; ++i) {
        const QString p = fields.value(n + i);
        int row = 0;
        int column = 0;
        // Entries that ScorePoint rejects are dropped, so the result can be shorter than the count
        // the client sent; CountedList counts anew.
        if (ScorePoint(p, row, column))
            points << p;
    }
    return points;
}

// The points "dd" and "pq" become "2", "dd", "pq"; an empty list becomes a single "0".
QStringList CountedList(const QStringList& points)
{
    return QStringList{QString::number(points.size())} + points;
}

// Takes the text up to the first closing bracket: "KM" finds "6.5" in "KM[6.5]". A property that
// is not there gives an empty string.
QString PropertyOf(const QString& header, const QString& name)
{
    const QRegularExpression property(name + QStringLiteral(R"(\[([^\]]*)\])"));
    return property.match(header).captured(1);
}

// A komi as the figures' question compares it: one decimal, "0.0" for none.
QString KomiText(const QString& value)
{
    // "7" becomes "7.0"; text that is no number converts to 0 and so reads "0.0".
    return QString::number(value.trimmed().toDouble(), 'f', 1);
}

// Gathers what the scorer needs from three places: the game's moves and handicap, the room's
// header and the lists both sides accepted. Values the header lacks get defaults.
ScoreInput InputOf(HallServer& hall, const HallRequest& r, const Counting& counting)
{
    const PreparedGame& game = HallGameOf(r.fieldInt(1), r.fieldInt(2));
    const HallRoom* room = hall.findRoom(r.fieldInt(1), r.fieldInt(2));
    const QString header = room ? room->header : QString();
    ScoreInput input;
    input.moves = game.moves;
    input.handicap = game.handicap;
    if (input.handicap.isEmpty()) {
        // Used only when the game itself holds no handicap. Group 1 spans the whole run of stones,
        // so "AB[dd][pp]" gives "[dd][pp]".
        static const QRegularExpression stones(QStringLiteral(R"(AB((\[[a-s]{2}\])+))"));
        input.handicap = stones.match(header).captured(1);
    }
    // A room without negotiated conditions plays the served header's komi.
    const QString komi = PropertyOf(header, QStringLiteral("KM"));
    input.komi = komi.isEmpty() ? QStringLiteral("6.5") : komi;
    const QString given = PropertyOf(header, QStringLiteral("DM"));
    input.komiGiven = given.isEmpty() ? QStringLiteral("0") : given;
    // Both sides' lists are joined; the scorer is not told which side marked a point.
    for (const SideMarks& side : counting.sides) {
        input.dead << side.dead;
        input.seki << side.seki;
    }
    return input;
}

// Clears everything either side sent, accepted or answered, but leaves the counting flag alone, so
// after refused figures the players can mark again at once.
void StartMarking(Counting& counting)
{
    counting.figuresSent = false;
    counting.sides = {};
}

// Both dead-stone lists accepted and no seki question open: the figures.
void SendFiguresWhenAgreed(HallServer& hall, const HallRequest& r, Counting& counting)
{
    // A seki question holds the figures back only while it is unanswered; a refused one does not,
    // and its points simply stay out of the score.
    for (const SideMarks& side : counting.sides) {
        if (!side.deadAgreed || side.sekiPending)
            return;
    }
    const ScoreInput input = InputOf(hall, r, counting);
    counting.figures = ScoreGame(input);
    // From here on new dead-stone and seki lists are ignored, so the stored figures remain the
    // ones the players are asked about.
    counting.figuresSent = true;
    const ScoreFigures& f = counting.figures;
    const QString body =
        Body(Head(r) << f.result << f.grid << QString::number(f.blackTerritory)
                     << QString::number(f.whiteTerritory) << QString::number(f.blackPrisoners)
                     << QString::number(f.whitePrisoners) << KomiText(input.komi)
                     << KomiText(input.komiGiven));
    const PreparedGame& game = HallGameOf(r.fieldInt(1), r.fieldInt(2));
    // The figures are a question to the two players alone; the rest of the room hears the outcome
    // from AnswerFigures.
    for (const QString& id : {game.blackId, game.whiteId}) {
        if (const HallClient* player = hall.client(id))
            player->send(r.major, Room::CountFigures, body);
    }
    hall.log(QStringLiteral("room %1/%2 counted %3").arg(r.field(1), r.field(2), f.result));
}

// A player's request: the side and its counting, or nothing when the sender
// does not play the room's game.
struct PlayerRequest
{
    // 0 for someone who does not play, 1 for black, 2 for white.
    int side = 0;
    const PreparedGame* game = nullptr;
    Counting* counting = nullptr;
};

// Fills both pointers even when the sender is not a player, so it is the side that callers must
// check before acting.
PlayerRequest PlayerOf(const HallRequest& r)
{
    const PreparedGame& game = HallGameOf(r.fieldInt(1), r.fieldInt(2));
    return {game.SideOf(r.client.memberId), &game, &CountingOf(r)};
}

void AskCount(HallServer& hall, const HallRequest& r)
{
    const PlayerRequest p = PlayerOf(r);
    if (p.side == 0)
        return;
    // A later request replaces an earlier one, so if both players ask, the last to do so is the
    // asker and the other may answer.
    p.counting->asker = r.client.memberId;
    if (HallClient* opponent = OpponentOf(hall, *p.game, p.side))
        opponent->send(r.major, Room::CountAnswer, Body(Head(r)));
}

void AnswerCount(HallServer& hall, const HallRequest& r)
{
    const PlayerRequest p = PlayerOf(r);
    Counting& counting = *p.counting;
    // An answer counts only while a request waits, and never from the player who made it.
    if (p.side == 0 || counting.asker.isEmpty() || counting.asker == r.client.memberId)
        return;
    // Cleared for a yes and a no alike, so a second answer to the same request has no effect.
    counting.asker.clear();
    const int answer = r.fieldInt(3);
    if (answer != 0) {
        counting.counting = true;
        StartMarking(counting);
        if (HallRoom* room = hall.findRoom(r.fieldInt(1), r.fieldInt(2)))
            room->state = kCountingState;
    }
    // The room is told of a refusal as well, with the answer 0.
    SendToRoom(hall, r, Room::CountRequest, Body(Head(r) << QString::number(answer)));
}

// Code 18: kinds 1 and 2 a side's dead-stone marks, 3 and 4 its seki marks,
// 5 an observer asking for both sides' marks.
void RelayMarks(HallServer& hall, const HallRequest& r)
{
    const PreparedGame& game = HallGameOf(r.fieldInt(1), r.fieldInt(2));
    Counting& counting = CountingOf(r);
    const int kind = r.fieldInt(3);
    const int side = game.SideOf(r.client.memberId);
    // Handled before the side is checked because observers, who have side 0, are the ones who ask.
    // The reply is sent to the asker alone, and marks that were never set are skipped.
    if (kind == 5) {
        for (int s = 1; s <= 2; ++s) {
            const SideMarks& marks = counting.sides[s - 1];
            for (const QString& tail : {marks.deadMarks, marks.sekiMarks}) {
                if (!tail.isEmpty())
                    r.client.send(r.major, Room::CountMarks,
                                  Body(Head(r) << MarkedColour(s)) + tail.mid(1));
            }
        }
        return;
    }
    if (side == 0 || kind < 1 || kind > 4 || !counting.counting)
        return;
    // Only kinds 1 and 3 carry points. Kinds 2 and 4 are stored with an empty list, as in "|2|0|",
    // which replaces the side's earlier marks.
    const QStringList points = kind == 1 || kind == 3 ? PointsFrom(r, 4) : QStringList();
    const QString tail = Body(QStringList{QString::number(kind)} << CountedList(points));
    SideMarks& marks = counting.sides[side - 1];
    (kind <= 2 ? marks.deadMarks : marks.sekiMarks) = tail;
    // The tail's first bar is cut off because the head already ends with one: "|1|5|W|" and
    // "|1|2|dd|pq|" join to "|1|5|W|1|2|dd|pq|".
    const QString body = Body(Head(r) << MarkedColour(side)) + tail.mid(1);
    // These marks are only shown to the others; the score uses the lists accepted through the
    // dead-stone and seki questions.
    for (const HallClient* c : hall.clientsInRoom(r.fieldInt(1), r.fieldInt(2))) {
        if (c != &r.client)
            c->send(r.major, Room::CountMarks, body);
    }
}

void ReceiveDeadStones(HallServer& hall, const HallRequest& r)
{
    const PlayerRequest p = PlayerOf(r);
    if (p.side == 0 || !p.counting->counting || p.counting->figuresSent)
        return;
    SideMarks& marks = p.counting->sides[p.side - 1];
    marks.pendingDead = PointsFrom(r, 3);
    marks.deadPending = true;
    // A new list withdraws the agreement on the previous one, so the figures wait until the
    // opponent has accepted this one.
    marks.deadAgreed = false;
    if (HallClient* opponent = OpponentOf(hall, *p.game, p.side))
        opponent->send(r.major, Room::DeadStonesAnswer,
                       Body(Head(r) << MarkedColour(p.side) << CountedList(marks.pendingDead)));
}

void AnswerDeadStones(HallServer& hall, const HallRequest& r)
{
    const PlayerRequest p = PlayerOf(r);
    if (p.side == 0)
        return;
    // The answering player's opponent asked: 3 - 1 is 2 and 3 - 2 is 1.
    const int asker = 3 - p.side;
    SideMarks& marks = p.counting->sides[asker - 1];
    if (!marks.deadPending)
        return;
    // Closed by either answer; after a refusal the asker has to send a list again before the
    // figures can come.
    marks.deadPending = false;
    const int answer = r.fieldInt(3);
    if (answer != 0) {
        marks.dead = marks.pendingDead;
        marks.deadAgreed = true;
    }
    // Sent before the figures, so the players learn that the list was accepted before they are
    // asked about the result.
    SendToRoom(hall, r, Room::DeadStones,
               Body(Head(r) << QString::number(answer) << MarkedColour(asker)
                            << CountedList(marks.pendingDead)));
    if (answer != 0)
        SendFiguresWhenAgreed(hall, r, *p.counting);
}

void ReceiveSeki(HallServer& hall, const HallRequest& r)
{
    const PlayerRequest p = PlayerOf(r);
    if (p.side == 0 || !p.counting->counting || p.counting->figuresSent)
        return;
    SideMarks& marks = p.counting->sides[p.side - 1];
    marks.pendingSeki = PointsFrom(r, 3);
    // The other side answers no seki question without points.
    marks.sekiPending = !marks.pendingSeki.isEmpty();
    if (!marks.sekiPending)
        return;
    if (HallClient* opponent = OpponentOf(hall, *p.game, p.side))
        opponent->send(r.major, Room::SekiAnswer, Body(Head(r) << CountedList(marks.pendingSeki)));
}

void AnswerSeki(HallServer& hall, const HallRequest& r)
{
    const PlayerRequest p = PlayerOf(r);
    if (p.side == 0)
        return;
    // The asker's entry, 3 - side as a side and one less as an index: black answering gives index
    // 1, white's marks.
    SideMarks& marks = p.counting->sides[2 - p.side];
    if (!marks.sekiPending)
        return;
    marks.sekiPending = false;
    const int answer = r.fieldInt(3);
    if (answer != 0)
        marks.seki = marks.pendingSeki;
    SendToRoom(hall, r, Room::SekiPoints,
               Body(Head(r) << QString::number(answer) << CountedList(marks.pendingSeki)));
    // Checked after a refusal too, since this question may have been the last thing holding the
    // figures back.
    SendFiguresWhenAgreed(hall, r, *p.counting);
}

void AnswerFigures(HallServer& hall, const HallRequest& r)
{
    const PlayerRequest p = PlayerOf(r);
    Counting& counting = *p.counting;
    if (p.side == 0 || !counting.figuresSent)
        return;
    // One refusal is enough: both sides' lists are emptied and marking starts over, while the room
    // stays in the counting state.
    if (r.fieldInt(3) == 0) {
        StartMarking(counting);
        SendToRoom(hall, r, Room::CountResultAnswer,
                   Body(Head(r) << QStringLiteral("0") << QString()));
        return;
    }
    counting.sides[p.side - 1].figuresAnswer = 1;
    // The first acceptance is only noted, and nothing is sent until the other player accepts as
    // well.
    if (counting.sides[2 - p.side].figuresAnswer != 1)
        return;
    counting.counting = false;
    counting.figuresSent = false;
    if (HallRoom* room = hall.findRoom(r.fieldInt(1), r.fieldInt(2)))
        room->state = kOverState;
    // The game receives the result that was sent to the players, not one computed afresh.
    HallGameOf(r.fieldInt(1), r.fieldInt(2)).result = counting.figures.result;
    SendToRoom(
        hall, r, Room::CountResultAnswer,
        Body(Head(r) << QStringLiteral("1") << counting.figures.result << counting.figures.grid));
}

// Request and answer codes cross over: a CountRequest reaches the opponent as CountAnswer, and the
// opponent's CountAnswer goes to the room as CountRequest. Dead stones and seki points follow the
// same pattern.
void SetUpCounting(HallServer& hall)
{
    hall.onRoom(Room::CountRequest, AskCount);
    hall.onRoom(Room::CountAnswer, AnswerCount);
    hall.onRoom(Room::CountMarks, RelayMarks);
    hall.onRoom(Room::DeadStones, ReceiveDeadStones);
    hall.onRoom(Room::DeadStonesAnswer, AnswerDeadStones);
    hall.onRoom(Room::SekiPoints, ReceiveSeki);
    hall.onRoom(Room::SekiAnswer, AnswerSeki);
    hall.onRoom(Room::CountResultAnswer, AnswerFigures);
}

const HallServer::Registration registration(SetUpCounting);

} // namespace
