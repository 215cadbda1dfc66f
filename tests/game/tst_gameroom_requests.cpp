/*
 * Drives a game room window and a hall through their request exchanges: undo, pause, resumption,
 * cancellation, continuation, resignation, renegotiation and record pickers. Most tests call
 * open(), which seats the window's member kim against a second client with a third one watching,
 * then play() to bring the board to a known move. A button click or a frame from the opponent
 * starts the request, and the checks follow it through the dialog log, the frames sent, the
 * observer's copy, the record and the clock. A question with minor number n is answered under n +
 * 1, and the hall publishes the outcome to the room under n again. Frames noted earlier are
 * dropped by open() and play(), so later counts cover the request alone.
 */
#include "../TestClientState.h"
#include "Fields.h"
#include "HallGames.h"
#include "RoomMember.h"
#include "RoomTestBed.h"
#include "TPlomarc.h"
#include "TfrmMatchUser.h"
#include "TfrmMsgMatch.h"
#include "TfrmSelectStopGame.h"
#include "model/GameClock.h"
#include "session/ClientState.h"
#include "session/DeploySettings.h"
#include "windows/TfrmDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTreeWidget>

namespace {

// Black captures the white stone on dd with its fourth move (move 7).
const QStringList kMoves = QString("cd dd dc pp de pq ed qq").split(' ');

// Expected texts are looked up by number, so the tests hold message numbers and arguments instead
// of wording.
QString Box(int text2, const MessageArgs& args = {})
{
    return MessageText2(text2, args);
}

} // namespace

// One fixture object serves all tests, so whatever a test changes in its members stays until
// init(), cleanup() or open() sets it again.
class TestGameRoomRequests : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void undo_data();
    void undo();
    void pause_data();
    void pause();
    void resumptionByRequest();
    void limitsRefuseWithoutDialog_data();
    void limitsRefuseWithoutDialog();
    void cancelledPauseDialogUsesARequest();
    void cancel_data();
    void cancel();
    void continuePlay_data();
    void continuePlay();
    void resignation();
    void renegotiation();
    void recordPickers_data();
    void recordPickers();
    void hallExchange_data();
    void hallExchange();
    void engineEditionAnswersAtOnce_data();
    void engineEditionAnswersAtOnce();
    void observerOfASponsoredRoomGetsItsPage();

private:
    TfrmBadukRoom* open(bool ownBlack);
    bool play(int moves);
    bool sent(int minor, const QString& body) const;
    int sentCount(int minor) const;
    bool boxShown(int text2, const MessageArgs& args = {}) const;
    bool resolveAsker(bool windowAsks, bool ownBlack);
    // Queues the same answer twice, so an edition that follows its first question with a second
    // one gets a consistent reply.
    void answerQuestion(bool yes) { dialogs.roomAnswers = {yes, yes}; }

    // Must stay declared before bed, whose initializer takes it; members are constructed in the
    // order of declaration.
    TestClientState m_state;
    RoomTestBed bed{m_state};
    AnsweringDialogs dialogs;
    // Handed to the window class by address once for the whole run, so it has to live as long as
    // the fixture and is not renewed between tests.
    FakeSource source;
    // Stays null in tests that build their own clients, such as hallExchange(); open() creates it
    // together with observer.
    std::unique_ptr<RoomClient> other;
    std::unique_ptr<RoomClient> observer;
    // Written by open() and read by play(), which uses it to pick the connection for each colour.
    // Calling play() without open() would rely on the colour of an earlier test.
    bool ownBlack = true;
};

void TestGameRoomRequests::initTestCase()
{
    // A failure here makes Qt Test skip all test functions, so none of them has to check that the
    // bed is running.
    QVERIFY(bed.start(this));
    TfrmBadukRoom::UseClockSource(&source);
}

void TestGameRoomRequests::init()
{
    // Every test uses room 30, so that room has to be cleared before each one; moves left by the
    // previous test would upset the move numbers.
    bed.reset("quibeng", {"clear 30"});
    m_state.MyInfo.GradeCode = 20;
    m_state.MyInfo.MemberType = 2;
    SetDialogService(&dialogs);
    // Answers a previous test queued but did not use must not reply to a question in the next one.
    dialogs.roomAnswers.clear();
    dialogs.answers.clear();
}

void TestGameRoomRequests::cleanup()
{
    // Qt Test calls this after failed tests as well, so it can't assume how far a test got. The
    // match message window comes first because renegotiation() leaves one open and waiting.
    TfrmMsgMatch::CloseCurrent();
    bed.closeWindow();
    other.reset();
    observer.reset();
    bed.close();
}

// Returns nullptr when a step fails, because QVERIFY ends with a plain return that does not fit a
// function returning a pointer. Callers therefore check the result with QVERIFY before using it.
TfrmBadukRoom* TestGameRoomRequests::open(bool black)
{
    ownBlack = black;
    const QString otherId = black ? "gote" : "sente";
    other = std::make_unique<RoomClient>();
    observer = std::make_unique<RoomClient>();
    if (!other->join(bed.server, otherId) || !observer->join(bed.server, "kibitz"))
        return nullptr;
    // Both seats are given before anyone enters the room, so the window already has its colour
    // when it comes in. With black true, kim gets Black and gote White; otherwise sente gets Black
    // and kim White.
    bed.hall->runCommand(black ? "@kim seat 30 black" : "@kim seat 30 white");
    bed.hall->runCommand(black ? "@gote seat 30 white" : "@sente seat 30 black");
    other->room(8, "|1|30||");
    observer->room(8, "|1|30||");
    // Gives the hall time to handle the entries of the two clients, which travel on connections of
    // their own, before the window enters.
    QTest::qWait(50);
    if (!bed.enter(RoomTestBed::Prepared(30)) || !bed.settle())
        return nullptr;
    // Later tests pick kibitz from the window's list or expect it to receive outcomes, so the room
    // counts as open only when the window lists it.
    if (!QTest::qWaitFor([&] { return bed.window->IsObserverListed("kibitz"); }))
        return nullptr;
    // Drops the frames of the entry itself, so that sent() and sentCount() see only what follows.
    bed.ownFrames.clear();
    return bed.window;
}

