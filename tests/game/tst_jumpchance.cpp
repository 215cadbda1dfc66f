/*
 * Covers the odd-or-even guessing game that the winner of a rated game may play for points, from
 * the rule that grants it to the window that shows it. A message body is parsed, StoreJumpFrame()
 * writes it into the shared PJumpInfo record, and Dispatcher::OpenJumpChance() then opens the
 * window or brings an open one up to date from that record. Storing therefore has to come before
 * opening. Timers are fired by hand, sounds are collected in a list, and outgoing messages are
 * caught by a local server, so each result can be compared exactly.
 */
#include "../TestClientState.h"
#include "../core/DispatchFakes.h"
#include "../core/SentFrames.h"
#include "Catalogue.h"
#include "GameRooms.h"
#include "JumpChanceQuestion.h"
#include "Sites.h"
#include "TfrmJumpChance.h"
#include "dispatch/Dispatcher.h"
#include "engine/EngineHolder.h"
#include "model/JumpChance.h"
#include "model/RoomMessages.h"
#include "net/FrameWriter.h"
#include "net/TComm.h"
#include "protocol/Protocol.h"
#include "session/ClientState.h"
#include "session/TMyInfo.h"
#include "system/Sounds.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace JumpChance;

namespace {

// A display timer that the test fires by hand.
class FakeTimer : public SessionTimer
{
public:
    explicit FakeTimer(int ms) : m_ms(ms) {}
    void start() override { m_active = true; }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }
    int interval() const override { return m_ms; }
    // Does nothing when the timer is stopped or has no handler. It leaves the timer active, so a
    // test that finds it inactive afterwards knows that the window stopped it.
    void fire()
    {
        if (m_active && onTimeout)
            onTimeout();
    }

private:
    int m_ms;
    bool m_active = false;
};

// One list for the whole program, filled by the sound player set in initTestCase() and emptied
// before each test.
QStringList& Heard()
{
    static QStringList sounds;
    return sounds;
}

// Builds a body in the order the parser expects. Body(1, 1, 2, 4000, "OE") gives
// "|1|12|1|1|2|4000|OE|": room 12, chance active, last guess right, two guesses made, 4000 points
// and the letters guessed.
QString Body(int active, int success, int guesses, qint64 points, const QString& letters,
             int room = 12)
{
    return QStringLiteral("|1|%1|%2|%3|%4|%5|%6|")
        .arg(room)
        .arg(active)
        .arg(success)
        .arg(guesses)
        .arg(points)
        .arg(letters);
}

// A finished game that white, lee, has won against park. Tests that need a room without a result
// clear that field.
RoomSide RatedRoom()
{
    RoomSide r;
    r.roomType = "111121";
    r.result = "xx W+R"; // the fourth character names the winner
    r.whiteId = "lee";
    r.blackId = "park";
    r.whiteAvatar = 205;
    r.blackAvatar = 101;
    return r;
}

// Stops the program with the widget's name when it is missing, so that callers can use the result
// without a null check.
template <typename T> T* Find(QWidget* w, const QString& name)
{
    T* child = w->findChild<T*>(name);
    if (!child)
        qFatal("no widget %s", qPrintable(name));
    return child;
}

} // namespace

class TestJumpChance : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void gameGivesChance_data();
    void gameGivesChance();
    void questionAtGameEnd_data();
    void questionAtGameEnd();
    void storeJumpFrame_data();
    void storeJumpFrame();
    void outcomes_data();
    void outcomes();
    void pointsDisplay();
    void buttonsPerRole_data();
    void buttonsPerRole();
    void successThenNextGuess();
    void failureCloses();
    void tenthSuccessIsPerfect();
    void endedCloses();
    void stop_data();
    void stop();
    void openedDuringAChance();
    void otherRoomIgnored();
    void guessCountOf15();
    void closeRequest();

