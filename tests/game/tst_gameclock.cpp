/*
 * Checks how a game clock counts main time, byo-yomi periods and the battle mode reserve, which
 * events it emits on the way, and how its times are written and parsed. Time comes from a source
 * the tests move by hand, so no test waits. Most tests build a Room, which loads both players with
 * the same values, starts black's clock and records the signals as lines of text. Seconds then
 * moves the source and ticks, and the test compares the lines and the player's state. The value
 * parser and the move list are tested without a Room.
 */
#include "model/GameClock.h"
#include "model/TMoveList.h"

#include <QRegularExpression>
#include <QTest>
#include <climits>

// The data tables keep these structs in typed columns, which Qt Test handles through the meta-type
// system, so the types are made known to it here.
Q_DECLARE_METATYPE(PlayerClock)
Q_DECLARE_METATYPE(ClockSettings)

namespace {

// The clock sees exactly the milliseconds a test has added to now, so a boundary such as 999 ms
// against 1000 ms can be hit on purpose.
class FakeSource final : public ClockSource
{
public:
    qint64 NowMs() const override { return now; }
    qint64 now = 1'000'000;
};

// Every event of a clock as one line, in order.
struct Recorder
{
    // The lambdas capture this and the connections name no context object, so they last until the
    // clock is destroyed. A Recorder must therefore stay at one address, and the clock must not
    // emit once its Recorder is gone.
    explicit Recorder(GameClock& clock)
    {
        QObject::connect(&clock, &GameClock::remainingTimeReport,
                         [this](const QString& t) { events << "report " + t; });
        QObject::connect(&clock, &GameClock::soundCue,
                         [this](const QString& s) { events << "sound " + s; });
        QObject::connect(&clock, &GameClock::timeLoss,
                         [this](int side) { events << "loss " + QString::number(side); });
        QObject::connect(&clock, &GameClock::expired,
                         [this](int side) { events << "expired " + QString::number(side); });
        QObject::connect(&clock, &GameClock::periodEnded,
                         [this](int side) { events << "period " + QString::number(side); });
    }
    // The kind is put into the pattern unescaped and tied to the start of the line, so it has to
    // be plain text such as "sound". The order of the events is kept.
    QStringList Only(const QString& kind) const
    {
        return events.filter(QRegularExpression("^" + kind));
    }
    QStringList events;
};

// A clock in a room with 30-second periods; black's clock runs.
struct Room
{
    // Both sides get the values named black, so a test that needs a different white calls
    // SetPlayer(2, ...) afterwards. The settings are main time, period count, period seconds and a
    // flag that freezes white's clock. In battle mode the second and third are the cap on the sent
    // time and the seconds for a move.
    explicit Room(int ownRole, PlayerClock black, ClockSettings settings = {1800, 3, 30, false})
        : clock(source), recorder(clock)
    {
        clock.SetSettings(settings);
        clock.SetOwnRole(ownRole);
        clock.SetSoundOptions(true, true);
        clock.SetPlayer(1, black);
        clock.SetPlayer(2, black);
        clock.Start(1);
    }
    // One tick a second, as an idle window delivers them.
    void Seconds(int n)
    {
        // The source has to move before the tick, because a tick can only count time that has
        // already passed. Each round therefore yields exactly one second.
        for (int i = 0; i < n; ++i) {
            source.now += 1000;
            clock.Tick();
        }
    }
    // The declaration order matters: members are built from top to bottom, the clock is
    // constructed from the source, and the recorder connects to the finished clock.
    FakeSource source;
    GameClock clock;
    Recorder recorder;
};

} // namespace