// The first moves of kMoves, each sent by the connection of its colour.
bool TestGameRoomRequests::play(int moves)
{
    // Odd moves are Black's. With play(7) Black places cd, dc, de and ed around White's dd, and
    // White's other moves pp and pq stay out of the way.
    for (int n = 1; n <= moves; ++n) {
        const bool black = n % 2 == 1;
        // The colour letter fills both places: move 1 becomes |1|30|B[cd]|BL[1800]| and move 2
        // |1|30|W[dd]|WL[1800]|.
        const QString body =
            QString("|1|30|%1[%2]|%1L[1800]|").arg(black ? "B" : "W", kMoves[n - 1]);
        if (black == ownBlack)
            bed.comm.Send(Frame::Build(30, 5, 32, 1, body.toUtf8()));
        else
            other->room(32, body);
        // Two connections have no order between them, so each move must be in the window's record
        // before the next is sent; otherwise White's move could reach the hall ahead of Black's.
        if (!QTest::qWaitFor([&] { return bed.window->Record().Info.MoveNo == n; }))
            return false;
    }
    // The window's own moves went out on its connection too; they are dropped so that counts start
    // at zero for the request under test.
    bed.ownFrames.clear();
    return true;
}

// Used where a frame is expected: it waits for a frame with exactly this minor number and body,
// and gives false if none comes.
bool TestGameRoomRequests::sent(int minor, const QString& body) const
{
    return bed.waitOwnSent(minor, body);
}

// Counts what is noted so far without waiting. A test that expects zero has to let the event loop
// run first, or it would pass before a wrong frame had a chance to appear.
int TestGameRoomRequests::sentCount(int minor) const
{
    return bed.ownSent(minor).size();
}

// Searches the whole effect log, so a hit says that the message appeared but not when. The colon
// in front of the text keeps a longer message that merely ends in the same words from matching.
bool TestGameRoomRequests::boxShown(int text2, const MessageArgs& args) const
{
    for (const QString& e : Effects())
        if ((e.startsWith("roombox") || e.startsWith("box")) && e.endsWith(":" + Box(text2, args)))
            return true;
    return false;
}

// moveNo, ddBack and blackCaptures describe the board after the answer. An agreed undo goes back
// to before the asker's own last move, so it removes one move if the opponent has not replied and
// two if he has.
void TestGameRoomRequests::undo_data()
{
    QTest::addColumn<bool>("black");
    QTest::addColumn<int>("moves");
    QTest::addColumn<bool>("windowAsks");
    QTest::addColumn<bool>("agreed");
    QTest::addColumn<int>("moveNo");
    QTest::addColumn<bool>("ddBack");
    QTest::addColumn<int>("blackCaptures");
    QTest::newRow("black takes back its capture") << true << 7 << true << true << 6 << true << 0;
    QTest::newRow("black takes back its capture and white's reply")
        << true << 8 << true << true << 6 << true << 0;
    QTest::newRow("black is refused") << true << 7 << true << false << 7 << false << 1;
    // After move 7 White's last move is number 6, so both 7 and 6 go and five stand; the capture
    // is undone with them and dd is White's again.
    QTest::newRow("white takes back its move and black's capture")
        << false << 7 << true << true << 5 << true << 0;
    QTest::newRow("black agrees to white's undo") << true << 8 << false << true << 7 << false << 1;
    QTest::newRow("white refuses black's undo") << false << 7 << false << false << 7 << false << 1;
}

