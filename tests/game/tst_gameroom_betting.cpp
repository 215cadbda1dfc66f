/*
 * Runs a room's betting panel, its betting window and its jump-chance window against a scripted
 * server. Hall commands push messages to the member kim: 70 carries the pool, 41 ends the game on
 * time and 94 carries the jump chance. The tests then read the widgets, the frames sent, the
 * sounds and effects, and the BettInfo and PJumpInfo records in the client state. Those records
 * and the scripted dialog answers are shared by the whole class, so they are put back before each
 * test.
 */
#include "../TestClientState.h"
#include "Fields.h"
#include "RoomTestBed.h"
#include "TfrmBetting.h"
#include "TfrmJumpChance.h"
#include "model/BettingFigures.h"
#include "model/GameBetting.h"
#include "model/RoomEdition.h"
#include "records/Betting.h"
#include "session/ClientState.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

namespace {

// The shares 62.5 and 37.5 must show as bar values 625 and 375, so the bars count tenths of a
// percent. The points and odds after them are joined in the labels, as in 1,234,567 with 1.54.
const QString kFigures =
    "|1|30|62.5|37.5|1234567|750000|1.54|2.57|4|3|1-30|55.0|45.0|2|1|3|1|3|-2|";
const QString kBetting = "117112";      // a betting game
const QString kRatedBetting = "117122"; // with the point-jump chance
const QString kBlindBetting = "117113";

// A missing widget ends the whole run through qFatal, so callers can use the result without a null
// check.
template <typename T> T* Child(QWidget* w, const char* name)
{
    T* child = w->findChild<T*>(QLatin1String(name));
    if (!child)
        qFatal("no widget %s", name);
    return child;
}

QString Text(QWidget* w, const char* name)
{
    return Child<QLabel>(w, name)->text();
}

} // namespace

class TestGameRoomBetting : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void figuresReachThePanel_data();
    void figuresReachThePanel();
    void blindNoticeCoversTheFigures();
    void observerBetsFromThePanel();
    void refreshForAnotherRoomIsIgnored();
    void jumpChanceOpensForTheRightRole_data();
    void jumpChanceOpensForTheRightRole();
    void oversizedJumpMessageIsHeldToTenGuesses();
    void gameEndOffersTheChance_data();
    void gameEndOffersTheChance();
    void winnerPlaysTheChanceAgainstTheServer();

private:
    TfrmBadukRoom* open(const QString& roomType, const QString& seat = QString());
    void push(int minor, const QString& body);
    void loseOnTime(int loser);
    bool sentRoom(int minor, const QString& body) const;
    int sentCount(int minor) const;

    TestClientState m_state;
    RoomTestBed bed{m_state};
    ScriptedDialogs dialogs;
    std::vector<std::unique_ptr<RoomClient>> members;
};

void TestGameRoomBetting::initTestCase()
{
    QVERIFY(bed.start(this));
    bed.recordSounds();
}

void TestGameRoomBetting::init()
{
    bed.reset("quibbaduk");
    // A room number or guess count left here by one test would otherwise be seen by the next,
    // since m_state lives as long as the test object.
    m_state.BettInfo = TBettInfo();
    m_state.PJumpInfo = TPJumpInfo();
    SetDialogService(&dialogs);
    dialogs.answers.clear();
}

void TestGameRoomBetting::cleanup()
{
    // Deleting a null pointer does nothing, so tests that open no jump-chance window need no check
    // here. The windows go before the other members and the bed.
    delete TfrmJumpChance::Current();
    bed.closeWindow();
    members.clear();
    bed.close();
}

// Sets the room type in the hall and gives the same type in the record used for entering, so both
// sides agree on it. The seat is taken before the entry as well. Returns null when the entry
// fails, which callers must check.
TfrmBadukRoom* TestGameRoomBetting::open(const QString& roomType, const QString& seat)
{
    bed.hall->runCommand("roomtype 1 30 " + roomType);
    if (!seat.isEmpty())
        bed.hall->runCommand("@kim seat 30 " + seat);
    QTest::qWait(20);
    return bed.enter(RoomTestBed::Prepared(30, "Prepared game", roomType)) ? bed.settle() : nullptr;
}