private:
    TestClientState m_state;
    // Opens the window through the core for a member with PJumpInfo as set.
    TfrmJumpChance* open(const QString& body, const QString& member,
                         const RoomSide& room = RatedRoom());
    // The most recently created timer, or null if the window has asked for none since init(). The
    // pointer is borrowed: the factory gives the timer itself to its caller, so use it only while
    // that owner keeps it.
    FakeTimer* timer() const { return m_timers.isEmpty() ? nullptr : m_timers.last(); }

    TestServer m_server;
    TComm m_comm;
    RoomRouter m_router;
    EngineHolder m_engine;
    // Built from the three members named here, which must be declared above it.
    GameRoomService m_rooms{m_state, m_router, m_engine};
    QList<FakeTimer*> m_timers;
};

void TestJumpChance::initTestCase()
{
    QVERIFY(m_server.listen());
    QVERIFY(m_server.connectClient(m_comm));
    // Sends what the client writes to the test server, where SentDuring() picks it up.
    MainFrameWriter().attach(&m_comm);
    Sounds::SetPlayer([](const QString& name) { Heard() << name; });
    TfrmJumpChance::SetTimerFactory([this](int ms, bool) {
        auto t = std::make_unique<FakeTimer>(ms);
        // The plain pointer is noted before ownership moves to the caller with the return.
        m_timers << t.get();
        return t;
    });
}

void TestJumpChance::cleanupTestCase()
{
    // The factory holds a pointer to this object and the writer one to m_comm, so both are
    // unhooked before the fixture goes away.
    TfrmJumpChance::SetTimerFactory({});
    Sounds::SetPlayer({});
    MainFrameWriter().attach(nullptr);
    m_comm.Disconnect();
}

void TestJumpChance::init()
{
    m_state.Fresh();
    SiteName = "quibbaduk";
    Effects().clear();
    Heard().clear();
    // Effects, sounds and timers pile up across tests. Leftovers would upset the exact
    // comparisons, and the check that no timer was created.
    m_timers.clear();
    Services::Install(&m_rooms);
}