// Qt Test runs the private slots as tests and fills a test's table from the slot of the same name
// with _data added. The two names must be changed together, or the test loses its rows.
class TestGameClock : public QObject
{
    Q_OBJECT

private slots:
    void mainTimeRunsDown_data();
    void mainTimeRunsDown();
    void enteringByoyomi();
    void timeValueOfAMove_data();
    void timeValueOfAMove();
    void periodsAfterTheMoveList_data();
    void periodsAfterTheMoveList();
    void periodEndAndTimeLoss_data();
    void periodEndAndTimeLoss();
    void countdownSounds_data();
    void countdownSounds();
    void warningColour_data();
    void warningColour();
    void battleModeTicks_data();
    void battleModeTicks();
    void sentTimeText_data();
    void sentTimeText();
    void lateTickLosesNothing_data();
    void lateTickLosesNothing();
    void stopCountsTheSecondsSoFar();
    void frozenWhiteClock();
    void parseTimeValue_data();
    void parseTimeValue();
    void moveListEntries();
    void serverExtremesStayBounded_data();
    void serverExtremesStayBounded();
};

// From 35, sixteen seconds lead to 19 and pass 30 and 20, hence two reports. Only the player's own
// running clock reports, while the drum is also heard for the opponent's clock and not by
// observers.
void TestGameClock::mainTimeRunsDown_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("left");
    QTest::addColumn<QStringList>("events");

    QTest::newRow("own clock reports every ten")
        << 1 << 35 << 16 << 19 << QStringList{"report 30", "report 20"};
    QTest::newRow("the opponent's clock reports nothing") << 2 << 35 << 16 << 19 << QStringList{};
    QTest::newRow("observer") << 0 << 35 << 16 << 19 << QStringList{};
    QTest::newRow("a minute of steps plays the drum once")
        << 1 << 61 << 60 << 1
        << QStringList{"report 60", "report 50",        "report 40", "report 30",
                       "report 20", "sound wavejanggo", "report 10"};
    QTest::newRow("the drum for the opponent's clock too")
        << 2 << 61 << 60 << 1 << QStringList{"sound wavejanggo"};
    QTest::newRow("not for observers") << 0 << 61 << 60 << 1 << QStringList{};
}

void TestGameClock::mainTimeRunsDown()
{
    QFETCH(int, role);
    QFETCH(int, start);
    QFETCH(int, seconds);
    QFETCH(int, left);
    QFETCH(QStringList, events);

    Room room(role, {start, 30, 3});
    room.Seconds(seconds);
    QCOMPARE(room.clock.Player(1).TimeLeft, left);
    QCOMPARE(room.clock.Player(1).PeriodsLeft, 3);
    QCOMPARE(room.recorder.events, events);
    QVERIFY(!room.clock.InByoyomi(1));
    // White's clock has to be untouched, since only black's side was started.
    QCOMPARE(room.clock.Player(2), (PlayerClock{start, 30, 3}));
}

void TestGameClock::enteringByoyomi()
{
    // Two seconds of main time bring the clock to zero. It then counts as being in byo-yomi, but
    // the countdown and the start sound wait for the first second taken from the period, which
    // leaves 29.
    Room room(1, {2, 30, 3});
    room.Seconds(2);
    QCOMPARE(room.recorder.events, QStringList{"report 0"});
    room.recorder.events.clear();
    QVERIFY(room.clock.InByoyomi(1));
    QVERIFY(!room.clock.CountdownShown(1));
    QCOMPARE(room.recorder.Only("sound"), QStringList{});

    room.Seconds(1);
    QCOMPARE(room.clock.Player(1).PeriodSeconds, 29);
    QVERIFY(room.clock.CountdownShown(1));
    QCOMPARE(room.recorder.Only("sound"), QStringList{"sound wavstart"});

    // A later start of the same colour's byo-yomi plays no second start sound.
    room.clock.ApplyMove(1, -90);
    room.clock.Start(1);
    // A new start hides the countdown again until a second has been counted. The move's value of
    // -90 also set the time, so ten seconds later the report is -80, running up towards zero.
    QVERIFY(!room.clock.CountdownShown(1));
    room.Seconds(10);
    QCOMPARE(room.recorder.Only("sound"), QStringList{"sound wavstart"});
    QCOMPARE(room.recorder.Only("report"), QStringList{"report -80"});
    // Resetting the game re-arms the start sound. No Start follows, so the test also relies on the
    // clock still running after the reset.
    room.clock.ResetGame();
    room.Seconds(1);
    QCOMPARE(room.recorder.Only("sound").size(), 2);
}

