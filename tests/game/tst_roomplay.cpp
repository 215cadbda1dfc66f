/*
 * Plays through moves, passes, counting, endings and a player's absence on a room record in
 * memory. Game writes each move as message text, has RoomMessages read it and hands the result to
 * RoomPlay, which updates the record the tests then inspect. Absence drives an AbsenceCheck by
 * setting a fake clock forward and calling Tick, and collects the signals it sends. Each test
 * builds its own Game or Absence, so no state passes from one to the next.
 */
#include "Catalogue.h"
#include "model/AbsenceCheck.h"
#include "model/GameClock.h"
#include "model/RoomMessages.h"
#include "model/RoomPlay.h"

#include <QTest>

// Lets the enum travel in a QVariant, which the step column of boardErrors_data needs. The macro
// has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(RoomPlay::BoardErrorStep)

namespace {

// Time is in milliseconds and stands still until a test changes now, so no test has to wait.
class FakeSource final : public ClockSource
{
public:
    qint64 NowMs() const override { return now; }
    qint64 now = 0;
};

// A byo-yomi game of 3 periods of 30 seconds with both players in main time.
struct Game
{
    // The times are set twice, as the room's rules and as what each player has left, because a
    // test may change one player's clock without touching the rules.
    explicit Game(int ownRole = 1)
    {
        room.Info.MainTime = 600;
        room.Info.ByoCount = 3;
        room.Info.ByoSeconds = 30;
        room.Info.OwnRole = ownRole;
        room.Info.RoomState = RoomStates::Playing;
        room.Info.Black.Id = room.Info.Black.Nick = "sente";
        room.Info.White.Id = room.Info.White.Nick = "gote";
        for (TRoomPlayer* p : {&room.Info.Black, &room.Info.White}) {
            p->TimeLeft = 600;
            p->PeriodsLeft = 3;
            p->PeriodSeconds = 30;
        }
        // The argument is the handicap. With 0 the record starts empty and the first move has
        // number 1.
        room.Moves.Reset(0);
    }
    // Builds the body a server would send, such as |1|30|1|B[pd]|BL[-90]| for hall 1 and room 30,
    // and reads it with ReadMove. The tests thus cover the reader and RoomPlay together.
    RoomPlay::MoveOutcome Move(int no, const QString& move, const QString& time)
    {
        return play.ReceiveMove(
            RoomMessages::ReadMove(QStringLiteral("|1|30|%1|%2|%3|").arg(no).arg(move, time)));
    }

    // The order of these members matters: clock refers to source, and play to room and clock, so
    // each must be declared after what it uses.
    FakeSource source;
    RoomRecord room;
    GameClock clock{source};
    RoomPlay play{room, clock};
};

// Black waits in room 30 for White, who left after `moves` moves.
struct Absence
{
    // Marks only the waiting side as present; for any role but 2 that is Black. The other seat is
    // left as constructed until a test brings the opponent back.
    Absence(const QString& roomType, int moves, int ownRole = 1)
    {
        room.Info.RoomType = roomType;
        room.Info.OwnRole = ownRole;
        room.Info.RoomState = RoomStates::Paused;
        room.Info.MoveNo = moves;
        (ownRole == 2 ? room.Info.White : room.Info.Black).Present = 1;
        room.Moves.Reset(0);
        // The number of moves is set directly, without playing any: the checks here need how many
        // there were, not which.
        room.Moves.Count = moves;
        // The lambdas capture this, so an Absence must stay where it was built. The connections
        // end with check, which is a member of the same object.
        QObject::connect(&check, &AbsenceCheck::claim, [this] { ++claims; });
        QObject::connect(&check, &AbsenceCheck::notice,
                         [this](int text2, int) { notices << text2; });
    }
    // Moves the time first and then ticks once, however long the span. The check has to work
    // through all the seconds that passed within that one Tick.
    void Advance(int seconds)
    {
        source.now += seconds * 1000;
        check.Tick();
    }

    FakeSource source;
    RoomRecord room;
    AbsenceCheck check{room, source};
    int claims = 0;
    QList<int> notices;
};

} // namespace

