/*
 * Checks how a hall list reply becomes the hall table, the lobby's menus and the entry into a
 * default hall. A test passes a reply body to Halls, or sends it from the test server through the
 * client connection and dispatcher. It then compares two records of the outcome: the effects
 * logged by the fakes, and the frames that reached the server. The state object, connection and
 * effect log outlive each test, so init resets the state and drains both records before every one.
 */
#include "../TestClientState.h"
#include "../core/DispatchFakes.h"
#include "Sites.h"
#include "TestServer.h"
#include "TfrmWaitRoom.h"
#include "dispatch/Dispatcher.h"
#include "dispatch/Halls.h"
#include "net/Frame.h"
#include "net/TComm.h"
#include "records/MenuInfo.h"
#include "records/RoomTable.h"
#include "session/ClientState.h"
#include "session/TMyInfo.h"

#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

// One hall record of the (2,1) reply.
QString Hall(int number, int kind, const QString& title, const QString& letter, int isDefault,
             const QString& status = "1")
{
    // The fourth field is the constant class 1, which hallTitles reads back. Hall(20, 2,
    // "Free-Hall 20", "A", 1) gives "20||2|1|Free-Hall 20||A|1|1|".
    return QStringLiteral("%1||%2|1|%3||%4|%5|%6|")
        .arg(number)
        .arg(kind)
        .arg(title, letter)
        .arg(isDefault)
        .arg(status);
}

QString List(const QStringList& halls, int count = -1)
{
    // Records end in their own bar, so they are joined without a separator. An explicit count lets
    // the header disagree with the records that follow.
    return QStringLiteral("|%1|").arg(count < 0 ? halls.size() : count) + halls.join(QString());
}

QStringList Names(const QTreeWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(1) + "/" + list->topLevelItem(i)->text(2);
    return out;
}

} // namespace

class TestHalls : public QObject
{
    Q_OBJECT

    TestClientState m_state;
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void hallListFillsTableMenusAndEntersTheDefault();
    void defaultHall_data();
    void defaultHall();
    void partnerEditionShowsTheWebMenu();
    void hallTitles_data();
    void hallTitles();
    void switchScreenLeavesTheLobby_data();
    void switchScreenLeavesTheLobby();
    void userChanges_data();
    void userChanges();
    void statusOnlyOnTheLobbyScreen();
    void longHallListEntersTheDefault();

private:
    QStringList sent();

    TestServer server;
    TComm comm;
    // Built from m_state, which must stay declared above it because members are initialised in
    // declaration order.
    Dispatcher dispatcher{m_state};
    std::unique_ptr<FakeServices> fakes;
    std::unique_ptr<TfrmWaitRoom> lobby;
};

void TestHalls::initTestCase()
{
    // One connection serves all the tests, so frames left by one test would show up in the next
    // unless they are drained.
    QVERIFY(server.listen());
    dispatcher.Bind(&comm);
    QVERIFY(server.connectClient(comm));
}

void TestHalls::init()
{
    m_state.Fresh();
    SiteName = "quibbaduk";
    m_state.MyInfo.UserId = "kim";
    fakes = std::make_unique<FakeServices>(m_state);
    lobby = std::make_unique<TfrmWaitRoom>(m_state);
    Services::Install(lobby.get());
    // Discards whatever the setup sent or logged, since the tests compare complete lists of frames
    // and effects.
    sent();
    Effects().clear();
}

void TestHalls::cleanup()
{
    // Reverse order of init, so the fakes outlive the lobby built after them.
    lobby.reset();
    fakes.reset();
}

QStringList TestHalls::sent()
{
    // Every frame in flight has arrived once a keep-alive sent after them has.
    const qsizetype marker = server.frames().size();
    comm.Send(Frame::Build(0, 0, 3, 1, "|"));
    server.waitForFrames(int(marker) + 1);
    QStringList out;
    // Keep-alives have major 0 and are left out, so no expected list has to mention them.
    for (const RecordedFrame& f : server.frames())
        if (f.url.Major != 0)
            out << QStringLiteral("%1/%2:%3").arg(f.url.Major).arg(f.url.Minor).arg(f.url.Body);
    // Each call therefore reports only what came since the previous one. Tests also call it just
    // to drop frames they don't care about.
    server.clearFrames();
    return out;
}