// A room message from the server to this member, as the console sends it.
void TestGameRoomBetting::push(int minor, const QString& body)
{
    bed.hall->runCommand(QStringLiteral("@kim send 5 %1 %2").arg(minor).arg(body));
}

// The game ends on time: loser 1 black, 2 white.
void TestGameRoomBetting::loseOnTime(int loser)
{
    push(41, QStringLiteral("|1|30|%1|").arg(loser));
    // A failed QVERIFY returns from this helper alone: the test is marked as failed, but the
    // caller runs on.
    QVERIFY(
        QTest::qWaitFor([&] { return bed.window->Record().Info.RoomState == RoomStates::Over; }));
}

bool TestGameRoomBetting::sentRoom(int minor, const QString& body) const
{
    return bed.waitSent(minor, body);
}

int TestGameRoomBetting::sentCount(int minor) const
{
    return bed.sent(minor).size();
}

void TestGameRoomBetting::figuresReachThePanel_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<QString>("roomType");
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("blackBar");
    QTest::addColumn<int>("whiteBar");
    QTest::addColumn<QString>("blackView");
    QTest::addColumn<QString>("whiteView");
    QTest::addColumn<bool>("blind");
    QTest::newRow("betting game") << "quibbaduk" << kBetting << kFigures << 625 << 375
                                  << "1,234,567(1.54배)"
                                  << "750,000(2.57배)" << false;
    // The prepared game stands at move 30, so the notice is still due. The bars and labels are
    // filled beneath it all the same.
    QTest::newRow("blind betting game before move 71")
        << "quibbaduk" << kBlindBetting << kFigures << 625 << 375 << "1,234,567(1.54배)"
        << "750,000(2.57배)" << true;
    // The body stops after the room number, so the points fall back to 0 and the odds stay empty
    // between the brackets.
    QTest::newRow("message without figures")
        << "quibbaduk" << kBetting << "|1|30|" << 0 << 0 << "0(배)"
        << "0(배)" << false;
    // Without the betting edition the panel stays hidden, and the pushed figures must leave the
    // bars and labels untouched.
    QTest::newRow("edition without betting") << "quibeng" << kBetting << kFigures << 0 << 0 << ""
                                             << "" << false;
}

void TestGameRoomBetting::figuresReachThePanel()
{
    QFETCH(QString, site);
    QFETCH(QString, roomType);
    QFETCH(QString, body);
    // This has to come before the window is opened, because the edition decides whether the panel
    // shows. It makes a difference for the quibeng row, as init has already reset the bed to
    // quibbaduk.
    SiteName = site;
    TfrmBadukRoom* w = open(roomType);
    QVERIFY(w);
    QCOMPARE(w->Record().Info.RoomType, roomType);
    const bool bettingSite = site == QLatin1String("quibbaduk");
    QCOMPARE(Child<QWidget>(w, "pnlBetting")->isVisible(), bettingSite);
    if (bettingSite)
        QCOMPARE(Child<QPushButton>(w, "fbtnBetting")->text(), MessageText(1850));
    // The room type change pushed the empty pool first; then the figures.
    push(70, body);
    // The row without betting has no change to wait for, so all rows get a fixed time.
    QTest::qWait(100);
    // QTEST fetches the expected value from the data column of that name, which is why these
    // columns have no QFETCH above.
    QTEST(Child<QProgressBar>(w, "fpbB")->value(), "blackBar");
    QTEST(Child<QProgressBar>(w, "fpbW")->value(), "whiteBar");
    QTEST(Text(w, "stBView"), "blackView");
    QTEST(Text(w, "stWView"), "whiteView");
    QTEST(Child<QLabel>(w, "pnlBettingBL")->isVisible(), "blind");
    if (bettingSite) {
        QCOMPARE(Text(w, "stBBetName"), QString("sente"));
        QCOMPARE(Text(w, "stWBetName"), QString("gote"));
    }
}