// Tables pair with their tests by the _data ending. Several columns hold enums as int, so their
// rows need a cast.
class TestRoomPlay : public QObject
{
    Q_OBJECT
private slots:
    void byoyomiMoveSetsPeriodsForTheMover();
    void moveNumbersMustFollowTheRecord_data();
    void moveNumbersMustFollowTheRecord();
    void passQuestions_data();
    void passQuestions();
    void passesOfAWatchedRoomStayThere();
    void ownMoveAndTime();
    void countMarks_data();
    void countMarks();
    void endingsOnTime_data();
    void endingsOnTime();
    void absenceStartNotice_data();
    void absenceStartNotice();
    void absenceClaim_data();
    void absenceClaim();
    void absenceCheckCatchesUpAndStops();
    void boardErrors_data();
    void boardErrors();
};

void TestRoomPlay::byoyomiMoveSetsPeriodsForTheMover()
{
    Game g;
    // White's period is set to 12 so that its return to 30 after Black's move can be seen.
    g.room.Info.White.PeriodSeconds = 12;
    // -90 stands for three periods of 30 seconds. It is kept as sent in TimeLeft and in the
    // record, while the periods are worked out from it.
    const RoomPlay::MoveOutcome out = g.Move(1, "B[pd]", "BL[-90]");
    QVERIFY(out.accepted);
    QCOMPARE(g.room.Info.Black.PeriodsLeft, 3);
    QCOMPARE(g.room.Info.Black.TimeLeft, -90);
    // Every move starts a fresh period for both players.
    QCOMPARE(g.room.Info.Black.PeriodSeconds, 30);
    QCOMPARE(g.room.Info.White.PeriodSeconds, 30);
    QCOMPARE(g.room.Info.ToMove, 2);
    QCOMPARE(g.room.Info.MoveNo, 1);
    QCOMPARE(g.room.Moves.Count, 1);
    // The record is indexed by move number from 1 when there is no handicap.
    QCOMPARE(g.room.Moves.Seconds[1], -90);
    // In "pd" the column comes first: p = 15, d = 3.
    QCOMPARE(out.stone.row, 3);
    QCOMPARE(out.stone.column, 15);
    QCOMPARE(out.stone.number, 1);
}

// Handicap stones take up entries of the record but have no move number. The number accepted next
// is therefore recorded - handicap + 1: 4 - 0 + 1 = 5 in the first row, 2 - 2 + 1 = 1 in the
// second.
void TestRoomPlay::moveNumbersMustFollowTheRecord_data()
{
    QTest::addColumn<int>("handicap");
    QTest::addColumn<int>("recorded");
    QTest::addColumn<int>("moveNo");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("next move") << 0 << 4 << 5 << true;
    QTest::newRow("next after handicap") << 2 << 2 << 1 << true;
    QTest::newRow("a move skipped") << 0 << 4 << 6 << false;
    QTest::newRow("a move again") << 0 << 4 << 4 << false;
    // The record holds 500 entries, so a move that fills the last one is still taken.
    QTest::newRow("last entry") << 0 << 499 << 500 << true;
    QTest::newRow("past the record") << 0 << 500 << 501 << false;
    // 500 - 4 + 1 = 497 is the right next number, but the record is full. The room left must be
    // judged by entries and not by move number.
    QTest::newRow("past the record with handicap") << 4 << 500 << 497 << false;
    QTest::newRow("negative") << 0 << 0 << -1 << false;
    // Adding the handicap to this number would overflow an int, so the check has to refuse it
    // without forming that sum.
    QTest::newRow("largest number with handicap") << 4 << 4 << 2147483647 << false;
    // Written as a subtraction because 2147483648 does not fit an int before the minus sign is
    // applied.
    QTest::newRow("smallest number") << 0 << 4 << -2147483647 - 1 << false;
}

void TestRoomPlay::moveNumbersMustFollowTheRecord()
{
    QFETCH(int, handicap);
    QFETCH(int, recorded);
    QFETCH(int, moveNo);
    Game g;
    g.room.Moves.Reset(handicap);
    g.room.Moves.Count = recorded;
    // Keeps the shown move number in step with the record, which counts the handicap stones as
    // well.
    g.room.Info.MoveNo = recorded - handicap;
    const RoomPlay::MoveOutcome out = g.Move(moveNo, "B[aa]", "BL[500]");
    QTEST(out.accepted, "accepted");
    // A refused move must leave no trace: entries, move number and the side to move stay as they
    // were.
    QCOMPARE(g.room.Moves.Count, out.accepted ? recorded + 1 : recorded);
    QCOMPARE(g.room.Info.MoveNo, out.accepted ? moveNo : recorded - handicap);
    QCOMPARE(g.room.Info.ToMove, out.accepted ? 2 : 1);
}