// Runs the same exchange from both ends: either the window asks and the test client answers, or
// the client asks and the window's queued dialog answer decides. The checks after the branches
// hold for both.
void TestGameRoomRequests::undo()
{
    QFETCH(bool, black);
    QFETCH(int, moves);
    QFETCH(bool, windowAsks);
    QFETCH(bool, agreed);
    QFETCH(int, moveNo);
    QFETCH(bool, ddBack);
    QFETCH(int, blackCaptures);
    TfrmBadukRoom* w = open(black);
    QVERIFY(w);
    QVERIFY(play(moves));
    // Both row lengths, 7 and 8, include the capture on move 7; without it the later checks on dd
    // and the capture count would prove nothing.
    QCOMPARE(w->Record().Info.Black.Captures, 1);
    // The role closes the body of the minor 10 lines: 1 for Black, 2 for White.
    const QString role = black ? "1" : "2";
    if (windowAsks) {
        answerQuestion(true);
        w->findChild<QPushButton*>("ibtnBack")->click();
        QVERIFY(boxShown(230));
        QVERIFY(sent(33, "|1|30|"));
        QVERIFY(sent(10, "|1|30|2521" + role + "|"));
        // While the question is open no clock runs, so the side to move loses no time waiting for
        // the answer.
        QCOMPARE(w->Clock().Running(), 0);
        QVERIFY(other->receives(34, "|1|30|"));
        other->room(34, QString("|1|30|%1|").arg(agreed ? 1 : 0));
    } else {
        answerQuestion(agreed);
        other->room(33, "|1|30|");
        QVERIFY(sent(34, QString("|1|30|%1|").arg(agreed ? 1 : 0)));
        QVERIFY(boxShown(202));
        // The number after 25 tells the answer, 22 for agreed and 23 for refused, followed by the
        // role: Black agreeing sends |1|30|25221|.
        QVERIFY(sent(10, QString("|1|30|25%1%2|").arg(agreed ? 22 : 23).arg(role)));
    }
    // The outcome carries the answer and the number of moves that stand: |1|30|1|6| after an
    // agreed undo from move 7, |1|30|0|7| after a refused one.
    const QString outcome = QString("|1|30|%1|%2|").arg(agreed ? 1 : 0).arg(moveNo);
    QVERIFY(observer->receives(33, outcome));
    QVERIFY(QTest::qWaitFor([&] { return w->Record().Info.MoveNo == moveNo; }));
    // On a refusal the move number already has its expected value and the wait above returns at
    // once, so the window gets a moment more to handle the outcome.
    QTest::qWait(20);
    const TCurRoomInfo& info = w->Record().Info;
    QCOMPARE(w->Record().Moves.Count, moveNo);
    // The hall keeps its own move list; it has to shrink with the window's, or the next move would
    // get different numbers on the two sides.
    QCOMPARE(HallGameOf(1, 30).moves.size(), moveNo);
    QCOMPARE(w->Board()->Position().At({3, 3}), ddBack ? Stone::White : Stone::Empty);
    // Points are given row first: {3, 4} is row d, column e, which is Black's capturing move ed.
    // It is on the board exactly when move 7 still stands.
    QCOMPARE(w->Board()->Position().At({3, 4}) == Stone::Empty, moveNo < 7);
    QCOMPARE(info.Black.Captures, blackCaptures);
    // Black moves first, so after an even number of moves it is Black's turn (1), after an odd
    // number White's (2).
    QCOMPARE(info.ToMove, moveNo % 2 == 0 ? 1 : 2);
    // After the answer, either way, the clock of the side to move runs again.
    QCOMPARE(w->Clock().Running(), info.ToMove);
    // The refusal message appears in the window in both directions, also when it was the window's
    // own member who refused.
    QCOMPARE(boxShown(201), !agreed);
}

// item is the zero-based row of the length list, which has ten rows of one to ten minutes.
void TestGameRoomRequests::pause_data()
{
    QTest::addColumn<bool>("black");
    QTest::addColumn<bool>("windowAsks");
    QTest::addColumn<int>("item");
    QTest::addColumn<bool>("agreed");
    QTest::newRow("black asks a minute") << true << true << 0 << true;
    QTest::newRow("white asks ten minutes") << false << true << 9 << true;
    QTest::newRow("black is refused") << true << true << 4 << false;
    QTest::newRow("black agrees to ten minutes") << true << false << 9 << true;
    QTest::newRow("white agrees to a minute") << false << false << 0 << true;
    QTest::newRow("white refuses") << false << false << 2 << false;
}

// Follows a pause from the question to the end of its countdown and on to the resumed game.
// Refused rows leave halfway, after checking that play simply goes on.
void TestGameRoomRequests::pause()
{
    QFETCH(bool, black);
    QFETCH(bool, windowAsks);
    QFETCH(int, item);
    QFETCH(bool, agreed);
    TfrmBadukRoom* w = open(black);
    QVERIFY(w);
    QVERIFY(play(2));
    // Row 0 gives 60 seconds and row 9 gives 600; the frames carry the length in seconds.
    const int length = 60 * (item + 1);
    const QString len = QString::number(length);
    const QString role = black ? "1" : "2";
    const QString answer = agreed ? "1" : "0";
    if (windowAsks) {
        // The handler has to be in place before the click, because the click opens a modal dialog
        // and does not return until that is closed.
        WhenShown<TfrmSelectStopGame>([item](TfrmSelectStopGame& d) {
            QCOMPARE(d.List()->count(), 10);
            QCOMPARE(d.List()->currentIndex(), 0);
            d.List()->setCurrentIndex(item);
            d.accept();
        });
        w->findChild<QPushButton*>("ibtnStop")->click();
        QVERIFY(sent(35, "|1|30|" + len + "|"));
        QVERIFY(sent(10, "|1|30|2512" + role + "|"));
        QCOMPARE(m_state.PauseRequestCount, 1);
        QVERIFY(other->receives(36, "|1|30|" + len + "|"));
        other->room(36, "|1|30|" + len + "|" + answer + "|");
    } else {
        answerQuestion(agreed);
        other->room(35, "|1|30|" + len + "|");
        QVERIFY(sent(36, "|1|30|" + len + "|" + answer + "|"));
        // The last choice covers item 2 only, the one other length in the rows where the opponent
        // asks. A new such row with a different length needs its own text here.
        QVERIFY(boxShown(204, {item == 0 ? "1 minute" : item == 9 ? "10 minute" : "3 minute"}));
        // 13 stands for agreed and 14 for refused, so White agreeing sends |1|30|25132|.
        QVERIFY(sent(10, QString("|1|30|25%1%2|").arg(agreed ? 13 : 14).arg(role)));
    }
    QVERIFY(observer->receives(35, "|1|30|" + len + "|" + answer + "|"));
    auto* timer = w->findChild<QTimer*>("tmGameStop");
    if (!agreed) {
        QVERIFY(QTest::qWaitFor([&] { return boxShown(203); }));
        QCOMPARE(w->Record().Info.RoomState, RoomStates::Playing);
        QCOMPARE(w->Clock().Running(), w->Record().Info.ToMove);
        QVERIFY(!timer->isActive());
        return;
    }
    QVERIFY(QTest::qWaitFor([&] { return w->Record().Info.RoomState == RoomStates::Paused; }));
    QVERIFY(timer->isActive());
    QCOMPARE(w->Clock().Running(), 0);
    QVERIFY(w->findChild<QPushButton*>("ibtnAgain")->isVisible());
    QVERIFY(w->findChild<QLabel*>("lbOutChk")->isVisible());
    QVERIFY(!w->findChild<QLabel*>("lbMsg1")->isVisible());
    // The pause runs out on the window's own ticks.
    timer->stop();
    // The real timer may have ticked already before it was stopped, so the count starts from what
    // the pause has used.
    const int before = w->Game().Pause().Ticks();
    w->tmGameStopTimer();
    QCOMPARE(w->findChild<QLabel*>("lbOutChk")->text(), SecondsToMS(length - before - 1));
    // The call above was one tick, so this loop makes the rest. With length 60 and before 0 it
    // runs for i from 1 to 59, which brings the total to 60.
    for (int i = before + 1; i < length; ++i)
        w->tmGameStopTimer();
    QVERIFY(boxShown(137));
    // The tag is 2 once the countdown has run out, while the room itself stays paused until the
    // resumption is agreed.
    QCOMPARE(w->Game().Pause().Tag(), 2);
    QVERIFY(!w->findChild<QLabel*>("lbOutChk")->isVisible());
    if (windowAsks) {
        // The asker's client asks for the resumption by itself.
        QVERIFY(sent(43, "|1|30|0|"));
        QVERIFY(other->receives(44, "|1|30|"));
        other->room(44, "|1|30|1|");
    } else {
        // Only the asker's side sends the resumption request. This side must stay silent after its
        // countdown, or both would ask each other at the same time.
        QTest::qWait(20);
        QCOMPARE(sentCount(43), 0);
        other->room(43, "|1|30|0|");
        // Its own countdown has run out too: it agrees at once.
        QVERIFY(sent(44, "|1|30|1|"));
        QVERIFY(boxShown(251));
    }
    // The outcome of a resumption has one more, empty field after the answer.
    QVERIFY(observer->receives(43, "|1|30|1||"));
    QVERIFY(QTest::qWaitFor([&] { return w->Record().Info.RoomState == RoomStates::Playing; }));
    QCOMPARE(w->Clock().Running(), w->Record().Info.ToMove);
    QCOMPARE(w->Record().Info.OwnRole, black ? 1 : 2);
    QVERIFY(!timer->isActive());
}