void TestGameRoomBetting::blindNoticeCoversTheFigures()
{
    TfrmBadukRoom* w = open(kBlindBetting);
    QVERIFY(w);
    auto* notice = Child<QLabel>(w, "pnlBettingBL");
    QVERIFY(QTest::qWaitFor([&] { return notice->isVisible(); }));
    auto* panel = Child<QWidget>(w, "pnlBetting");
    // At 200 by 90 the notice leaves the top 25 pixels of the panel free and takes the other 65.
    // Its two lines keep 2 pixels on either side: 200 - 4 = 196.
    panel->resize(200, 90);
    QCOMPARE(notice->geometry(), QRect(0, 25, 200, 65));
    const QList<QLabel*> lines = notice->findChildren<QLabel*>();
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0]->text(), QString("블라인드"));
    QCOMPARE(lines[1]->text(), QString("베팅대국입니다"));
    for (const QLabel* line : lines) {
        QCOMPARE(line->x(), 2);
        QCOMPARE(line->width(), 196);
    }
}

// An observer opens the betting window from the panel; another member's bet
// refreshes the open window, and the observer's own bet reaches the server
// and comes back as the pool.
void TestGameRoomBetting::observerBetsFromThePanel()
{
    // The vector owns the second client, so cleanup still destroys it when a check below returns
    // early; other is just borrowed.
    auto* other = members.emplace_back(std::make_unique<RoomClient>()).get();
    QVERIFY(other->join(bed.server, "punter"));
    TfrmBadukRoom* w = open(kBetting);
    QVERIFY(w);
    // The key comes with the pool. It is noted before the click so that it can be compared with
    // the key handed to the betting window.
    QVERIFY(QTest::qWaitFor([&] { return !w->Betting().Figures().BetKey.isEmpty(); }));
    const QString key = w->Betting().Figures().BetKey;

    QString maximum, refreshedBlack, statusSent;
    bool opened = false;
    QWidget* owner = nullptr;
    // The click on the panel's button does not return until the betting window has closed, so the
    // work inside that window must be queued first. The zero timer then fires while the window is
    // open. What it sees goes into locals that are checked afterwards, since a QVERIFY in here
    // would return from the lambda and not from the test.
    QTimer::singleShot(0, [&] {
        TfrmBetting* b = TfrmBetting::Current();
        if (!b)
            return;
        opened = Windows().IsOpen(WindowKind::Betting);
        owner = b->parentWidget();
        if (!QTest::qWaitFor([&] { return !Text(b, "stMaxChk").isEmpty(); }))
            return;
        maximum = Text(b, "stMaxChk");
        // The third field is the side, 1 for black and 2 for white, so these 5000 points must
        // appear as black's in the open window.
        other->room(70, "|1|30|1|5000|");
        if (!QTest::qWaitFor(
                [&] { return Text(b, "stBPoint") == BettingFigures::PointsText("5000"); }))
            return;
        refreshedBlack = Text(b, "stBPoint");
        // One press of this button stakes 1000 points. With white chosen next, the bet goes out as
        // |1|30|2|1000|.
        QTest::mouseClick(Child<QPushButton>(b, "fbtnBet100"), Qt::LeftButton);
        Child<QRadioButton>(b, "rbW")->click();
        QTest::mouseClick(Child<QPushButton>(b, "ibtnBetting"), Qt::LeftButton);
    });
    QTest::mouseClick(Child<QPushButton>(w, "fbtnBetting"), Qt::LeftButton);
    QVERIFY(opened);
    // The window belongs to its room, so it stays above the room, not the lobby.
    QCOMPARE(owner, w);
    QVERIFY(!Windows().IsOpen(WindowKind::Betting));
    QCOMPARE(m_state.BettInfo.Room, 30);
    QCOMPARE(m_state.BettInfo.BetKey, key);
    QCOMPARE(m_state.BettInfo.BlackId, QString("sente"));
    QCOMPARE(m_state.BettInfo.WhiteId, QString("gote"));
    QCOMPARE(m_state.BettInfo.RoomWindow, Windows().HandleOf(w));
    QCOMPARE(m_state.BettInfo.MoveNo, 30);
    QCOMPARE(maximum, FormatThousands(75000));
    QCOMPARE(refreshedBlack, BettingFigures::PointsText("5000"));
    QVERIFY(sentRoom(70, "|1|30|2|1000|"));
    // The pool is now 5000 on black and 1000 on white, 6000 in all. The bars show 5000/6000 as 833
    // and 1000/6000 as 167. The odds fit 96 percent of the pool being paid out: 6000 x 0.96 / 1000
    // = 5.76 for white and 5760 / 5000 = 1.152, shown as 1.15, for black.
    QVERIFY(QTest::qWaitFor([&] { return Text(w, "stWView") == "1,000(5.76배)"; }));
    QCOMPARE(Text(w, "stBView"), QString("5,000(1.15배)"));
    QCOMPARE(Child<QProgressBar>(w, "fpbB")->value(), 833);
    QCOMPARE(Child<QProgressBar>(w, "fpbW")->value(), 167);
}