// The own side is Black, so an even number of moves means it is his turn. The step depends on how
// many passes ended the game so far: two in a row lead to AskCount, a single one by the opponent
// does not, and a stone after them starts the count anew.
void TestRoomPlay::passQuestions_data()
{
    QTest::addColumn<QStringList>("moves");
    QTest::addColumn<int>("step");
    QTest::newRow("first pass") << QStringList{"B[pd]", "W[dd]"}
                                << int(RoomPlay::PassStep::AskPass);
    QTest::newRow("after the opponent's pass")
        << QStringList{"B[pd]", "W[tt]"} << int(RoomPlay::PassStep::AskPass);
    QTest::newRow("two passes in a row")
        << QStringList{"B[tt]", "W[tt]"} << int(RoomPlay::PassStep::AskCount);
    QTest::newRow("a stone after two passes")
        << QStringList{"B[tt]", "W[tt]", "B[pd]", "W[dd]"} << int(RoomPlay::PassStep::AskPass);
    QTest::newRow("not the own turn") << QStringList{"B[pd]"} << int(RoomPlay::PassStep::Nothing);
}

void TestRoomPlay::passQuestions()
{
    QFETCH(QStringList, moves);
    Game g;
    // Numbers start at 1 while i starts at 0, so an odd i is White's move and takes White's time
    // tag.
    for (int i = 0; i < moves.size(); ++i)
        QVERIFY(g.Move(i + 1, moves[i], i % 2 ? "WL[500]" : "BL[500]").accepted);
    QTEST(int(g.play.PassClicked()), "step");
}

void TestRoomPlay::passesOfAWatchedRoomStayThere()
{
    Game own;
    Game watched(RoomRoles::Observer);
    QVERIFY(watched.Move(1, "B[tt]", "BL[500]").accepted);
    QVERIFY(watched.Move(2, "W[tt]", "WL[500]").accepted);
    // An observer's room counts passes like any other, but a click on pass does nothing there.
    QCOMPARE(watched.play.PassCount(), 2);
    QCOMPARE(watched.play.PassClicked(), RoomPlay::PassStep::Nothing);
    // The count belongs to one RoomPlay. If it were shared between rooms, the two passes watched
    // above would turn this player's pass into a question about counting.
    QCOMPARE(own.play.PassCount(), 0);
    QCOMPARE(own.play.PassClicked(), RoomPlay::PassStep::AskPass);
    const RoomPlay::MoveOutcome out = own.Move(1, "B[pd]", "BL[500]");
    QVERIFY(!out.pass);
    QVERIFY(!out.opponentPassed);
}

void TestRoomPlay::ownMoveAndTime()
{
    Game g(RoomRoles::White);
    // With no main time left, the time text must come from the periods: two of 30 seconds are
    // written as -60.
    g.room.Info.White.TimeLeft = 0;
    g.room.Info.White.PeriodsLeft = 2;
    // Called after the seat's times were changed, so that the clock starts from them.
    g.play.LoadClock();
    // Row and column go in, but the text has the column first: row 3, column 15 is "pd". The pair
    // 20, 20 in the next line stands for a pass.
    QCOMPARE(g.play.OwnMoveText(3, 15), QStringLiteral("W[pd]"));
    QCOMPARE(g.play.OwnMoveText(20, 20), QStringLiteral("W[tt]"));
    QCOMPARE(g.play.OwnTimeText(), QStringLiteral("WL[-60]"));
    QVERIFY(!g.play.OwnTurn());
    Game observer(RoomRoles::Observer);
    // An observer has no colour to move with and gets an empty text.
    QVERIFY(observer.play.OwnMoveText(3, 15).isEmpty());
    // Black's pass does two things for White: it is reported as the opponent's pass, and it gives
    // him the turn.
    const RoomPlay::MoveOutcome out = g.Move(1, "B[tt]", "BL[580]");
    QVERIFY(out.opponentPassed);
    QVERIFY(g.play.OwnTurn());
}

