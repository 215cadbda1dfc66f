/*
 * Checks the rules that RoomEdition derives from a site number, one table of expected values per
 * test. Qt Test runs a slot once for each row of the slot with the same name and the ending _data,
 * and the test reads the row's cells by column name. Two of the tests compare an edition with
 * fixed values. The third builds two editions of one site and compares them with each other, so
 * its table holds only site numbers.
 */
#include "model/RoomEdition.h"
#include "model/RoomTools.h"
#include "protocol/Protocol.h"

#include <QTest>

using Offer = RoomTools::BlackListOffer;
// The blackList column stores its cells as QVariants, which needs the type known to the meta-type
// system. The macro has to stand at global scope.
Q_DECLARE_METATYPE(RoomTools::BlackListOffer)

class TestRoomEdition : public QObject
{
    Q_OBJECT
private slots:
    void recordRulesByEdition_data();
    void recordRulesByEdition();
    void broadcastEditionKeepsItsSitesRules_data();
    void broadcastEditionKeepsItsSitesRules();
    void chatRuleNoticesByEdition_data();
    void chatRuleNoticesByEdition();
};

// What the record windows and member menus do for one member on an
// edition: rules whose editions overlap without being the same set.
void TestRoomEdition::recordRulesByEdition_data()
{
    QTest::addColumn<int>("site");
    QTest::addColumn<int>("memberType");
    QTest::addColumn<bool>("heldToOwnRecords");
    QTest::addColumn<Offer>("blackList");
    QTest::addColumn<bool>("saveChecked");
    QTest::addColumn<bool>("points");
    QTest::addColumn<bool>("rejudging");
    // The memberType column is an int and QTest checks the type of each streamed cell, so the
    // constant is taken as an int first.
    const int restricted = Protocol::RestrictedMemberType;
    QTest::newRow("Korean, restricted")
        << 1 << restricted << true << Offer::MembersOnly << true << false << false;
    QTest::newRow("Korean, member") << 1 << 2 << false << Offer::Offered << true << false << false;
    // The same member type gives different answers by site: held to the own records on 1 and 4,
    // but not here on 11. The black list varies separately, as site 4 holds the member and still
    // does not offer it.
    QTest::newRow("Japanese, restricted")
        << 11 << restricted << false << Offer::NotOffered << true << false << false;
    QTest::newRow("English, restricted")
        << 4 << restricted << true << Offer::NotOffered << true << false << false;
    QTest::newRow("engine English")
        << 16 << 2 << false << Offer::NotOffered << true << false << false;
    QTest::newRow("engine Korean") << 12 << 2 << false << Offer::Offered << true << false << false;
    QTest::newRow("sample site") << 0 << restricted << true << Offer::MembersOnly << false << false
                                 << false;
    QTest::newRow("operators 91") << 91 << 2 << false << Offer::Offered << false << true << true;
    // Rejudging is read from the edition without the member type, so the false here against the
    // true of 91 and 93 comes from the site, not from the restricted member.
    QTest::newRow("operators 92") << 92 << restricted << true << Offer::MembersOnly << false << true
                                  << false;
    QTest::newRow("operators 93") << 93 << 2 << false << Offer::Offered << false << true << true;
}

void TestRoomEdition::recordRulesByEdition()
{
    QFETCH(int, site);
    QFETCH(int, memberType);
    const RoomEdition edition = RoomEdition::OfSite(site);
    // QTEST compares with the named cell of the current row. The name must match an addColumn
    // call, and the value must have that column's type.
    QTEST(edition.Restricts(memberType), "heldToOwnRecords");
    QTEST(RoomTools::BlackListFor(edition, memberType), "blackList");
    QTEST(edition.recordSaveCheck, "saveChecked");
    QTEST(edition.recordPoints, "points");
    QTEST(edition.recordRejudging, "rejudging");
    // The rooms' own table by site answers as the edition does.
    QCOMPARE(RoomTools::BlackListFor(site, memberType),
             RoomTools::BlackListFor(edition, memberType));
}

// The broadcast edition shares its site number: it changes the try-out
// board and the result view, and every rule of the site stays.
void TestRoomEdition::broadcastEditionKeepsItsSitesRules_data()
{
    QTest::addColumn<int>("site");
    for (int site : {0, 1, 4, 11, 16, 92})
        QTest::addRow("site %d", site) << site;
}

void TestRoomEdition::broadcastEditionKeepsItsSitesRules()
{
    QFETCH(int, site);
    const RoomEdition main = RoomEdition::OfSite(site);
    // The second argument picks the broadcast edition of the same site.
    const RoomEdition tv = RoomEdition::OfSite(site, true);
    // All three flags swap between the editions. Both are held to fixed values, as two equally
    // wrong editions would pass a mere comparison.
    QVERIFY(main.tryOutFiles && !main.tryOutVariation && !main.compactResultView);
    QVERIFY(!tv.tryOutFiles && tv.tryOutVariation && tv.compactResultView);
    // With equal site numbers, code that looks only at the number cannot tell the two editions
    // apart; the flags above can.
    QCOMPARE(tv.site, main.site);
    QCOMPARE(tv.restrictedMembers, main.restrictedMembers);
    QCOMPARE(tv.blackList, main.blackList);
    QCOMPARE(tv.recordSaveCheck, main.recordSaveCheck);
    QCOMPARE(tv.recordPoints, main.recordPoints);
    QCOMPARE(tv.betting, main.betting);
    QCOMPARE(tv.memoCaption, main.memoCaption);
}

// The editions abroad and the English engine edition keep the observers'
// one-line rule out of their chat memo; the operators see it.
void TestRoomEdition::chatRuleNoticesByEdition_data()
{
    QTest::addColumn<int>("site");
    QTest::addColumn<bool>("notices");
    QTest::addColumn<bool>("operators");
    QTest::newRow("Korean") << 1 << true << false;
    QTest::newRow("engine Korean") << 12 << true << false;
    QTest::newRow("English") << 4 << false << false;
    QTest::newRow("Japanese") << 11 << false << false;
    QTest::newRow("Chinese") << 15 << false << false;
    QTest::newRow("engine English") << 16 << false << false;
    QTest::newRow("operators") << 91 << true << true;
}

void TestRoomEdition::chatRuleNoticesByEdition()
{
    QFETCH(int, site);
    const RoomEdition edition = RoomEdition::OfSite(site);
    // The notices do not follow from the operators' tools: site 1 has the first without the
    // second, site 91 has both.
    QTEST(edition.chatRuleNotices, "notices");
    QTEST(edition.operatorTools, "operators");
}

QTEST_GUILESS_MAIN(TestRoomEdition)
#include "tst_roomedition.moc"
