/*
 * Drives the end of a game, from asking to count through marking, figures and result to banners,
 * rematch and leaving, and checks what is shown and sent at each step. A Counting object joins a
 * CountingExchange to a fake game, view and sender that write their calls into one shared log of
 * text lines. Tests set the game's facts and scripted answers, then pass in a message or call a
 * step, and compare the log, often line for line, so order matters as well as content. Roles are 1
 * for Black, 2 for White and 0 for an observer. Engine editions take decisions without asking, and
 * some of their last steps run later from the event loop.
 */
#include "BoardConstants.h"
#include "ExchangeFakes.h"
#include "model/CountingExchange.h"

#include <QTest>

using namespace BoardNumbers;

namespace {

const QString kCounting = QString::number(kModeCounting);
const QString kMarks = QString::number(kModeCountingMarks);

// A game of 30 moves; the exchange's log starts empty.
struct Counting : ExchangeGame
{
    // The base is built before the exchange member, so the game, view and sender handed over
    // already exist.
    explicit Counting(int role, bool engineEdition = false,
                      const QString& roomType = QStringLiteral("002000"))
        : ExchangeGame(role, roomType), exchange(game, view, sender, engineEdition)
    {
        // Equals the second field of the message bodies in the tables below.
        info().MoveNo = 30;
    }
    void receive(int code, const QString& body) { exchange.Receive(Message(code, body)); }
    CountingExchange exchange;
};

} // namespace

class TestCountingExchange : public QObject
{
    Q_OBJECT
private slots:
    void receive_data();
    void receive();
    void ownSteps_data();
    void ownSteps();
    void refusedResultMarksAgain();
    void engineChecksTheDeadStones();
    void engineEditionsLeaveAfterAPause_data();
    void engineEditionsLeaveAfterAPause();
    void endOfGame_data();
    void endOfGame();
    void endOfGameOnce();
    void rematchGoesToTheOpponent();
    void leavingAsksTheTeachingRatingOnce();
};

