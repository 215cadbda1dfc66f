/*
 * Checks which orders leave the client when a moderator, player or observer uses the room's menus
 * and tools. RoomModeration and RoomToolOrders share one recording sender, which turns each call
 * into a line of text. The tests compare the whole list of lines, so order, number and absence of
 * orders count as much as their values. Most cases are table rows, some holding a function to run
 * on a fresh game. The last tests cover what has a memory or an outside effect: the count of help
 * requests and the judgment file.
 */
#include "Catalogue.h"
#include "ExchangeFakes.h"
#include "Sites.h"
#include "model/ModerationSender.h"
#include "model/RoomModeration.h"
#include "model/RoomToolOrders.h"
#include "model/RoomToolSender.h"
#include "model/RoomTools.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

namespace {

// Each order as one line: what it is and its values.
class OrderLog final : public ModerationSender, public RoomToolSender
{
public:
    // The lines built by these overrides are the exact texts the tables expect, so a change of
    // wording here means changing the rows too.
    void SendRoomChat(const QString& text) override { sent << "chat " + text; }
    void SendForceDisconnect(const QString& userId) override { sent << "cut " + userId; }
    void SendRoomChatBan(const QString& userId) override { sent << "room ban " + userId; }
    void SendChatRestriction(int flag, int seconds) override
    {
        sent << QStringLiteral("restrict %1 %2").arg(flag).arg(seconds);
    }
    void SendChatBan(const QString& userId, int minutes) override
    {
        sent << QStringLiteral("ban %1 %2").arg(userId).arg(minutes);
    }
    void SendChannelChat(int channel, const QString& text) override
    {
        sent << QStringLiteral("channel %1 %2").arg(channel).arg(text);
    }

    void SendOperatorCall(const QString& password, const QString& text, int callKind) override
    {
        sent << QStringLiteral("call %1 %2 %3").arg(password, text).arg(callKind);
    }
    void SendThankPoints(const QString& id, const QString& nick, const QString& key,
                         qint64 points) override
    {
        sent << QStringLiteral("thank %1 %2 %3 %4").arg(id, nick, key).arg(points);
    }
    void SendJudgment(int verdict) override { sent << QStringLiteral("judge %1").arg(verdict); }
    // The memo's text is left out of the line, so the tests check only who receives one.
    void SendMemo(const QString& to, const QString&) override { sent << "memo " + to; }
    void SendInviteListRequest(qint32 dialog) override
    {
        sent << QStringLiteral("invite list %1").arg(dialog);
    }
    void SendInvitation(const QString& password, const QString& invitee,
                        const QString& message) override
    {
        sent << QStringLiteral("invite %1 %2 %3").arg(password, invitee, message);
    }
    void SendGreetingMacros(const QString& id, const QStringList& texts) override
    {
        sent << QStringLiteral("macros %1 %2").arg(id, texts.join(','));
    }
    void SendMoveListRequest() override { sent << "move list"; }
    void SendAbsenceWinClaim() override { sent << "absence win"; }

    // Lines stand in the order of the calls. A test with several phases has to clear the list
    // between them.
    QStringList sent;
};

// kim's game room (hall 1, room 30) with its orders recorded.
struct OrderedGame : ExchangeGame
{
    // The nick "Lee" differs from the id "lee" only in its capital, which is enough to show a swap
    // of the two in a line such as "thank lee Lee  5". The site goes to the member and not to the
    // tools.
    explicit OrderedGame(int role, int site = 4) : ExchangeGame(role)
    {
        log.member.site = site;
        info().Channel = 1;
        info().RoomNo = 30;
        info().White.Nick = QStringLiteral("Lee");
    }
    // Must stay declared before moderation and tools: members are built in this order, and both
    // take a reference to it.
    OrderLog orders;
    RoomModeration moderation{game.Info(), orders};
    // The 4 is fixed and does not follow the constructor's site. The operator call rows pass the
    // same 4 to OperatorCallText to build the text they expect.
    RoomToolOrders tools{game, orders, 4};
};

using Order = std::function<void(OrderedGame&)>;

} // namespace

