/*
 * Tests the betting dialog, the jump chance, the operator call and content charges against a local
 * test server and fakes. One connection serves the whole run and is attached to the shared frame
 * writer, while init() resets the client state and the recorded effects before each test row. A
 * test makes its call inside SentDuring, which returns the frames sent meanwhile as text
 * (major/minor, route, body), and then compares Effects() for windows and sounds. A KindWindow
 * object makes a window count as open for as long as the object lives.
 */
#include "../KindWindow.h"
#include "../TestClientState.h"
#include "Catalogue.h"
#include "DispatchFakes.h"
#include "SentFrames.h"
#include "Sites.h"
#include "dispatch/Dispatcher.h"
#include "net/FrameWriter.h"
#include "net/TComm.h"
#include "records/Betting.h"
#include "records/ChargeInfo.h"
#include "session/TMyInfo.h"
#include "system/Sounds.h"

#include <QTest>

using Sides = BettingSetup::Sides;
using Buttons = BettingSetup::Buttons;
// Needed so that QTest can store the enum values as row data for setup().
Q_DECLARE_METATYPE(Sides)
Q_DECLARE_METATYPE(Buttons)

class TestBetting : public QObject
{
    Q_OBJECT
    TestClientState m_state;
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void setup_data();
    void setup();
    void openBetting_data();
    void openBetting();
    void bettingAlreadyOpen();
    void jumpChance_data();
    void jumpChance();
    void operatorCall_data();
    void operatorCall();
    void contentCharge();

private:
    TestServer m_server;
    TComm m_comm;
};

void TestBetting::initTestCase()
{
    SiteName = "quibbaduk";
    QVERIFY(m_server.listen());
    QVERIFY(m_server.connectClient(m_comm));
    MainFrameWriter().attach(&m_comm);
}

void TestBetting::cleanupTestCase()
{
    // Detached before the connection closes, so that the shared writer is not left pointing at
    // m_comm.
    MainFrameWriter().attach(nullptr);
    m_comm.Disconnect();
}

void TestBetting::init()
{
    m_state.Fresh();
    m_state.MyInfo.UserId = "kim";
    m_state.BettInfo = TBettInfo();
    // Id and name start out equal. Only the nickname row of setup_data() makes them differ, to
    // show which of the two decides who is a player.
    m_state.BettInfo.WhiteId = m_state.BettInfo.WhiteName = "lee";
    m_state.BettInfo.BlackId = m_state.BettInfo.BlackName = "park";
    m_state.BettInfo.RoomState = 2;
    m_state.BettInfo.LimitMoveNo = 30;
    // Hall 7, hall kind 4 and room 12 are all different, so a mix-up between them would show in
    // the expected bet frame.
    m_state.BettInfo.Hall = 7;
    m_state.BettInfo.HallKind = 4;
    m_state.BettInfo.Room = 12;
    m_state.PJumpInfo = TPJumpInfo();
    Effects().clear();
    // Sounds go into the same list as the window effects, so a row can check that the alarm comes
    // before the call window.
    Sounds::SetPlayer([](const QString& name) { Record("sound " + name); });
}

void TestBetting::cleanup()
{
    Sounds::SetPlayer(nullptr);
}

void TestBetting::setup_data()
{
    QTest::addColumn<QString>("member");
    QTest::addColumn<int>("memberType");
    QTest::addColumn<int>("move");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("whiteName");
    QTest::addColumn<Sides>("sides");
    QTest::addColumn<Buttons>("buttons");
    // Someone who plays neither side may bet on both, so the dialog's controls stay as they are.
    QTest::newRow("observer") << "kim" << 0 << 30 << 2 << "lee" << Sides::Unchanged
                              << Buttons::Unchanged;
    // A player may bet only on their own side: lee is white and park is black.
    QTest::newRow("white player") << "lee" << 0 << 30 << 2 << "lee" << Sides::WhiteOnly
                                  << Buttons::Shown;
    QTest::newRow("black player") << "park" << 0 << 30 << 1 << "lee" << Sides::BlackOnly
                                  << Buttons::Shown;
    // A member of type 3 can bet up to and including move 60, and other members up to move 70. One
    // move later both sides and the buttons go, even for a player, as the next row shows with lee.
    QTest::newRow("restricted at move 60")
        << "kim" << 3 << 60 << 4 << "lee" << Sides::Unchanged << Buttons::Unchanged;
    QTest::newRow("restricted at move 61")
        << "lee" << 3 << 61 << 2 << "lee" << Sides::None << Buttons::Hidden;
    QTest::newRow("member at move 61")
        << "lee" << 0 << 61 << 2 << "lee" << Sides::WhiteOnly << Buttons::Shown;
    QTest::newRow("member at move 70")
        << "kim" << 0 << 70 << 2 << "lee" << Sides::Unchanged << Buttons::Unchanged;
    QTest::newRow("member at move 71")
        << "kim" << 0 << 71 << 2 << "lee" << Sides::None << Buttons::Hidden;
    // States 1, 2 and 4 leave betting open in the rows above. States 5 and 0 close it even at move
    // 10, well below either move limit.
    QTest::newRow("room state 5") << "lee" << 0 << 10 << 5 << "lee" << Sides::None
                                  << Buttons::Hidden;
    // The member is recognised by WhiteId, so a different display name does not cost them their
    // side.
    QTest::newRow("white player shown by a nickname")
        << "lee" << 0 << 30 << 2 << "Lee S." << Sides::WhiteOnly << Buttons::Shown;
    QTest::newRow("room state 0") << "kim" << 0 << 10 << 0 << "lee" << Sides::None
                                  << Buttons::Hidden;
}