void TestCountingExchange::receive_data()
{
    QTest::addColumn<QString>("roomType");
    QTest::addColumn<int>("role");
    QTest::addColumn<bool>("engineEdition");
    QTest::addColumn<int>("whiteClub");
    QTest::addColumn<QString>("result"); // the record's result before the message
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QStringList>("log");

    // The scripted replies to questions. Rows whose log holds no question carry them too, and
    // there the value has no effect.
    const QList<bool> no{false};
    const QList<bool> yes{true};
    // Either answer goes out twice, as a 38 and as a 10 with its own number; the next row shows
    // the pair for yes.
    QTest::newRow("count asked, refused")
        << "002000" << 1 << false << 0 << "" << 38 << "|1|30|" << no
        << QStringList{"ask t2 212", "sent 38 0", "sent 10 25171"};
    QTest::newRow("count asked, agreed")
        << "002000" << 2 << false << 0 << "" << 38 << "|1|30|" << yes
        << QStringList{"ask t2 212", "sent 38 1", "sent 10 25162"};
    // The scripted answer is no, yet 38 1 is sent and no question is logged: the engine edition
    // agrees by itself, then restarts its engine and starts the count.
    QTest::newRow("count asked of the engine")
        << "002000" << 1 << true << 0 << "" << 38 << "|1|30|" << no
        << QStringList{"sent 38 1", "engine restart", "engine count"};
    QTest::newRow("counting refused") << "002000" << 1 << false << 0 << "" << 37 << "|1|30|0|" << no
                                      << QStringList{"clock", "tell t2 210 3s"};
    // Compared with White's row below, Black also sends 10 22, so the two players together send it
    // once.
    QTest::newRow("counting starts for black")
        << "002000" << 1 << false << 0 << "" << 37 << "|1|30|1|" << no
        << QStringList{"clock",          "stop clocks", "hide countdown",
                       "warn t2 252 3s", "sent 10 22",  "mode " + kCounting + " -1 numbers off",
                       "marking on",     "refresh"};
    QTest::newRow("counting starts for white")
        << "002000" << 2 << false << 0 << "" << 37 << "|1|30|1|" << no
        << QStringList{"clock",
                       "stop clocks",
                       "hide countdown",
                       "warn t2 252 3s",
                       "mode " + kCounting + " -1 numbers off",
                       "marking on",
                       "refresh"};
    // With this club number on the white player, both the warning and the 10 22 drop out, while
    // marking still starts.
    QTest::newRow("counting against an engine account")
        << "002000" << 1 << false << 146 << "" << 37 << "|1|30|1|" << no
        << QStringList{"clock",          "stop clocks",
                       "hide countdown", "mode " + kCounting + " -1 numbers off",
                       "marking on",     "refresh"};
    // An observer gets the stopped clocks and a mode of 0, but no marking.
    QTest::newRow("counting starts for an observer")
        << "002000" << 0 << false << 0 << "" << 37 << "|1|30|1|" << no
        << QStringList{"clock", "stop clocks", "hide countdown", "mode 0 0 numbers off", "refresh"};
    // The body names a colour, the number of points and the points. A player's edition accepts the
    // list without a question.
    QTest::newRow("dead stones agreed at once")
        << "002000" << 2 << false << 0 << "" << 51 << "|1|30|W|1|dd|" << no
        << QStringList{"sent 51 1"};
    // Nothing is sent yet. The points are joined into ddce for the engine, and the reply waits for
    // DeadStonesChecked.
    QTest::newRow("dead stones checked by the engine")
        << "002000" << 2 << true << 0 << "" << 51 << "|1|30|W|2|dd|ce|" << no
        << QStringList{"engine check ddce"};
    QTest::newRow("dead stones refused") << "002000" << 1 << false << 0 << "" << 50
                                         << "|1|30|0|W|0|" << no << QStringList{"tell t2 213 3s"};
    // The same refusal as above makes an engine edition turn to its engine for the count.
    QTest::newRow("dead stones refused, the engine counts")
        << "002000" << 1 << true << 0 << "" << 50 << "|1|30|0|W|0|" << no
        << QStringList{"tell t2 213 3s", "engine count"};
    QTest::newRow("dead stones marked") << "002000" << 1 << false << 0 << "" << 50
                                        << "|1|30|1|W|1|dd|" << no << QStringList{"refresh"};
    // A leading 0 in the body means there are no seki points, so no reply goes out.
    QTest::newRow("no seki to answer")
        << "002000" << 1 << false << 0 << "" << 53 << "|1|30|0|" << no << QStringList{};
    // Neither edition asks here: the player's one answers 1, and the engine edition in the next
    // row answers 0 to the same body.
    QTest::newRow("seki agreed") << "002000" << 1 << false << 0 << "" << 53 << "|1|30|1|gf|" << no
                                 << QStringList{"sent 53 1"};
    QTest::newRow("seki refused by the engine") << "002000" << 1 << true << 0 << "" << 53
                                                << "|1|30|1|gf|" << no << QStringList{"sent 53 0"};
    QTest::newRow("seki refused") << "002000" << 1 << false << 0 << "" << 52 << "|1|30|0|0|" << no
                                  << QStringList{"tell t2 215 3s"};
    // The question adds up the message's figures: 60 + 3 = 63 and 50 + 4 = 54, and with a komi of
    // 6.5 the margin is 63 - 54 - 6.5 = 2.5, in line with RE[B+2.5].
    QTest::newRow("figures with komi, refused")
        << "002000" << 1 << false << 0 << "" << 54 << "|1|30|RE[B+2.5]||60|50|3|4|6.5|0.0|" << no
        << QStringList{"mode " + kMarks + " 0 numbers off", "ask@board t 1018 [63,6.5,54,2.5]",
                       "sent 55 0"};
    // Sixty each is a draw by count. The -0.5 at the end of the body appears in the question as
    // 0.5, under another text number than the ordinary figures.
    QTest::newRow("figures of a draw given to white, agreed")
        << "002000" << 2 << false << 0 << "" << 54 << "|1|30|RE[V]||60|60|0|0|0.0|-0.5|" << yes
        << QStringList{"mode " + kMarks + " 0 numbers off", "ask@board t 1831 [60,60,0.5]",
                       "sent 55 1"};
    // An empty RE[] still switches the mode, but without a result there is nothing to agree on, so
    // no 55 goes out.
    QTest::newRow("figures without a result ask nothing")
        << "002000" << 1 << false << 0 << "" << 54 << "|1|30|RE[]||60|50|3|4|6.5|0.0|" << no
        << QStringList{"mode " + kMarks + " 0 numbers off"};
    // The scripted no is not used; the engine edition agrees to the figures without a question.
    QTest::newRow("figures agreed by the engine")
        << "002000" << 1 << true << 0 << "" << 54 << "|1|30|RE[B+2.5]||60|50|3|4|6.5|0.0|" << no
        << QStringList{"mode " + kMarks + " 0 numbers off", "sent 55 1"};
    QTest::newRow("result refused, the observer looks on")
        << "002000" << 0 << false << 0 << "" << 55 << "|1|30|0||" << no
        << QStringList{"warn t2 217 nobuttons 3s", "mode " + kCounting + " -2 numbers off",
                       "redraw"};
    // The result was already in the game's record, set from the row's result column before the
    // message. The winner sends it on as a 10, and a player's banner stays for 60 seconds.
    QTest::newRow("result agreed by the winning white player")
        << "002000" << 2 << false << 0 << "RE[W+6.5]" << 55 << "|1|30|1|RE[W+6.5]||" << no
        << QStringList{"refresh", "sent 10 91W won by 6.5", "banner 2 60s"};
    // The same message and result as above; the room type alone adds the closing 60.
    QTest::newRow("result agreed, the winning teacher reviews")
        << "003000" << 2 << false << 0 << "RE[W+6.5]" << 55 << "|1|30|1|RE[W+6.5]||" << no
        << QStringList{"refresh", "sent 10 91W won by 6.5", "banner 2 60s", "sent 60 kim"};
    // The record's result starts empty, so the winner in the banner can come from the message
    // alone. An observer's banner stays 5 seconds.
    QTest::newRow("result agreed, an observer takes it from the message")
        << "002000" << 0 << false << 0 << "" << 55 << "|1|30|1|RE[B+0.5]||" << no
        << QStringList{"mode " + kMarks + " 0", "refresh", "banner 1 5s"};
    // This body carries no komi, so the 6.5 comes from the game's own information: 60 - 50 - 6.5 =
    // 3.5. The reply holds the agreement, the result made from that margin and the body's last
    // field, 2, handed back.
    QTest::newRow("the engine's count, agreed")
        << "002000" << 1 << false << 0 << "" << 89 << "|1|30|50|60|2|" << yes
        << QStringList{"mode " + kMarks + " 0 numbers off", "hide finish",
                       "ask@board t 1018 [60,6.5,50,3.5]", "sent 89 1|RE[B+3.5]|2"};
    QTest::newRow("the engine's outcome refused")
        << "002000" << 1 << false << 0 << "" << 88 << "|1|30|0||" << no
        << QStringList{"warn t2 217 nobuttons 3s", "mode " + kCounting + " 0 numbers off"};
    QTest::newRow("the engine's outcome agreed")
        << "002000" << 1 << false << 0 << "" << 88 << "|1|30|1|RE[B+3.5]||" << no
        << QStringList{"mode " + kMarks + " 0 numbers off", "refresh", "hide finish"};
    // The body names the side that resigned, so 1 makes White the winner in the report and the
    // banner.
    QTest::newRow("black resigned")
        << "002000" << 2 << false << 0 << "" << 42 << "|1|30|1||" << no
        << QStringList{"mode 1 0 numbers off",   "stop clocks", "refresh", "report lee W W",
                       "sent 10 91W won by 6.5", "banner 2 60s"};
    // In an engine edition the banner stays 1 second instead of 60, and a greeting follows.
    QTest::newRow("white resigned on an engine edition")
        << "002000" << 1 << true << 0 << "" << 42 << "|1|30|2||" << no
        << QStringList{"mode 1 0 numbers off", "stop clocks", "refresh",
                       "report lee W B",       "banner 1 1s", "greeting 10"};
    // Here the body's number names the winner, unlike in a resignation: 1 brings up Black's
    // banner, and 3 in the next row means a draw.
    QTest::newRow("judged for black")
        << "002000" << 1 << false << 0 << "" << 56 << "|1|30|1|" << no
        << QStringList{"mode 1 0 numbers off",        "refresh",      "stop clocks",
                       "tell@board t2 218 [kim] 60s", "banner 1 60s", "report lee W B"};
    QTest::newRow("judged a draw") << "002000" << 0 << false << 0 << "" << 56 << "|1|30|3|" << no
                                   << QStringList{"mode 1 0 numbers off", "refresh", "stop clocks",
                                                  "tell@board t2 219 60s", "banner 3 5s"};
}