class TestRoomOrders : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this once before the first test, so all tests here see the same SiteName.
    void initTestCase() { SiteName = "quibeng"; }
    void observerItems_data();
    void observerItems();
    void orders_data();
    void orders();
    void helpRequestsAreCountedPerRoom();
    void judgmentTellsTheAbsentAndKeepsItsLine();
    void judgmentIsSentWhenItsFileCannotBeWritten();
};

// An item can have two results: orders sent at once, and an action handed back for the window to
// carry out. The "left" and "sent" columns hold one each, and an empty "row" means that nobody is
// selected.
void TestRoomOrders::observerItems_data()
{
    using Action = RoomMenus::Action;
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("site");
    QTest::addColumn<QString>("row");
    QTest::addColumn<int>("left"); // what is left to the window
    QTest::addColumn<QStringList>("sent");
    // N16 finds its target in White's seat and so needs no selection, while N8 in the next row
    // takes the selected "choi". Both send the chat line and still leave RoomOrder to the window.
    QTest::newRow("order to white")
        << "N16" << 0 << 92 << "" << int(Action::RoomOrder) << QStringList{"chat 90lee"};
    QTest::newRow("order to an observer")
        << "N8" << 0 << 92 << "choi" << int(Action::RoomOrder) << QStringList{"chat 90choi"};
    QTest::newRow("cut off black")
        << "N13" << 0 << 92 << "" << int(Action::ForceDisconnect) << QStringList{"cut park"};
    // The three N6 rows differ in role and selection. A player with "choi" selected sends the ban,
    // an observer gets Refuse, and without a selection the result is Nothing. The last two send no
    // order.
    QTest::newRow("chat ban by a player")
        << "N6" << 1 << 4 << "choi" << int(Action::ChatBan) << QStringList{"room ban choi"};
    QTest::newRow("chat ban by an observer")
        << "N6" << 0 << 4 << "choi" << int(Action::Refuse) << QStringList{};
    QTest::newRow("chat ban without a selection")
        << "N6" << 1 << 4 << "" << int(Action::Nothing) << QStringList{};
    QTest::newRow("all observers' chat")
        << "N19" << 0 << 92 << "" << int(Action::ToggleAllObservers) << QStringList{};
    QTest::newRow("the tools' items")
        << "N3" << 0 << 4 << "choi" << int(Action::Tool) << QStringList{};
}

void TestRoomOrders::observerItems()
{
    QFETCH(QString, item);
    QFETCH(int, role);
    QFETCH(int, site);
    QFETCH(QString, row);
    QFETCH(int, left);
    QFETCH(QStringList, sent);
    OrderedGame g(role, site);
    // The orders are sent during this call, so the log is compared only after it.
    QCOMPARE(int(g.moderation.ObserverItem(item, g.log.member, row).kind), left);
    QCOMPARE(g.orders.sent, sent);
}

