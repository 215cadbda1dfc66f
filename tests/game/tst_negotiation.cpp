/*
 * Checks the rules by which two members agree on the conditions of a game, without server, dialogs
 * or event loop. Message bodies built here as text go through the readers, and their results are
 * fed to a Negotiation, whose stage decides whether the member may send or accept. The way back is
 * covered too: dialog choices are encoded into the conditions to send, and handicap stones into
 * letter pairs. The time limits are driven by calling the tick methods directly, so nothing has to
 * wait for a clock.
 */
#include "model/HandicapPlacement.h"
#include "model/Negotiation.h"
#include "model/OfferCountdown.h"

#include <QTest>

// QTest keeps the columns of a data table as metatypes, so an enum used in addColumn and QFETCH
// has to be declared here first. An enum without such a line travels as int, as the outcome does
// in answersCloseTheNegotiation.
Q_DECLARE_METATYPE(NegotiationStage)
Q_DECLARE_METATYPE(NegotiationAction)
Q_DECLARE_METATYPE(ConditionChange)
Q_DECLARE_METATYPE(OwnStone)

namespace {

QString Join(const QStringList& fields)
{
    // The bars at both ends let fields be counted from 1 and keep an empty last field visible: an
    // answer without placement ends in "|0||".
    return QLatin1Char('|') + fields.join(QLatin1Char('|')) + QLatin1Char('|');
}

// A proposal as the other side receives it: the sender's conditions with the
// server's five values between the password and the bet points.
QString ReceivedProposal(const QString& colour, bool inRoom = false)
{
    // Counted from 1, the colour is field 4, the handicap 5, the password 12 and the bet points
    // 18, with the server's values in 13 to 17.
    QStringList f{"1", "kim",  "kim", colour, "3",   "0", "1800", "30", "3",
                  "1", "room", "pw",  "kim",  "kim", "",  "",     "0",  "10"};
    // In a room the number becomes field 19 and pushes the last five fields from 19-23 to 20-24.
    // The reader is told by its second argument which of the two layouts it gets.
    if (inRoom)
        f << "7";
    // The placement at the end fits the handicap of 3 in field 5: dp, pd and dd are three stones
    // of two letters each.
    f << "000"
      << "1"
      << "111311"
      << "-0.5"
      << "dppddd";
    return Join(f);
}

// An answer: field 2 the room number or the sender's id, the answer in 13.
QString ReceivedAnswer(const QString& second, int answer, bool inRoom = false,
                       const QString& tailRoom = "0")
{
    // The answer in field 13 moves what follows by one against a proposal, so the bet points are
    // field 19 here and not 18. A reader using the wrong layout would take its values from
    // neighbouring fields.
    QStringList f{"1",
                  second,
                  "kim",
                  "2",
                  "0",
                  "6.5",
                  "600",
                  "20",
                  "1",
                  "1",
                  "",
                  "",
                  QString::number(answer),
                  "kim",
                  "kim",
                  "",
                  "",
                  "0",
                  "-30"};
    // The room number of the tail is field 20 here. It can differ from a number in field 2, and
    // the rows of readsAnswers_data fix which of the two counts.
    if (inRoom)
        f << tailRoom;
    f << "000"
      << "2"
      << "121111"
      << "0"
      << "";
    return Join(f);
}

} // namespace

// QTest runs the private slots as tests. A slot ending in _data is not a test itself: it fills the
// table for the slot of the same name, which then runs once per row with a fresh set of QFETCH
// values.
class TestNegotiation : public QObject
{
    Q_OBJECT
private slots:
    void readsProposals();
    void readsAnswers_data();
    void readsAnswers();
    void colourIsMirroredByTheFlag_data();
    void colourIsMirroredByTheFlag();
    void stagesByActions();
    void messagesByActions_data();
    void messagesByActions();
    void acceptIsLostOnlyByRealChanges_data();
    void acceptIsLostOnlyByRealChanges();
    void answersCloseTheNegotiation_data();
    void answersCloseTheNegotiation();
    void errorReplyResumes();
    void acceptWaitEnds();
    void placements_data();
    void placements();
    void encodesTheControls();
    void encodesTheBattleMode_data();
    void encodesTheBattleMode();
    void offerTicks_data();
    void offerTicks();
    void handicapLayout();
    void handicapClicks();
};