void TestJumpChance::cleanup()
{
    if (TfrmJumpChance* w = TfrmJumpChance::Current()) {
        w->close();
        // Closing only schedules the deletion. Handling it here makes sure the window is gone
        // before the next test asks for the current one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    SetDialogService(nullptr);
    Services::Reset();
}

// Returns null when StoreJumpFrame() decides that this member gets no window. The window is opened
// for room 12, so the body must be for that room as well.
TfrmJumpChance* TestJumpChance::open(const QString& body, const QString& member,
                                     const RoomSide& room)
{
    m_state.MyInfo.UserId = member;
    // The values that AskJumpChance() leaves in the record at the end of a game, as
    // questionAtGameEnd() checks.
    m_state.PJumpInfo.Hall = 1;
    m_state.PJumpInfo.RoomKind = 2;
    if (!StoreJumpFrame(RoomMessages::ReadJumpChance(body), room, member, m_state.PJumpInfo))
        return nullptr;
    Dispatcher::OpenJumpChance(m_state, 12);
    return TfrmJumpChance::Current();
}

// Winner 1 is black, 2 is white and 3 a draw. A rated game, marked by 2 as the fifth character of
// the type, needs more than 20 moves. With 3 as the third character it needs at least 100 moves
// and a win by white. A type code too short to hold these characters gives no chance.
void TestJumpChance::gameGivesChance_data()
{
    QTest::addColumn<QString>("roomType");
    QTest::addColumn<int>("moves");
    QTest::addColumn<int>("winner");
    QTest::addColumn<bool>("gives");
    QTest::newRow("rated, 21 moves") << "111121" << 21 << 1 << true;
    QTest::newRow("rated, 20 moves") << "111121" << 20 << 2 << false;
    QTest::newRow("not rated") << "111111" << 200 << 2 << false;
    QTest::newRow("a draw") << "111121" << 200 << 3 << false;
    QTest::newRow("class 3, 99 moves") << "113121" << 99 << 2 << false;
    QTest::newRow("class 3, 100 moves, white") << "113121" << 100 << 2 << true;
    QTest::newRow("class 3, black won") << "113121" << 150 << 1 << false;
    QTest::newRow("short type code") << "11" << 50 << 1 << false;
}

void TestJumpChance::gameGivesChance()
{
    QFETCH(QString, roomType);
    QFETCH(int, moves);
    QFETCH(int, winner);
    QFETCH(bool, gives);
    QCOMPARE(GameGivesChance(roomType, moves, winner), gives);
}

// The winner's reply goes out as 1 for Yes and 0 for No, and only Yes plays the start sound. The
// loser is told without being asked, and a winner of class 3 gets no offer at all.
void TestJumpChance::questionAtGameEnd_data()
{
    QTest::addColumn<QString>("member");
    QTest::addColumn<int>("winnerClass");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<int>("offer");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QStringList>("sounds");
    QTest::newRow("the winner says Yes")
        << "lee" << 2 << true << int(Offer::WinnerAsked) << QStringList{"5/94 12:|1|12|1|"}
        << QStringList{"wavjumpstart"};
    QTest::newRow("the winner says No") << "lee" << 2 << false << int(Offer::WinnerAsked)
                                        << QStringList{"5/94 12:|1|12|0|"} << QStringList{};
    QTest::newRow("the others are told")
        << "park" << 2 << true << int(Offer::OthersInformed) << QStringList{} << QStringList{};
    QTest::newRow("restricted winner")
        << "lee" << 3 << true << int(Offer::None) << QStringList{} << QStringList{};
}

void TestJumpChance::questionAtGameEnd()
{
    QFETCH(QString, member);
    QFETCH(int, winnerClass);
    QFETCH(bool, yes);
    QFETCH(int, offer);
    QFETCH(QStringList, sent);
    QFETCH(QStringList, sounds);
    ScriptedDialogs dialogs;
    dialogs.answers = {yes};
    // The service points at a local object, and cleanup() takes it out again.
    SetDialogService(&dialogs);
    m_state.MyInfo.UserId = member;
    Offer got = Offer::None;
    // The question is asked inside the lambda, so just the messages sent while it runs are
    // compared. The offer is carried out through a captured variable.
    QCOMPARE(SentDuring(m_server,
                        [&] {
                            got = AskJumpChance(m_state, {"lee", 205, winnerClass}, 1, 2, 12);
                        }),
             sent);
    QCOMPARE(int(got), offer);
    QCOMPARE(Heard(), sounds);
    if (offer == int(Offer::WinnerAsked))
        QCOMPARE(Effects(), QStringList{"box 4/2/0,0/0s:" + MessageText2(337)});
    else
        QVERIFY(Effects().isEmpty());
    // The winner is recorded for those who are only informed as well, whatever the answer was.
    if (offer != int(Offer::None)) {
        QCOMPARE(m_state.PJumpInfo.WinnerId, QString("lee"));
        QCOMPARE(m_state.PJumpInfo.WinnerAvatar, 205);
        QCOMPARE(m_state.PJumpInfo.Hall, 1);
        QCOMPARE(m_state.PJumpInfo.RoomKind, 2);
    }
}

// The fourth character of the result picks the winner: W gives lee and B gives park. Once there is
// a result, only the winner gets the window. Without one the recorded winner is kept, here still
// empty, and the window is shown.
void TestJumpChance::storeJumpFrame_data()
{
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("winner");
    QTest::newRow("the winner") << "lee"
                                << "xx W+R" << true << "lee";
    QTest::newRow("the loser gets no window") << "park"
                                              << "xx W+R" << false << "lee";
    QTest::newRow("an observer gets no window") << "kim"
                                                << "xx B+3" << false << "park";
    QTest::newRow("no result yet: kept winner") << "kim"
                                                << "" << true << "";
}

void TestJumpChance::storeJumpFrame()
{
    QFETCH(QString, member);
    QFETCH(QString, result);
    QFETCH(bool, shown);
    QFETCH(QString, winner);
    RoomSide room = RatedRoom();
    room.result = result;
    TPJumpInfo info;
    QCOMPARE(
        StoreJumpFrame(RoomMessages::ReadJumpChance(Body(1, 1, 2, 4000, "OE")), room, member, info),
        shown);
    QCOMPARE(info.WinnerId, winner);
    // The record is filled in even when the member gets no window.
    QCOMPARE(info.ChanceActive, 1);
    QCOMPARE(info.GuessesMade, 2);
    QCOMPARE(info.Points, qint64(4000));
    // The letters are stored from index 0, so the second of "OE" is found at 1 and index 2 stays
    // empty.
    QCOMPARE(info.GuessLetters[1], QString("E"));
    QCOMPARE(info.GuessLetters[2], QString());
}

// The rows show which condition wins. An ended chance counts as ended even though the last guess
// was right, and a wrong guess comes next. Only then does the count decide: ten right guesses are
// perfect, nine are a plain success.
void TestJumpChance::outcomes_data()
{
    QTest::addColumn<int>("active");
    QTest::addColumn<int>("success");
    QTest::addColumn<int>("guesses");
    QTest::addColumn<QString>("sound");
    QTest::addColumn<QString>("variant");
    QTest::addColumn<int>("ms");
    QTest::addColumn<int>("mode");
    QTest::newRow("ended") << 0 << 1 << 3 << "wavjumpbye"
                           << "10" << 5000 << 4;
    QTest::newRow("failure") << 1 << 0 << 3 << "wavjumpfailure"
                             << "5" << 7000 << 2;
    QTest::newRow("perfect") << 1 << 1 << 10 << "wavjumpperfect"
                             << "4" << 8000 << 3;
    QTest::newRow("success") << 1 << 1 << 9 << "wavjumpsuccess"
                             << "4" << 1000 << 1;
}

void TestJumpChance::outcomes()
{
    QFETCH(int, active);
    QFETCH(int, success);
    QFETCH(int, guesses);
    QFETCH(QString, sound);
    QFETCH(QString, variant);
    QFETCH(int, ms);
    QFETCH(int, mode);
    TPJumpInfo info;
    info.ChanceActive = active;
    info.LastSuccess = success;
    info.GuessesMade = guesses;
    const Outcome o = OutcomeOf(info);
    QCOMPARE(o.sound, sound);
    QCOMPARE(o.variant, variant);
    QCOMPARE(o.timerMs, ms);
    QCOMPARE(o.mode, mode);
}

void TestJumpChance::pointsDisplay()
{
    QCOMPARE(PointsDisplayText(1234567), QString("1,234,567"));
    // Ten digits and three commas make 13 characters, which still fit with separators.
    QCOMPARE(PointsDisplayText(1234567890), QString("1,234,567,890"));
    // 14 characters with separators: shown without them.
    QCOMPARE(PointsDisplayText(12345678901), QString("12345678901"));
    // The largest value the 64-bit type can hold must come out in full as well.
    QCOMPARE(PointsDisplayText(9223372036854775807), QString("9223372036854775807"));
}

void TestJumpChance::buttonsPerRole_data()
{
    QTest::addColumn<QString>("member");
    QTest::addColumn<bool>("guess");
    QTest::newRow("the winner plays") << "lee" << true;
    QTest::newRow("anybody else only stops") << "kim" << false;
}

// Fills the record directly instead of storing a message, and opens the window before any guess
// has been made. It must then show the waiting animation, mark the first slot and offer the guess
// buttons to the winner alone.
void TestJumpChance::buttonsPerRole()
{
    QFETCH(QString, member);
    QFETCH(bool, guess);
    m_state.MyInfo.UserId = member;
    m_state.PJumpInfo.WinnerId = "lee";
    m_state.PJumpInfo.ChanceActive = 1;
    m_state.PJumpInfo.LastSuccess = 1;
    m_state.PJumpInfo.Points = 1000;
    Dispatcher::OpenJumpChance(m_state, 12);
    TfrmJumpChance* w = TfrmJumpChance::Current();
    QVERIFY(w);
    QVERIFY(Windows().IsOpen(WindowKind::JumpChance));
    QCOMPARE(w->size(), QSize(384, 500));
    QCOMPARE(Find<QPushButton>(w, "ibtnOdd")->isEnabled(), guess);
    QCOMPARE(Find<QPushButton>(w, "ibtnEven")->isEnabled(), guess);
    QVERIFY(Find<QPushButton>(w, "ibtnClose")->isEnabled());
    QCOMPARE(Find<QLabel>(w, "vrmtxPoint")->text(), QString("1,000"));
    QCOMPARE(w->MarkerSlot(), 1);
    QCOMPARE(w->AnimationVariant(), QString("3"));
    // Before a guess, each slot shows its picture and hides its letter; a guess swaps the two.
    for (int i = 1; i <= Slots; ++i) {
        QVERIFY(Find<QLabel>(w, QStringLiteral("stChance%1").arg(i))->isHidden());
        QVERIFY(!Find<QLabel>(w, QStringLiteral("imgChance%1").arg(i))->isHidden());
    }
}

void TestJumpChance::successThenNextGuess()
{
    TfrmJumpChance* w = open(Body(1, 1, 0, 1000, ""), "lee");
    QVERIFY(w);
    QCOMPARE(
        SentDuring(m_server,
                   [&] { QTest::mouseClick(Find<QPushButton>(w, "ibtnOdd"), Qt::LeftButton); }),
        QStringList{"5/94 12:|1|12|1|"});
    // After a guess the buttons are locked until the result has come and been shown, so that a
    // second guess cannot go out in between.
    QVERIFY(!Find<QPushButton>(w, "ibtnOdd")->isEnabled());
    QVERIFY(!Find<QPushButton>(w, "ibtnClose")->isEnabled());

    // Stands for the server's answer to the guess: right, one guess made, points doubled.
    StoreJumpFrame(RoomMessages::ReadJumpChance(Body(1, 1, 1, 2000, "O")), RatedRoom(), "lee",
                   m_state.PJumpInfo);
    Dispatcher::OpenJumpChance(m_state, 12);
    // Just one sound in the list also proves that opening the window with no guesses made was
    // silent.
    QCOMPARE(Heard(), QStringList{"wavjumpsuccess"});
    QVERIFY(!Find<QLabel>(w, "pnlSucess")->isHidden());
    QCOMPARE(Find<QLabel>(w, "stChance1")->text(), QString("     O"));
    QVERIFY(Find<QLabel>(w, "imgChance1")->isHidden());
    QCOMPARE(w->MarkerSlot(), 2);
    QCOMPARE(w->AnimationVariant(), QString("4"));
    QCOMPARE(timer()->interval(), 1000);
    // The result is still on display here; the buttons come back only when its timer fires.
    QVERIFY(!Find<QPushButton>(w, "ibtnEven")->isEnabled());
    timer()->fire();
    QVERIFY(Find<QLabel>(w, "pnlSucess")->isHidden());
    QCOMPARE(w->AnimationVariant(), QString("3"));
    QVERIFY(Find<QPushButton>(w, "ibtnEven")->isEnabled());
    // Firing leaves the fake timer active, so the window itself must have stopped it.
    QVERIFY(!timer()->isActive());
    QVERIFY(TfrmJumpChance::Current());
}

void TestJumpChance::failureCloses()
{
    TfrmJumpChance* w = open(Body(1, 1, 0, 1000, ""), "lee");
    QVERIFY(w);
    StoreJumpFrame(RoomMessages::ReadJumpChance(Body(1, 0, 1, 0, "E")), RatedRoom(), "lee",
                   m_state.PJumpInfo);
    Dispatcher::OpenJumpChance(m_state, 12);
    QCOMPARE(Heard(), QStringList{"wavjumpfailure"});
    QVERIFY(!Find<QLabel>(w, "pnlFail")->isHidden());
    // Slot 0 means that no slot is marked, as there is no further guess.
    QCOMPARE(w->MarkerSlot(), 0);
    QCOMPARE(w->AnimationVariant(), QString("5"));
    QCOMPARE(timer()->interval(), 7000);
    // The guarded pointer turns null when the window is deleted, which is how the test sees that
    // closing also destroyed it.
    QPointer<TfrmJumpChance> guard = w;
    timer()->fire();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!guard);
    QVERIFY(!Windows().IsOpen(WindowKind::JumpChance));
}