// What each counting message shows and sends, in order.
void TestCountingExchange::receive()
{
    QFETCH(QString, roomType);
    QFETCH(int, role);
    QFETCH(bool, engineEdition);
    QFETCH(int, whiteClub);
    QFETCH(QString, result);
    QFETCH(int, code);
    QFETCH(QString, body);
    QFETCH(QList<bool>, answers);
    QFETCH(QStringList, log);
    Counting c(role, engineEdition, roomType);
    // All of this has to be in place before the message arrives, because the exchange reads the
    // game and takes its answers while handling it.
    c.log.engine = engineEdition;
    c.info().White.ClubNo = whiteClub;
    c.info().Komi = "6.5";
    c.info().Result = result;
    c.log.answers = answers;
    c.receive(code, body);
    // Whole lists are compared, so an extra, missing or misplaced line fails the row.
    QCOMPARE(c.log.lines, log);
}

void TestCountingExchange::ownSteps_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("deadStonesReceived");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QStringList>("log");

    // Asking and being refused by the own player leaves just the question in the log; nothing is
    // sent and the clocks run on.
    QTest::newRow("count not asked")
        << "count" << 1 << false << QList<bool>{false} << QStringList{"ask t2 231"};
    QTest::newRow("count asked") << "count" << 1 << false << QList<bool>{true}
                                 << QStringList{"ask t2 231", "sent 37", "stop clocks",
                                                "sent 10 25151"};
    // Whoever finishes first changes to mode -2. The |0|| says that no stones were marked.
    QTest::newRow("first to finish marking")
        << "finish" << 4 << false << QList<bool>{}
        << QStringList{"marking off", "chat t2 259", "sent 50 |0||",
                       "mode " + QString::number(kModeCounting) + " -2"};
    // With the opponent's stones already received, finishing stops the clocks and the mode is not
    // changed.
    QTest::newRow("second to finish marking")
        << "finish" << 4 << true << QList<bool>{}
        << QStringList{"marking off", "chat t2 259", "sent 50 |0||", "stop clocks"};
    // Running out of time turns marking off and then goes through the ordinary finish, which turns
    // it off again; hence the doubled line.
    QTest::newRow("marking time up")
        << "time up" << 4 << false << QList<bool>{}
        << QStringList{"marking off", "marking off", "chat t2 259", "sent 50 |0||",
                       "mode " + QString::number(kModeCounting) + " -2"};
    // A player in a running match gets a warning, and EstimateWanted gives false. In state 5 the
    // next row gets the estimate without a quota check.
    QTest::newRow("estimate refused during a match")
        << "estimate" << 1 << false << QList<bool>{} << QStringList{"warn t2 129 3s"};
    QTest::newRow("estimate after the game")
        << "estimate" << 5 << false << QList<bool>{} << QStringList{"opens"};
    // The row is run as an observer. The scripted answer stands for the quota check, which decides
    // whether the estimate opens.
    QTest::newRow("estimate while playing passes the quota")
        << "estimate watching" << 1 << false << QList<bool>{true} << QStringList{"quota", "opens"};
    QTest::newRow("estimate while playing beyond the quota")
        << "estimate watching" << 1 << false << QList<bool>{false} << QStringList{"quota"};
}