void TestHalls::hallListFillsTableMenusAndEntersTheDefault()
{
    // Shows up as "Yes-" in the 5/4 status frame below; statusOnlyOnTheLobbyScreen, which leaves
    // it unset, expects "No-".
    m_state.MyInfo.AcceptGames = true;
    Halls::HandleHallList(List({Hall(20, 2, "Free-Hall 20", "A", 1), Hall(600, 2, "Ch", "B", 0),
                                Hall(120, 3, "School-Hall 120", "C", 0)}));
    QCOMPARE(m_state.MenuInfo.HallNo[1], 20);
    // Hall 600 takes no slot: hall 120 follows hall 20 directly, and menu B stays empty with its
    // tab, index 1, hidden.
    QCOMPARE(m_state.MenuInfo.HallNo[2], 120);
    QCOMPARE(m_state.MenuInfo.HallNo[3], 0);
    QCOMPARE(Names(lobby->lvMenu1), QStringList{"Hall 20/20"});
    QVERIFY(Names(lobby->lvMenu2).isEmpty());
    QCOMPARE(Names(lobby->lvMenu3), QStringList{"Hall 120/120"});
    QVERIFY(!lobby->pgcMenu->isTabVisible(1));
    QVERIFY(lobby->pgcMenu->isTabVisible(2));
    QCOMPARE(lobby->CurrentHall(), 20);
    QCOMPARE(m_state.MenuInfo.Screen, 2);
    QCOMPARE(Effects(), QStringList{"main.ShowScreenPanel 2"});
    // The 3/1 frame carries the hall number plus 500. The hall's kind picks the major of the entry
    // frame: kind 2 goes out as 5/1, kind 3 as 4/1.
    QCOMPARE(sent(), (QStringList{"3/1:|520|", "5/1:|20|"}));

    // The hall is entered: the status, then the lists with the lobby's handle.
    TRRUrl entered;
    // The server's answer is built by hand and given straight to the dispatcher, without a trip
    // over the wire.
    entered.Major = 5;
    entered.Minor = 1;
    entered.Status = 1;
    entered.Body = "|20|";
    dispatcher.HandleRoomFrame(entered);
    QCOMPARE(sent(), (QStringList{"5/4:|20|Yes-||", "5/3:|20|50|", "5/6:|20|50|"}));
    QCOMPARE(server.frames().size(), 0);
}

void TestHalls::defaultHall_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QStringList>("effects");
    QTest::addColumn<QStringList>("frames");
    const QString box = "main.ShowPlainMessage " + Halls::NoDefaultHallText();
    // Both halls qualify and the later one wins: hall 2, of kind 3, hence major 4.
    QTest::newRow("the last default A hall")
        << List({Hall(1, 2, "a", "A", 1), Hall(2, 3, "b", "A", 1)})
        << QStringList{"main.ShowScreenPanel 2"} << QStringList{"3/1:|502|", "4/1:|2|"};
    // Hall 1 is in menu B, and hall 2 has a lower-case letter, which does not match "A". The lobby
    // screen still opens after the message.
    QTest::newRow("a default flag outside menu A counts not")
        << List({Hall(1, 2, "a", "B", 1), Hall(2, 3, "b", "a", 1)})
        << QStringList{box, "main.ShowScreenPanel 2"} << QStringList{};
    QTest::newRow("no records") << List({}) << QStringList{box, "main.ShowScreenPanel 2"}
                                << QStringList{};
    // The header promises 90 records but two follow; reading must stop at the end of the text and
    // still honour hall 3.
    QTest::newRow("count beyond the records present")
        << List({Hall(1, 2, "a", "A", 0), Hall(3, 2, "c", "A", 1)}, 90)
        << QStringList{"main.ShowScreenPanel 2"} << QStringList{"3/1:|503|", "5/1:|3|"};
    // Hall 9 would win as the last default, but kind 7 keeps it out of the table, so the choice
    // stays with hall 1.
    QTest::newRow("a hall kind without a room major is refused")
        << List({Hall(1, 2, "a", "A", 1), Hall(9, 7, "z", "A", 1)})
        << QStringList{"main.ShowScreenPanel 2"} << QStringList{"5/1:|1|"};
}

