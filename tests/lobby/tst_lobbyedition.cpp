#include "Sites.h"
#include "model/LobbyEdition.h"

#include <QTest>

// The lobby's edition rules that come from more than one source: the site
// number, the broadcast edition's name, the catalogue's language and the
// rules shared with the rooms.
class TestLobbyEdition : public QObject
{
    Q_OBJECT

private slots:
    void editions_data();
    void editions();
    void operatorMenuWithoutOperatorTools();

    void cleanup() { SiteName = DefaultSiteName(); }
};

void TestLobbyEdition::editions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("streakQuestion");
    QTest::addColumn<bool>("pointEconomy");
    QTest::addColumn<bool>("voiceChat");
    QTest::addColumn<bool>("koreanLines");
    QTest::addColumn<bool>("operators");
    QTest::addColumn<int>("rightMenu");
    QTest::addColumn<int>("columns");
    QTest::addColumn<bool>("pagesOmitChatRooms");
    QTest::addColumn<bool>("changesOmitChatRooms");
    constexpr int none = int(ChatMenuModel::RightMenu::None);
    constexpr int member = int(ChatMenuModel::RightMenu::Member);
    constexpr int oper = int(ChatMenuModel::RightMenu::Operator);
    constexpr int standard = int(LobbyColumns::Standard);
    QTest::newRow("main") << "quibbaduk" << true << true << true << true << false << member
                          << standard << false << false;
    // The broadcast edition has the main site number; only the streak
    // question tells it apart.
    QTest::newRow("broadcast") << "vedidivuduz" << false << true << true << true << false << member
                               << standard << false << false;
    QTest::newRow("english") << "quibeng" << true << false << false << false << false << none
                             << standard << true << true;
    QTest::newRow("partner") << "grosteval" << true << false << true << true << false << none
                             << int(LobbyColumns::Partner) << false << false;
    QTest::newRow("japanese") << "quibjapan" << true << false << false << false << false << none
                              << int(LobbyColumns::Wide) << true << true;
    QTest::newRow("chinese") << "quibcha" << true << false << true << false << false << none
                             << standard << false << true;
    QTest::newRow("english engine") << "quibaieng" << true << false << true << false << false
                                    << none << standard << false << false;
    QTest::newRow("engine") << "quibai" << true << true << true << true << false << member
                            << standard << false << false;
    QTest::newRow("operators") << "admin" << true << true << true << true << true << oper
                               << standard << false << false;
}

void TestLobbyEdition::editions()
{
    QFETCH(QString, name);
    QFETCH(bool, pointEconomy);
    QFETCH(bool, koreanLines);
    SiteName = name;
    const LobbyEdition e = LobbyEdition::Current();
    QCOMPARE(e.site, GetSiteNumber(name));
    QTEST(e.streakQuestion, "streakQuestion");
    // Betting, streaks, point transfers and their notices come and go together.
    for (bool shown : {e.betting, e.streakButton, e.pointTransfer, e.pointNotices})
        QCOMPARE(shown, pointEconomy);
    QTEST(e.voiceChat, "voiceChat");
    // The one-line countdown is Korean text, and the blacklist waits for a
    // translation, on the same editions.
    QCOMPARE(e.koreanChatLines, koreanLines);
    QCOMPARE(e.blackList, koreanLines);
    QTEST(e.operatorTools, "operators");
    QTEST(int(e.chatRightMenu), "rightMenu");
    QTEST(int(e.columns), "columns");
    // The Chinese edition keeps those rooms in the pages and drops their changes.
    QTEST(e.pagesOmitChatRooms, "pagesOmitChatRooms");
    QTEST(e.changesOmitChatRooms, "changesOmitChatRooms");
    QCOMPARE(e.bannerPage.isEmpty(), false);
}

void TestLobbyEdition::operatorMenuWithoutOperatorTools()
{
    // Site 90 opens the operators' chat menu but has none of their tools,
    // and no banner.
    const LobbyEdition e = LobbyEdition::OfSite(90);
    QCOMPARE(e.chatRightMenu, ChatMenuModel::RightMenu::Operator);
    QVERIFY(!e.operatorTools);
    QVERIFY(!e.roomPointItems);
    QVERIFY(e.bannerPage.isEmpty());
    QVERIFY(LobbyEdition::OfSite(91).roomPointItems);
    QVERIFY(!LobbyEdition::OfSite(92).roomPointItems);
}

QTEST_GUILESS_MAIN(TestLobbyEdition)
#include "tst_lobbyedition.moc"
