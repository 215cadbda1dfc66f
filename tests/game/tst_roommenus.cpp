/*
 * Checks what the room's menus decide, without opening a menu. The functions under test take plain
 * values such as site, member type, role and selected id, and return flags, an action or a
 * request; message boxes are compared as one line of text. Most calls stand alone. Only the help
 * requests carry state from call to call, so the order of calls in that test matters.
 */
#include "Catalogue.h"
#include "ExchangeFakes.h"
#include "Sites.h"
#include "model/RoomMenus.h"
#include "model/RoomRecord.h"

#include <QTest>

using namespace RoomMenus;

class TestRoomMenus : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before the first test, so the name holds for every row.
    void initTestCase() { SiteName = "quibeng"; }
    void observerItems_data();
    void observerItems();
    void observerActions_data();
    void observerActions();
    void banItems_data();
    void banItems();
    void helpMenu_data();
    void helpMenu();
    void helpRequests();
};

void TestRoomMenus::observerItems_data()
{
    QTest::addColumn<int>("site");
    QTest::addColumn<int>("memberType");
    // Five fixed places, a letter where the item is shown and a dash where it is not: "RJ-C-"
    // means referee, judgment and chat ban.
    QTest::addColumn<QString>("shown"); // referee, judgment, operators, chat ban, line ban
    QTest::newRow("English edition") << 4 << 3 << "-----";
    QTest::newRow("Korean edition") << 1 << 3 << "RJ---";
    // Differs from the row above only in the member type, so the type alone brings the chat ban
    // here.
    QTest::newRow("Korean edition, chat-colour member") << 1 << 8 << "RJ-C-";
    QTest::newRow("site 5") << 5 << 3 << "R----";
    QTest::newRow("Japanese edition") << 11 << 3 << "-----";
    QTest::newRow("engine edition") << 16 << 3 << "R----";
    QTest::newRow("operator edition") << 92 << 3 << "RJOCL";
}

void TestRoomMenus::observerItems()
{
    QFETCH(int, site);
    QFETCH(int, memberType);
    QFETCH(QString, shown);
    const ObserverItems items = ObserverItemsOf(site, memberType);
    // Putting the five flags into one string lets a failure show all of them at once.
    const QString got = QString(items.referee ? 'R' : '-') + (items.judgment ? 'J' : '-') +
                        (items.operators ? 'O' : '-') + (items.chatBan ? 'C' : '-') +
                        (items.lineBan ? 'L' : '-');
    QCOMPARE(got, shown);
}

void TestRoomMenus::observerActions_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("site");
    QTest::addColumn<QString>("row"); // the selected observer's id
    // Kept as an int, so the enumeration need not be known to the meta-type system.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("target");
    QTest::newRow("all observers' chat")
        << "N19" << 0 << 92 << "" << int(Action::ToggleAllObservers) << "";
    // The four player items take their target from the room, not from the list: N16 and N12 give
    // White's id, N17 and N13 Black's, with no observer selected.
    QTest::newRow("order to white") << "N16" << 0 << 92 << "" << int(Action::RoomOrder) << "lee";
    QTest::newRow("order to black") << "N17" << 0 << 92 << "" << int(Action::RoomOrder) << "park";
    QTest::newRow("cut off white")
        << "N12" << 0 << 92 << "" << int(Action::ForceDisconnect) << "lee";
    QTest::newRow("cut off black")
        << "N13" << 0 << 92 << "" << int(Action::ForceDisconnect) << "park";
    QTest::newRow("chat ban without a selection")
        << "N6" << 1 << 4 << "" << int(Action::Nothing) << "";
    QTest::newRow("chat ban by a player")
        << "N6" << 1 << 4 << "choi" << int(Action::ChatBan) << "choi";
    // The role decides on an ordinary edition: the same choice that a player may make is refused
    // to an observer. The next row lifts this for site 92.
    QTest::newRow("chat ban by an observer")
        << "N6" << 0 << 4 << "choi" << int(Action::Refuse) << "";
    QTest::newRow("chat ban by an operator's observer")
        << "N6" << 0 << 92 << "choi" << int(Action::ChatBan) << "choi";
    // The acting member is kim, so choosing the own row does nothing and shows no box.
    QTest::newRow("no chat ban of oneself")
        << "N6" << 1 << 4 << "kim" << int(Action::Nothing) << "";
    QTest::newRow("order to an observer")
        << "N8" << 0 << 92 << "choi" << int(Action::RoomOrder) << "choi";
    QTest::newRow("the tools' items") << "N3" << 0 << 4 << "choi" << int(Action::Tool) << "choi";
}