// Each value in the body differs from its neighbours where it matters, so that a reader off by one
// field fails a comparison.
void TestNegotiation::readsProposals()
{
    const auto p = ReadProposal(ReceivedProposal("1"), false);
    // QVERIFY leaves the test when it fails, so the dereferences below are reached only with a
    // proposal that could be read.
    QVERIFY(p);
    QCOMPARE(p->colour, 1);
    QCOMPARE(p->handicap, 3);
    QCOMPARE(p->komiText, QString("0"));
    QCOMPARE(p->mainTime, 1800);
    QCOMPARE(p->byoyomiSeconds, 30);
    QCOMPARE(p->byoyomiCount, 3);
    QCOMPARE(p->title, QString("room"));
    QCOMPARE(p->password, QString("pw"));
    QCOMPARE(p->betPoints, 10);
    // Without a room the field after the bet points is already the first of the tail and must not
    // be taken for a room number.
    QVERIFY(!p->roomNumber);
    QCOMPARE(p->gameClass, QString("1"));
    QCOMPARE(p->roomType, QString("111311"));
    QCOMPARE(p->komiGiven, QString("-0.5"));
    QCOMPARE(p->placement, QString("dppddd"));
    // A proposal has no answer field, yet it reads as a counter-proposal. That lets Receive treat
    // a first proposal and a counter-proposal alike: both give the outcome Show.
    QCOMPARE(p->answer, kAnswerCounter);

    const auto inRoom = ReadProposal(ReceivedProposal("1", true), true);
    QCOMPARE(inRoom->roomNumber, 7);
    QCOMPARE(inRoom->placement, QString("dppddd"));
    // An empty body yields no proposal instead of one with default values. Receive ignores such an
    // empty result, as stagesByActions checks.
    QVERIFY(!ReadProposal(QString(), false));
}

void TestNegotiation::readsAnswers_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("inRoom");
    QTest::addColumn<int>("room");
    QTest::addColumn<bool>("hasTail");
    QTest::addColumn<QString>("gameClass");

    // An id in field 2 is no number, so the room stays 0, while the tail is still read.
    QTest::newRow("new game, the sender's id in field 2")
        << ReceivedAnswer("kim", 2) << false << 0 << true << "2";
    // The same field holding a number is the room: "12" gives 12, and outside a room this does not
    // stop the tail from being read.
    QTest::newRow("new game, the created room in field 2")
        << ReceivedAnswer("12", 1) << false << 12 << true << "2";
    // With an id in field 2 the room comes from field 20, here 9, and the five tail fields start
    // behind it.
    QTest::newRow("in a room, the number after the bet points")
        << ReceivedAnswer("kim", 2, true, "9") << true << 9 << true << "2";
    // Field 2 already gives the room, so the 0 in field 20 does not replace the 9. hasTail is
    // false and the game class stays empty although the body carries a "2", which tells the caller
    // to keep its earlier tail values.
    QTest::newRow("in a room named in field 2: the tail stays as it was")
        << ReceivedAnswer("9", 2, true) << true << 9 << false << "";
}

void TestNegotiation::readsAnswers()
{
    QFETCH(QString, body);
    QFETCH(bool, inRoom);
    QFETCH(int, room);
    QFETCH(bool, hasTail);
    QFETCH(QString, gameClass);
    const auto a = ReadAnswer(body, inRoom);
    QVERIFY(a);
    QCOMPARE(a->roomNumber, room);
    QCOMPARE(a->hasTail, hasTail);
    QCOMPARE(a->gameClass, gameClass);
    // The minus sign has to survive the reading: bet points may be negative.
    QCOMPARE(a->betPoints, -30);
    QCOMPARE(a->mainTime, 600);
    QCOMPARE(a->komiText, QString("6.5"));
}

void TestNegotiation::colourIsMirroredByTheFlag_data()
{
    QTest::addColumn<QString>("colour");
    QTest::addColumn<bool>("flag");
    QTest::addColumn<OwnStone>("stone");

    // The first proposal clears the receiver's flag: its 1 (the sender black) shows him white.
    QTest::newRow("1, flag clear") << "1" << false << OwnStone::White;
    QTest::newRow("2, flag clear") << "2" << false << OwnStone::Black;
    QTest::newRow("1, flag set") << "1" << true << OwnStone::Black;
    QTest::newRow("2, flag set") << "2" << true << OwnStone::White;
    QTest::newRow("3 automatic") << "3" << false << OwnStone::Automatic;
}