void TestJumpChance::tenthSuccessIsPerfect()
{
    // The points double with each right guess: 1000 doubled nine times is 512000, and the tenth
    // makes 1024000.
    TfrmJumpChance* w = open(Body(1, 1, 9, 512000, "OEOEOEOEO"), "lee");
    QVERIFY(w);
    // Opening with guesses already made plays the sound of the last one, so the list is emptied
    // before the tenth result.
    Heard().clear();
    StoreJumpFrame(RoomMessages::ReadJumpChance(Body(1, 1, 10, 1024000, "OEOEOEOEOE")), RatedRoom(),
                   "lee", m_state.PJumpInfo);
    Dispatcher::OpenJumpChance(m_state, 12);
    QCOMPARE(Heard(), QStringList{"wavjumpperfect"});
    QVERIFY(!Find<QLabel>(w, "pnlPerfect")->isHidden());
    QCOMPARE(Find<QLabel>(w, "pnlPerfect")->pos(), QPoint(64, 264));
    for (const char* b : {"ibtnOdd", "ibtnEven", "ibtnClose"})
        QVERIFY(!Find<QPushButton>(w, b)->isEnabled());
    QCOMPARE(w->MarkerSlot(), 0);
    QCOMPARE(Find<QLabel>(w, "stChance10")->text(), QString("     E"));
    QCOMPARE(timer()->interval(), 8000);
    QPointer<TfrmJumpChance> guard = w;
    timer()->fire();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!guard);
}