void TestHalls::defaultHall()
{
    QFETCH(QString, body);
    QFETCH(QStringList, effects);
    QFETCH(QStringList, frames);
    Halls::HandleHallList(body);
    QCOMPARE(Effects(), effects);
    // Without a default hall 0 is entered, of kind 0, so nothing can go out.
    QCOMPARE(sent(), frames);
    QVERIFY(m_state.MenuInfo.Find(9) == 0);
}

void TestHalls::partnerEditionShowsTheWebMenu()
{
    SiteName = "grosteval";
    // Confirms that this site name maps to number 5, the one whose menu page is set next. The web
    // menu then replaces the lobby: hall 1 is a default but is not entered.
    QCOMPARE(CurrentSite(), 5);
    m_state.Deploy.Partner5MenuPage = "https://partner.example/menu";
    Halls::HandleHallList(List({Hall(1, 2, "a", "A", 1)}));
    QCOMPARE(Effects(), (QStringList{"main.ShowWebMenuPage https://partner.example/menu",
                                     "main.ShowScreenPanel 1"}));
    QCOMPARE(lobby->CurrentHall(), 0);
    QCOMPARE(sent(), QStringList{});
}

void TestHalls::hallTitles_data()
{
    QTest::addColumn<int>("hall");
    QTest::addColumn<QString>("title");
    QTest::newRow("hall below 100 joins both parts") << 20 << "Free-Hall";
    QTest::newRow("hall from 100 shows the second part") << 120 << "Hall";
    QTest::newRow("a title without a dash") << 30 << "Plain";
    QTest::newRow("a hall not listed") << 40 << " ";
}

void TestHalls::hallTitles()
{
    QFETCH(int, hall);
    QFETCH(QString, title);
    // Halls 20 and 120 share one title, so only the number decides which form is shown. Hall 40 is
    // absent and yields a single space, kind and class 0 and an empty status.
    Halls::HandleHallList(List({Hall(20, 2, "Free-Hall", "A", 0), Hall(120, 2, "Free-Hall", "A", 0),
                                Hall(30, 2, "Plain", "A", 0, "0-closed")}));
    QCOMPARE(Halls::GetHallTitle(hall), title);
    QCOMPARE(Halls::GetHallKind(hall), hall == 40 ? 0 : 2);
    QCOMPARE(Halls::GetHallClass(hall), hall == 40 ? 0 : 1);
    QCOMPARE(Halls::GetHallStatus(hall), hall == 30   ? QStringLiteral("0-closed")
                                         : hall == 40 ? QString()
                                                      : "1");
}

void TestHalls::switchScreenLeavesTheLobby_data()
{
    QTest::addColumn<int>("hall");
    QTest::addColumn<int>("screen");
    QTest::addColumn<QStringList>("frames");
    // Only hall 20 also sends 3/3, with the same 520 that its entry used.
    QTest::newRow("hall 600 to the records") << 600 << 4 << QStringList{"5/5:|600|", "5/2:|600|"};
    QTest::newRow("hall 20 to no screen")
        << 20 << 0 << QStringList{"5/5:|20|", "5/2:|20|", "3/3:|520|"};
}

void TestHalls::switchScreenLeavesTheLobby()
{
    QFETCH(int, hall);
    QFETCH(int, screen);
    QFETCH(QStringList, frames);
    Halls::EnterHall(hall, 2, 1);
    // Drops the entry frames so that only those of leaving are compared.
    sent();
    Effects().clear();
    Halls::SwitchScreen(screen);
    QCOMPARE(sent(), frames);
    QCOMPARE(Effects(), QStringList{QStringLiteral("main.ShowScreenPanel %1").arg(screen)});
    QCOMPARE(m_state.MenuInfo.Screen, screen);
    // Away from the lobby, switching again sends nothing.
    Halls::SwitchScreen(0);
    QCOMPARE(sent(), QStringList{});
}