void TestCountingExchange::ownSteps()
{
    QFETCH(QString, step);
    QFETCH(int, state);
    QFETCH(bool, deadStonesReceived);
    QFETCH(QList<bool>, answers);
    QFETCH(QStringList, log);
    // The step's name also picks the role: watching makes an observer, all other steps run as
    // Black.
    Counting c(step == "estimate watching" ? 0 : 1, false, "001000");
    c.info().RoomState = state;
    c.game.CountFlags().DeadStonesReceived = deadStonesReceived;
    c.log.answers = answers;
    if (step == "count")
        c.exchange.AskCount();
    else if (step == "finish")
        c.exchange.FinishMarking();
    else if (step == "time up")
        c.exchange.MarkingTimeUp();
    else if (c.exchange.EstimateWanted())
        c.log.add("opens");
    QCOMPARE(c.log.lines, log);
}

// A refused result clears both counting flags and the marks, and lets the
// player mark and finish again.
void TestCountingExchange::refusedResultMarksAgain()
{
    Counting c(1);
    c.receive(37, "|1|30|1|");
    // Marks dd as dead for Black and records that the opponent's stones have come, which the flags
    // checked below depend on.
    c.receive(51, "|1|30|B|1|dd|");
    QCOMPARE(c.game.Board().Marks().DeadAt({3, 3}), Stone::Black);
    c.exchange.FinishMarking();
    QVERIFY(c.game.CountFlags().MarkingFinished);
    QVERIFY(c.game.CountFlags().DeadStonesReceived);
    c.log.lines.clear();
    // A second finish is answered with a notice and sends nothing, because MarkingFinished is
    // still set.
    c.exchange.FinishMarking();
    QCOMPARE(c.log.lines, QStringList{"tell t2 254 3s"});
    // A 0 in this body refuses the result. Without the reset of MarkingFinished that follows, the
    // FinishMarking at the end would again give just the notice.
    c.receive(55, "|1|30|0||");
    QVERIFY(!c.game.CountFlags().MarkingFinished);
    QVERIFY(!c.game.CountFlags().DeadStonesReceived);
    QCOMPARE(c.game.Board().Marks().DeadAt({3, 3}), Stone::Empty);
    QVERIFY(c.log.lines.contains("marking on"));
    c.log.lines.clear();
    c.exchange.FinishMarking();
    // The count is 0 because the refusal also wiped the mark at dd.
    QVERIFY(c.log.lines.contains("sent 50 |0||"));
}