void TestBetting::setup()
{
    QFETCH(QString, member);
    QFETCH(int, memberType);
    QFETCH(int, move);
    QFETCH(int, state);
    QFETCH(QString, whiteName);
    QFETCH(Sides, sides);
    QFETCH(Buttons, buttons);
    m_state.BettInfo.WhiteName = whiteName;
    m_state.BettInfo.LimitMoveNo = move;
    m_state.BettInfo.RoomState = state;
    const BettingSetup s = Betting::Setup(m_state.BettInfo, "key9", member, memberType);
    QCOMPARE(s.sides, sides);
    QCOMPARE(s.buttons, buttons);
    // The key and the game's data are handed on in every row, also when betting is closed.
    QCOMPARE(s.betKey, QStringLiteral("key9"));
    QCOMPARE(s.info.WhiteId, QStringLiteral("lee"));
}

void TestBetting::openBetting_data()
{
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("side");
    QTest::addColumn<QStringList>("sent");
    // The ids go out with black first and white second, followed by the bet key. The route 77 is
    // the dialog's handle.
    const QString status = "7/11 77:|park|lee|key9|";
    // Hall kind 4 gives major 8. The body holds hall 7, room 12, the side (1 for black, 2 for
    // white) and the amount, which is above the 32-bit range on purpose. Without a side, or after
    // a cancel, only the status request goes out.
    QTest::newRow("black") << true << int(BetChoice::Black)
                           << QStringList{status, "8/70 12:|7|12|1|5000000000|"};
    QTest::newRow("white") << true << int(BetChoice::White)
                           << QStringList{status, "8/70 12:|7|12|2|5000000000|"};
    QTest::newRow("no side chosen") << true << int(BetChoice::NoSide) << QStringList{status};
    QTest::newRow("cancelled") << false << int(BetChoice::Black) << QStringList{status};
}

// The status request goes out with the dialog's handle; the bet, on OK with
// a side, with the room number as routing value.
void TestBetting::openBetting()
{
    QFETCH(bool, ok);
    QFETCH(int, side);
    QFETCH(QStringList, sent);
    FakeServices fakes{m_state};
    fakes.game.betChoice = {ok, BetChoice::Side(side), 5000000000LL};
    bool openWhileShown = false;
    const QStringList got = SentDuring(m_server, [&] {
        // Set before the call, because the status request takes its route from this handle.
        fakes.game.bettingDialog = 77;
        Dispatcher::OpenBetting(m_state, 3, "key9");
        openWhileShown = Effects().contains("game.RunBettingDialog");
    });
    QCOMPARE(got, sent);
    QVERIFY(openWhileShown);
    // Once OpenBetting has returned the window may no longer count as open; otherwise the next
    // call would be ignored, as bettingAlreadyOpen() shows.
    QVERIFY(!Windows().IsOpen(WindowKind::Betting));
}

void TestBetting::bettingAlreadyOpen()
{
    FakeServices fakes{m_state};
    // While a betting window counts as open, a second request must neither send the status request
    // nor run the dialog.
    KindWindow betting(WindowKind::Betting);
    QCOMPARE(SentDuring(m_server, [this] { Dispatcher::OpenBetting(m_state, 3, "key9"); }),
             QStringList{});
    QVERIFY(Effects().isEmpty());
}

