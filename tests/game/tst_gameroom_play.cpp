/*
 * Plays games in the room window against the test server, with a second member as White and a
 * third as observer, and checks that they agree on moves, times and results. Time comes from a
 * settable source: helpers move it forward and let the window's clock or absence timer notice, so
 * half an hour passes at once. Moves go out as frames and count only when the server relays them,
 * so tests wait for the move number before going on. Frames sent by the window are counted apart
 * from those of the other members. The dialog service answers yes immediately, which keeps
 * questions from blocking a test.
 */
#include "../TestClientState.h"
#include "BoardConstants.h"
#include "BoardPainter.h"
#include "Fields.h"
#include "RoomMember.h"
#include "RoomTestBed.h"
#include "TPlomarc.h"
#include "model/AbsenceCheck.h"
#include "model/GameClock.h"
#include "model/RoomPlay.h"
#include "session/ClientState.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace {

// Room boxes answer Yes, so the pass and the count question go on.
class YesDialogs : public DialogService
{
public:
    // Both kinds of box return at once without a nested event loop, so the code that asked goes on
    // within the same call.
    bool ShowMessageDialog(int, const QString& msg, int, int, int, int) override
    {
        boxes << msg;
        return true;
    }
    bool ShowRoomMessageDialog(int, const QString& msg, int, int, int, int) override
    {
        boxes << msg;
        return true;
    }
    // Texts in the order they were shown. The object outlives a single test, so init empties the
    // list.
    QStringList boxes;
};

} // namespace

class TestGameRoomPlay : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void playersAndObserverAgree();
    void runningOutOfTimeLosesOnBothSides();
    void observerNeverClaimsTime();
    void absentOpponentIsClaimedAfterFiveMinutes();
    void observerNeverClaimsAbsence();
    void battleLabelsFollowTheClock();
    void tvEditionHidesTheLargeCountdown_data();
    void tvEditionHidesTheLargeCountdown();
    void returningOpponentRestartsTheClocks();
    void rightClickWritesTheCoordinates();
    void outOfTurnAtAHandicapStartReloads();

private:
    TfrmBadukRoom* open(const QString& seat);
    int sentByWindow(int minor) const;
    void advance(int seconds);
    bool playMoves(int moves);
    void absenceAdvance(int seconds);

    TestClientState m_state;
    RoomTestBed bed{m_state};
    YesDialogs dialogs;
    // Handed out by pointer in initTestCase, so it has to live as long as windows may read it; its
    // time only moves when a test moves it.
    FakeSource source;
    // Declared after the bed and therefore destroyed before it, so a member never outlives the
    // server it joined.
    std::unique_ptr<Member> white;
    std::unique_ptr<Member> observer;
};

void TestGameRoomPlay::initTestCase()
{
    QVERIFY(bed.start(this));
    // Set before the first window is opened, so that the windows made later count by the test's
    // time.
    TfrmBadukRoom::UseClockSource(&source);
    bed.recordSounds();
}

void TestGameRoomPlay::init()
{
    // The command empties room 30, where the earlier test may have left moves or a result.
    bed.reset("quibeng", {"clear 30"});
    m_state.MyInfo.CountdownSound = true;
    SetDialogService(&dialogs);
    dialogs.boxes.clear();
}

// The window goes first, so the members' leaving can't start its reaction to an absent opponent.
void TestGameRoomPlay::cleanup()
{
    bed.closeWindow();
    white.reset();
    observer.reset();
    bed.close();
}

// Seats the own member if a seat is given, lets the two others join, and enters room 30 without
// moves. An empty seat makes the window an observer's. The result is null when a member can't join
// or the room can't be entered, so callers check it before use.
TfrmBadukRoom* TestGameRoomPlay::open(const QString& seat)
{
    if (!seat.isEmpty())
        bed.hall->runCommand("@kim seat 30 " + seat);
    white = std::make_unique<Member>(RoomRoles::White);
    observer = std::make_unique<Member>(RoomRoles::Observer);
    if (!white->Join(bed.server, "gote") || !observer->Join(bed.server, "obs"))
        return nullptr;
    if (!seat.isEmpty())
        bed.hall->runCommand("@gote seat 30 white");
    QTest::qWait(50);
    return bed.enter(RoomTestBed::Prepared(30, "Prepared game", {})) ? bed.settle() : nullptr;
}