// Covers a resumption while the pause still counts down. The 300 seconds are far longer than the
// test takes, so neither side gets to the automatic request and answer that pause() checks.
void TestGameRoomRequests::resumptionByRequest()
{
    TfrmBadukRoom* w = open(true);
    QVERIFY(w);
    QVERIFY(play(2));
    // This answer accepts the opponent's pause; the later answers in this test are for the
    // resumption.
    answerQuestion(true);
    other->room(35, "|1|30|300|");
    QVERIFY(QTest::qWaitFor([&] { return w->Record().Info.RoomState == RoomStates::Paused; }));
    // The window's request to play on is refused...
    dialogs.roomAnswers = {true};
    w->findChild<QPushButton*>("ibtnAgain")->click();
    QVERIFY(boxShown(236));
    QVERIFY(sent(43, "|1|30|0|"));
    QVERIFY(other->receives(44, "|1|30|"));
    other->room(44, "|1|30|0|");
    QVERIFY(QTest::qWaitFor([&] { return boxShown(205); }));
    // A refused resumption changes nothing: the room stays paused and no clock starts.
    QCOMPARE(w->Record().Info.RoomState, RoomStates::Paused);
    QCOMPARE(w->Clock().Running(), 0);
    // ...and the opponent's, while the pause still counts down, is asked.
    dialogs.roomAnswers = {true};
    other->room(43, "|1|30|0|");
    QVERIFY(sent(44, "|1|30|1|"));
    QVERIFY(boxShown(206));
    QVERIFY(QTest::qWaitFor([&] { return w->Record().Info.RoomState == RoomStates::Playing; }));
    // Two moves stand, so it is Black's clock that starts again.
    QCOMPARE(w->Clock().Running(), 1);
}

void TestGameRoomRequests::limitsRefuseWithoutDialog_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("busy");
    QTest::addColumn<int>("text2");
    QTest::newRow("fourth pause") << "ibtnStop" << false << 94;
    QTest::newRow("fourth cancel") << "ibtnTie" << false << 91;
    QTest::newRow("pause in a competition") << "ibtnStop" << true << 135;
    QTest::newRow("cancel in a competition") << "ibtnTie" << true << 136;
}

// The button must lead straight to the refusal text: no length dialog, no confirmation, no frame
// and no change in the counters.
void TestGameRoomRequests::limitsRefuseWithoutDialog()
{
    QFETCH(QString, button);
    QFETCH(bool, busy);
    QFETCH(int, text2);
    TfrmBadukRoom* w = open(true);
    QVERIFY(w);
    QVERIFY(play(2));
    // Three requests are the limit, so a counter at 3 makes the next one the fourth. The
    // competition rows start at 0, which leaves DoNotDisturb as the only ground for the refusal.
    m_state.PauseRequestCount = m_state.CancelRequestCount = busy ? 0 : 3;
    m_state.DoNotDisturb = busy;
    bool dialogOpened = false;
    // A dialog the refusal must not open is closed again, so the test cannot hang on it.
    QTimer guard;
    guard.setInterval(10);
    // The timer also fires inside the event loop of a modal dialog, which is how it can close one
    // while click() has not returned. dialogOpened is declared before guard and so outlives it.
    connect(&guard, &QTimer::timeout, [&] {
        if (auto* d = qobject_cast<TfrmSelectStopGame*>(QApplication::activeModalWidget())) {
            dialogOpened = true;
            d->reject();
        }
    });
    guard.start();
    // Should a question be put after all, it is answered with yes, so a request that slips through
    // would show up in the frame count below.
    dialogs.roomAnswers = {true};
    w->findChild<QPushButton*>(button)->click();
    QTest::qWait(50);
    QVERIFY(boxShown(text2));
    QVERIFY(!dialogOpened);
    // 228 is the question that cancel() expects before a permitted cancellation.
    QVERIFY(!boxShown(228));
    QCOMPARE(sentCount(35) + sentCount(39) + sentCount(10), 0);
    // A refused request is not counted: 3 + 3 stays 6, and 0 + 0 stays 0.
    QCOMPARE(m_state.PauseRequestCount + m_state.CancelRequestCount, busy ? 0 : 6);
}