// The number sent for a colour has no fixed meaning: the flag decides whether 1 is black or white.
// The two sides hold opposite flags, so one number shows each of them his own stone.
void TestNegotiation::colourIsMirroredByTheFlag()
{
    QFETCH(QString, colour);
    QFETCH(bool, flag);
    QFETCH(OwnStone, stone);
    const auto p = ReadProposal(ReceivedProposal(colour), false);
    QCOMPARE(DecodeColour(p->colour, flag), stone);
    // What the receiver sends back for the same stone means the same to the sender.
    if (stone != OwnStone::Automatic) {
        // Row "1, flag clear": the receiver sees White, encodes it with his clear flag as 1 again,
        // and the sender decodes that 1 with his set flag as Black. Automatic has no opposite and
        // is left out.
        const OwnStone senders = stone == OwnStone::Black ? OwnStone::White : OwnStone::Black;
        QCOMPARE(DecodeColour(EncodeColour(stone, flag), !flag), senders);
    }
}

// Follows both roles through a negotiation. The constructor's argument says whether the member is
// the requester, who starts with the turn, while the requested one waits for the first proposal.
// Sending gives the turn away and receiving gives it back.
void TestNegotiation::stagesByActions()
{
    Negotiation requester(true);
    QCOMPARE(requester.Stage(), NegotiationStage::OwnProposal);
    QVERIFY(requester.CanSend());
    // The requester may send but has nothing to accept yet: accepting needs a received proposal.
    QVERIFY(!requester.CanAccept());
    requester.Sent(NegotiationAction::Propose);
    QCOMPARE(requester.Stage(), NegotiationStage::Sent);
    QVERIFY(!requester.CanSend());
    QVERIFY(!requester.CanAccept());

    Negotiation requested(false);
    QCOMPARE(requested.Stage(), NegotiationStage::Waiting);
    QVERIFY(!requested.CanSend());
    QVERIFY(!requested.CanAccept());
    QCOMPARE(requested.Receive(ReadProposal(ReceivedProposal("1"), false)),
             Negotiation::Outcome::Show);
    QCOMPARE(requested.Stage(), NegotiationStage::Received);
    QCOMPARE(requested.Mode(), 2);
    QVERIFY(requested.CanSend());
    QVERIFY(requested.CanAccept());
    requested.Sent(NegotiationAction::Accept);
    QCOMPARE(requested.Stage(), NegotiationStage::Accepted);
    QVERIFY(!requested.CanSend());
    QVERIFY(!requested.CanAccept());

    // A proposal arriving in any open stage gives the member the turn.
    QCOMPARE(requester.Receive(ReadAnswer(ReceivedAnswer("lee", 2), false)),
             Negotiation::Outcome::Show);
    QCOMPARE(requester.Stage(), NegotiationStage::Received);
    // A body that could not be read arrives as nullopt and is ignored, so a broken message does
    // not end the negotiation.
    QCOMPARE(requester.Receive(std::nullopt), Negotiation::Outcome::Ignored);
    QCOMPARE(StageName(NegotiationStage::EditableAgain), QString("editable again"));
}

void TestNegotiation::messagesByActions_data()
{
    QTest::addColumn<bool>("received");
    QTest::addColumn<bool>("inRoom");
    QTest::addColumn<NegotiationAction>("action");
    QTest::addColumn<int>("minor");
    // -1 stands for a message without an answer, since the column is a plain int and the message
    // holds an optional.
    QTest::addColumn<int>("answer");

    // A first proposal uses its own message, 11, and carries no answer. Whatever replies uses 13
    // with the answer 0, 1 or 2. In a room both numbers are 14 higher: 25 and 27.
    QTest::newRow("first proposal") << false << false << NegotiationAction::Propose << 11 << -1;
    QTest::newRow("first proposal in a room")
        << false << true << NegotiationAction::Propose << 25 << -1;
    QTest::newRow("counter-proposal") << true << false << NegotiationAction::Propose << 13 << 2;
    QTest::newRow("counter-proposal in a room")
        << true << true << NegotiationAction::Propose << 27 << 2;
    // Nothing has been received here, yet a refusal goes out as a reply with answer 0 and not as a
    // first proposal.
    QTest::newRow("refusal while waiting")
        << false << false << NegotiationAction::Refuse << 13 << 0;
    QTest::newRow("refusal in a room") << true << true << NegotiationAction::Refuse << 27 << 0;
    QTest::newRow("acceptance") << true << false << NegotiationAction::Accept << 13 << 1;
    QTest::newRow("acceptance in a room") << true << true << NegotiationAction::Accept << 27 << 1;
}

