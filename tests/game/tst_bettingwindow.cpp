/*
 * Drives the real betting window through its widgets: tests feed it replies by OnCopyData or room
 * updates by Refresh, click its buttons and read its labels by object name. A status reply must
 * come before any bet, since it brings the points from which the maximum follows. All but the last
 * test build the window directly from a fixed game; the last one lets the dispatcher open it and
 * talks to a hall server over a connection. Dialogs and services are global, so cleanup clears
 * them after each test.
 */
#include "../TestClientState.h"
#include "../core/DispatchFakes.h"
#include "Codec.h"
#include "GameRooms.h"
#include "HallServer.h"
#include "Sites.h"
#include "TestServer.h"
#include "TfrmBetting.h"
#include "dispatch/Dispatcher.h"
#include "engine/EngineHolder.h"
#include "model/RoomEdition.h"
#include "net/Frame.h"
#include "net/FrameWriter.h"
#include "net/TComm.h"
#include "protocol/Protocol.h"
#include "session/ClientState.h"
#include "session/TMyInfo.h"

#include <QDeadlineTimer>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

// The base game: room 12 in hall 1 at move 30, inside the move limits of both member classes used
// here, with a marker that leaves the figures open. The pools add up to 10,000 points and 5
// bettors.
TBettInfo Game()
{
    TBettInfo i;
    i.BlackWinPercent = "40.0";
    i.WhiteWinPercent = "60.0";
    i.BlackPoints = "4000";
    i.WhitePoints = "6000";
    i.BlackMultiplier = "2.40";
    i.WhiteMultiplier = "1.60";
    i.BlackBettors = "2";
    i.WhiteBettors = "3";
    i.Prediction1 = "0.0";
    i.Prediction2 = "0.0";
    i.WhiteId = i.WhiteName = "lee";
    i.BlackId = i.BlackName = "park";
    i.RoomState = 1;
    i.BlindMarker = "1";
    i.MoveNo = i.LimitMoveNo = 30;
    i.Hall = 1;
    i.HallKind = 2;
    i.Room = 12;
    return i;
}

// Stops the run with the widget's name when no child has both this name and this type, so a
// renamed widget does not show up as a null pointer.
template <typename T> T* Find(QWidget* w, const char* name)
{
    T* child = w->findChild<T*>(QString::fromLatin1(name));
    if (!child)
        qFatal("no widget %s", name);
    return child;
}

QString Text(QWidget* w, const char* name)
{
    return Find<QLabel>(w, name)->text();
}

void Click(QWidget* w, const char* name)
{
    QTest::mouseClick(Find<QPushButton>(w, name), Qt::LeftButton);
}

// The window as the core opens it for a member of this class.
struct Window
{
    explicit Window(ClientState& state, const TBettInfo& info = Game(), int memberClass = 2,
                    BettingSetup::Sides sides = BettingSetup::Sides::Unchanged)
    {
        state.BettInfo = info;
        BettingSetup setup;
        setup.info = info;
        setup.betKey = "1-12";
        setup.sides = sides;
        w = std::make_unique<TfrmBetting>(state, setup, memberClass, RoomEdition::Current());
        w->SetBlindDraw([] { return 2; });
        w->ShowBettInfo();
    }
    void status(const QByteArray& body) { w->OnCopyData(11, 0, body); }
    std::unique_ptr<TfrmBetting> w;
};

// Runs the event loop in short turns until the condition holds, for at most 5 seconds; false means
// the time ran out. Sockets and timers go on working meanwhile, which a plain sleep would prevent.
bool WaitUntil(const std::function<bool()>& done)
{
    QDeadlineTimer deadline(5000);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

} // namespace

class TestBettingWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void figures();
    void maximumAndSteps_data();
    void maximumAndSteps();
    void moveLimitStopsTheSteps_data();
    void moveLimitStopsTheSteps();
    void alreadyBet();
    void betNeedsASide();
    void blindGameShowsOnlyThePool();
    void refreshFromTheRoom();
    void bettorList();
    void restrictedMemberGetsNoList();
    void closeRequest();
    void betAgainstTheHallServer();

private:
    TestClientState m_state;
};

void TestBettingWindow::init()
{
    m_state.Fresh();
    SiteName = "quibbaduk";
    Effects().clear();
}

void TestBettingWindow::cleanup()
{
    // The scripted dialogs and the room service are locals of the tests that install them, so both
    // pointers must go before the next test. This runs after a failed test too.
    SetDialogService(nullptr);
    Services::Reset();
}