int TestGameRoomPlay::sentByWindow(int minor) const
{
    return bed.ownSent(minor).size();
}

// Jumps the time and ticks once, however many seconds are given. A jump of 5 thus tests that one
// late tick accounts for 5 seconds.
void TestGameRoomPlay::advance(int seconds)
{
    source.now += seconds * 1000;
    bed.window->Clock().Tick();
}

// Plays alternately: odd moves are clicks on the board, even ones are sent by White with his full
// time left. The list has 26 points, so more moves would read past its end. It returns false when
// a move isn't relayed in time.
bool TestGameRoomPlay::playMoves(int moves)
{
    const QStringList points = QString("dd pp oc co qo jd dj ed de fc cq qc ee oo ce ke ek kk gg mm"
                                       " hh nn ii jj ll ff")
                                   .split(' ');
    TPlomarc* board = bed.window->Board();
    for (int n = 1; n <= moves; ++n) {
        // Column letter first, then row letter, while PointCentre takes the row first: the third
        // move "oc" becomes row 2, column 14.
        const QString& p = points[n - 1];
        if (n % 2 == 1)
            QTest::mouseClick(board, Qt::LeftButton, {},
                              board->PointCentre(p[1].unicode() - 'a', p[0].unicode() - 'a'));
        else
            white->Send(32, QString("|1|30|W[%1]|WL[%2]|").arg(p).arg(kMainTime));
        // The next move may start only after this one has come back, otherwise it would be played
        // out of turn.
        if (!QTest::qWaitFor([&] { return bed.window->Record().Info.MoveNo == n; }))
            return false;
    }
    return true;
}

// The absence count runs on a real timer that reads the test's time, so after the jump the event
// loop must turn until the timer has fired. A claim stops the timer, hence the second condition.
void TestGameRoomPlay::absenceAdvance(int seconds)
{
    source.now += seconds * 1000;
    auto* timer = bed.window->findChild<QTimer*>("tmOutchk");
    const int before = bed.window->Absence().Elapsed();
    QVERIFY(QTest::qWaitFor(
        [&] { return bed.window->Absence().Elapsed() != before || !timer->isActive(); }));
}