// A negative value is split into periods of the room's 30 seconds, so -90 gives three. Zero and
// positive values leave the count at 5. The fields of a PlayerClock are time left, seconds of the
// current period and periods left.
void TestGameClock::timeValueOfAMove_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<PlayerClock>("mover");

    QTest::newRow("three periods of thirty") << -90 << PlayerClock{-90, 30, 3};
    QTest::newRow("one period") << -30 << PlayerClock{-30, 30, 1};
    QTest::newRow("main time keeps the periods") << 1234 << PlayerClock{1234, 30, 5};
    QTest::newRow("zero keeps the periods") << 0 << PlayerClock{0, 30, 5};
}

void TestGameClock::timeValueOfAMove()
{
    QFETCH(int, value);
    QFETCH(PlayerClock, mover);

    Room room(0, {600, 12, 5});
    // White gets values of its own, so that its period going from 7 back to 30 shows while its
    // time and period count stay as they were.
    room.clock.SetPlayer(2, {-60, 7, 2});
    room.clock.ApplyMove(1, value);
    QCOMPARE(room.clock.Player(1), mover);
    // Every move starts a fresh period for both players.
    QCOMPARE(room.clock.Player(2), (PlayerClock{-60, 30, 2}));
}

// The recount rounds up: 85 seconds are two periods of 30 and a part, which makes 3. The starting
// count of 9 matches none of the recounted values, so a missing recount would show.
void TestGameClock::periodsAfterTheMoveList_data()
{
    QTest::addColumn<int>("timeLeft");
    QTest::addColumn<int>("periods");

    QTest::newRow("whole periods") << -90 << 3;
    QTest::newRow("a part period counts as one") << -85 << 3;
    QTest::newRow("main time left alone") << 300 << 9;
}

void TestGameClock::periodsAfterTheMoveList()
{
    QFETCH(int, timeLeft);
    QFETCH(int, periods);

    Room room(0, {timeLeft, 30, 9});
    room.clock.RecountPeriods();
    QCOMPARE(room.clock.Player(1).PeriodsLeft, periods);
    QCOMPARE(room.clock.Player(2).PeriodsLeft, periods);
}

// A period ends after 30 seconds. With one period the clock stops there, and the other 15 ticks of
// a 45-second run must add nothing. With two, one period is left with 15 seconds on it. An expired
// clock emits a loss only when it is the player's own.
void TestGameClock::periodEndAndTimeLoss_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("periods");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QStringList>("ends");
    QTest::addColumn<bool>("running");

    QTest::newRow("own last period")
        << 1 << 1 << 45 << QStringList{"period 1", "expired 1", "loss 1"} << false;
    QTest::newRow("observer: stops, sends nothing")
        << 0 << 1 << 45 << QStringList{"period 1", "expired 1"} << false;
    QTest::newRow("the opponent's clock")
        << 2 << 1 << 45 << QStringList{"period 1", "expired 1"} << false;
    QTest::newRow("a period left") << 1 << 2 << 45 << QStringList{"period 1"} << true;
    QTest::newRow("two periods used up")
        << 1 << 2 << 60 << QStringList{"period 1", "period 1", "expired 1", "loss 1"} << false;
    QTest::newRow("no period left ends at the first zero")
        << 1 << 0 << 35 << QStringList{"period 1", "expired 1", "loss 1"} << false;
}