void TestBettingWindow::figures()
{
    Window win(m_state);
    QWidget* w = win.w.get();
    QCOMPARE(Text(w, "stBID"), QString("park"));
    QCOMPARE(Text(w, "stWPoint"), QString("6,000 점"));
    QCOMPARE(Text(w, "stBOdds"), QString("2.40 배"));
    QCOMPARE(Text(w, "stWBettors"), QString("3 명"));
    // The bars count tenths of a percent, so 60.0 is 600.
    QCOMPARE(Find<QProgressBar>(w, "pbW")->value(), 600);
    QCOMPARE(Find<QProgressBar>(w, "pbB")->value(), 400);
    QCOMPARE(Text(w, "lbMyBetting"), QString("나의 베팅정보"));
    QCOMPARE(Text(w, "stPrediction"), QString("승부 예측 자료가 없습니다"));
    QVERIFY(Find<QWidget>(w, "pnlPool")->isHidden());
    // There are no playable animation files here: the pictures stay alone.
    QVERIFY(Find<QWidget>(w, "sfB")->isHidden());
}

void TestBettingWindow::maximumAndSteps_data()
{
    QTest::addColumn<qint64>("points");
    QTest::addColumn<QString>("maximum");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("amount");
    // The button names carry a tenth of the points they add: fbtnBet10 adds 100. The maximum is
    // 1000, so the 1000 of fbtnBet100 would make 1100 and is dropped.
    QTest::newRow("1500 points: 100 and 1000 fit once")
        << qint64(1500) << "1,000" << QStringList{"fbtnBet10", "fbtnBet100"} << "100";
    QTest::newRow("steps up to the maximum")
        << qint64(2001) << "1,000" << QStringList{"fbtnBet100"} << "1,000";
    QTest::newRow("half sets the maximum")
        << qint64(1000000) << "500,000" << QStringList{"fbtnBet100000", "fbtnBetHalf"} << "500,000";
    QTest::newRow("no points: no step works")
        << qint64(0) << "0" << QStringList{"fbtnBet10", "fbtnBetHalf"} << "0";
    QTest::newRow("negative balance") << qint64(-700) << "0" << QStringList{"fbtnBet10"} << "0";
    QTest::newRow("clear") << qint64(999) << "999" << QStringList{"fbtnBet10", "ibtnClear"} << "0";
}

void TestBettingWindow::maximumAndSteps()
{
    QFETCH(qint64, points);
    QFETCH(QString, maximum);
    QFETCH(QStringList, clicks);
    QFETCH(QString, amount);
    Window win(m_state);
    // The fifth field is the balance. The last two are 0, so no bet is placed yet and the steps
    // stay open.
    win.status(QStringLiteral("|1|2|3|4|%1|55|0|0|").arg(points).toLatin1());
    QCOMPARE(Text(win.w.get(), "stMaxChk"), maximum);
    for (const QString& c : clicks)
        Click(win.w.get(), c.toLatin1().constData());
    QCOMPARE(Text(win.w.get(), "stBetAmount"), amount);
    QCOMPARE(Text(win.w.get(), "stBRecord"), QString("1승 2패"));
    QCOMPARE(Text(win.w.get(), "stSuccessRate"), QString("55%"));
}

void TestBettingWindow::moveLimitStopsTheSteps_data()
{
    QTest::addColumn<int>("memberClass");
    QTest::addColumn<int>("move");
    QTest::addColumn<QString>("amount");
    QTest::newRow("restricted member at move 70") << 3 << 70 << "0";
    QTest::newRow("other member at move 70") << 2 << 70 << "1,000";
    QTest::newRow("other member at move 71") << 2 << 71 << "0";
}

void TestBettingWindow::moveLimitStopsTheSteps()
{
    QFETCH(int, memberClass);
    QFETCH(int, move);
    QFETCH(QString, amount);
    TBettInfo game = Game();
    game.LimitMoveNo = game.MoveNo = move;
    Window win(m_state, game, memberClass);
    win.status("|0|0|0|0|50000|0|0|0|");
    Click(win.w.get(), "fbtnBet100");
    QCOMPARE(Text(win.w.get(), "stBetAmount"), amount);
}

void TestBettingWindow::alreadyBet()
{
    Window win(m_state);
    // Side 2 with 3000 means a bet on white is already placed: its button is checked, black is
    // locked and the betting buttons vanish.
    win.status("|0|0|0|0|50000|0|2|3000|");
    QWidget* w = win.w.get();
    QVERIFY(Find<QRadioButton>(w, "rbW")->isChecked());
    QVERIFY(Find<QRadioButton>(w, "rbW")->isEnabled());
    QVERIFY(!Find<QRadioButton>(w, "rbB")->isEnabled());
    QCOMPARE(Text(w, "stBetAmount"), QString("3,000"));
    QVERIFY(Find<QPushButton>(w, "ibtnBetting")->isHidden());
    QVERIFY(Find<QPushButton>(w, "ibtnClear")->isHidden());
    Click(w, "fbtnBet10");
    QCOMPARE(Text(w, "stBetAmount"), QString("3,000"));
}