// Kinds 1 and 2 carry dead stones and move the room to state 4. Kinds 3 and 4 carry seki and leave
// it in state 1, where the game began. The second kind of each pair has no points.
void TestRoomPlay::countMarks_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("markKind");
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("state");
    QTest::newRow("white's dead stones") << "|1|30|W|1|2|pd|dd|" << true << 36 << 2 << 4;
    QTest::newRow("black's, none") << "|1|30|B|2|0|" << true << 34 << 0 << 4;
    // Seki gives the same mark for either colour, while dead stones are marked by colour: 34 for B
    // and 36 for W.
    QTest::newRow("seki") << "|1|30|B|3|1|cc|" << true << 256 << 1 << 1;
    QTest::newRow("seki, none") << "|1|30|W|4|0|" << true << 256 << 0 << 1;
    QTest::newRow("a point off the board is skipped")
        << "|1|30|B|1|2|zz|aa|" << true << 34 << 1 << 4;
    QTest::newRow("count larger than the points") << "|1|30|B|1|9|aa|" << true << 34 << 1 << 4;
    // The count comes from the message and may be any int, so it must not be used to reserve
    // memory or to run past the fields. Two points are sent and two are read.
    QTest::newRow("count of 2^31-1 with two points")
        << "|1|30|B|1|2147483647|aa|bb|" << true << 34 << 2 << 4;
    // The limit is one point per crossing, 19 x 19 = 361, even when more fields are really there.
    QTest::newRow("count of a million with 100,000 points: a board's worth is read")
        << "|1|30|B|3|1000000|" + QString("cc|").repeated(100000) << true << 256 << 361 << 1;
    // Refused marks change nothing: no kind, no points, and the state stays 1.
    QTest::newRow("unknown kind") << "|1|30|B|7|0|" << false << 0 << 0 << 1;
    QTest::newRow("unknown colour") << "|1|30|X|1|1|aa|" << false << 0 << 0 << 1;
}

void TestRoomPlay::countMarks()
{
    QFETCH(QString, body);
    Game g;
    const RoomPlay::CountMarks marks = g.play.ReceiveCountMarks(RoomMessages::ReadCountMarks(body));
    QTEST(marks.accepted, "accepted");
    QTEST(marks.markKind, "markKind");
    QTEST(int(marks.points.size()), "points");
    QTEST(g.room.Info.RoomState, "state");
    // The tail picks its kind by whether there are points: "|pd|dd" becomes kind 1 with count 2,
    // an empty text kind 2 with count 0. Seki does the same with 3 and 4. These lines do not
    // depend on the row.
    QCOMPARE(RoomPlay::DeadMarksTail("|pd|dd"), QStringLiteral("|1|2|pd|dd"));
    QCOMPARE(RoomPlay::DeadMarksTail(""), QStringLiteral("|2|0|"));
    QCOMPARE(RoomPlay::SekiMarksTail("|cc"), QStringLiteral("|3|1|cc"));
    QCOMPARE(RoomPlay::SekiMarksTail(""), QStringLiteral("|4|0|"));
}

void TestRoomPlay::endingsOnTime_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("winner");
    // The two codes name opposite sides. For 41 the number is the side that ran out of time, so 1
    // gives the game to White; for 49 the pair 1, 1 gives it to Black.
    QTest::newRow("black ran out") << 41 << "|1|30|1|"
                                   << "RE[W+T]"
                                   << "gote";
    QTest::newRow("white ran out") << 41 << "|1|30|2|"
                                   << "RE[B+T]"
                                   << "sente";
    QTest::newRow("black won by absence") << 49 << "|1|30|1|1|"
                                          << "RE[B+T]"
                                          << "sente";
    QTest::newRow("white won by absence") << 49 << "|1|30|2|2|"
                                          << "RE[W+T]"
                                          << "gote";
    QTest::newRow("no side") << 41 << "|1|30|0|"
                             << ""
                             << "";
    // The last field decides here: 3 names neither side, so the message is refused and the game
    // goes on.
    QTest::newRow("no winner") << 49 << "|1|30|1|3|"
                               << ""
                               << "";
}

void TestRoomPlay::endingsOnTime()
{
    QFETCH(int, code);
    QFETCH(QString, body);
    QFETCH(QString, result);
    Game g;
    // The opening pass sets the pass count to 1, which makes its reset at the end of the game
    // visible.
    QVERIFY(g.Move(1, "B[tt]", "BL[500]").accepted);
    const std::optional<RoomMessages::Received> in = RoomMessages::Read(code, body);
    QVERIFY(in);
    const bool ended =
        code == 41 ? g.play.ReceiveTimeLoss(std::get<RoomMessages::TimeLoss>(in->message))
                   : g.play.ReceiveAbsenceWin(std::get<RoomMessages::AbsenceWin>(in->message));
    // An empty result column stands for a message that must not end the game.
    QCOMPARE(ended, !result.isEmpty());
    QCOMPARE(g.room.Info.Result, result);
    QTEST(g.play.WinnerShownName(), "winner");
    QCOMPARE(g.room.Info.RoomState, ended ? RoomStates::Over : RoomStates::Playing);
    QCOMPARE(g.play.PassCount(), ended ? 0 : 1);
}