void TestGameRoomBetting::refreshForAnotherRoomIsIgnored()
{
    TfrmBadukRoom* w = open(kBetting);
    QVERIFY(w);
    QTest::qWait(50);
    TBettInfo other;
    // The betting window is set up for room 12 while the figures pushed below name room 30, so its
    // 100 and 200 must survive.
    other.Room = 12;
    other.BlackPoints = "100";
    other.WhitePoints = "200";
    other.RoomState = 1;
    m_state.BettInfo = other;
    BettingSetup setup;
    setup.info = other;
    setup.betKey = "1-12";
    // Built as a local and opened with show(), the window does not block the test, and it is
    // destroyed when the function returns.
    TfrmBetting betting(m_state, setup, 2, RoomEdition::Current());
    betting.ShowBettInfo();
    betting.show();
    push(70, kFigures);
    // Once the room's panel shows the new figures the message has surely been handled, so the
    // unchanged window below is not just a message that is still on its way.
    QVERIFY(QTest::qWaitFor([&] { return Text(w, "stBView") == "1,234,567(1.54배)"; }));
    QCOMPARE(Text(&betting, "stBPoint"), BettingFigures::PointsText("100"));
    QCOMPARE(Text(&betting, "stWPoint"), BettingFigures::PointsText("200"));
}

void TestGameRoomBetting::jumpChanceOpensForTheRightRole_data()
{
    QTest::addColumn<QString>("roomType");
    QTest::addColumn<QString>("seat");
    QTest::addColumn<int>("loser");
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<bool>("canGuess");
    // The third field tells whether the chance is on; the last row sends 0 there and expects no
    // window.
    const QString active = "|1|30|1|1|0|1000||";
    // Kim sits as black, so loser 2 makes him the winner. In the rated type the window opens for
    // the winner but not for the loser or an observer. In the plain betting type an observer gets
    // it too, with the odd and even buttons disabled.
    QTest::newRow("winner of a rated game")
        << kRatedBetting << "black" << 2 << active << true << true;
    QTest::newRow("loser of a rated game")
        << kRatedBetting << "black" << 1 << active << false << false;
    QTest::newRow("observer of a rated game")
        << kRatedBetting << "" << 2 << active << false << false;
    QTest::newRow("observer of another game") << kBetting << "" << 2 << active << true << false;
    QTest::newRow("chance over") << kRatedBetting << "black" << 2 << "|1|30|0|1|0|1000||" << false
                                 << false;
}