void TestGameClock::periodEndAndTimeLoss()
{
    QFETCH(int, role);
    QFETCH(int, periods);
    QFETCH(int, seconds);
    QFETCH(QStringList, ends);
    QFETCH(bool, running);

    Room room(role, {0, 30, periods});
    room.Seconds(seconds);
    const QStringList got =
        room.recorder.events.filter(QRegularExpression("^(period|expired|loss)"));
    QCOMPARE(got, ends);
    // Running gives the side whose clock runs, or 0 when it is stopped.
    QCOMPARE(room.clock.Running() != 0, running);
    if (!running)
        QVERIFY(!room.clock.CountdownShown(1));
    if (running)
        QCOMPARE(room.clock.Player(1), (PlayerClock{0, 15, 1}));
}

// The run ends with one second left and wav0 has been heard by then, so the voice does not wait
// for zero. The extra wavlast comes only in the last period, and the second sound option silences
// both.
void TestGameClock::countdownSounds_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("periods");
    QTest::addColumn<bool>("option");
    QTest::addColumn<QStringList>("sounds");

    const QStringList voice{"sound wav9", "sound wav8", "sound wav7", "sound wav6", "sound wav5",
                            "sound wav4", "sound wav3", "sound wav2", "sound wav1", "sound wav0"};
    QTest::newRow("last period") << 1 << 1 << true << (QStringList{"sound wavlast"} + voice);
    QTest::newRow("not the last period") << 1 << 2 << true << voice;
    QTest::newRow("option off") << 1 << 1 << false << QStringList{};
    QTest::newRow("observer") << 0 << 1 << true << QStringList{};
    QTest::newRow("opponent's clock") << 2 << 1 << true << QStringList{};
}

void TestGameClock::countdownSounds()
{
    QFETCH(int, role);
    QFETCH(int, periods);
    QFETCH(bool, option);
    QFETCH(QStringList, sounds);

    Room room(role, {-60, 17, periods});
    room.clock.SetSoundOptions(true, option);
    room.Seconds(1); // the start sound, at 16
    // Clearing drops the start sound, so the expected lists hold only the countdown.
    room.recorder.events.clear();
    room.Seconds(15); // 15 down to 1
    QCOMPARE(room.clock.Player(1).PeriodSeconds, 1);
    QCOMPARE(room.recorder.Only("sound"), sounds);
}

// Ten seconds is the first value with the warning, and the warning is given only for the player's
// own clock.
void TestGameClock::warningColour_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<bool>("warning");

    QTest::newRow("own at 11") << 1 << 11 << false;
    QTest::newRow("own at 10") << 1 << 10 << true;
    QTest::newRow("own at 1") << 1 << 1 << true;
    QTest::newRow("opponent at 5") << 2 << 5 << false;
    QTest::newRow("observer at 5") << 0 << 5 << false;
}

void TestGameClock::warningColour()
{
    QFETCH(int, role);
    QFETCH(int, seconds);
    QFETCH(bool, warning);

    Room room(role, {0, 30, 3});
    // The period starts at 30, so for 10 seconds left the test runs 20 ticks.
    room.Seconds(30 - seconds);
    QCOMPARE(room.clock.Player(1).PeriodSeconds, seconds);
    QCOMPARE(room.clock.CountdownWarning(1), warning);
    QCOMPARE(room.clock.CountdownColour(1), warning ? kCountdownWarningColour : kCountdownColour);
}

// Running out in battle mode gives no period event and no start sound. Reports are made from the
// reserve only, and a reserve of 0 still lets the clock run until a tick after the move time is
// gone.
void TestGameClock::battleModeTicks_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("reserve");
    QTest::addColumn<QStringList>("events");

    // Twenty seconds of the move, then the reserve.
    QTest::newRow("own reserve to its end")
        << 1 << 12
        << QStringList{"report 10",  "sound wav9", "sound wav8", "sound wav7", "sound wav6",
                       "sound wav5", "sound wav4", "sound wav3", "sound wav2", "sound wav1",
                       "sound wav0", "report 0",   "expired 1",  "loss 1"};
    QTest::newRow("the opponent's reserve") << 2 << 12 << QStringList{"expired 1"};
    QTest::newRow("own clock without a reserve")
        << 1 << 0 << QStringList{"report 0", "expired 1", "loss 1"};
    // The reserve is 16 so that its first second leaves 15. As wavlast is heard here but not with
    // a reserve of 12, it falls above the last eleven seconds.
    QTest::newRow("reserve of fifteen")
        << 1 << 16
        << QStringList{"sound wavlast", "report 10",  "sound wav9", "sound wav8", "sound wav7",
                       "sound wav6",    "sound wav5", "sound wav4", "sound wav3", "sound wav2",
                       "sound wav1",    "sound wav0", "report 0",   "expired 1",  "loss 1"};
}

