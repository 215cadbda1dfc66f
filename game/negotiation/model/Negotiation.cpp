/*
 * Turns message bodies into ReceivedConditions, turns the controls' values into MatchConditions,
 * and moves the negotiation from stage to stage. An arriving body goes through ReadProposal or
 * ReadAnswer, and the result is meant for Receive, which sets the stage and the mode. For an
 * outgoing message MessageFor picks the kind without changing anything, so Sent has to be called
 * as well to record that it went out. The stage, the mode and the acceptable flag together decide
 * what CanSend, CanAccept and MessageFor return.
 */
#include "model/Negotiation.h"

#include "Fields.h"
#include "protocol/Protocol.h"

#include <QSet>

namespace {

// The received proposal carries five values of the server between the
// password and the bet points; an answer carries them after the answer.
void ReadCommon(const QString& body, ReceivedConditions& c)
{
    c.colour = GetFieldInt(body, 4);
    c.handicap = GetFieldInt(body, 5);
    c.komiText = GetField(body, 6);
    c.mainTime = GetFieldInt(body, 7);
    c.byoyomiSeconds = GetFieldInt(body, 8);
    c.byoyomiCount = GetFieldInt(body, 9);
    // Field 10 is passed over here; the title follows at 11.
    c.title = GetField(body, 11);
    c.password = GetField(body, 12);
}

// Reads five neighbouring fields. Only their start differs between messages: it moves up by one
// when a room number stands in front of them.
void ReadTail(const QString& body, int first, ReceivedConditions& c)
{
    c.rankRecognition = GetField(body, first);
    c.gameClass = GetField(body, first + 1);
    c.roomType = GetField(body, first + 2);
    c.komiGiven = GetField(body, first + 3);
    c.placement = GetField(body, first + 4);
}

// Text that is not a number gives 0, which ReadAnswer treats like a room number of zero.
int FieldNumber(const QString& text)
{
    bool ok = false;
    const int n = TextToInt(text.trimmed(), &ok);
    return ok ? n : 0;
}

} // namespace

QString StageName(NegotiationStage stage)
{
    switch (stage) {
    case NegotiationStage::OwnProposal:
        return QStringLiteral("own proposal");
    case NegotiationStage::Waiting:
        return QStringLiteral("waiting");
    case NegotiationStage::Sent:
        return QStringLiteral("sent");
    case NegotiationStage::Received:
        return QStringLiteral("received");
    case NegotiationStage::Accepted:
        return QStringLiteral("accepted");
    case NegotiationStage::EditableAgain:
        return QStringLiteral("editable again");
    case NegotiationStage::Closed:
        return QStringLiteral("closed");
    }
    return {};
}

std::optional<ReceivedConditions> ReadProposal(const QString& body, bool roomNegotiation)
{
    if (body.isEmpty())
        return std::nullopt;
    ReceivedConditions c;
    ReadCommon(body, c);
    c.betPoints = GetFieldInt64(body, 18);
    // A room negotiation puts the room number at 19 and so pushes the tail to 20. Otherwise
    // roomNumber stays unset.
    if (roomNegotiation) {
        c.roomNumber = GetFieldInt(body, 19);
        ReadTail(body, 20, c);
    } else {
        ReadTail(body, 19, c);
    }
    return c;
}

std::optional<ReceivedConditions> ReadAnswer(const QString& body, bool roomNegotiation)
{
    if (body.isEmpty())
        return std::nullopt;
    ReceivedConditions c;
    c.roomNumber = FieldNumber(GetField(body, 2));
    ReadCommon(body, c);
    c.answer = GetFieldInt(body, 13);
    c.betPoints = GetFieldInt64(body, 19);
    // There are three layouts. Without a room negotiation the tail starts at 20. With one, a zero
    // in field 2 means the number follows at 20 and the tail at 21. A number other than zero in
    // field 2 means no tail is read, and hasTail tells the caller that the empty tail strings are
    // not values.
    if (!roomNegotiation) {
        ReadTail(body, 20, c);
    } else if (*c.roomNumber == 0) {
        c.roomNumber = GetFieldInt(body, 20);
        ReadTail(body, 21, c);
    } else {
        c.hasTail = false;
    }
    return c;
}