void TestGameRoomPlay::playersAndObserverAgree()
{
    TfrmBadukRoom* w = open("black");
    QVERIFY(w);
    QCOMPARE(w->Record().Info.OwnRole, RoomRoles::Black);
    QCOMPARE(w->Clock().Running(), 1);
    TPlomarc* board = w->Board();
    const QStringList whiteMoves = QString("dd pp oc co qo jd dj ed de fc").split(' ');
    // Row and column pairs for the clicks, chosen so that they don't meet the white points.
    const QList<QPair<int, int>> blackPoints{{3, 15}, {15, 3}, {2, 2},  {16, 16}, {9, 9},
                                             {2, 16}, {16, 2}, {4, 10}, {10, 4},  {14, 10}};
    for (int i = 0; i < 10; ++i) {
        // Each round adds a black and a white move: round 0 gives moves 1 and 2, round 9 gives 19
        // and 20.
        const int expected = 2 * i + 1;
        source.now += 7000;
        QTest::mouseClick(board, Qt::LeftButton, {},
                          board->PointCentre(blackPoints[i].first, blackPoints[i].second));
        // The stone waits for the server's relay.
        QVERIFY(QTest::qWaitFor([&] { return w->Record().Info.MoveNo == expected; }));
        QCOMPARE(board->Position().At({blackPoints[i].first, blackPoints[i].second}), Stone::Black);
        // White reports his own remaining time, 5 seconds less each round, and the others take
        // over the number he sends.
        white->Send(32,
                    QString("|1|30|W[%1]|WL[%2]|").arg(whiteMoves[i]).arg(kMainTime - 5 * (i + 1)));
        QVERIFY(QTest::qWaitFor([&] { return w->Record().Info.MoveNo == expected + 1; }));
    }
    // White's ten moves have the same frame number but aren't counted here.
    QCOMPARE(sentByWindow(32), 10);
    // Two passes: the window's after its question, then White's.
    w->findChild<QPushButton*>("ibtnPass")->click();
    QVERIFY(QTest::qWaitFor([&] { return w->Record().Info.MoveNo == 21; }));
    // On a 19 by 19 board "tt" stands for a pass.
    white->Send(32, "|1|30|W[tt]|WL[1700]|");
    // Each client gets the relay on its own, so the observer's arrival is awaited as well before
    // the boards are compared.
    QVERIFY(QTest::qWaitFor([&] { return observer->room.Info.MoveNo == 22; }));
    QVERIFY(QTest::qWaitFor([&] { return w->Record().Info.MoveNo == 22; }));
    QVERIFY(dialogs.boxes.contains(MessageText2(234)));
    QVERIFY(dialogs.boxes.contains(MessageText2(200)));
    // After two passes in a row the button no longer passes but leads to the count question.
    QCOMPARE(w->Play().PassClicked(), RoomPlay::PassStep::AskCount);

    for (const Member* m : {white.get(), observer.get()}) {
        QCOMPARE(m->room.Info.MoveNo, 22);
        QCOMPARE(m->room.Moves.Count, w->Record().Moves.Count);
        // The others rebuilt their boards from relayed frames alone, so equal boards show that no
        // stone or capture was lost on the way.
        QVERIFY(SameBoards(m->board, *board));
        QCOMPARE(m->room.Info.Black.TimeLeft, w->Record().Info.Black.TimeLeft);
        QCOMPARE(m->room.Info.White.TimeLeft, w->Record().Info.White.TimeLeft);
    }
    // Black thought 7 seconds before each of his moves.
    QCOMPARE(w->Record().Info.Black.TimeLeft, kMainTime - 70);
    QCOMPARE(w->Record().Info.White.TimeLeft, 1700);
    // 1700 seconds are 28 minutes and 20 seconds.
    QCOMPARE(w->findChild<QLabel*>("lbWhiteTime")->text(), QString("00:28:20"));
}

// Black uses up his main time and then his periods of 30 seconds without moving. His window claims
// the loss once, and both sides show the same result.
void TestGameRoomPlay::runningOutOfTimeLosesOnBothSides()
{
    TfrmBadukRoom* w = open("black");
    QVERIFY(w);
    // A tick five seconds late counts every second.
    advance(5);
    QCOMPARE(w->findChild<QLabel*>("lbBlackTime")->text(), QString("00:29:55"));
    advance(kMainTime - 5);
    QCOMPARE(w->Record().Info.Black.TimeLeft, 0);
    // 19 of the period's 30 seconds are gone, which leaves 11, the last value in the normal
    // colour; one second later, at 10, the warning colour begins.
    advance(19);
    QLabel* large = w->findChild<QLabel*>("lbBRestTimeLarge");
    QVERIFY(large->isVisible());
    QCOMPARE(large->text(), QString("11"));
    QCOMPARE(large->palette().color(QPalette::WindowText).rgb(), kCountdownColour);
    advance(1);
    QCOMPARE(large->text(), QString("10"));
    QCOMPARE(large->palette().color(QPalette::WindowText).rgb(), kCountdownWarningColour);
    QVERIFY(bed.sounds.contains("wavstart"));
    QVERIFY(bed.sounds.contains("wav9"));
    // Late ticks through the last two periods: every countdown sound once per period.
    bed.sounds.clear();
    // Leaves 5 seconds of the first period. The next jump of 70 uses those 5 and two further
    // periods of 30, and so runs 5 seconds past the end.
    advance(5);
    advance(70);
    // One for the end of each of the three periods, although a single tick covered most of them.
    QCOMPARE(bed.sounds.count("wav0"), 3);
    QCOMPARE(bed.sounds.count("wavlast"), 1);
    QVERIFY(QTest::qWaitFor([&] { return sentByWindow(41) == 1; }));
    // Time that passes after the claim must not lead to a second one.
    advance(100);
    QTest::qWait(50);
    QCOMPARE(sentByWindow(41), 1);
    QVERIFY(QTest::qWaitFor([&] { return w->Record().Info.RoomState == RoomStates::Over; }));
    QCOMPARE(w->Record().Info.Result, QString("RE[W+T]"));
    QCOMPARE(w->findChild<QLabel*>("lbMsg")->text(), QString("W won by Time over"));
    QVERIFY(QTest::qWaitFor([&] { return !white->resultLine.isEmpty(); }));
    QCOMPARE(white->resultLine, QString("W won by Time over"));
    QCOMPARE(w->Clock().Running(), 0);
}