void TestHalls::userChanges_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<int>("lobbyHall");
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("applied");
    QTest::newRow("event of the lobby's hall") << "quibbaduk" << 20 << "|20|lee|" << true;
    QTest::newRow("another hall of the same major") << "quibbaduk" << 20 << "|21|lee|" << true;
    QTest::newRow("another hall of another major") << "quibbaduk" << 20 << "|30|lee|" << false;
    // Both kinds are 0 here and so equal, yet the event is refused: an unlisted hall matches
    // nothing.
    QTest::newRow("both halls not listed") << "quibbaduk" << 77 << "|88|lee|" << false;
    QTest::newRow("engine edition, another member") << "quibai" << 20 << "|20|lee|" << false;
    QTest::newRow("engine edition, the member") << "quibai" << 20 << "|20|kim|" << true;
}

void TestHalls::userChanges()
{
    QFETCH(QString, site);
    QFETCH(int, lobbyHall);
    QFETCH(QString, body);
    QFETCH(bool, applied);
    // Halls 20 and 21 are of kind 2 and hall 30 of kind 3, which makes 21 share the lobby's major
    // and 30 not. The list is loaded before the row's site is set.
    Halls::HandleHallList(
        List({Hall(20, 2, "a", "A", 0), Hall(21, 2, "b", "A", 0), Hall(30, 3, "c", "A", 0)}));
    SiteName = site;
    FakeLobby fake;
    fake.hall = lobbyHall;
    fake.hallKind = Halls::GetHallKind(lobbyHall);
    Services::Install(&fake);
    Effects().clear();
    // Code 1 becomes an update and 2 a removal, each passing the body on unchanged.
    Halls::HandleLobbyUserChange(1, body);
    Halls::HandleLobbyUserChange(2, body);
    const QStringList expected{"lobby.UpdateUser " + body, "lobby.RemoveUser " + body};
    QCOMPARE(Effects(), applied ? expected : QStringList{});
    // The fake is local to this function, so the real lobby takes its place again before it goes.
    Services::Install(lobby.get());
    sent();
}

void TestHalls::statusOnlyOnTheLobbyScreen()
{
    Halls::EnterHall(20, 2, 1);
    sent();
    Halls::ResendLobbyStatus(0);
    QCOMPARE(sent(), QStringList{"5/4:|20|No-||"});
    Halls::SwitchScreen(1);
    // Leaving the lobby sends frames of its own; they are dropped so the silence checked next
    // belongs to the resend alone.
    sent();
    Halls::ResendLobbyStatus(0);
    QCOMPARE(sent(), QStringList{});
}

// A list of some 468 KiB, mostly chat channels that are skipped, read from
// the wire: the default hall behind them is entered while the test waits.
void TestHalls::longHallListEntersTheDefault()
{
    QStringList halls;
    // Numbers run from 500 to 989 and then repeat (the 491st record is 500 again), while the
    // running count keeps the titles distinct.
    for (qsizetype size = 0; size < 468 * 1024; size += halls.last().size())
        halls << Hall(500 + halls.size() % 490, 2, "Channel-Chat " + QString::number(halls.size()),
                      "B", 0);
    // Placed last, so it can be entered only if the whole list was read.
    halls << Hall(20, 2, "Free-Hall 20", "A", 1);
    const QByteArray body = List(halls).toUtf8();
    // Watching starts before the frame is sent. The count of 1 then shows that the long body was
    // delivered as one message, however many reads it took.
    QSignalSpy arrived(&comm, &TComm::OnUrlRR);
    server.lastConnection()->sendFrame(0, 2, 1, 1, body);
    QTRY_COMPARE_WITH_TIMEOUT(arrived.count(), 1, 20000);
    QCOMPARE(m_state.MenuInfo.HallNo[1], 20);
    QCOMPARE(m_state.MenuInfo.HallNo[2], 0);
    QCOMPARE(lobby->CurrentHall(), 20);
    QCOMPARE(sent(), (QStringList{"3/1:|520|", "5/1:|20|"}));
}

QTEST_MAIN(TestHalls)
#include "tst_halls.moc"