// Opening the length dialog already uses up a request, even if it is closed without a choice.
// After three such clicks the fourth gets the limit message, although no pause was ever asked.
void TestGameRoomRequests::cancelledPauseDialogUsesARequest()
{
    TfrmBadukRoom* w = open(true);
    QVERIFY(w);
    QVERIFY(play(2));
    for (int i = 1; i <= 3; ++i) {
        WhenShown<TfrmSelectStopGame>([](TfrmSelectStopGame& d) { d.reject(); });
        w->findChild<QPushButton*>("ibtnStop")->click();
        QCOMPARE(m_state.PauseRequestCount, i);
    }
    // No dialog handler is set up for this click, since the refusal comes before the dialog.
    w->findChild<QPushButton*>("ibtnStop")->click();
    QVERIFY(boxShown(94));
    QTest::qWait(20);
    QCOMPARE(sentCount(35), 0);
    QCOMPARE(w->Clock().Running(), 1);
}

void TestGameRoomRequests::cancel_data()
{
    QTest::addColumn<bool>("black");
    QTest::addColumn<bool>("windowAsks");
    QTest::addColumn<bool>("agreed");
    QTest::newRow("black cancels") << true << true << true;
    QTest::newRow("white is refused") << false << true << false;
    QTest::newRow("white agrees") << false << false << true;
    QTest::newRow("black refuses") << true << false << false;
}

// An agreed cancellation ends the game without a winner in the record, while a refused one lets
// play and the clock go on.
void TestGameRoomRequests::cancel()
{
    QFETCH(bool, black);
    QFETCH(bool, windowAsks);
    QFETCH(bool, agreed);
    TfrmBadukRoom* w = open(black);
    QVERIFY(w);
    QVERIFY(play(3));
    const QString role = black ? "1" : "2";
    const QString answer = agreed ? "1" : "0";
    // Starts at a value other than 0, so that the reset at the end of the game can be seen.
    m_state.PauseRequestCount = 2;
    if (windowAsks) {
        answerQuestion(true);
        w->findChild<QPushButton*>("ibtnTie")->click();
        QVERIFY(boxShown(228));
        QVERIFY(sent(39, "|1|30|"));
        QVERIFY(sent(10, "|1|30|2518" + role + "|"));
        QCOMPARE(m_state.CancelRequestCount, 1);
        QVERIFY(other->receives(40, "|1|30|"));
        other->room(40, "|1|30|" + answer + "|");
    } else {
        // The English edition asks once.
        answerQuestion(agreed);
        other->room(39, "|1|30|");
        QVERIFY(sent(40, "|1|30|" + answer + "|"));
        QVERIFY(boxShown(209));
        // 336 would be the text of a second question, which must not follow in this edition.
        QVERIFY(!boxShown(336));
        QVERIFY(sent(10, QString("|1|30|25%1%2|").arg(agreed ? 19 : 20).arg(role)));
    }
    QVERIFY(observer->receives(39, "|1|30|" + answer + "|"));
    if (!agreed) {
        QVERIFY(QTest::qWaitFor([&] { return boxShown(207); }));
        QCOMPARE(w->Record().Info.RoomState, RoomStates::Playing);
        QCOMPARE(w->Clock().Running(), w->Record().Info.ToMove);
        return;
    }
    QVERIFY(QTest::qWaitFor([&] { return w->Record().Info.RoomState == RoomStates::Over; }));
    QCOMPARE(w->Record().Info.Result, QString("RE[C]"));
    QCOMPARE(w->findChild<QLabel*>("lbMsg")->text(), MessageText(1060));
    // The entry must carry the /60s mark and appear exactly once, so neither a repeated message
    // nor one without the mark passes.
    QVERIFY(Effects().filter("/60s:" + Box(208)).size() == 1);
    QCOMPARE(w->Clock().Running(), 0);
    // The ended game gives the next one its three requests again.
    QCOMPARE(m_state.PauseRequestCount, 0);
    QCOMPARE(m_state.CancelRequestCount, 0);
    if (!black)
        QVERIFY(sent(10, "|1|30|91" + MessageText(1060) + "|"));
    else
        QCOMPARE(sentCount(10), 1);
}

void TestGameRoomRequests::continuePlay_data()
{
    QTest::addColumn<bool>("windowAsks");
    QTest::addColumn<bool>("agreed");
    QTest::newRow("asked and agreed") << true << true;
    QTest::newRow("asked and refused") << true << false;
    QTest::newRow("agreed to the opponent") << false << true;
}