void TestGameRoomPlay::observerNeverClaimsTime()
{
    TfrmBadukRoom* w = open(QString());
    QVERIFY(w);
    QCOMPARE(w->Record().Info.OwnRole, RoomRoles::Observer);
    // 200 seconds beyond the main time are more than the three periods of 30, so the player to
    // move has run out. The observer's clock stops too, but the claim is left to the players.
    advance(kMainTime + 200);
    QCOMPARE(w->Clock().Running(), 0);
    QCOMPARE(sentByWindow(41), 0);
    QCOMPARE(sentByWindow(90), 0);
    QVERIFY(bed.sounds.isEmpty());
}

// The opponent leaves, the game pauses, and after 300 seconds the remaining player's window claims
// the win, once.
void TestGameRoomPlay::absentOpponentIsClaimedAfterFiveMinutes()
{
    TfrmBadukRoom* w = open("black");
    QVERIFY(w);
    QVERIFY(playMoves(21));
    // White announces that he leaves room 30; the server's relay then pauses the game.
    white->Send(9, "|1|30|");
    QVERIFY(QTest::qWaitFor([&] { return w->Record().Info.RoomState == RoomStates::Paused; }));
    QVERIFY(w->Absence().Running());
    QCOMPARE(w->Clock().Running(), 0);
    QVERIFY(w->findChild<QLabel*>("lbOutChk")->isVisible());
    QVERIFY(!w->findChild<QLabel*>("lbMsg1")->isVisible());
    QVERIFY(dialogs.boxes.contains(MessageText2(118)));
    auto* timer = w->findChild<QTimer*>("tmOutchk");
    QVERIFY(timer->isActive());
    // The timer now fires on every turn of the event loop. The seconds still come from the time
    // source, so only the waiting gets shorter.
    timer->setInterval(0);
    absenceAdvance(65);
    QCOMPARE(w->findChild<QLabel*>("lbOutChk")->text(), MessageText(1109, {SecondsToMS(65)}));
    QVERIFY(dialogs.boxes.contains(MessageText2(123)));
    // A refresh while White is still away keeps the count.
    w->RefreshRoomDisplay(true);
    QCOMPARE(w->Absence().Elapsed(), 65);
    // 65 and 234 make 299, one second short of the limit, so nothing may be sent yet; the next
    // single second reaches 300.
    absenceAdvance(234);
    QTest::qWait(50);
    QCOMPARE(sentByWindow(49), 0);
    absenceAdvance(1);
    QVERIFY(QTest::qWaitFor([&] { return sentByWindow(49) == 1; }));
    QVERIFY(dialogs.boxes.contains(MessageText2(119)));
    QVERIFY(!timer->isActive());
    QVERIFY(!w->findChild<QLabel*>("lbOutChk")->isVisible());
    QVERIFY(QTest::qWaitFor([&] { return w->Record().Info.RoomState == RoomStates::Over; }));
    QCOMPARE(w->Record().Info.Result, QString("RE[B+T]"));
    // A further 400 seconds would be enough for another claim if the count were still running.
    source.now += 400'000;
    QTest::qWait(50);
    QCOMPARE(sentByWindow(49), 1);
}

void TestGameRoomPlay::observerNeverClaimsAbsence()
{
    TfrmBadukRoom* w = open(QString());
    QVERIFY(w);
    white->Send(9, "|1|30|");
    QVERIFY(QTest::qWaitFor([&] { return w->Record().Info.RoomState == RoomStates::Paused; }));
    // The game pauses for the observer as well, but his window doesn't start counting.
    QVERIFY(!w->Absence().Running());
    QVERIFY(!w->findChild<QTimer*>("tmOutchk")->isActive());
    source.now += 400'000;
    QTest::qWait(50);
    QCOMPARE(sentByWindow(49), 0);
}