void TestRoomOrders::orders_data()
{
    QTest::addColumn<int>("role");
    // The column stores a function, so each row can call a different method with its own
    // arguments. The test hands it a new OrderedGame, and no row sees the orders of another.
    QTest::addColumn<Order>("order");
    QTest::addColumn<QStringList>("sent");
    // The length sent matches the last digits of the item number: 200010 gives 10 seconds here,
    // 100001 in the next row gives 1 minute.
    QTest::newRow("one-line rule of ten seconds")
        << 0 << Order([](OrderedGame& g) { g.moderation.BanItem(200010, QString()); })
        << QStringList{"restrict 1 10"};
    QTest::newRow("ban of a minute")
        << 0 << Order([](OrderedGame& g) { g.moderation.BanItem(100001, "choi"); })
        << QStringList{"ban choi 1"};
    // A ban needs a user id. With an empty one nothing is sent, whereas the one-line rule above
    // applies to the room and works without a selection.
    QTest::newRow("ban with nobody selected")
        << 0 << Order([](OrderedGame& g) { g.moderation.BanItem(100001, QString()); })
        << QStringList{};
    // True means silenced, although the method's name could be read the other way: it sends flag
    // 1, and false sends flag 0.
    QTest::newRow("observers silenced")
        << 0 << Order([](OrderedGame& g) { g.moderation.AllObserversChat(true); })
        << QStringList{"restrict 1 0"};
    QTest::newRow("observers talking")
        << 0 << Order([](OrderedGame& g) { g.moderation.AllObserversChat(false); })
        << QStringList{"restrict 0 0"};
    QTest::newRow("a player silences his room")
        << 1 << Order([](OrderedGame& g) { g.moderation.SilentRoomChanged(true, false, true); })
        << QStringList{"restrict 0 0"};
    QTest::newRow("an observer's option stays his")
        << 0 << Order([](OrderedGame& g) { g.moderation.SilentRoomChanged(false, false, true); })
        << QStringList{};
    // The choice and the value sent run opposite ways: choice 0 is sent as 1, choice 1 as 0.
    QTest::newRow("the operator asked to come")
        << 1 << Order([](OrderedGame& g) { g.tools.CallOperator(QString(), "slow", 0, "pw"); })
        << QStringList{"call pw " + RoomTools::OperatorCallText(4, QString(), "slow") + " 1"};
    QTest::newRow("the operator only told")
        << 1 << Order([](OrderedGame& g) { g.tools.CallOperator(QString(), "slow", 1, "pw"); })
        << QStringList{"call pw " + RoomTools::OperatorCallText(4, QString(), "slow") + " 0"};
    // The two blanks before the 5 stand around an empty key.
    QTest::newRow("thanks to white")
        << 1 << Order([](OrderedGame& g) { g.tools.Thank(5); }) << QStringList{"thank lee Lee  5"};
    QTest::newRow("no points chosen")
        << 1 << Order([](OrderedGame& g) { g.tools.Thank(std::nullopt); }) << QStringList{};
    // A choice of 0 points sends nothing, just like no choice at all.
    QTest::newRow("nought points")
        << 1 << Order([](OrderedGame& g) { g.tools.Thank(0); }) << QStringList{};
    QTest::newRow("invitation list")
        << 1 << Order([](OrderedGame& g) { g.tools.AskInviteList(1073741830); })
        << QStringList{"invite list 1073741830"};
    QTest::newRow("invitation") << 1 << Order([](OrderedGame& g) {
        g.tools.Invite("pw", "choi", "come in");
    }) << QStringList{"invite pw choi come in"};
    // Entry 0 is skipped, so 13 entries make 12 texts: "hello", ten empty ones and "bye", joined
    // by eleven commas. Empty texts are sent too, which keeps each later one in its place.
    QTest::newRow("greeting macros from the first") << 1 << Order([](OrderedGame& g) {
        std::array<QString, 13> macros;
        macros[0] = "unused";
        macros[1] = "hello";
        macros[12] = "bye";
        g.tools.SendGreetingMacros("kim", macros);
    }) << QStringList{"macros kim hello,,,,,,,,,,,bye"};
    QTest::newRow("reload while playing")
        << 1 << Order([](OrderedGame& g) { QVERIFY(g.tools.Reload()); })
        << QStringList{"move list"};
    QTest::newRow("no reload after the game") << 1 << Order([](OrderedGame& g) {
        g.info().RoomState = RoomStates::Over;
        QVERIFY(!g.tools.Reload());
    }) << QStringList{};
    QTest::newRow("win by absence") << 1 << Order([](OrderedGame& g) { g.tools.ClaimAbsenceWin(); })
                                    << QStringList{"absence win"};
}

void TestRoomOrders::orders()
{
    QFETCH(int, role);
    QFETCH(Order, order);
    QFETCH(QStringList, sent);
    OrderedGame g(role);
    order(g);
    QCOMPARE(g.orders.sent, sent);
}