bool IsValidPlacement(const QString& placement, int stones)
{
    if (stones < kFirstStoneCount || stones > kMostStones || placement.size() != 2 * stones)
        return false;
    // The set drops repeated points, so a duplicate shows up as a smaller size: "aabbaa" has the
    // right length for 3 stones but leaves only 2 points and is rejected. The length check above
    // also ensures that each mid() yields a full pair.
    QSet<QString> points;
    for (int i = 0; i < placement.size(); i += 2) {
        const QString point = placement.mid(i, 2);
        for (QChar letter : point)
            if (letter < QLatin1Char('a') || letter > QLatin1Char('s'))
                return false;
        points.insert(point);
    }
    return points.size() == stones;
}

std::optional<QString> HallRoomType(int hall)
{
    switch (hall) {
    case 2:
    case 3:
        return QStringLiteral("1111");
    case 15:
        return QStringLiteral("2121");
    case 25:
        return QStringLiteral("2131");
    default:
        return std::nullopt;
    }
}

// betPoints goes both in and out: the old value is handed to EncodeBetPoints, and the result is
// stored for the next message as well as sent. The caller must therefore pass the same variable
// each time.
MatchConditions EncodeConditions(const ConditionChoice& choice, const NegotiationParties& parties,
                                 int& betPoints)
{
    const MatchPlayer& opponent = parties.Opponent();
    const bool pc = HasPcPlayer(parties.requester, parties.requested);
    MatchConditions c;
    c.hall = parties.hall;
    c.opponentId = opponent.Id;
    c.opponentName = opponent.SecondName;
    c.colour = EncodeColour(choice.ownStone, parties.negotiationFlag);
    const GameTypeFields type = EncodeGameType(choice.type, choice.stones, choice.komiListText);
    c.handicap = type.Handicap;
    c.komi = type.KomiText;
    c.komiGiven = EncodeKomiGiven(choice.komiSide, choice.komiIndex);
    // Battle mode has its own normal-time indexes, separate from the ordinary ones, and uses them
    // when battleTime is off. The basic and saved times count only when both flags are set.
    const TimeFields time =
        !choice.battleMode
            ? NormalTimeFields(choice.mainIndex, choice.secondsIndex, choice.countIndex, pc)
        : choice.battleTime ? BattleTimeFields(choice.battleBasicIndex, choice.battleSavedIndex)
                            : NormalTimeFields(choice.battleMainIndex, choice.battleSecondsIndex,
                                               choice.battleCountIndex, pc);
    c.mainTime = time.MainTime;
    c.byoYomiSeconds = time.ByoyomiSeconds;
    c.byoYomiPeriods = time.ByoyomiCount;
    c.password = choice.password.trimmed();
    c.title = choice.title;
    betPoints = choice.battleMode ? 0
                                  : EncodeBetPoints(choice.gameClass, choice.pointsValue,
                                                    choice.ownStone, betPoints);
    c.betPoints = betPoints;
    // Only classes "3" and "4" build the rank code from the tick box and its list. The others send
    // the stored rankRecognition text unchanged.
    const bool teaching =
        choice.gameClass == QLatin1String("3") || choice.gameClass == QLatin1String("4");
    c.rankCode =
        teaching ? EncodeRankRecognition(choice.rankTicked, choice.rankListShown, choice.rankIndex)
                 : choice.rankRecognition;
    c.gameClass = choice.gameClass;
    RoomTypeInput room;
    room.gameClass = choice.gameClass;
    room.subClass = choice.subClass;
    room.rankRecognition = choice.rankTicked;
    room.hall = parties.hall;
    room.a = parties.requester;
    room.b = parties.requested;
    room.battleMode = choice.battleMode;
    room.battleBetting = choice.battleBetting;
    c.roomTypeCode = BuildRoomType(room);
    // Any other subclass sends an empty placement, even if the choice still holds one from before.
    c.handicapPlacement =
        choice.subClass == SubClass::HandicapHeaven ? choice.placement : QString();
    return c;
}