void TestBettingWindow::betNeedsASide()
{
    ScriptedDialogs dialogs;
    SetDialogService(&dialogs);
    Window win(m_state);
    QWidget* w = win.w.get();
    win.status("|0|0|0|0|50000|0|0|0|");
    Click(w, "ibtnBetting");
    QVERIFY(Effects().isEmpty()); // amount 0: nothing
    Click(w, "fbtnBet100");
    Click(w, "ibtnBetting");
    QCOMPARE(Effects(), QStringList{"box 3/1/0,0/0s:흑, 백 대국자를 선택하신후 베팅하세요."});
    QCOMPARE(win.w->result(), int(QDialog::Rejected));
    Find<QRadioButton>(w, "rbB")->setChecked(true);
    // The refused attempt kept its 1000, so this step makes 2000.
    Click(w, "fbtnBet100");
    Click(w, "ibtnBetting");
    const BetChoice choice = win.w->Choice();
    QVERIFY(choice.ok);
    QCOMPARE(choice.side, BetChoice::Black);
    QCOMPARE(choice.amount, qint64(2000));
}

void TestBettingWindow::blindGameShowsOnlyThePool()
{
    TBettInfo game = Game();
    // Marker 3 at move 70 is the last covered position: the sides' figures and lists are closed
    // and the pool shows their sums, 4000 plus 6000 points and 2 plus 3 bettors.
    game.BlindMarker = "3";
    game.MoveNo = 70;
    Window win(m_state, game);
    QWidget* w = win.w.get();
    QVERIFY(!Find<QWidget>(w, "pnlPool")->isHidden());
    QCOMPARE(Text(w, "stPool"), QString("10,000 점"));
    QCOMPARE(Text(w, "stPoolBettors"), QString("5 명"));
    QVERIFY(Find<QWidget>(w, "stWPoint")->isHidden());
    QVERIFY(Find<QWidget>(w, "pbB")->isHidden());
    QVERIFY(!Find<QPushButton>(w, "fbtnWList")->isEnabled());
    QVERIFY(!Find<QPushButton>(w, "ibtnWwin")->isEnabled());

    game.MoveNo = 71;
    win.w->Refresh(game);
    QVERIFY(Find<QWidget>(w, "pnlPool")->isHidden());
    QVERIFY(!Find<QWidget>(w, "stWPoint")->isHidden());
    QVERIFY(Find<QPushButton>(w, "fbtnWList")->isEnabled());
}

void TestBettingWindow::refreshFromTheRoom()
{
    Window win(m_state);
    QWidget* w = win.w.get();
    TBettInfo update = Game();
    update.WhitePoints = "9000";
    update.LimitMoveNo = 80; // the limits keep the window's own copy
    win.w->Refresh(update);
    QCOMPARE(Text(w, "stWPoint"), QString("9,000 점"));
    win.status("|0|0|0|0|5000|0|0|0|");
    // Taken, because the window still counts with move 30; the 80 from the update would have
    // stopped it.
    Click(w, "fbtnBet10");
    QCOMPARE(Text(w, "stBetAmount"), QString("100"));

    TBettInfo other = update;
    // An update for another room is ignored, so the 9,000 stays.
    other.Room = 13;
    other.WhitePoints = "1";
    win.w->Refresh(other);
    QCOMPARE(Text(w, "stWPoint"), QString("9,000 점"));

    // After Cancel later refreshes no longer match.
    Click(w, "ibtnClose");
    // Closing clears the room in the shared state, so the next update for room 12 finds no match.
    QCOMPARE(m_state.BettInfo.Room, 0);
    update.WhitePoints = "7";
    win.w->Refresh(update);
    QCOMPARE(Text(w, "stWPoint"), QString("9,000 점"));
}