// The tests defined below still run: main finds them through the class's meta-object, not by their
// place in the text.
QTEST_MAIN(TestRoomPlay)
#include "tst_roomplay.moc"

void TestRoomPlay::absenceStartNotice_data()
{
    QTest::addColumn<QString>("roomType");
    QTest::addColumn<int>("moves");
    QTest::addColumn<int>("site");
    QTest::addColumn<bool>("simulRenegotiation");
    QTest::addColumn<int>("text2");
    // Before the first move the notice is 118 in all three rows, whatever the site or the
    // renegotiation. A text2 of 0, as in some later rows, means no notice.
    QTest::newRow("no move yet") << "002000" << 0 << 1 << false << 118;
    QTest::newRow("no move yet on site 5") << "002000" << 0 << 5 << false << 118;
    QTest::newRow("no move yet, simultaneous game renegotiated")
        << "004000" << 0 << 1 << true << 118;
    // After a few moves the room type matters: "002000" gives 98, but the betting type "006000"
    // gives 118, the same as a long game.
    QTest::newRow("short game") << "002000" << 12 << 1 << false << 98;
    QTest::newRow("short game, simultaneous game renegotiated") << "004000" << 12 << 1 << true << 0;
    QTest::newRow("short betting game") << "006000" << 12 << 1 << false << 118;
    QTest::newRow("long game") << "002000" << 40 << 1 << false << 118;
    QTest::newRow("long game, simultaneous game renegotiated") << "004000" << 40 << 1 << true << 0;
    QTest::newRow("site 5 never after a move") << "002000" << 40 << 5 << false << 0;
}

void TestRoomPlay::absenceStartNotice()
{
    QFETCH(QString, roomType);
    QFETCH(int, moves);
    QFETCH(int, site);
    QFETCH(bool, simulRenegotiation);
    QFETCH(int, text2);
    const Absence a(roomType, moves);
    // StartNotice is static and needs only the room, so no check has to be running.
    QCOMPARE(AbsenceCheck::StartNotice(a.room, site, simulRenegotiation).text2, text2);
}

void TestRoomPlay::absenceClaim_data()
{
    QTest::addColumn<QString>("roomType");
    QTest::addColumn<int>("moves");
    QTest::addColumn<int>("ownRole");
    QTest::addColumn<bool>("opponentBack");
    QTest::addColumn<int>("claims");
    QTest::addColumn<QList<int>>("notices");
    // The four warnings in the order they appear; 119 follows them only when the win is claimed.
    const QList<int> warned{123, 122, 121, 120};
    // 21 moves are enough for a claim, and 20 in the "claims nothing" row are not, so the two rows
    // mark the limit from both sides.
    QTest::newRow("long game") << "002000" << 21 << 1 << false << 1 << warned + QList<int>{119};
    QTest::newRow("white waits") << "002000" << 30 << 2 << false << 1 << warned + QList<int>{119};
    QTest::newRow("short game claims nothing")
        << "002000" << 20 << 1 << false << 0 << QList<int>{98, 98, 98, 98, 98};
    // The third character of the room type overrides the limit: with b, five moves are enough for
    // a claim.
    QTest::newRow("short contest game")
        << "00b000" << 5 << 1 << false << 1 << warned + QList<int>{119};
    QTest::newRow("short class l game is silent at the end")
        << "00l000" << 5 << 1 << false << 0 << warned;
    // The warnings appear for an observer too, but he has no win to claim, so neither the claim
    // nor 119 follows.
    QTest::newRow("observer") << "002000" << 40 << 0 << false << 0 << warned;
    QTest::newRow("opponent back") << "002000" << 40 << 1 << true << 0 << warned;
}