// An agreed continuation makes the window load the game again from the hall; a refused one must
// not start that handshake.
void TestGameRoomRequests::continuePlay()
{
    QFETCH(bool, windowAsks);
    QFETCH(bool, agreed);
    TfrmBadukRoom* w = open(true);
    QVERIFY(w);
    QVERIFY(play(4));
    const QString answer = agreed ? "1" : "0";
    if (windowAsks) {
        dialogs.roomAnswers = {true};
        w->findChild<QPushButton*>("ibtnCont")->click();
        QVERIFY(boxShown(240));
        QVERIFY(sent(47, "|1|30|"));
        QVERIFY(other->receives(48, "|1|30|"));
        other->room(48, "|1|30|" + answer + "|");
    } else {
        answerQuestion(agreed);
        other->room(47, "|1|30|");
        QVERIFY(sent(48, "|1|30|" + answer + "|"));
        QVERIFY(boxShown(206));
    }
    QVERIFY(observer->receives(47, "|1|30|" + answer + "|"));
    if (!agreed) {
        QVERIFY(QTest::qWaitFor([&] { return boxShown(205); }));
        QTest::qWait(20);
        // Minor 20 opens the join handshake, so none may be sent after a refusal.
        QCOMPARE(sentCount(20), 0);
        return;
    }
    // Header, moves and room information come again through the join handshake.
    QVERIFY(QTest::qWaitFor([&] { return sentCount(20) == 1; }));
    QVERIFY(QTest::qWaitFor([&] { return sentCount(21) == 1; }));
    QVERIFY(QTest::qWaitFor([&] { return w->Record().Moves.Count == 4; }));
    QCOMPARE(w->Record().Info.RoomState, RoomStates::Playing);
    // {3, 2} is row d, column c: Black's first move cd, which shows that the board was set up
    // again from the reloaded moves.
    QCOMPARE(w->Board()->Position().At({3, 2}), Stone::Black);
}

// Resigning needs a confirmation but no answer from the opponent. The first click is declined and
// must send nothing; the second is confirmed and stops the clock.
void TestGameRoomRequests::resignation()
{
    TfrmBadukRoom* w = open(false);
    QVERIFY(w);
    QVERIFY(play(3));
    dialogs.roomAnswers = {false};
    w->findChild<QPushButton*>("ibtnRet")->click();
    QVERIFY(boxShown(229));
    QTest::qWait(20);
    QCOMPARE(sentCount(42), 0);
    dialogs.roomAnswers = {true};
    w->findChild<QPushButton*>("ibtnRet")->click();
    QVERIFY(sent(42, "|1|30|"));
    QCOMPARE(w->Clock().Running(), 0);
    // The hall tells opponent and observer alike, and the body names kim as the one who resigned.
    for (RoomClient* m : {other.get(), observer.get()})
        QVERIFY(m->receives(42, "|1|30|2|kim|"));
}

// The picker offers the others in the room but not the member himself. Choosing one sends the
// proposal and opens the waiting message window.
void TestGameRoomRequests::renegotiation()
{
    TfrmBadukRoom* w = open(true);
    QVERIFY(w);
    QStringList rows;
    WhenShown<TfrmMatchUser>([&](TfrmMatchUser& picker) {
        QTreeWidget* list = picker.List();
        // Column 4 of the list holds the member id; the ids are compared after the picker has
        // closed.
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            rows << list->topLevelItem(i)->text(4);
        list->topLevelItem(0)->setSelected(true);
        picker.btnOKClick();
    });
    w->findChild<QPushButton*>("ibtnNewNego")->click();
    QCOMPARE(rows, QStringList({"gote", "kibitz"}));
    QVERIFY(sent(14, "|1|gote|30|"));
    // The state remembers the room the negotiation was started from.
    QCOMPARE(m_state.NegotiationRoom, 30);
    QVERIFY(!m_state.SimulRenegotiation);
    QVERIFY(TfrmMsgMatch::Current() && TfrmMsgMatch::Current()->Waiting());

    // A picker closed without a row sends nothing.
    bed.ownFrames.clear();
    // OK without a selected row brings up message 109 and no proposal; the cancel that follows
    // closes the picker, so that the click below can return.
    WhenShown<TfrmMatchUser>([&](TfrmMatchUser& picker) {
        picker.btnOKClick();
        picker.ibtnCancelClick();
    });
    w->findChild<QPushButton*>("ibtnNewNego")->click();
    QVERIFY(boxShown(109));
    QTest::qWait(20);
    QCOMPARE(sentCount(14), 0);
}

// An empty body marks the rows in which no frame may be sent, either because the picker was
// cancelled or because the renegotiation flag blocks it.
void TestGameRoomRequests::recordPickers_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<bool>("simul");
    QTest::addColumn<int>("minor");
    QTest::addColumn<QString>("body");
    QTest::newRow("recall") << "ibtnRelay" << true << false << 28 << "|1|30|gote||B[qd]|W[dp]|5";
    QTest::newRow("recall cancelled") << "ibtnRelay" << false << false << 28 << "";
    QTest::newRow("recall after a simul renegotiation") << "ibtnRelay" << true << true << 28 << "";
    QTest::newRow("stored record")
        << "ibtnGiboView" << true << false << 29 << "|1|30|(;GM[1]PB[kim])|";
    QTest::newRow("stored record cancelled") << "ibtnGiboView" << false << false << 29 << "";
    QTest::newRow("stored record after a simul renegotiation")
        << "ibtnGiboView" << true << true << 29 << "";
}