// The engine's refusal says why, answers No and puts the own marks back alone.
void TestCountingExchange::engineChecksTheDeadStones()
{
    Counting c(2, true);
    c.log.engine = true;
    c.receive(37, "|1|30|1|");
    // The player's own mark, set before the opponent's list arrives, so that undoing the list can
    // be told from clearing the whole board. Both coordinates are equal, so their order does not
    // matter.
    c.game.Board().MarkPoint(15, 15, kMarkDeadBlack);
    c.receive(51, "|1|30|W|1|dd|");
    // Drops the lines of the start and of the request, leaving what the engine's verdict causes.
    c.log.lines.clear();
    c.exchange.DeadStonesChecked(false);
    QCOMPARE(c.log.lines,
             (QStringList{"engine says 지정하신 사석이 옳바르지 않습니다", "sent 51 0"}));
    // The refused point dd is unmarked again, while the own mark at {15, 15} stays.
    QCOMPARE(c.game.Board().Marks().DeadAt({3, 3}), Stone::Empty);
    QCOMPARE(c.game.Board().Marks().DeadAt({15, 15}), Stone::Black);
    c.log.lines.clear();
    c.exchange.DeadStonesChecked(true);
    QCOMPARE(c.log.lines, QStringList{"sent 51 1"});
}