void TestRoomMenus::observerActions()
{
    QFETCH(QString, item);
    QFETCH(int, role);
    QFETCH(int, site);
    QFETCH(QString, row);
    QFETCH(int, kind);
    QFETCH(QString, target);
    TCurRoomInfo info;
    info.OwnRole = role;
    info.White.Id = "lee";
    // Keeps the room in line with the role: as Black the member is kim, and with role 0 kim is
    // neither player.
    info.Black.Id = role == 1 ? "kim" : "park";
    RoomMember member;
    member.id = "kim";
    member.site = site;
    const Action action = ObserverAction(item, info, member, row);
    QCOMPARE(int(action.kind), kind);
    QCOMPARE(action.target, target);
    // Only a refusal has a box to show, so the others are not checked for one.
    if (action.kind == Action::Refuse)
        QCOMPARE(BoxLine(action.box), QString("warn@screen t2 100 3s"));
}

void TestRoomMenus::banItems_data()
{
    QTest::addColumn<int>("tag");
    QTest::addColumn<bool>("lineRule");
    QTest::addColumn<int>("value");
    QTest::newRow("one minute") << 100001 << false << 1;
    // The tag is the base 100000 plus the minutes: 72 * 60 = 4320 gives 104320. From the base
    // 200000 the remainder counts seconds for the line rule, and a remainder of zero lifts it.
    QTest::newRow("72 hours") << 100000 + 72 * 60 << false << 72 * 60;
    QTest::newRow("ten seconds") << 200010 << true << 10;
    QTest::newRow("rule lifted") << 200000 << true << 0;
}

void TestRoomMenus::banItems()
{
    QFETCH(int, tag);
    QFETCH(bool, lineRule);
    QFETCH(int, value);
    const BanItem item = BanItemOf(tag);
    QCOMPARE(item.lineRule, lineRule);
    QCOMPARE(item.value, value);
}

void TestRoomMenus::helpMenu_data()
{
    QTest::addColumn<int>("site");
    QTest::addColumn<int>("memberType");
    QTest::addColumn<bool>("player");
    QTest::addColumn<int>("help");
    QTest::newRow("player") << 4 << 3 << true << int(Help::Open);
    QTest::newRow("observer") << 4 << 3 << false << int(Help::OnlyPlayers);
    // The member type matters by site: type 3 finds the menu open on site 4 but not on site 11,
    // where type 2 does.
    QTest::newRow("free member of site 11") << 11 << 3 << true << int(Help::MembersOnly);
    QTest::newRow("paying member of site 11") << 11 << 2 << true << int(Help::Open);
}

void TestRoomMenus::helpMenu()
{
    QFETCH(int, site);
    QFETCH(int, memberType);
    QFETCH(bool, player);
    QFETCH(int, help);
    RoomMember member;
    member.site = site;
    member.memberType = memberType;
    QCOMPARE(int(HelpMenu(member, player)), help);
}

// The lobby hears of a request only from the halls 2 to 499; a kind asked
// three times, or a restricted member's second request, is refused.
void TestRoomMenus::helpRequests()
{
    RoomMember member;
    member.id = "kim";
    member.currentHall = 2;
    HelpRequests requests;
    // The same requests object goes into each call and remembers what was asked before.
    HelpRequest first = RequestHelp(requests, 1, member, 30);
    QVERIFY(!first.refused);
    // The channel is 500 plus the hall number, here 2.
    QCOMPARE(first.channel, 502);
    QCOMPARE(first.lobbyText, QString("-_+-1,2,1,30,kim"));
    QCOMPARE(first.roomLine, QString("21-_+-2,1"));
    // One past the last hall the lobby hears from: the channel is 0, but the room still gets its
    // line. The last number in that line is the kind asked, here 4.
    member.currentHall = 500;
    const HelpRequest fromHall500 = RequestHelp(requests, 4, member, 30);
    QCOMPARE(fromHall500.channel, 0);
    QCOMPARE(fromHall500.roomLine, QString("21-_+-1,4"));
    // These two calls only bring kind 1 to three requests, counting the first one above. Kind 4
    // does not add to that, so the next request of kind 1 is the one refused.
    RequestHelp(requests, 1, member, 30);
    RequestHelp(requests, 1, member, 30);
    const HelpRequest fourth = RequestHelp(requests, 1, member, 30);
    QVERIFY(fourth.refused);
    QCOMPARE(BoxLine(fourth.box), "warn@screen t2 264 [" + MessageText(1821) + "] 3s");

    member.memberType = 3;
    // Starts from an empty count, so the refusal below comes from the member type and not from the
    // requests above.
    HelpRequests restricted;
    QVERIFY(!RequestHelp(restricted, 2, member, 30).refused);
    // Kind 3 was not asked before, but a restricted member gets one request in all, whatever its
    // kind. The box carries another message number than the one for a repeated kind.
    QCOMPARE(BoxLine(RequestHelp(restricted, 3, member, 30).box), QString("warn@screen t2 343 3s"));
}

QTEST_MAIN(TestRoomMenus)
#include "tst_roommenus.moc"