void TestJumpChance::endedCloses()
{
    // A watcher of a room without a result yet sees the chance end.
    RoomSide room = RatedRoom();
    room.result.clear();
    // Set before the window opens, because without a result the stored message does not name a
    // winner and the old one is kept.
    m_state.PJumpInfo.WinnerId = "lee";
    TfrmJumpChance* w = open(Body(1, 1, 0, 1000, ""), "kim", room);
    QVERIFY(w);
    QVERIFY(!Find<QPushButton>(w, "ibtnOdd")->isEnabled());
    // The end is signalled through the record alone; opening again makes the existing window read
    // it.
    m_state.PJumpInfo.ChanceActive = 0;
    Dispatcher::OpenJumpChance(m_state, 12);
    QCOMPARE(Heard(), QStringList{"wavjumpbye"});
    QCOMPARE(w->AnimationVariant(), QString("10"));
    QCOMPARE(timer()->interval(), 5000);
    QPointer<TfrmJumpChance> guard = w;
    timer()->fire();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!guard);
}

void TestJumpChance::stop_data()
{
    QTest::addColumn<QString>("member");
    QTest::addColumn<QStringList>("sent");
    QTest::newRow("the winner stops the chance") << "lee" << QStringList{"5/94 12:|1|12|0|"};
    QTest::newRow("anybody else only closes") << "kim" << QStringList{};
}