// The pickers are replaced by fakes that return a prepared choice, so the test checks how that
// choice is turned into a frame for the room.
void TestGameRoomRequests::recordPickers()
{
    QFETCH(QString, button);
    QFETCH(bool, chosen);
    QFETCH(bool, simul);
    QFETCH(int, minor);
    QFETCH(QString, body);
    TfrmBadukRoom* w = open(true);
    QVERIFY(w);
    if (chosen) {
        // The moves keep their own bars: |1|30|gote| followed by |B[qd]|W[dp]| and 5 gives the
        // double bar after gote and no bar at the end. When this is not set, the picker acts as if
        // cancelled.
        bed.fakes->review.relayChoice = RelayChoice{"|B[qd]|W[dp]|", 5};
        bed.fakes->review.relayGibo = QString("|(;GM[1]PB[kim])|");
    }
    m_state.SimulRenegotiation = simul;
    w->findChild<QPushButton*>(button)->click();
    // After a simul renegotiation both buttons show message 54 and open no picker.
    QCOMPARE(boxShown(54), simul);
    // The filter matches part of an entry, so it counts the recall picker and the
    // RunRelayGiboPicker call alike.
    QCOMPARE(Effects().filter("review.RunRelay").size(), simul ? 0 : 1);
    if (minor == 29 && !simul)
        QVERIFY(Effects().contains("review.RunRelayGiboPicker 0,,kim"));
    if (body.isEmpty()) {
        QTest::qWait(20);
        QCOMPARE(sentCount(minor), 0);
    } else {
        QVERIFY(sent(minor, body));
    }
}

// An empty question marks a request that takes effect without an answer. In stateAfter, 1 is a
// game in play, 2 a paused one and 5 a finished one.
void TestGameRoomRequests::hallExchange_data()
{
    QTest::addColumn<QString>("asker");
    QTest::addColumn<int>("request");
    QTest::addColumn<QString>("requestBody");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("answerBody");
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<int>("movesAfter");
    QTest::addColumn<int>("stateAfter");
    // Three moves stand: Black's, White's, Black's.
    QTest::newRow("black's undo takes back one move") << "sente" << 33 << "|1|30|"
                                                      << "|1|30|"
                                                      << "|1|30|1|"
                                                      << "|1|30|1|2|" << 2 << 1;
    QTest::newRow("white's undo takes back two moves") << "gote" << 33 << "|1|30|"
                                                       << "|1|30|"
                                                       << "|1|30|1|"
                                                       << "|1|30|1|1|" << 1 << 1;
    QTest::newRow("refused undo keeps the moves") << "sente" << 33 << "|1|30|"
                                                  << "|1|30|"
                                                  << "|1|30|0|"
                                                  << "|1|30|0|3|" << 3 << 1;
    QTest::newRow("pause") << "gote" << 35 << "|1|30|120|"
                           << "|1|30|120|"
                           << "|1|30|120|1|"
                           << "|1|30|120|1|" << 3 << 2;
    QTest::newRow("refused pause") << "sente" << 35 << "|1|30|600|"
                                   << "|1|30|600|"
                                   << "|1|30|600|0|"
                                   << "|1|30|600|0|" << 3 << 1;
    // No pause comes before this request, and the hall still passes it on; the question reaches
    // the other side without the 0 of the request.
    QTest::newRow("resumption") << "sente" << 43 << "|1|30|0|"
                                << "|1|30|"
                                << "|1|30|1|"
                                << "|1|30|1||" << 3 << 1;
    QTest::newRow("cancellation") << "gote" << 39 << "|1|30|"
                                  << "|1|30|"
                                  << "|1|30|1|"
                                  << "|1|30|1|" << 3 << 5;
    QTest::newRow("refused cancellation") << "sente" << 39 << "|1|30|"
                                          << "|1|30|"
                                          << "|1|30|0|"
                                          << "|1|30|0|" << 3 << 1;
    QTest::newRow("continuation") << "gote" << 47 << "|1|30|"
                                  << "|1|30|"
                                  << "|1|30|1|"
                                  << "|1|30|1|" << 3 << 1;
    QTest::newRow("resignation") << "gote" << 42 << "|1|30|"
                                 << ""
                                 << ""
                                 << "|1|30|2|gote|" << 3 << 5;
}

// Checks the hall alone, with three plain clients and no window: who receives the question, who
// receives the outcome, and what the hall's own game looks like afterwards.
void TestGameRoomRequests::hallExchange()
{
    QFETCH(QString, asker);
    QFETCH(int, request);
    QFETCH(QString, requestBody);
    QFETCH(QString, question);
    QFETCH(QString, answerBody);
    QFETCH(QString, outcome);
    QFETCH(int, movesAfter);
    QFETCH(int, stateAfter);
    RoomClient black, white, watcher;
    QVERIFY(black.join(bed.server, "sente"));
    QVERIFY(white.join(bed.server, "gote"));
    QVERIFY(watcher.join(bed.server, "kibitz"));
    bed.hall->runCommand("@sente seat 30 black");
    bed.hall->runCommand("@gote seat 30 white");
    for (RoomClient* m : {&black, &white, &watcher})
        m->room(8, "|1|30||");
    // The three clients enter on separate connections. Moves sent before all are listed in the
    // room could be missed by the watcher or come from a player who is not in yet.
    QVERIFY(QTest::qWaitFor([&] {
        int in = 0;
        for (const HallClient* c : bed.hall->clientsInRoom(1, 30))
            in += QStringList({"sente", "gote", "kibitz"}).contains(c->memberId);
        return in == 3;
    }));
    // The watcher's copy is awaited after each move, which keeps the moves of the two connections
    // in order. The hall adds the move number, so B[dd] comes back with 1 in front of it.
    black.room(32, "|1|30|B[dd]|BL[1800]|");
    QVERIFY(watcher.receives(32, "|1|30|1|B[dd]|BL[1800]|"));
    white.room(32, "|1|30|W[pp]|WL[1800]|");
    QVERIFY(watcher.receives(32, "|1|30|2|W[pp]|WL[1800]|"));
    black.room(32, "|1|30|B[dp]|BL[1800]|");
    QVERIFY(watcher.receives(32, "|1|30|3|B[dp]|BL[1800]|"));

    RoomClient& asking = asker == "sente" ? black : white;
    RoomClient& asked = asker == "sente" ? white : black;
    // An answer to a question nobody asked changes nothing.
    if (!answerBody.isEmpty()) {
        // Sent before the request on purpose: the hall must match answers to an open question and
        // not publish an outcome for a stray one.
        asked.room(request + 1, answerBody);
        QTest::qWait(50);
        QCOMPARE(watcher.count(request, outcome), 0);
    }
    asking.room(request, requestBody);
    if (!question.isEmpty()) {
        QVERIFY(asked.receives(request + 1, question));
        // The question goes to the opponent only; asker and watcher hear nothing until the
        // outcome.
        QCOMPARE(asking.count(request + 1, question), 0);
        QCOMPARE(watcher.count(request + 1, question), 0);
        asked.room(request + 1, answerBody);
    }
    for (RoomClient* m : {&black, &white, &watcher})
        QVERIFY(m->receives(request, outcome));
    QCOMPARE(HallGameOf(1, 30).moves.size(), movesAfter);
    QCOMPARE(bed.hall->findRoom(1, 30)->state, stateAfter);
}