void TestGameClock::battleModeTicks()
{
    QFETCH(int, role);
    QFETCH(int, reserve);
    QFETCH(QStringList, events);

    Room room(role, {20, reserve, 1}, {kBattleMainTime, 60, 20, false});
    room.Seconds(20);
    QCOMPARE(room.clock.Player(1), (PlayerClock{0, reserve, 1}));
    QCOMPARE(room.recorder.events, QStringList{});
    room.Seconds(reserve + 5);
    QCOMPARE(room.recorder.events, events);
    QCOMPARE(room.clock.Running(), 0);
    QCOMPARE(room.clock.Player(1).PeriodSeconds, 0);
}

// Byo-yomi is sent as whole periods: three periods of 30 give -90 although only 12 seconds remain
// in the current one. Battle time adds both parts, so 20 and 50 make 70, capped to 60. The entry
// is move number plus handicap, so 246 and 4 reach 250 and halve the cap.
void TestGameClock::sentTimeText_data()
{
    QTest::addColumn<ClockSettings>("settings");
    QTest::addColumn<int>("side");
    QTest::addColumn<PlayerClock>("mover");
    QTest::addColumn<int>("moveNo");
    QTest::addColumn<int>("handicap");
    QTest::addColumn<QString>("text");

    const ClockSettings normal{1800, 3, 30, false};
    const ClockSettings battle{kBattleMainTime, 60, 20, false};
    QTest::newRow("main time") << normal << 1 << PlayerClock{1234, 30, 3} << 5 << 0 << "BL[1234]";
    QTest::newRow("byo-yomi: periods left times seconds")
        << normal << 1 << PlayerClock{-90, 12, 3} << 5 << 0 << "BL[-90]";
    QTest::newRow("white in byo-yomi")
        << normal << 2 << PlayerClock{0, 30, 1} << 5 << 0 << "WL[-30]";
    QTest::newRow("battle: left over seconds capped")
        << battle << 1 << PlayerClock{20, 50, 1} << 100 << 0 << "BL[60]";
    QTest::newRow("battle: below the cap")
        << battle << 2 << PlayerClock{5, 30, 1} << 100 << 0 << "WL[35]";
    QTest::newRow("battle: cap halved at entry 250")
        << battle << 1 << PlayerClock{20, 50, 1} << 246 << 4 << "BL[30]";
    QTest::newRow("battle: full cap below entry 250")
        << battle << 1 << PlayerClock{20, 50, 1} << 245 << 4 << "BL[60]";
    // At entry 300 the cap would be 30, yet 45 is sent: with no move time left the reserve goes
    // out uncapped.
    QTest::newRow("battle: move time used up")
        << battle << 1 << PlayerClock{0, 45, 1} << 300 << 0 << "BL[45]";
}

void TestGameClock::sentTimeText()
{
    QFETCH(ClockSettings, settings);
    QFETCH(int, side);
    QFETCH(PlayerClock, mover);
    QFETCH(int, moveNo);
    QFETCH(int, handicap);
    QFETCH(QString, text);

    FakeSource source;
    GameClock clock(source);
    clock.SetSettings(settings);
    clock.SetPlayer(side, mover);
    QCOMPARE(clock.MoveTimeText(side, moveNo, handicap), text);
}