// The lobby hears of a request from the halls 2 to 499 only; the room's
// count of each kind lasts as long as the room.
void TestRoomOrders::helpRequestsAreCountedPerRoom()
{
    OrderedGame g(1);
    g.log.member.currentHall = 2;
    // An empty result means that the request went out and there is no box to show.
    QVERIFY(!g.moderation.RequestHelp(1, g.log.member));
    // From hall 2 the request goes to channel 502 first and then into the room's chat.
    QCOMPARE(g.orders.sent, (QStringList{"channel 502 -_+-1,2,1,30,kim", "chat 21-_+-2,1"}));
    g.orders.sent.clear();
    // Hall 500 lies just past the range, so the two requests below send one chat line each and
    // nothing to a channel.
    g.log.member.currentHall = 500;
    QVERIFY(!g.moderation.RequestHelp(1, g.log.member));
    QVERIFY(!g.moderation.RequestHelp(1, g.log.member));
    QCOMPARE(g.orders.sent.size(), 2);
    // The request from hall 2 counts along with the two from hall 500, so this fourth one is over
    // the limit of three. It returns a box and adds nothing to the log.
    const std::optional<RoomBox> fourth = g.moderation.RequestHelp(1, g.log.member);
    QVERIFY(fourth);
    QCOMPARE(BoxLine(*fourth), "warn@screen t2 264 [" + MessageText(1821) + "] 3s");
    QCOMPARE(g.orders.sent.size(), 2);

    // A new room with its own RoomModeration starts from zero again, so the count must not be
    // shared between rooms.
    OrderedGame other(1);
    QVERIFY(!other.moderation.RequestHelp(1, other.log.member));
}

void TestRoomOrders::judgmentTellsTheAbsentAndKeepsItsLine()
{
    OrderedGame g(0);
    // Only White is away. sendMemos is on for the judgment as a whole, yet the memo goes to "lee"
    // alone because "park" is present.
    g.info().White.Present = 0;
    g.info().Black.Present = 1;
    QTemporaryDir folder;
    const QString path = folder.filePath(QLatin1String(RoomTools::JudgmentFile));
    RoomToolOrders::Judgment judgment;
    judgment.blackChosen = true;
    judgment.sendMemos = true;
    judgment.whiteName = "lee";
    judgment.blackName = "park";
    const QDateTime now(QDate(2026, 3, 1), QTime(10, 0));
    // An empty text means that the file was written. Time and path are passed in, so the test
    // depends neither on the current time nor on a fixed folder.
    QCOMPARE(g.tools.Judge(judgment, now, path), QString());
    // Choosing Black is sent as verdict 1, and the verdict goes out before the memo.
    QCOMPARE(g.orders.sent, (QStringList{"judge 1", "memo lee"}));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Only White's name is looked for, so the layout of the line in the file is not fixed by this
    // test.
    QCOMPARE(QString::fromUtf8(file.readAll()).contains(QLatin1String("lee")), true);
}

void TestRoomOrders::judgmentIsSentWhenItsFileCannotBeWritten()
{
    OrderedGame g(0);
    // With both players present no memo is due, which leaves the verdict as the only order
    // expected.
    g.info().White.Present = 1;
    g.info().Black.Present = 1;
    QTemporaryDir folder;
    RoomToolOrders::Judgment judgment;
    judgment.whiteChosen = true;
    judgment.sendMemos = true;
    judgment.whiteName = "lee";
    judgment.blackName = "park";
    // A folder stands where the file would be.
    const QString error = g.tools.Judge(judgment, QDateTime::currentDateTime(), folder.path());
    // The failure comes back as a text for the user, but the verdict, 2 for White, must have been
    // sent all the same.
    QVERIFY(!error.isEmpty());
    QCOMPARE(g.orders.sent, QStringList{"judge 2"});
}

QTEST_MAIN(TestRoomOrders)
#include "tst_roomorders.moc"