// These labels belong to games in which a reserve is drawn on once the time for a move is used up.
// They are hidden until a record with such a rule arrives.
void TestGameRoomPlay::battleLabelsFollowTheClock()
{
    TfrmBadukRoom* w = open("black");
    QVERIFY(w);
    const QStringList gun{"lbGunBRestTimeLarge", "lbGunBlackCount", "fpbBlackGunCount",
                          "lbGunWRestTimeLarge", "lbGunWhiteCount", "fpbWhiteGunCount"};
    for (const QString& name : gun)
        QVERIFY2(!w->findChild<QWidget*>(name)->isVisible(), qPrintable(name));
    // A reserve cap of 60, 20 seconds a move, reserves of 50 for Black and 40 for White.
    w->OnCopyData(20, 0,
                  "|(;GM[1]SZ[19]PB[kim::20:kim:KR]PW[gote::18:gote:KR]TM[-1]OT[60:20]KM[6.5]"
                  "HA[0]BC[50]WC[40])|500|");
    for (const QString& name : gun)
        QVERIFY2(w->findChild<QWidget*>(name)->isVisible(), qPrintable(name));
    auto* blackBar = w->findChild<QProgressBar*>("fpbBlackGunCount");
    // The bar's range is the reserve cap of 60, not Black's own reserve of 50, so it starts partly
    // filled.
    QCOMPARE(blackBar->maximum(), 60);
    QCOMPARE(blackBar->value(), 50);
    QCOMPARE(w->findChild<QLabel*>("lbGunWhiteCount")->text(), QString("40"));
    QVERIFY(QTest::qWaitFor([&] { return w->Clock().Running() == 1; }));
    advance(5);
    QCOMPARE(w->findChild<QLabel*>("lbGunBRestTimeLarge")->text(), QString("15"));
    QCOMPARE(w->findChild<QLabel*>("lbGunBlackCount")->text(), QString("50"));
    // 25 seconds are now used for this move: 20 empty the move time and the other 5 come off the
    // reserve, 50 to 45.
    advance(20);
    QCOMPARE(w->findChild<QLabel*>("lbGunBRestTimeLarge")->text(), QString("0"));
    QCOMPARE(w->findChild<QLabel*>("lbGunBlackCount")->text(), QString("45"));
    QCOMPARE(blackBar->value(), 45);
    TPlomarc* board = w->Board();
    QTest::mouseClick(board, Qt::LeftButton, {}, board->PointCentre(3, 15));
    QVERIFY(QTest::qWaitFor([&] { return w->Record().Info.MoveNo == 1; }));
    // The mover's labels show a fresh move and the reserve he sent.
    QCOMPARE(w->findChild<QLabel*>("lbGunBRestTimeLarge")->text(), QString("20"));
    QCOMPARE(w->findChild<QLabel*>("lbGunBlackCount")->text(), QString("45"));
}

void TestGameRoomPlay::tvEditionHidesTheLargeCountdown_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<bool>("shown");
    QTest::newRow("english edition") << "quibeng" << true;
    QTest::newRow("tv edition") << "vedidivuduz" << false;
}

void TestGameRoomPlay::tvEditionHidesTheLargeCountdown()
{
    QFETCH(QString, site);
    QFETCH(bool, shown);
    // Changed before the room is opened, because init has already set another edition.
    SiteName = site;
    TfrmBadukRoom* w = open("black");
    QVERIFY(w);
    advance(kMainTime + 5);
    QLabel* large = w->findChild<QLabel*>("lbBRestTimeLarge");
    QCOMPARE(large->isVisible(), shown);
    // 5 seconds into a period of 30 leave 25. The small label shows it in both editions, so hiding
    // the large one loses no information.
    QCOMPARE(w->findChild<QLabel*>("lbBRestTime")->text(), QString("25"));
}