void TestGameRoomBetting::jumpChanceOpensForTheRightRole()
{
    QFETCH(QString, roomType);
    QFETCH(QString, seat);
    QFETCH(int, loser);
    QFETCH(QString, body);
    QFETCH(bool, opens);
    TfrmBadukRoom* w = open(roomType, seat);
    QVERIFY(w);
    loseOnTime(loser);
    push(94, body);
    // Some rows expect no window at all, so the test waits a fixed time instead of waiting for one
    // to appear.
    QTest::qWait(100);
    TfrmJumpChance* jump = TfrmJumpChance::Current();
    QCOMPARE(jump != nullptr, opens);
    QCOMPARE(Windows().IsOpen(WindowKind::JumpChance), opens);
    if (!jump)
        return;
    QCOMPARE(m_state.PJumpInfo.RoomNumber, 30);
    QCOMPARE(m_state.PJumpInfo.Hall, 1);
    QCOMPARE(m_state.PJumpInfo.RoomKind, 2);
    QTEST(Child<QPushButton>(jump, "ibtnOdd")->isEnabled(), "canGuess");
    QTEST(Child<QPushButton>(jump, "ibtnEven")->isEnabled(), "canGuess");
    QVERIFY(Child<QPushButton>(jump, "ibtnClose")->isEnabled());
}

void TestGameRoomBetting::oversizedJumpMessageIsHeldToTenGuesses()
{
    TfrmBadukRoom* w = open(kBetting);
    QVERIFY(w);
    // The message claims 15 guesses and brings 20 letters. The count must be cut to 10, and the
    // marker then stands at slot 0.
    push(94, "|1|30|1|1|15|5000|OEOEOEOEOEOEOEOEOEOE|");
    QVERIFY(QTest::qWaitFor([] { return TfrmJumpChance::Current() != nullptr; }));
    QCOMPARE(m_state.PJumpInfo.GuessesMade, 10);
    QCOMPARE(TfrmJumpChance::Current()->MarkerSlot(), 0);
    QCOMPARE(Text(TfrmJumpChance::Current(), "vrmtxPoint"), QString("5,000"));
}

void TestGameRoomBetting::gameEndOffersTheChance_data()
{
    QTest::addColumn<QString>("roomType");
    QTest::addColumn<QString>("seat");
    QTest::addColumn<int>("winner");
    QTest::addColumn<bool>("answer");
    // This is what OfferJumpChance returns. It tells whether the game has a chance to give, not
    // whether this member is asked: the observer and the loser expect true although they send
    // nothing.
    QTest::addColumn<bool>("given");
    QTest::addColumn<QString>("sent"); // empty: nothing sent
    QTest::addColumn<bool>("othersTold");
    QTest::newRow("winner says yes")
        << kRatedBetting << "black" << 1 << true << true << "|1|30|1|" << false;
    QTest::newRow("winner says no")
        << kRatedBetting << "black" << 1 << false << true << "|1|30|0|" << false;
    QTest::newRow("observer") << kRatedBetting << "" << 1 << true << true << "" << true;
    QTest::newRow("loser") << kRatedBetting << "white" << 1 << true << true << "" << true;
    // White wins here and is of member class 3. The chance still counts as given, but the observer
    // is told nothing.
    QTest::newRow("restricted winner") << kRatedBetting << "" << 2 << true << true << "" << false;
    QTest::newRow("game without the chance")
        << kBetting << "black" << 1 << true << false << "" << false;
    // Winner 3 stands for a draw, which gives no chance even in a room type that has one.
    QTest::newRow("draw") << kRatedBetting << "black" << 3 << true << false << "" << false;
}