// Both members see the same running chance in a room without a result, which is what lets kim have
// the window. The button closes it for either of them, but only the winner's click sends 0 to the
// server.
void TestJumpChance::stop()
{
    QFETCH(QString, member);
    QFETCH(QStringList, sent);
    RoomSide noResult = RatedRoom();
    noResult.result.clear();
    m_state.MyInfo.UserId = member;
    m_state.PJumpInfo.WinnerId = "lee";
    m_state.PJumpInfo.Hall = 1;
    m_state.PJumpInfo.RoomKind = 2;
    StoreJumpFrame(RoomMessages::ReadJumpChance(Body(1, 1, 0, 1000, "")), noResult, member,
                   m_state.PJumpInfo);
    Dispatcher::OpenJumpChance(m_state, 12);
    QPointer<TfrmJumpChance> w = TfrmJumpChance::Current();
    QVERIFY(w);
    QCOMPARE(
        SentDuring(m_server,
                   [&] { QTest::mouseClick(Find<QPushButton>(w, "ibtnClose"), Qt::LeftButton); }),
        sent);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!w);
    QVERIFY(!Windows().IsOpen(WindowKind::JumpChance));
    // When the winner stops, the record is cleared too, so that no old winner or room number is
    // left for a later chance.
    if (!sent.isEmpty()) {
        QVERIFY(m_state.PJumpInfo.WinnerId.isEmpty());
        QCOMPARE(m_state.PJumpInfo.RoomNumber, 0);
    }
}