// The leaving and the return are fed straight into the window, without White doing either, so the
// server still regards the game as running.
void TestGameRoomPlay::returningOpponentRestartsTheClocks()
{
    TfrmBadukRoom* w = open("black");
    QVERIFY(w);
    QCOMPARE(w->Clock().Running(), 1);
    w->OnCopyData(9, 0, "|1|30|gote|gote||");
    QCOMPARE(w->Clock().Running(), 0);
    bed.sounds.clear();
    // The server's entry of the returning white player carries the playing state.
    QStringList entry(18);
    // 18 fields, of which those not set here stay empty; joined with bars they form the body of an
    // entry into room 30.
    entry[0] = "1";
    entry[1] = "30";
    entry[2] = entry[3] = entry[10] = "gote";
    entry[14] = "1";
    entry[15] = "4";
    w->OnCopyData(8, 0, ("|" + entry.join('|') + "|").toUtf8());
    QCOMPARE(w->Clock().Running(), 1);
    QCOMPARE(w->Board()->GameMode(), BoardNumbers::kModePlay);
    // Compared as a whole list: the return plays this one sound and no other.
    QCOMPARE(bed.sounds, QStringList{"wavalarm"});
    // The moves come again and the clock goes on.
    QVERIFY(bed.waitOwnSent(21, "|1|30|"));
    // The reload that follows may stop the clock for a moment, so the value is tried repeatedly
    // rather than read once.
    QTRY_COMPARE(w->Clock().Running(), 1);
}

void TestGameRoomPlay::rightClickWritesTheCoordinates()
{
    TfrmBadukRoom* w = open("black");
    QVERIFY(w);
    auto* line = w->findChild<QLineEdit*>("edChat");
    QVERIFY(line);
    // Text already typed must be kept, with the coordinates added behind it.
    line->setText("look at ");
    TPlomarc* board = w->Board();
    QTest::mouseClick(board, Qt::RightButton, {}, board->PointCentre(3, 15));
    // PointCentre takes row 3 and then column 15, while the written form puts the column first.
    // The labels depend on the language set for the board.
    const QString first = "(" + ColumnLabel(15, m_state.BoardLanguage) + "," +
                          QString::number(RowLabel(3, m_state.BoardLanguage)) + ")";
    QCOMPARE(line->text(), "look at " + first);
    QCOMPARE(line->cursorPosition(), line->text().size());
    // No stone is asked for.
    QCOMPARE(sentByWindow(32), 0);
}

void TestGameRoomPlay::outOfTurnAtAHandicapStartReloads()
{
    // The prepared handicap game without its moves: white is to move after the two stones.
    bed.hall->runCommand("clear 31");
    bed.hall->runCommand("@kim seat 31 black");
    TfrmBadukRoom* w =
        bed.enter(RoomTestBed::Prepared(31, "Handicap game", {})) ? bed.settle() : nullptr;
    QVERIFY(w);
    QCOMPARE(w->Record().Info.Handicap, 2);
    QCOMPARE(w->Record().Info.ToMove, RoomRoles::White);
    // Entering the room asks for the moves once by itself, so the reload after the click is the
    // second request.
    QVERIFY(QTest::qWaitFor([&] { return bed.ownSent(21).size() == 1; }));
    dialogs.boxes.clear();
    TPlomarc* board = w->Board();
    // Black clicks although White is to move: he gets message 224 and no move goes out.
    QTest::mouseClick(board, Qt::LeftButton, {}, board->PointCentre(9, 9));
    QCOMPARE(dialogs.boxes, QStringList{MessageText2(224)});
    // The board is built again from the handicap stones and the moves are asked for again.
    QVERIFY(QTest::qWaitFor([&] { return bed.ownSent(21).size() == 2; }));
    QCOMPARE(board->Position().At({3, 3}), Stone::Black);
    QCOMPARE(board->Position().At({15, 15}), Stone::Black);
    // The refused stone isn't on the rebuilt board, while the two handicap stones are back in
    // their places.
    QCOMPARE(board->Position().At({9, 9}), Stone::Empty);
    QCOMPARE(sentByWindow(32), 0);
}

QTEST_MAIN(TestGameRoomPlay)
#include "tst_gameroom_play.moc"