// Undo and cancellation are agreed only when the engine moved last, that is after an odd number of
// moves; pause, resumption and continuation are agreed in these rows after two.
void TestGameRoomRequests::engineEditionAnswersAtOnce_data()
{
    QTest::addColumn<int>("moves");
    QTest::addColumn<int>("question");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("closes");
    // The engine plays black: its move is the last after an odd count.
    QTest::newRow("undo after the engine's move") << 3 << 33 << "|1|30|"
                                                  << "|1|30|1|" << false;
    QTest::newRow("undo after the member's move") << 2 << 33 << "|1|30|"
                                                  << "|1|30|0|" << false;
    // The answer gives the length as 0 with agreement 1, although 300 seconds were asked.
    QTest::newRow("pause") << 2 << 35 << "|1|30|300|"
                           << "|1|30|0|1|" << false;
    QTest::newRow("resumption") << 2 << 43 << "|1|30|0|"
                                << "|1|30|1|" << false;
    QTest::newRow("continuation") << 2 << 47 << "|1|30|"
                                  << "|1|30|1|" << false;
    // Agreeing to a cancellation is the one answer here that also closes the room window.
    QTest::newRow("cancel after the member's move") << 2 << 39 << "|1|30|"
                                                    << "|1|30|0|" << false;
    QTest::newRow("cancel after the engine's move") << 3 << 39 << "|1|30|"
                                                    << "|1|30|1|" << true;
}

// The window's side answers for the engine, so no question box may appear and no minor 10 line may
// go out. No dialog answer is queued either, as init() cleared them.
void TestGameRoomRequests::engineEditionAnswersAtOnce()
{
    QFETCH(int, moves);
    QFETCH(int, question);
    QFETCH(QString, body);
    QFETCH(QString, answer);
    QFETCH(bool, closes);
    // Set before open(), so that the window is entered and built under the engine edition.
    SiteName = "quibaieng";
    TfrmBadukRoom* w = open(true);
    QVERIFY(w);
    // The test plays the engine's moves itself.
    w->pauseEngine();
    QVERIFY(play(moves));
    other->room(question, body);
    QVERIFY(sent(question + 1, answer));
    QVERIFY(Effects().filter("roombox").isEmpty());
    QCOMPARE(sentCount(10), 0);
    // A closed window may already be gone, so this check goes through bed.window and accepts null;
    // w must not be used here.
    if (closes)
        QVERIFY(QTest::qWaitFor([&] { return !bed.window || !bed.window->isVisible(); }));
    else
        QVERIFY(w->isVisible());
}

// Kim gets no seat in this test and therefore enters as an observer; the sponsor panel and its
// page address depend on the room type.
void TestGameRoomRequests::observerOfASponsoredRoomGetsItsPage()
{
    // Has to be set before the window enters, since the page address checked at the end is built
    // from it.
    m_state.Deploy.ServiceWebHost = "http://127.0.0.1:9";
    HallRoom* room = bed.hall->findRoom(1, 30);
    const QString type = room->type;
    room->type = "007000";
    // The hall's room outlives the test. The guard puts its type back on every way out, including
    // the early return of a failed QVERIFY.
    const auto restore = qScopeGuard([room, type] { room->type = type; });
    other = std::make_unique<RoomClient>();
    QVERIFY(other->join(bed.server, "gote"));
    QVERIFY(bed.enter(RoomTestBed::Prepared(30, "Prepared game", {})));
    QVERIFY(bed.settle());
    QCOMPARE(bed.window->Record().Info.OwnRole, RoomRoles::Observer);
    QVERIFY(bed.window->findChild<QWidget*>("pnl21")->isVisible());
    // Only the address property is read, so the test does not depend on the page being loaded.
    QCOMPARE(bed.window->findChild<QWidget*>("wbSponsor")->property("address").toString(),
             QString("http://127.0.0.1:9/client_only/sponsor_eng.htm"));
}

// Supplies main() with the application object that the widgets need. As the Q_OBJECT class is
// defined in a .cpp, its moc code has to be included after the class.
QTEST_MAIN(TestGameRoomRequests)
#include "tst_gameroom_requests.moc"