void TestNegotiation::messagesByActions()
{
    QFETCH(bool, received);
    QFETCH(bool, inRoom);
    QFETCH(NegotiationAction, action);
    QFETCH(int, minor);
    QFETCH(int, answer);
    Negotiation n(true);
    // Having received something is what turns Propose from a first proposal into a
    // counter-proposal: 11 without answer becomes 13 with answer 2.
    if (received)
        n.Receive(ReadAnswer(ReceivedAnswer("lee", 2), false));
    const NegotiationMessage m = n.MessageFor(action, inRoom);
    QCOMPARE(m.minor, minor);
    QCOMPARE(m.answer.value_or(-1), answer);
}

// Accept means agreeing to exactly what the other side proposed. Changing a condition makes the
// dialog differ from that proposal, so only sending is left. The other three kinds of change leave
// Accept as it is.
void TestNegotiation::acceptIsLostOnlyByRealChanges_data()
{
    QTest::addColumn<ConditionChange>("change");
    QTest::addColumn<bool>("acceptable");

    QTest::newRow("a condition") << ConditionChange::Other << false;
    QTest::newRow("komi given") << ConditionChange::KomiGiven << true;
    QTest::newRow("password") << ConditionChange::Password << true;
    QTest::newRow("capture count") << ConditionChange::CaptureCount << true;
}

void TestNegotiation::acceptIsLostOnlyByRealChanges()
{
    QFETCH(ConditionChange, change);
    QFETCH(bool, acceptable);
    Negotiation n(false);
    n.Receive(ReadProposal(ReceivedProposal("1"), false));
    n.Changed(change);
    QCOMPARE(n.CanAccept(), acceptable);
    QVERIFY(n.CanSend());
    // The next proposal gives Accept back.
    n.Sent(NegotiationAction::Propose);
    n.Receive(ReadAnswer(ReceivedAnswer("kim", 2), false));
    QVERIFY(n.CanAccept());
}

void TestNegotiation::answersCloseTheNegotiation_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("outcome");

    QTest::newRow("0 refused") << 0 << int(Negotiation::Outcome::Refused);
    QTest::newRow("1 accepted") << 1 << int(Negotiation::Outcome::Accepted);
    QTest::newRow("2 counter-proposal") << 2 << int(Negotiation::Outcome::Show);
}

// Answers 0 and 1 end the negotiation, 2 keeps it going. After the end a late counter-proposal
// must not open it again, so Receive returns Ignored.
void TestNegotiation::answersCloseTheNegotiation()
{
    QFETCH(int, answer);
    QFETCH(int, outcome);
    Negotiation n(true);
    n.Sent(NegotiationAction::Propose);
    QCOMPARE(int(n.Receive(ReadAnswer(ReceivedAnswer("12", answer), false))), outcome);
    const bool closed = answer != 2;
    QCOMPARE(n.Stage() == NegotiationStage::Closed, closed);
    if (closed)
        QCOMPARE(n.Receive(ReadAnswer(ReceivedAnswer("kim", 2), false)),
                 Negotiation::Outcome::Ignored);
}

// An error reply to a sent message gives the turn back, so the member can correct the conditions
// and send again instead of being stuck in a stage that waits.
void TestNegotiation::errorReplyResumes()
{
    Negotiation n(false);
    n.Receive(ReadProposal(ReceivedProposal("1"), false));
    n.Sent(NegotiationAction::Propose);
    QVERIFY(!n.CanSend());
    n.ErrorReply();
    QCOMPARE(n.Stage(), NegotiationStage::EditableAgain);
    QVERIFY(n.CanSend());
    // Accept is left as it was: a counter-proposal took it away.
    QVERIFY(!n.CanAccept());

    // Unlike a counter-proposal, a sent acceptance only hides Accept while its stage lasts. After
    // the error the member may accept the same proposal once more.
    Negotiation accepted(false);
    accepted.Receive(ReadProposal(ReceivedProposal("1"), false));
    accepted.Sent(NegotiationAction::Accept);
    accepted.ErrorReply();
    QVERIFY(accepted.CanSend());
    QVERIFY(accepted.CanAccept());
}

void TestNegotiation::acceptWaitEnds()
{
    Negotiation n(false);
    // A tick before the acceptance must not count. If it did, the last round of the loop below
    // would already return true.
    QVERIFY(!n.AcceptWaitTick());
    n.Receive(ReadProposal(ReceivedProposal("1"), false));
    n.Sent(NegotiationAction::Accept);
    for (int i = 1; i < kAcceptWaitTicks; ++i)
        QVERIFY(!n.AcceptWaitTick());
    QVERIFY(n.AcceptWaitTick());
}