Negotiation::Negotiation(bool requester)
    : m_stage(requester ? NegotiationStage::OwnProposal : NegotiationStage::Waiting)
{
}

bool Negotiation::CanSend() const
{
    return m_stage == NegotiationStage::OwnProposal || m_stage == NegotiationStage::Received ||
           m_stage == NegotiationStage::EditableAgain;
}

// The flag outlives an error reply. If an acceptance fails, the stage becomes EditableAgain and
// Accept is still offered; after a failed proposal it is not, because Sent had cleared the flag.
bool Negotiation::CanAccept() const
{
    return m_acceptable &&
           (m_stage == NegotiationStage::Received || m_stage == NegotiationStage::EditableAgain);
}

bool Negotiation::ConditionsEditable() const
{
    return CanSend();
}

NegotiationMessage Negotiation::MessageFor(NegotiationAction action, bool roomNegotiation) const
{
    namespace Room = Protocol::Room;
    const int answerMinor =
        roomNegotiation ? Room::RoomMatchConditionsAnswer : Room::MatchConditionsAnswer;
    switch (action) {
    case NegotiationAction::Propose:
        // The mode decides here, not the stage. A first proposal that got an error reply is sent
        // again as a proposal, since the mode is still 1; once anything with conditions has
        // arrived, the same action goes out as a counter-proposal inside an answer.
        if (m_mode == 1)
            return {roomNegotiation ? Room::RoomMatchConditions : Room::MatchConditions,
                    std::nullopt};
        return {answerMinor, kAnswerCounter};
    case NegotiationAction::Refuse:
        return {answerMinor, kAnswerRefused};
    case NegotiationAction::Accept:
        return {answerMinor, kAnswerAccepted};
    }
    return {};
}

void Negotiation::Sent(NegotiationAction action)
{
    switch (action) {
    case NegotiationAction::Propose:
        m_stage = NegotiationStage::Sent;
        m_acceptable = false;
        return;
    case NegotiationAction::Refuse:
        m_stage = NegotiationStage::Closed;
        return;
    case NegotiationAction::Accept:
        m_stage = NegotiationStage::Accepted;
        // Starting from 0 gives a repeated acceptance the full wait again.
        m_acceptTicks = 0;
        return;
    }
}

void Negotiation::Changed(ConditionChange change)
{
    // A cleared flag comes back only with the next received conditions; setting a control back to
    // its old value does not restore it.
    if (change == ConditionChange::Other)
        m_acceptable = false;
}

Negotiation::Outcome Negotiation::Receive(const std::optional<ReceivedConditions>& received)
{
    // Closed is final: a late message cannot reopen the negotiation or report a second outcome.
    if (!received || m_stage == NegotiationStage::Closed)
        return Outcome::Ignored;
    if (received->answer == kAnswerRefused) {
        m_stage = NegotiationStage::Closed;
        return Outcome::Refused;
    }
    if (received->answer == kAnswerAccepted) {
        m_stage = NegotiationStage::Closed;
        return Outcome::Accepted;
    }
    // Reached by proposals, whose answer field keeps its default, and by any answer number other
    // than refused or accepted. The mode never returns to 1.
    m_mode = 2;
    m_stage = NegotiationStage::Received;
    m_acceptable = true;
    return Outcome::Show;
}

void Negotiation::ErrorReply()
{
    if (m_stage != NegotiationStage::Closed)
        m_stage = NegotiationStage::EditableAgain;
}

bool Negotiation::AcceptWaitTick()
{
    if (m_stage != NegotiationStage::Accepted)
        return false;
    // The 60th call after the acceptance returns true. The stage does not change here, so later
    // calls also return true until the caller closes the negotiation.
    return ++m_acceptTicks >= kAcceptWaitTicks;
}
