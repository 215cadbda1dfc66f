/*
 * Checks the rules that CommunityEdition derives from a site number, and how ReportButton::Apply
 * turns them into a hidden button or one with a caption. The button test holds RoomEdition to the
 * same answer, so a change to one edition table has to be made in the other too.
 */
#include "Catalogue.h"
#include "ReportButton.h"
#include "Sites.h"
#include "model/CommunityEdition.h"
#include "model/RoomEdition.h"

#include <QPushButton>
#include <QTest>

class TestCommunityEdition : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void reportButtonByEdition_data();
    void reportButtonByEdition();
    void communityRulesByEdition_data();
    void communityRulesByEdition();
};

void TestCommunityEdition::init()
{
    // The site under test is passed as a number; the global site name stays the same for each row.
    SiteName = QStringLiteral("quibbaduk");
}

// The report button of the one-to-one window and the memo list follows the
// rooms' memo button: hidden where they have none, the emergency number where
// theirs calls for help.
void TestCommunityEdition::reportButtonByEdition_data()
{
    QTest::addColumn<int>("site");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("emergency");
    for (int site : {2, 8, 15})
        QTest::addRow("site %d calls for help", site) << site << true << true;
    for (int site : {4, 6, 10, 11})
        QTest::addRow("site %d has none", site) << site << false << false;
    for (int site : {0, 1, 5, 12, 16, 91, 92, 93})
        QTest::addRow("site %d reports", site) << site << true << false;
}

void TestCommunityEdition::reportButtonByEdition()
{
    QFETCH(int, site);
    QFETCH(bool, shown);
    QFETCH(bool, emergency);
    QWidget window;
    auto* button = new QPushButton(&window);
    ReportButton::Apply(button, CommunityEdition::OfSite(site));
    // A child counts as visible only while its window is shown, so this has to come before the
    // check.
    window.show();
    QCOMPARE(button->isVisible(), shown);
    // The caption matters only on a button that shows; rows without one say nothing about its
    // text.
    if (shown)
        QCOMPARE(button->text(), emergency ? MessageText(41) : MessageCaption(39));
    const RoomEdition room = RoomEdition::OfSite(site);
    QCOMPARE(room.helpAndMemoButtons, shown);
}

// Rules that hold for several editions at once, each as the community
// windows read it.
void TestCommunityEdition::communityRulesByEdition_data()
{
    QTest::addColumn<int>("site");
    QTest::addColumn<bool>("operatorTools");
    QTest::addColumn<bool>("commas");
    QTest::addColumn<bool>("plain");
    QTest::addColumn<bool>("points");
    QTest::newRow("Korean") << 1 << false << false << false << true;
    QTest::newRow("English") << 4 << false << false << false << true;
    // Site 11 differs in three rules at once: commas and plain messages are on, points are off.
    QTest::newRow("Japanese") << 11 << false << true << true << false;
    QTest::newRow("Chinese") << 15 << false << false << false << true;
    QTest::newRow("engine English") << 16 << false << false << false << true;
    for (int site : {91, 92, 93})
        QTest::addRow("operators %d", site) << site << true << false << false << true;
    // Operator tools begin at 91, so 90 checks the lower edge of that range.
    QTest::newRow("next to the operators") << 90 << false << false << false << true;
}

void TestCommunityEdition::communityRulesByEdition()
{
    QFETCH(int, site);
    const CommunityEdition edition = CommunityEdition::OfSite(site);
    QCOMPARE(edition.site, site);
    // QTEST compares with the column of that name in the current row, so the names must match
    // those in the table.
    QTEST(edition.operatorTools, "operatorTools");
    QTEST(edition.commaCaptions, "commas");
    QTEST(edition.plainMessages, "plain");
    QTEST(edition.points, "points");
}

QTEST_MAIN(TestCommunityEdition)
#include "tst_communityedition.moc"