void TestBetting::jumpChance_data()
{
    QTest::addColumn<bool>("open");
    QTest::addColumn<QString>("holder");
    QTest::addColumn<int>("chance");
    QTest::addColumn<QStringList>("effects");
    QTest::addColumn<int>("key");
    // The number after the effect is 1 if the chance belongs to the member at this client, here
    // kim, and 0 for someone who only watches. In both cases 44 is stored as the room number.
    QTest::newRow("holder") << false << "kim" << 2 << QStringList{"game.OpenJumpChanceWindow 1"}
                            << 44;
    QTest::newRow("watcher") << false << "lee" << 2 << QStringList{"game.OpenJumpChanceWindow 0"}
                             << 44;
    QTest::newRow("no chance") << false << "kim" << 0 << QStringList{} << 0;
    // With the window already open the result is shown in it and no second window is opened; the
    // stored room number stays 0.
    QTest::newRow("window open, another holder")
        << true << "lee" << 0 << QStringList{"game.ShowJumpResult 44"} << 0;
}

void TestBetting::jumpChance()
{
    QFETCH(bool, open);
    QFETCH(QString, holder);
    QFETCH(int, chance);
    QFETCH(QStringList, effects);
    QFETCH(int, key);
    FakeServices fakes{m_state};
    KindWindow window(WindowKind::JumpChance, open);
    m_state.PJumpInfo.WinnerId = holder;
    m_state.PJumpInfo.ChanceActive = chance;
    Dispatcher::OpenJumpChance(m_state, 44);
    QCOMPARE(Effects(), effects);
    QCOMPARE(m_state.PJumpInfo.RoomNumber, key);
}

void TestBetting::operatorCall_data()
{
    QTest::addColumn<bool>("accept");
    QTest::addColumn<bool>("busy");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QStringList>("effects");
    // The fourth field starts with two letters for the language, and the text follows directly:
    // "enhelp me" is shown as "en" and "help me". The caller's id comes before the name.
    const QString call = "|3|x|y|enhelp me|1|lee|Lee|k|";
    QTest::newRow("not accepted") << false << false << call << QStringList{} << QStringList{};
    QTest::newRow("busy: answered with the reason, nothing shown")
        << true << true << call << QStringList{"1/16 0:|0|busy now|lee|"} << QStringList{};
    QTest::newRow("shown, judgement from a hall")
        << true << false << call << QStringList{}
        << QStringList{"sound wavalarm", "community.ShowCallReceive Lee|en|help me|" +
                                             MessageText(1441) + "|" + MessageText(1432) + "|" +
                                             call + "|1"};
    // The name field is empty here, so the window shows the id lee instead.
    const QString chat = "|0|x|y|kr상담|0|lee||k|";
    QTest::newRow("shown, chat from no room")
        << true << false << chat << QStringList{}
        << QStringList{"sound wavalarm", "community.ShowCallReceive lee|kr|상담|" +
                                             MessageText(1440) + "|" + MessageText(1431) + "|" +
                                             chat + "|0"};
    // An unknown language and kind still bring up the call; the second message text is then empty.
    const QString other = "|0|x|y|zzx|7|lee|Lee|k|";
    QTest::newRow("other language and kind")
        << true << false << other << QStringList{}
        << QStringList{"sound wavalarm", "community.ShowCallReceive Lee|zz|x|" + MessageText(1443) +
                                             "||" + other + "|0"};
}

void TestBetting::operatorCall()
{
    QFETCH(bool, accept);
    QFETCH(bool, busy);
    QFETCH(QString, body);
    QFETCH(QStringList, sent);
    QFETCH(QStringList, effects);
    FakeServices fakes{m_state};
    m_state.MyInfo.AcceptCall = accept;
    // A '|' in the member's reason would shift the caller's id.
    m_state.MyInfo.CallReply = "busy|now";
    // An open call window is what makes the member busy: the caller gets the member's reason back,
    // and there is no sound and no second window.
    KindWindow call(WindowKind::OperatorCall, busy);
    QCOMPARE(SentDuring(m_server, [&] { Dispatcher::HandleOperatorCall(m_state, body); }), sent);
    QCOMPARE(Effects(), effects);
}

void TestBetting::contentCharge()
{
    FakeServices fakes{m_state};
    m_state.MyInfo.MemberType = 3;
    // A text no answer would contain, so that any write to reply shows up in the comparison below.
    QString reply = "as passed";
    const QStringList sent = SentDuring(m_server, [&] {
        // A failed QVERIFY leaves only the lambda, skipping the charge request; the comparisons
        // after it still run.
        QVERIFY(!CheckContentCharge("A60", "lecture01"));
        ChargeServerRequest(103, "kim", "lee", "0", "W", "100", "7", "B", "", "", reply);
    });
    QCOMPARE(sent, QStringList{});
    QCOMPARE(reply, QStringLiteral("as passed"));
    QVERIFY(Effects().isEmpty());
}

QTEST_MAIN(TestBetting)
#include "tst_betting.moc"