void TestCountingExchange::engineEditionsLeaveAfterAPause_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("last");
    // The column holds the line that must be missing at first and be the last one after the wait.
    QTest::newRow("agreed count") << 55 << "|1|30|1|RE[B+2.5]||"
                                  << "leave and close";
    QTest::newRow("engine's outcome") << 88 << "|1|30|1|RE[B+3.5]||"
                                      << "leave and close";
    // The log is searched for a whole entry, so "close" here does not match "leave and close".
    QTest::newRow("resignation") << 42 << "|1|30|2||"
                                 << "close";
    QTest::newRow("refused engine count") << 89 << "|1|30|50|60|2|"
                                          << "sent 47";
}

// The engine editions' last step waits a second, and only then leaves.
void TestCountingExchange::engineEditionsLeaveAfterAPause()
{
    QFETCH(int, code);
    QFETCH(QString, body);
    QFETCH(QString, last);
    Counting c(1, true);
    c.receive(code, body);
    // Checked straight after the message, before the event loop has run, so a step taken at once
    // would fail here.
    QVERIFY(!c.log.lines.contains(last));
    // Runs the event loop until the delayed line arrives, for at most 5 seconds. last() needs a
    // log that is not empty, which the lines written at once provide.
    QTRY_COMPARE_WITH_TIMEOUT(c.log.lines.last(), last, 5000);
}

void TestCountingExchange::endOfGame_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("roomType");
    QTest::addColumn<int>("moves");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QStringList>("log");
    // Without a room type, or with the unknown result of the next row, the end of the game shows
    // nothing.
    QTest::newRow("no room type") << 1 << "" << 30 << "RE[B+R]" << QStringList{};
    QTest::newRow("no result") << 1 << "002000" << 30 << "RE[?]" << QStringList{};
    QTest::newRow("banner of a player")
        << 1 << "002000" << 30 << "RE[B+R]" << QStringList{"banner 1 60s"};
    QTest::newRow("banner of an observer")
        << 0 << "002000" << 30 << "RE[W+T]" << QStringList{"banner 2 5s"};
    // The rated rows have a 2 as the fifth digit of the room type. At 21 moves the jump to 2 takes
    // the place of the banner; the next row has the same result at 20 moves and gets the banner,
    // so the limit lies between the two.
    QTest::newRow("rated win gives the chance")
        << 1 << "002020" << 21 << "RE[W+R]" << QStringList{"jump 2"};
    QTest::newRow("rated but short")
        << 1 << "002020" << 20 << "RE[W+R]" << QStringList{"banner 2 60s"};
    // A rated draw has no winner to jump to, and the banner is left out as well.
    QTest::newRow("rated draw shows neither") << 1 << "002020" << 30 << "RE[V+J]" << QStringList{};
    // A long rated teaching game won by Black falls back to the ordinary banner.
    QTest::newRow("rated teaching game won by black")
        << 1 << "003020" << 150 << "RE[B+R]" << QStringList{"banner 1 60s"};
    // A cancelled game uses banner 3, the same number as a judged draw.
    QTest::newRow("cancelled") << 2 << "002000" << 30 << "RE[C]" << QStringList{"banner 3 60s"};
}