// A valid placement has two letters from a to s per stone, in lower case, with no point used
// twice. The length is checked against the stone count given: three stones need six letters, so
// "aass" and "aassjjk" both fail.
void TestNegotiation::placements_data()
{
    QTest::addColumn<QString>("placement");
    QTest::addColumn<int>("stones");
    QTest::addColumn<bool>("valid");

    QTest::newRow("three free points") << "aassjj" << 3 << true;
    QTest::newRow("standard five") << "dppdppddjj" << 5 << true;
    QTest::newRow("one stone short") << "aass" << 3 << false;
    QTest::newRow("one letter more") << "aassjjk" << 3 << false;
    // The letter s is the 19th and so the last line of the board; t would lie outside it.
    QTest::newRow("a letter past s") << "aastjj" << 3 << false;
    QTest::newRow("an upper-case letter") << "aaSsjj" << 3 << false;
    QTest::newRow("twice the same point") << "aaaajj" << 3 << false;
    QTest::newRow("empty") << "" << 2 << false;
    // 28 letters are the right length for 14 stones, so the length is not what refuses this row.
    QTest::newRow("too many stones") << QString(28, 'a') << 14 << false;
}

void TestNegotiation::placements()
{
    QFETCH(QString, placement);
    QFETCH(int, stones);
    QFETCH(bool, valid);
    QCOMPARE(IsValidPlacement(placement, stones), valid);
}

// Turns the dialog's choices into the conditions to send. The member is the requester, so the
// opponent is taken from the requested side, and with the flag set Black is sent as 1, as the
// colour table above demands.
void TestNegotiation::encodesTheControls()
{
    NegotiationParties parties;
    parties.hall = 1;
    parties.requester.Id = "kim";
    parties.requested.Id = "lee";
    parties.requested.SecondName = "Lee";
    parties.requester.MemberClass = parties.requested.MemberClass = 2;
    parties.memberIsRequester = true;
    parties.negotiationFlag = true;
    ConditionChoice c;
    c.gameClass = "2";
    c.subClass = SubClass::HandicapHeaven;
    c.type = GameType::Handicap;
    c.stones = 3;
    c.ownStone = OwnStone::Black;
    c.komiSide = KomiSide::White;
    c.komiIndex = 0;
    c.password = " pw ";
    c.placement = "aassjj";
    // EncodeConditions takes the bet points by reference and may change them: 77 goes in and 0
    // comes out here.
    int bet = 77;
    const MatchConditions m = EncodeConditions(c, parties, bet);
    QCOMPARE(m.opponentId, QString("lee"));
    QCOMPARE(m.opponentName, QString("Lee"));
    QCOMPARE(m.colour, 1);
    QCOMPARE(m.handicap, 3);
    QCOMPARE(m.komi, QString("0"));
    QCOMPARE(m.komiGiven, QString("-0"));
    QCOMPARE(m.mainTime, 1800);
    QCOMPARE(m.byoYomiSeconds, 30);
    QCOMPARE(m.byoYomiPeriods, 3);
    QCOMPARE(m.password, QString("pw"));
    QCOMPARE(bet, 0); // goodwill
    QCOMPARE(m.roomTypeCode, QString("212311"));
    QCOMPARE(m.handicapPlacement, QString("aassjj"));

    c.subClass = SubClass::Normal;
    c.gameClass = "6";
    // The assignment yields bet itself, so the call gets the variable with 40 in it and not a
    // copy. That is needed because the call before left it at 0.
    const MatchConditions streak = EncodeConditions(c, parties, bet = 40);
    QCOMPARE(streak.betPoints, 40); // the class keeps the last points
    // The choice still holds "aassjj", but with the normal subclass and this class no placement is
    // sent.
    QCOMPARE(streak.handicapPlacement, QString());
}

void TestNegotiation::encodesTheBattleMode_data()
{
    QTest::addColumn<bool>("betting");
    QTest::addColumn<bool>("battleTime");
    QTest::addColumn<QString>("roomType");
    QTest::addColumn<int>("mainTime");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("count");

    QTest::newRow("betting, battle time") << true << true << "11o112" << -1 << 20 << 60;
    QTest::newRow("not betting, normal time") << false << false << "11o111" << 600 << 30 << 3;
}