void TestBettingWindow::bettorList()
{
    Window win(m_state);
    QWidget* w = win.w.get();
    Click(w, "fbtnWList");
    QVERIFY(!Find<QWidget>(w, "pnlList")->isHidden());
    QCOMPARE(Text(w, "stListID"), QString("lee"));
    // The body names the game as 1-12 and white as side 2. The count of 5000 is only an upper
    // bound; the two records come out largest amount first, so Cho is on top.
    win.w->OnCopyData(17, 0, "|1-12|2|5000|kim|Kim|KR|35||500|cho|Cho|KR|33||800|");
    auto* list = Find<QTreeWidget>(w, "lvBettList");
    QCOMPARE(list->topLevelItemCount(), 2);
    QCOMPARE(list->topLevelItem(0)->text(0), QString("Cho"));
    QCOMPARE(list->topLevelItem(0)->text(2), QString("800"));
    QVERIFY(list->isColumnHidden(3));
    list->header()->sectionClicked(0); // direction 2 -> 1: names ascending
    QCOMPARE(list->topLevelItem(0)->text(0), QString("Cho"));
    list->header()->sectionClicked(0);
    QCOMPARE(list->topLevelItem(0)->text(0), QString("Kim"));
    Click(w, "fbtnListClose");
    QVERIFY(Find<QWidget>(w, "pnlList")->isHidden());
}

void TestBettingWindow::restrictedMemberGetsNoList()
{
    ScriptedDialogs dialogs;
    SetDialogService(&dialogs);
    Window win(m_state, Game(), 3);
    // The button works for class 3 too, but answers with a message instead of the list.
    Click(win.w.get(), "fbtnBList");
    QCOMPARE(Effects().size(), 1);
    QVERIFY(Effects().first().startsWith("box 3/1/"));
    QVERIFY(Find<QWidget>(win.w.get(), "pnlList")->isHidden());
}

void TestBettingWindow::closeRequest()
{
    Window win(m_state);
    win.w->show();
    win.w->OnCopyData(DataCode::Close, 0, "Close");
    QCOMPARE(win.w->result(), int(QDialog::Rejected));
    QVERIFY(!win.w->Choice().ok);
}

// The core opens the real window; the hall server answers the status to the
// window's handle and takes the bet.
void TestBettingWindow::betAgainstTheHallServer()
{
    TestServer server;
    QVERIFY(server.listen());
    HallServer hall(&server);
    hall.setLogSink([](const QString&) {});
    TComm comm;
    Dispatcher dispatcher{m_state};
    connect(&comm, &TComm::OnUrlRR, this, [&](PRRUrl url) { dispatcher.DispatchFrame(url); });
    QVERIFY(server.connectClient(comm));
    // The main writer keeps a pointer to this local connection, so it is detached at the end.
    MainFrameWriter().attach(&comm);
    // The login comes first: the server must know kim before the points command can apply.
    comm.Send(Frame::Build(0, 1, 1, 1, "|kim|pw|"));
    QVERIFY(QTest::qWaitFor([&] { return hall.client("kim") != nullptr; }));
    hall.runCommand("@kim points 3000");
    RoomRouter router;
    EngineHolder engine;
    GameRoomService rooms{m_state, router, engine};
    // Subscribing before the window opens gives the server's status reply a way to reach it.
    rooms.Subscribe(dispatcher.Routes());
    Services::Install(&rooms);
    m_state.MyInfo.UserId = "kim";
    m_state.MyInfo.MemberType = 2;
    m_state.BettInfo = Game();

    QString shownMaximum;
    // Queued before OpenBetting, which returns only after the window has closed; the timer fires
    // inside the window's own event loop and plays the user.
    QTimer::singleShot(0, this, [&] {
        TfrmBetting* w = TfrmBetting::Current();
        if (!w)
            return;
        // The label fills when the status reply arrives, so the wait lets the connection work
        // before anything is clicked.
        WaitUntil([&] { return !Text(w, "stMaxChk").isEmpty(); });
        shownMaximum = Text(w, "stMaxChk");
        Find<QRadioButton>(w, "rbW")->setChecked(true);
        Click(w, "fbtnBet100");
        Click(w, "ibtnBetting");
    });
    Dispatcher::OpenBetting(m_state, 12, "1-12");
    // Half of 3000 points. It is checked here because a failed check inside the timer's function
    // would leave that function alone and not the test.
    QCOMPARE(shownMaximum, QString("1,500"));
    QVERIFY(!Windows().IsOpen(WindowKind::Betting));
    QVERIFY(!TfrmBetting::Current());
    // The bet may still be under way when the window closes. The body is hall 1, room 12, side 2
    // for white and 1000 points.
    QVERIFY(WaitUntil([&] {
        for (const auto& f : server.frames())
            if (f.url.Minor == 70 && Codec::Decode(f.url.Body) == "|1|12|2|1000|")
                return true;
        return false;
    }));
    MainFrameWriter().attach(nullptr);
}

QTEST_MAIN(TestBettingWindow)
#include "tst_bettingwindow.moc"