// A window opened in the middle of a chance must catch up from the record: three slots filled, the
// marker on the fourth and the sound of the last right guess.
void TestJumpChance::openedDuringAChance()
{
    TfrmJumpChance* w = open(Body(1, 1, 3, 8000, "OOE"), "lee");
    QVERIFY(w);
    QCOMPARE(Find<QLabel>(w, "stChance3")->text(), QString("     E"));
    QVERIFY(!Find<QLabel>(w, "stChance3")->isHidden());
    QVERIFY(Find<QLabel>(w, "stChance4")->isHidden());
    QCOMPARE(w->MarkerSlot(), 4);
    QCOMPARE(Heard(), QStringList{"wavjumpsuccess"});
    QCOMPARE(Find<QLabel>(w, "vrmtxPoint")->text(), QString("8,000"));
}

void TestJumpChance::otherRoomIgnored()
{
    TfrmJumpChance* w = open(Body(1, 1, 0, 1000, ""), "lee");
    QVERIFY(w);
    // The record now holds a failure for room 13, yet the window belongs to room 12. It must not
    // play a sound, show the failure or start a timer for it.
    StoreJumpFrame(RoomMessages::ReadJumpChance(Body(1, 0, 1, 0, "O", 13)), RatedRoom(), "lee",
                   m_state.PJumpInfo);
    Dispatcher::OpenJumpChance(m_state, 13);
    QVERIFY(Heard().isEmpty());
    QVERIFY(Find<QLabel>(w, "pnlFail")->isHidden());
    QVERIFY(!timer());
}

void TestJumpChance::guessCountOf15()
{
    TfrmJumpChance* w = open(Body(1, 1, 15, 1000, "OEOEOEOEOEOEOEO"), "lee");
    QVERIFY(w);
    // Storing limits the count to the ten slots, so 15 right guesses are shown as a perfect run,
    // with the tenth letter in the last slot.
    QCOMPARE(m_state.PJumpInfo.GuessesMade, 10);
    QCOMPARE(Find<QLabel>(w, "stChance10")->text(), QString("     E"));
    QCOMPARE(w->MarkerSlot(), 0);
    QCOMPARE(Heard(), QStringList{"wavjumpperfect"});
    // A record filled elsewhere with too many guesses shows ten as well.
    m_state.PJumpInfo.GuessesMade = 15;
    w->ShowJumpResult(12);
    QCOMPARE(ShownGuesses(m_state.PJumpInfo), 10);
}

// Sends the close request through the window registry, by handle, and not by a click. The window
// must be deleted and must also have left the registry.
void TestJumpChance::closeRequest()
{
    TfrmJumpChance* w = open(Body(1, 1, 0, 1000, ""), "lee");
    QVERIFY(w);
    QPointer<TfrmJumpChance> guard = w;
    const qint32 handle = Windows().HandleOf(w);
    QVERIFY(handle != 0);
    Windows().Deliver(handle, DataCode::Close, 0, "Close");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!guard);
    QVERIFY(!Windows().IsOpen(WindowKind::JumpChance));
}

QTEST_MAIN(TestJumpChance)
#include "tst_jumpchance.moc"