// The lengths are multiples of five, so both rooms cover the same time, and each run goes past the
// end: 12 + 2 * 30 = 72 of 75 seconds, 18 of 25, and 4 + 22 = 26 of 30.
void TestGameClock::lateTickLosesNothing_data()
{
    QTest::addColumn<ClockSettings>("settings");
    QTest::addColumn<PlayerClock>("black");
    QTest::addColumn<int>("seconds");

    QTest::newRow("main time into byo-yomi")
        << ClockSettings{1800, 3, 30, false} << PlayerClock{12, 30, 2} << 75;
    QTest::newRow("last period") << ClockSettings{1800, 3, 30, false} << PlayerClock{-30, 18, 1}
                                 << 25;
    QTest::newRow("battle reserve")
        << ClockSettings{kBattleMainTime, 60, 10, false} << PlayerClock{4, 22, 1} << 30;
}

// A window busy for five seconds at a time hears the same as one ticked every second.
void TestGameClock::lateTickLosesNothing()
{
    QFETCH(ClockSettings, settings);
    QFETCH(PlayerClock, black);
    QFETCH(int, seconds);

    Room steady(1, black, settings);
    steady.Seconds(seconds);

    Room busy(1, black, settings);
    for (int done = 0; done < seconds; done += 5) {
        // One tick now has five seconds to hand out. They must be counted one by one, or the
        // sounds and reports between them would be missing.
        busy.source.now += 5000;
        busy.clock.Tick();
    }
    QCOMPARE(busy.recorder.events, steady.recorder.events);
    QCOMPARE(busy.clock.Player(1), steady.clock.Player(1));
    // Two empty lists would compare equal as well, so this makes sure there was something to hear.
    QVERIFY(!busy.recorder.Only("sound").isEmpty());
    QCOMPARE(busy.recorder.Only("loss").size(), steady.recorder.Only("loss").size());
}

void TestGameClock::stopCountsTheSecondsSoFar()
{
    Room room(1, {100, 30, 3});
    // No tick follows, so Stop itself has to count. Of 3.5 seconds it takes three whole ones, and
    // the half second is dropped.
    room.source.now += 3500;
    room.clock.Stop();
    QCOMPARE(room.clock.Player(1).TimeLeft, 97);
    QCOMPARE(room.clock.MoveTimeText(1, 0, 0), QString("BL[97]"));
    room.source.now += 10000;
    room.clock.Tick();
    QCOMPARE(room.clock.Player(1).TimeLeft, 97);

    // A start begins whole seconds afresh.
    room.clock.Start(1);
    // The dropped half second must not come back: 999 ms after the new start change nothing, and
    // one more completes a second.
    room.source.now += 999;
    room.clock.Tick();
    QCOMPARE(room.clock.Player(1).TimeLeft, 97);
    room.source.now += 1;
    room.clock.Tick();
    QCOMPARE(room.clock.Player(1).TimeLeft, 96);
}

void TestGameClock::frozenWhiteClock()
{
    // The player is white here, so events would be recorded if the clock ran. A hundred seconds
    // would use up the single period three times over, yet nothing changes. Black's clock still
    // counts under the same settings.
    Room room(2, {0, 30, 1}, {1800, 1, 30, true});
    room.clock.Start(2);
    room.Seconds(100);
    QCOMPARE(room.clock.Player(2), (PlayerClock{0, 30, 1}));
    QCOMPARE(room.recorder.events, QStringList{});
    room.clock.Start(1);
    room.Seconds(1);
    QCOMPARE(room.clock.Player(1).PeriodSeconds, 29);
}

// Malformed text gives 0, the same as a real zero, so a caller cannot tell the two apart from the
// result.
void TestGameClock::parseTimeValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");

    QTest::newRow("byo-yomi") << "BL[-90]" << -90;
    QTest::newRow("main time") << "WL[1790]" << 1790;
    QTest::newRow("minus zero") << "BL[-0]" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("unclosed") << "BL[12" << 0;
    QTest::newRow("not a number") << "BL[x]" << 0;
}

void TestGameClock::parseTimeValue()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QCOMPARE(ParseTimeValue(text), value);
}