// In battle mode the time follows from battleTime: -1, 20 and 60 when set, else 600, 30 and 3. The
// last points are cleared in both rows, even with betting on.
void TestNegotiation::encodesTheBattleMode()
{
    QFETCH(bool, betting);
    QFETCH(bool, battleTime);
    QFETCH(QString, roomType);
    QFETCH(int, mainTime);
    QFETCH(int, seconds);
    QFETCH(int, count);
    NegotiationParties parties;
    ConditionChoice c;
    c.battleMode = true;
    c.battleBetting = betting;
    c.battleTime = battleTime;
    c.pointsValue = 50;
    int bet = 30;
    const MatchConditions m = EncodeConditions(c, parties, bet);
    QCOMPARE(m.roomTypeCode, roomType);
    QCOMPARE(m.mainTime, mainTime);
    QCOMPARE(m.byoYomiSeconds, seconds);
    QCOMPARE(m.byoYomiPeriods, count);
    QCOMPARE(bet, 0);
}

// The two sides count differently on purpose of the table: the offered side acts on tick 19, the
// waiting side on tick 21, so the answer has two ticks to arrive before the offer is withdrawn.
void TestNegotiation::offerTicks_data()
{
    QTest::addColumn<bool>("waiting");
    QTest::addColumn<int>("actionTick");
    QTest::addColumn<int>("lastBarTick");

    QTest::newRow("offered side answers on the 19th") << false << 19 << 19;
    QTest::newRow("waiting side withdraws on the 21st") << true << 21 << 18;
}

void TestNegotiation::offerTicks()
{
    QFETCH(bool, waiting);
    QFETCH(int, actionTick);
    QFETCH(int, lastBarTick);
    OfferCountdown countdown(waiting);
    for (int tick = 1; tick <= actionTick; ++tick) {
        const OfferCountdown::Step step = countdown.Tick();
        const OfferCountdown::Action expected = tick < actionTick ? OfferCountdown::Action::None
                                                : waiting         ? OfferCountdown::Action::Withdraw
                                                                  : OfferCountdown::Action::Answer;
        QCOMPARE(step.action, expected);
        // The bar moves 6 per tick and stops at 100: tick 16 gives 96, tick 17 would give 102 and
        // is cut. For the waiting side ticks 19 to 21 give -1, so there is no bar position while
        // it waits on.
        QCOMPARE(step.barPosition, tick <= lastBarTick ? std::min(6 * tick, 100) : -1);
    }
    // The action tick also sets the count back to 0, so a countdown used again starts from the
    // beginning.
    QCOMPARE(countdown.Ticks(), 0);
}

void TestNegotiation::handicapLayout()
{
    HandicapPlacement five(5);
    // An empty text lays out the standard stones for the count given to the constructor.
    five.LayOut(QString());
    QCOMPARE(five.Placed(), 5);
    QVERIFY(five.Complete());
    QCOMPARE(five.Text(), QString("dppdppddjj"));
    // The first pair is "dp": d is the fourth letter and gives column 3, p the sixteenth and gives
    // row 15.
    QCOMPARE(five.Stones().first().column, 3);
    QCOMPARE(five.Stones().first().row, 15);
    // All five stones lie already, so a further one is refused even on a free point.
    QVERIFY(!five.Place(0, 0, 2));

    // A foreign letter keeps the coordinate of the stone before.
    HandicapPlacement odd(2);
    // In "Zd" the Z is no board letter, so column 3 stays from "dp", while the d gives row 3.
    odd.LayOut("dpZd");
    QCOMPARE(odd.Stones().at(1).column, 3);
    QCOMPARE(odd.Stones().at(1).row, 3);
}

void TestNegotiation::handicapClicks()
{
    HandicapPlacement p(3);
    p.LayOut(QString());
    // LayOut has filled the board with three stones, and a full board takes no more. Reset empties
    // it so that the clicks can count.
    p.Reset();
    QCOMPARE(p.Placed(), 0);
    // Place takes the row first, the text puts the column first: row 18, column 0 becomes "as".
    QVERIFY(p.Place(18, 0, 2));
    QVERIFY(p.Place(0, 18, 4));
    QVERIFY(!p.Complete());
    QVERIFY(p.Place(9, 9, 2));
    QVERIFY(!p.Place(3, 3, 4));
    // In the order clicked, column letter first.
    QCOMPARE(p.Text(), QString("assajj"));
}

// No application object is created, since nothing tested here needs an event loop or widgets.
QTEST_APPLESS_MAIN(TestNegotiation)
#include "tst_negotiation.moc"