// The prepared game has 30 moves; its white player is of member class 3.
void TestGameRoomBetting::gameEndOffersTheChance()
{
    QFETCH(QString, roomType);
    QFETCH(QString, seat);
    QFETCH(int, winner);
    QFETCH(bool, answer);
    QFETCH(QString, sent);
    QFETCH(bool, othersTold);
    TfrmBadukRoom* w = open(roomType, seat);
    QVERIFY(w);
    if (seat.isEmpty() && winner == 2)
        QCOMPARE(w->Record().Info.White.MemberClass, 3);
    // The answer is queued before the offer is made. Rows in which nobody is asked simply leave it
    // unused.
    dialogs.answers = {answer};
    Effects().clear();
    QTEST(w->OfferJumpChance(winner), "given");
    QTest::qWait(100);
    const QString asking = MessageText2(341);
    const bool asked =
        !Effects().filter(QStringLiteral("box 4/")).filter(MessageText2(337)).isEmpty();
    // Being asked and sending go together: a refusal is sent as well, as |1|30|0|, so an empty
    // body means that no question was put.
    QCOMPARE(asked, !sent.isEmpty());
    if (sent.isEmpty())
        QCOMPARE(sentCount(94), 0);
    else
        QVERIFY(sentRoom(94, sent));
    // The start sound belongs to a yes; a no is sent in silence.
    QCOMPARE(bed.sounds.contains("wavjumpstart"), sent == "|1|30|1|");
    // Whoever is told that the winner is being asked gets the text twice, in the chat and in a box
    // over the room.
    QCOMPARE(Child<QTextEdit>(w, "mmChat")->toPlainText().contains(asking), othersTold);
    QCOMPARE(!Effects().filter(QStringLiteral("roombox")).filter(asking).isEmpty(), othersTold);
}

// The winner says yes at the end of the game and guesses against the
// server's scripted results: right, then wrong.
void TestGameRoomBetting::winnerPlaysTheChanceAgainstTheServer()
{
    TfrmBadukRoom* w = open(kRatedBetting, "black");
    QVERIFY(w);
    // SF scripts a success and then a failure, with 1000 points to begin with. It is set before
    // the game ends, so it is in place when the chance starts.
    bed.hall->runCommand("jump 1 30 SF 1000");
    loseOnTime(2);
    dialogs.answers = {true};
    QVERIFY(w->OfferJumpChance(1));
    QVERIFY(QTest::qWaitFor([] { return TfrmJumpChance::Current() != nullptr; }));
    TfrmJumpChance* jump = TfrmJumpChance::Current();
    QCOMPARE(m_state.PJumpInfo.WinnerId, QString("kim"));
    QCOMPARE(Text(jump, "vrmtxPoint"), QString("1,000"));
    QTest::mouseClick(Child<QPushButton>(jump, "ibtnOdd"), Qt::LeftButton);
    QVERIFY(sentRoom(94, "|1|30|1|"));
    // The count rises when the server's result has come in, so LastSuccess and the points are read
    // after it. The right guess doubles 1,000 to 2,000.
    QVERIFY(QTest::qWaitFor([this] { return m_state.PJumpInfo.GuessesMade == 1; }));
    QCOMPARE(m_state.PJumpInfo.LastSuccess, 1);
    QCOMPARE(Text(jump, "vrmtxPoint"), QString("2,000"));
    QVERIFY(bed.sounds.contains("wavjumpsuccess"));
    // A click on a disabled button does nothing, so the second guess has to wait until the buttons
    // are enabled again.
    QVERIFY(QTest::qWaitFor([&] { return Child<QPushButton>(jump, "ibtnEven")->isEnabled(); }));
    QTest::mouseClick(Child<QPushButton>(jump, "ibtnEven"), Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([this] { return m_state.PJumpInfo.GuessesMade == 2; }));
    QCOMPARE(m_state.PJumpInfo.LastSuccess, 0);
    QVERIFY(bed.sounds.contains("wavjumpfailure"));
    QCOMPARE(jump->AnimationVariant(), QString("5"));
}

QTEST_MAIN(TestGameRoomBetting)
#include "tst_gameroom_betting.moc"