void TestGameClock::moveListEntries()
{
    TMoveList list;
    list.Reset(3);
    // Handicap stones take the first entries, so after three of them move 1 is entry 4.
    QCOMPARE(list.EntryOfMove(1), 4);
    QVERIFY(list.Store(4, 3, 15, 2, -90));
    QCOMPARE(list.Count, 4);
    QCOMPARE(list.Seconds[4], -90);
    // Storing far ahead moves Count to that entry, so Count is the last entry and not the number
    // of stores. Entries run from 1 to kCapacity, and a refused store leaves Count alone.
    QVERIFY(list.Store(TMoveList::kCapacity, TMoveList::kPass, TMoveList::kPass, 4));
    QVERIFY(!list.Store(TMoveList::kCapacity + 1, 1, 1, 2));
    QVERIFY(!list.Store(0, 1, 1, 2));
    QCOMPARE(list.Count, TMoveList::kCapacity);

    // The copy must hold its own data, since the original is reset next. That reset also has to
    // clear the entries, not just the count.
    TMoveList copy = list;
    list.Reset(0);
    QCOMPARE(copy.Count, TMoveList::kCapacity);
    QCOMPARE(list.Count, 0);
    QCOMPARE(list.HandicapCount, 0);
    QCOMPARE(list.Color[4], 0);
}

// Times and counts of the server as large or small as an int holds: the
// clock bounds them to about thirty years and counts in 64 bits, so nothing
// overflows and the texts say what the bounded clock holds.
void TestGameClock::serverExtremesStayBounded_data()
{
    QTest::addColumn<ClockSettings>("settings");
    QTest::addColumn<PlayerClock>("black");
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("periods");
    QTest::addColumn<QString>("text");
    // The bound is a 64-bit value so that its square, 10^18, can be formed here. A move's value
    // rounds down to 33333333 periods, 999999990 seconds, while the recount rounds up to 33333334
    // periods, 1000000020 seconds.
    const qint64 bound = 1'000'000'000;
    QTest::newRow("2^31-1 periods of 2^31-1 seconds")
        << ClockSettings{1800, INT_MAX, INT_MAX, false} << PlayerClock{0, INT_MAX, INT_MAX}
        << "tick" << int(bound) << "BL[-" + QString::number(bound * bound) + "]";
    QTest::newRow("a move's time value of -2^31")
        << ClockSettings{1800, 3, 30, false} << PlayerClock{0, 30, 3} << "move" << int(bound / 30)
        << "BL[-" + QString::number(bound / 30 * 30) + "]";
    QTest::newRow("periods recounted from -2^31")
        << ClockSettings{1800, 3, 30, false} << PlayerClock{INT_MIN, 30, 1} << "recount"
        << int((bound + 29) / 30) << "BL[-" + QString::number((bound + 29) / 30 * 30) + "]";
    QTest::newRow("battle: 2^31-1 seconds of move time and reserve")
        << ClockSettings{kBattleMainTime, 60, 20, false} << PlayerClock{INT_MAX, INT_MAX, 1}
        << "tick" << 1 << "BL[60]";
}

void TestGameClock::serverExtremesStayBounded()
{
    QFETCH(ClockSettings, settings);
    QFETCH(PlayerClock, black);
    QFETCH(QString, step);
    // Room gives the extreme values to both players, so setting and starting the clock are
    // exercised before the step itself.
    Room room(1, black, settings);
    if (step == "tick")
        room.Seconds(12);
    else if (step == "move")
        room.clock.ApplyMove(1, INT_MIN);
    else
        room.clock.RecountPeriods();
    room.clock.Stop();
    // QTEST compares with the named column of the current row, which is why periods and text are
    // not fetched above.
    QTEST(room.clock.Player(1).PeriodsLeft, "periods");
    QTEST(room.clock.MoveTimeText(1, 5, 0), "text");
}

// The main function made here uses a QCoreApplication, so no display is needed. The moc file is
// included after it because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestGameClock)
#include "tst_gameclock.moc"