void TestRoomPlay::absenceClaim()
{
    QFETCH(QString, roomType);
    QFETCH(int, moves);
    QFETCH(int, ownRole);
    QFETCH(bool, opponentBack);
    QFETCH(int, claims);
    QFETCH(QList<int>, notices);
    Absence a(roomType, moves, ownRole);
    a.check.Start();
    // Stops one second short, which separates the warnings from what happens at the very end.
    a.Advance(AbsenceCheck::kClaimSeconds - 1);
    QCOMPARE(a.claims, 0);
    QVERIFY(a.check.Running());
    // The opponent returns after the last warning. That this prevents the claim shows that
    // presence is looked at when the time is up, not just at the start.
    if (opponentBack)
        (ownRole == 2 ? a.room.Info.Black : a.room.Info.White).Present = 1;
    a.Advance(1);
    QCOMPARE(a.claims, claims);
    QCOMPARE(a.notices, notices);
    // The check ends by itself when the time is up, with or without a claim.
    QVERIFY(!a.check.Running());
}

void TestRoomPlay::absenceCheckCatchesUpAndStops()
{
    Absence a("002000", 40);
    QList<int> seconds;
    QObject::connect(&a.check, &AbsenceCheck::secondPassed, [&](int s) { seconds << s; });
    a.check.Start();
    // A tick held up by a message box still counts every second.
    a.Advance(3);
    QCOMPARE(seconds, (QList<int>{1, 2, 3}));
    // Starting again while it runs keeps the count.
    a.check.Start();
    a.Advance(1);
    QCOMPARE(a.check.Elapsed(), 4);
    a.check.Stop();
    // Ticks after Stop are ignored, however much time has passed, and the elapsed count stays
    // readable.
    a.Advance(400);
    QCOMPARE(a.claims, 0);
    QCOMPARE(a.check.Elapsed(), 4);
    // After Stop a new Start begins at 0, unlike the Start during the run above, which kept the
    // count.
    a.check.Start();
    QCOMPARE(a.check.Elapsed(), 0);
    // One late tick jumps 50 seconds past the end. It must still claim once only, and the count
    // stops at kClaimSeconds.
    a.Advance(AbsenceCheck::kClaimSeconds + 50);
    QCOMPARE(a.claims, 1);
    QCOMPARE(a.check.Elapsed(), AbsenceCheck::kClaimSeconds);
}

void TestRoomPlay::boardErrors_data()
{
    using Step = RoomPlay::BoardErrorStep;
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("ownRole");
    QTest::addColumn<int>("handicap");
    QTest::addColumn<int>("moveNo");
    QTest::addColumn<int>("state");
    QTest::addColumn<Step>("step");
    const int playing = RoomStates::Playing;
    const int counting = RoomStates::Counting;
    // For code 1 the role decides in an even game: a player is told that it is not his turn, an
    // observer gets nothing.
    QTest::newRow("not the player's turn") << 1 << 1 << 0 << 5 << playing << Step::NotYourTurn;
    QTest::newRow("an observer's click") << 1 << 0 << 0 << 5 << playing << Step::Nothing;
    // At move 1 of a handicap game even role 0 gets a step, and a different one. From move 2 on
    // the usual answer for a player returns.
    QTest::newRow("handicap game's start")
        << 1 << 0 << 4 << 1 << playing << Step::NotYourTurnAtStart;
    QTest::newRow("handicap game under way") << 1 << 2 << 4 << 2 << playing << Step::NotYourTurn;
    QTest::newRow("internal error") << 6 << 0 << 0 << 5 << playing << Step::InternalError;
    // Own marks are sent only when both conditions hold: the room is counting and the user is a
    // player. The two rows below each take one of them away.
    QTest::newRow("marks of a counting player")
        << 8 << 2 << 0 << 5 << counting << Step::SendOwnMarks;
    QTest::newRow("marks while playing") << 8 << 2 << 0 << 5 << playing << Step::Nothing;
    QTest::newRow("marks of a counting observer") << 8 << 0 << 0 << 5 << counting << Step::Nothing;
    QTest::newRow("another code") << 3 << 1 << 0 << 5 << playing << Step::Nothing;
}

void TestRoomPlay::boardErrors()
{
    QFETCH(int, code);
    QFETCH(int, ownRole);
    QFETCH(int, handicap);
    QFETCH(int, moveNo);
    QFETCH(int, state);
    // Only the fields that BoardError's answer turns on are set here. No move is played, so MoveNo
    // need not match the record.
    Game g(ownRole);
    g.room.Info.Handicap = handicap;
    g.room.Info.MoveNo = moveNo;
    g.room.Info.RoomState = state;
    QTEST(g.play.BoardError(code), "step");
}