void TestCountingExchange::endOfGame()
{
    QFETCH(int, role);
    QFETCH(QString, roomType);
    QFETCH(int, moves);
    QFETCH(QString, result);
    QFETCH(QStringList, log);
    Counting c(role, false, roomType);
    c.info().MoveNo = moves;
    c.info().Result = result;
    c.exchange.FinishGame();
    QCOMPARE(c.log.lines, log);
}

// The thank-you lines and the automatic save come once a game, however often
// its end is processed; the next game's header lets them come again.
void TestCountingExchange::endOfGameOnce()
{
    Counting c(1);
    // Site, automatic save and avatar codes are set up so that the save and both players' lines
    // can appear; the other end-of-game test leaves them alone and sees none of these.
    c.log.member.site = 1;
    c.log.member.autoSave = true;
    c.info().Black.AvatarCode = c.info().White.AvatarCode = 101;
    c.info().Black.Nick = "Kim";
    c.info().White.Nick = "Lee";
    c.info().Result = "RE[B+R]";
    c.exchange.FinishGame();
    // The size is checked first, so the indexes below stay within the list.
    QCOMPARE(c.log.lines.size(), 4);
    QCOMPARE(c.log.lines[0], QString("save"));
    QVERIFY(c.log.lines[1].startsWith("line kim 08"));
    QVERIFY(c.log.lines[2].startsWith("line lee 08"));
    QCOMPARE(c.log.lines[3], QString("banner 1 60s"));
    c.log.lines.clear();
    c.exchange.FinishGame();
    // The banner is held back the second time too, along with the save and the lines.
    QCOMPARE(c.log.lines, QStringList{});

    // autoSave stays on, so the missing save at the end is due to this flag.
    c.log.member.noRecord = true;
    // A new header arrives with an empty RE[], so the result has to be set again before the second
    // game can end.
    c.game.Receive(20, "|" + QString("(;PB[kim::10:Kim:KR]PW[lee::10:Lee:KR]RE[]TM[600]OT[3:30])") +
                           "|0|");
    c.info().Result = "RE[W+R]";
    c.exchange.FinishGame();
    // Two players' lines and the banner, without the save.
    QCOMPARE(c.log.lines.size(), 3);
    QVERIFY(!c.log.lines.contains("save"));
}

void TestCountingExchange::rematchGoesToTheOpponent()
{
    Counting c(2, false, "001000");
    c.info().Result = "RE[B+R]";
    c.exchange.FinishGame();
    // Closing the banner with false sends nothing; the 30 in the log comes from the second call.
    c.exchange.BannerClosed(false);
    c.exchange.BannerClosed(true);
    QCOMPARE(c.log.lines, (QStringList{"banner 1 60s", "sent 30 lee"}));
}

// The student of a teaching game rates the teacher when leaving after its
// end, once; a room without a type is not left by the button.
void TestCountingExchange::leavingAsksTheTeachingRatingOnce()
{
    Counting c(1, false, "003000");
    c.info().White.MemberClass = 5;
    // Black's resignation ends the game, which is what makes the rating due. The log is then
    // cleared of the lines this causes.
    c.receive(42, "|1|30|1||");
    c.log.lines.clear();
    // The choice the fake rating dialog returns; with it the message ends in 4.
    c.log.choice = 1;
    c.exchange.Leave();
    QCOMPARE(c.log.lines, (QStringList{"rating dialog", "sent 81 lee|4", "close"}));
    c.log.lines.clear();
    // The rating has been given, so leaving again just closes.
    c.exchange.Leave();
    QCOMPARE(c.log.lines, QStringList{"close"});
    // Without a room type Leave does nothing at all, not even close.
    c.info().RoomType.clear();
    c.log.lines.clear();
    c.exchange.Leave();
    QCOMPARE(c.log.lines, QStringList{});
}

// Creates an application object, which the delayed steps of the engine editions need for their
// timers.
QTEST_MAIN(TestCountingExchange)
#include "tst_countingexchange.moc"
