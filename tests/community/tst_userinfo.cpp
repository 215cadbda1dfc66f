/*
 * Checks the member information window at three depths: the texts read out of a '|' body, the
 * widgets those texts end up in, and the frames that clicks send to a test server. Data tables
 * feed the reading tests, while the window tests build a window, prepare it, show it and then fill
 * it, in that order. The tests share one client state, one connection, one temporary folder and
 * the global SiteName and Effects(). init() resets the state, the edition and the recorded effects
 * before each test, but files in the folder stay.
 */
#include "../TestClientState.h"
#include "../core/DispatchFakes.h"
#include "../core/Keyboard.h"
#include "../core/SentFrames.h"
#include "Catalogue.h"
#include "CommunityWindows.h"
#include "IniFile.h"
#include "MemberReplies.h"
#include "Sites.h"
#include "TfrmUserInfo.h"
#include "model/UserProfileView.h"
#include "model/UserRecordTexts.h"
#include "net/FrameWriter.h"
#include "net/TComm.h"
#include "records/Ranks.h"
#include "session/ClientState.h"
#include "session/MemberSettings.h"
#include "session/TMyInfo.h"
#include "system/FrameLog.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A '|' body of 32 fields with the given "n=value" fields set.
QString Body(const QStringList& set)
{
    // Field n sits at index n - 1, and fields not named stay empty. "2=lee" puts "lee" at index 1.
    // Numbers must lie within 1 to 32.
    QStringList fields(32);
    for (const QString& pair : set) {
        // The split is at the first '=', so a value may hold more of them: "1=a=b" sets field 1 to
        // "a=b".
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        fields[pair.left(eq).toInt() - 1] = pair.mid(eq + 1);
    }
    return JoinFields(fields);
}

// Lets a data row name the text it expects, so one test function can check them all. A text whose
// shown flag is off comes back as "(hidden)", which keeps it apart from a text that is shown but
// empty.
QString Pick(const UserRecordTexts& t, const QString& what)
{
    if (what == "sum")
        return t.sum;
    if (what == "higher")
        return t.higher;
    if (what == "equal")
        return t.equal;
    if (what == "total")
        return t.total;
    if (what == "streakTotal")
        return t.streakTotal;
    if (what == "best")
        return t.bestStreak;
    if (what == "latest")
        return t.latestRun;
    if (what == "lastLogin")
        return t.lastLogin;
    if (what == "kingdomBox")
        return t.kingdomShown ? t.kingdomBox : QStringLiteral("(hidden)");
    if (what == "kingdomRank")
        return t.kingdomShown ? t.kingdomRank : QStringLiteral("(hidden)");
    if (what == "expiry")
        return t.expiryShown ? t.expiry : QStringLiteral("(hidden)");
    // A misspelt name in a row ends here and fails the comparison, since no row expects this text.
    return QStringLiteral("(no such text)");
}

// Keeps the log in memory, so that passwordChange can search its lines for the password.
class RecordingLog : public FrameLogSink
{
public:
    QStringList lines;
    int LineCount() const override { return int(lines.size()); }
    void Clear() override { lines.clear(); }
    void AddLine(const QString& line) override { lines << line; }
};

// The tab bar takes the click, as the page itself has no tab to hit. The page's tab must be
// visible, because a hidden tab has an empty rectangle.
void ClickTab(QTabWidget* tabs, QWidget* page)
{
    QTabBar* bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tabs->indexOf(page)).center());
}

// Empties a box as a member does: everything selected, then deleted.
void Erase(QLineEdit* box)
{
    Keyboard::Press(box, Qt::Key_A, Qt::ControlModifier);
    Keyboard::Press(box, Qt::Key_Delete);
}

// A fixed day keeps the days-left text the same whenever the tests run. From here to 5 January
// 2027 it is 4 + 5 = 9 days.
const QDate Today(2026, 12, 27);

} // namespace

class TestUserInfo : public QObject
{
    Q_OBJECT

    TestClientState m_state;
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void recordTexts_data();
    void recordTexts();
    void recordFillsTheWindow();
    void tabsByEditionAndOwnId_data();
    void tabsByEditionAndOwnId();
    void pointMark_data();
    void pointMark();
    void passwordChange_data();
    void passwordChange();
    void forbiddenKeyEmptiesTheBox();
    void operatorChangesAnotherMembersData();
    void operatorDisconnectsTheMember();
    void placeIsKept();
    void repliesShowTheWindow();

private:
    // The own profile of kim shown, and the change started on its tab.
    void startChange(TfrmUserInfo& window);
    // Server and connection last for the whole run. The client is declared after the server and so
    // is destroyed before it.
    TestServer m_server;
    TComm m_comm;
    // Serves as the program folder of each test. An ini file saved by one test is still there for
    // the next.
    QTemporaryDir m_dir;
    // Built anew in init() and dropped in cleanup(). It is given m_state, which is declared
    // earlier and so outlives it.
    std::unique_ptr<FakeServices> m_fakes;
};

void TestUserInfo::initTestCase()
{
    // A failure here stops the run before the first test, since none of the sending tests could
    // work without the connection.
    QVERIFY(m_server.listen());
    QVERIFY(m_server.connectClient(m_comm));
    // Joins the frame writer to the connection, so that what the window sends arrives at the
    // server, where SentDuring collects it.
    MainFrameWriter().attach(&m_comm);
}

void TestUserInfo::cleanupTestCase()
{
    // The writer lets go of the connection before it closes, as it would otherwise keep a pointer
    // to a member of this object.
    MainFrameWriter().attach(nullptr);
    m_comm.Disconnect();
}

void TestUserInfo::init()
{
    // Starts from a fresh state, then sets the ids and the edition the tests count on. SiteName is
    // a global that several tests change, so it has to be put back here.
    m_state.Fresh();
    m_state.ProgramDir = m_dir.path() + QLatin1Char('/');
    SiteName = "quibbaduk";
    m_state.MyInfo.UserId = "kim";
    m_state.MyInfo.DisplayKey = "kr";
    m_fakes = std::make_unique<FakeServices>(m_state);
    // Comes last, so that nothing recorded during the setup counts as an effect of the test.
    Effects().clear();
}

void TestUserInfo::cleanup()
{
    m_fakes.reset();
}

// Each row gives the edition, the fields to set, the text to pick and its expected value. Fields 1
// and 2 are added by recordTexts.
void TestUserInfo::recordTexts_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("shown");

    // Three groups of wins, draws and losses. The sum adds them across: wins 3 + 1 + 5 = 9, draws
    // 1 + 0 + 0 = 1, losses 2 + 4 + 1 = 7.
    const QStringList groups{"14=3", "15=1", "16=2", "17=1", "18=0",
                             "19=4", "20=5", "21=0", "22=1"};
    QTest::newRow("sum adds the three groups")
        << "quibbaduk" << groups << "sum" << QStringLiteral("9승 1무 7패 ");
    QTest::newRow("higher line from fields 17 to 19")
        << "quibbaduk" << groups << "higher" << QStringLiteral("1승 0무 4패 ");
    QTest::newRow("equal line from fields 14 to 16")
        << "quibbaduk" << groups << "equal" << QStringLiteral("3승 1무 2패 ");
    // Empty fields count as zero, so a record without results still gives a full line.
    QTest::newRow("all zeros") << "quibbaduk" << QStringList{} << "sum"
                               << QStringLiteral("0승 0무 0패 ");
    QTest::newRow("total box from fields 23 to 25")
        << "quibbaduk" << QStringList{"23=10", "24=2", "25=3"} << "total"
        << QStringLiteral("10승 2무 3패 ");
    // The fourteen digits are cut into 4-2-2 for the date and 2-2-2 for the time.
    QTest::newRow("last login") << "quibbaduk" << QStringList{"29=20261227143005"} << "lastLogin"
                                << QStringLiteral("2026-12-27 ,   14:30:05 ");
    // With too few digits the missing parts are empty, but the separators stay.
    QTest::newRow("last login too short")
        << "quibbaduk" << QStringList{"29=2026"} << "lastLogin" << QStringLiteral("2026-- ,   :: ");

    // Field 27 reads as 0012 wins, 0005 losses, one mark character, a best streak of 007 and,
    // after the comma, the latest run of 5.
    QTest::newRow("streak-league total") << "quibbaduk" << QStringList{"27=00120005 007,5"}
                                         << "streakTotal" << QStringLiteral("12  승  5  패 ");
    // A text that stops early is read as far as it goes: "12" gives 12 wins, and the missing
    // losses count as 0.
    QTest::newRow("streak text too short")
        << "quibbaduk" << QStringList{"27=12"} << "streakTotal" << QStringLiteral("12  승  0  패 ");
    QTest::newRow("group c before the best streak")
        << "quibbaduk" << QStringList{"11=c", "27=00120005 007,5"} << "best"
        << QStringLiteral("   (2조)   7 연승");
    // The ninth character is the mark. Here it is '1' in place of the blank of the other rows, and
    // that alone adds the class text.
    QTest::newRow("second class mark before the best streak")
        << "quibbaduk" << QStringList{"11=k", "27=001200051007,5"} << "best"
        << QStringLiteral("   (乙)   7 연승");
    QTest::newRow("plain best streak") << "quibbaduk" << QStringList{"11=k", "27=00120005 012,5"}
                                       << "best" << QStringLiteral("   12 연승");
    // The sign of the latest run picks the word: -3 is a losing run and is shown as 3, without the
    // minus.
    QTest::newRow("losing run of 3") << "quibbaduk" << QStringList{"27=00120005 007,-3"} << "latest"
                                     << QStringLiteral("   3 연패");
    QTest::newRow("winning run of 5") << "quibbaduk" << QStringList{"27=00120005 007,5"} << "latest"
                                      << QStringLiteral("   5 연승");
    QTest::newRow("english winning run") << "quibeng" << QStringList{"27=00120005 007,5"}
                                         << "latest" << QStringLiteral("   5 winnings");

    // Cut the same way: 12 wins, 5 losses, mark 3, best streak 7, latest run -2. The box takes the
    // wins and the latest run, the rank line is a text of its own.
    const QStringList kingdom{"11=o", "27=001200053007,-2"};
    QTest::newRow("kingdom box") << "quibbaduk" << kingdom << "kingdomBox"
                                 << QStringLiteral("12  승  ,  2 연패");
    QTest::newRow("kingdom rank") << "quibbaduk" << kingdom << "kingdomRank"
                                  << QStringLiteral("고구려 계급(기병)");
    QTest::newRow("kingdom hidden on the English edition") << "quibeng" << kingdom << "kingdomBox"
                                                           << "(hidden)";
    QTest::newRow("kingdom hidden on the Japanese edition")
        << "quibjapan" << kingdom << "kingdomRank"
        << "(hidden)";
    // The same field 27 with another value in field 11 shows no kingdom, so field 11 decides and
    // not the mark.
    QTest::newRow("no kingdom for another league")
        << "quibbaduk" << QStringList{"11=c", "27=001200053007,-2"} << "kingdomBox"
        << "(hidden)";

    QTest::newRow("expiry with the days left") << "admina" << QStringList{"31=20270105"} << "expiry"
                                               << QStringLiteral("2027-01-05     (9)요일");
    // On this edition the label is shown but empty. If it were hidden, Pick would give "(hidden)"
    // and the row would fail.
    QTest::newRow("empty expiry clears the label")
        << "admina" << QStringList{} << "expiry" << QString();
    QTest::newRow("no expiry outside the operator editions")
        << "quibbaduk" << QStringList{"31=20270105"} << "expiry"
        << "(hidden)";
}

void TestUserInfo::recordTexts()
{
    QFETCH(QString, site);
    QFETCH(QStringList, fields);
    QFETCH(QString, what);
    QFETCH(QString, shown);
    // Has to be set before CurrentSite() is called below, because the edition is looked up from
    // it.
    SiteName = site;
    // The row's fields follow the two fixed ones, and Body applies them in order, so a row that
    // sets field 1 or 2 replaces the fixed value.
    QCOMPARE(
        Pick(ReadUserRecord(m_state.MyInfo.DisplayKey, Body(QStringList{"1=1", "2=lee"} + fields),
                            CurrentSite(), Today, m_state.GroupInfo),
             what),
        shown);
}

// Fills one window three times in a row, so that anything left over from the member before would
// show up.
void TestUserInfo::recordFillsTheWindow()
{
    TfrmUserInfo window{m_state};
    window.PrepareWindow();
    window.show();
    // The profile comes first to bring up the avatar. Without that, the later check that a record
    // hides it would prove nothing.
    window.ShowUserProfile(Body({"1=lee", "2=Lee", "8=kr", "21=153"}));
    QVERIFY(window.imgAbata->isVisible());
    window.ShowUserRecord(Body({"1=1", "2=lee", "3=Lee", "9=kr", "11=p", "26=1520",
                                "27=001200051007,4", "14=1", "17=2", "20=3"}),
                          Today);
    QCOMPARE(window.edID->text(), QStringLiteral("lee"));
    // The three groups have only wins here: 1 + 2 + 3 = 6.
    QCOMPARE(window.edSum->text(), QStringLiteral("6승 0무 0패 "));
    // Field 26 feeds two boxes, and both must follow the record.
    QCOMPARE(window.edRp->text(), QStringLiteral("1520 RP"));
    QCOMPARE(window.edRp2->text(), QStringLiteral("1520 RP"));
    QVERIFY(window.gbxGun->isVisible());
    QCOMPARE(window.edGun1->text(), QStringLiteral("백제 계급(병사)"));
    QCOMPARE(window.edGun->text(), QStringLiteral("12  승  ,  4 연승"));
    // A record shows no avatar.
    QVERIFY(!window.imgAbata->isVisible());

    // The next member is in no kingdom: his record shows none.
    window.ShowUserRecord(Body({"1=1", "2=park", "11=c"}), Today);
    QVERIFY(!window.gbxGun->isVisible());
    QVERIFY(!window.edGun1->isVisible());
}

// The profile is the member's own when its id is "kim", the id set in init(). Field 10 carries the
// league, which together with the edition and the id decides the tabs.
void TestUserInfo::tabsByEditionAndOwnId_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("league");
    QTest::addColumn<QString>("tabs"); // record, own info, streak: R, O, S or '-'
    QTest::addColumn<bool>("disconnect");
    QTest::addColumn<bool>("change");

    QTest::newRow("another member") << "quibbaduk"
                                    << "lee"
                                    << "k"
                                    << "R--" << false << true;
    QTest::newRow("own profile") << "quibbaduk"
                                 << "kim"
                                 << "k"
                                 << "RO-" << false << true;
    // On this edition and the next two, the own-info tab stays hidden even for the own id.
    QTest::newRow("own profile, edition 2") << "tulvaq"
                                            << "kim"
                                            << "k"
                                            << "R--" << false << true;
    QTest::newRow("own profile, edition 10") << "falmudrine"
                                             << "kim"
                                             << "k"
                                             << "R--" << false << true;
    QTest::newRow("own profile, Chinese edition") << "quibcha"
                                                  << "kim"
                                                  << "k"
                                                  << "R--" << false << true;
    QTest::newRow("own profile, English edition") << "quibeng"
                                                  << "kim"
                                                  << "k"
                                                  << "RO-" << false << true;
    QTest::newRow("a group of the streak league") << "quibbaduk"
                                                  << "lee"
                                                  << "c"
                                                  << "R-S" << false << true;
    // For leagues 1 and 2 another member's profile has just the streak tab, while the own profile
    // keeps the record tab as well.
    QTest::newRow("streak-league member") << "quibbaduk"
                                          << "lee"
                                          << "1"
                                          << "--S" << false << true;
    QTest::newRow("own streak-league profile") << "quibbaduk"
                                               << "kim"
                                               << "2"
                                               << "ROS" << false << true;
    // Here the tabs depend on neither the id nor the league, unlike on editions 92 and 93, where
    // the league picks one tab and no change is offered.
    QTest::newRow("edition 91, another member") << "admin"
                                                << "lee"
                                                << "k"
                                                << "ROS" << true << true;
    QTest::newRow("edition 92, league 1") << "admina"
                                          << "lee"
                                          << "1"
                                          << "--S" << true << false;
    QTest::newRow("edition 92, another league") << "admina"
                                                << "lee"
                                                << "k"
                                                << "R--" << true << false;
    QTest::newRow("edition 93, league 2") << "adminu"
                                          << "lee"
                                          << "2"
                                          << "--S" << true << false;
}

void TestUserInfo::tabsByEditionAndOwnId()
{
    QFETCH(QString, site);
    QFETCH(QString, id);
    QFETCH(QString, league);
    QFETCH(QString, tabs);
    QFETCH(bool, disconnect);
    QFETCH(bool, change);
    SiteName = site;
    TfrmUserInfo window{m_state};
    window.PrepareWindow();
    window.show();
    window.ShowUserProfile(Body({"1=" + id, "2=Nick", "4=35", "8=kr", "10=" + league}));
    // Asks the tab bar's own flag. A page's isVisible() would not do, as it is false for a page
    // that is not the current one.
    const auto shown = [&](QWidget* tab, QChar mark) {
        return window.pcUserInfo->isTabVisible(window.pcUserInfo->indexOf(tab)) ? mark
                                                                                : QChar(u'-');
    };
    // The three marks are compared as one text, so a failure prints the whole pattern, such as
    // "R-S" against "R--".
    QCOMPARE(QString(shown(window.UserInfo1, u'R')) + shown(window.UserInfo2, u'O') +
                 shown(window.UserInfo3, u'S'),
             tabs);
    QCOMPARE(window.btnDisCon->isVisible(), disconnect);
    // The button lies on the own-info page, which is not the current one or has no tab at all, so
    // isVisible() would be false. isVisibleTo() tells whether the button itself was hidden.
    QCOMPARE(window.ibtnChg->isVisibleTo(window.UserInfo2), change);
    // A streak-league member seen by another shows the streak label as grade.
    if (tabs.startsWith(u'-'))
        QCOMPARE(window.edGrade->text(), GetGradeText(21));
}

// Hiding the mark and having no image are two separate results. Negative points hide it, while
// points beyond the last class leave it shown with image -1.
void TestUserInfo::pointMark_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<QString>("points");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("image");
    QTest::newRow("negative points hide the mark") << "quibbaduk"
                                                   << "-5" << false << -1;
    // This row and the next stand on both sides of the limit: 999 is still class 1, 1000 is
    // already class 2.
    QTest::newRow("999, class 1") << "quibbaduk"
                                  << "999" << true << 15;
    QTest::newRow("1,000, class 2") << "quibbaduk"
                                    << "1000" << true << 16;
    // The images do not run on by one per class: class 12 has 32, not 15 + 11 = 26.
    QTest::newRow("class 12") << "quibbaduk"
                              << "3000000" << true << 32;
    QTest::newRow("beyond the last class") << "quibbaduk"
                                           << "200000000001" << true << -1;
    // The same 1000 points give image 16 on the Korean edition and 43 here.
    QTest::newRow("Japanese edition") << "quibjapan"
                                      << "1000" << true << 43;
}

void TestUserInfo::pointMark()
{
    QFETCH(QString, site);
    QFETCH(QString, points);
    QFETCH(bool, shown);
    QFETCH(int, image);
    SiteName = site;
    const UserProfileView v =
        ReadUserProfile(m_state.MyInfo.DisplayKey, Body({"1=lee", "12=" + points}), CurrentSite(),
                        "kim", m_state.GroupInfo);
    QCOMPARE(v.pointMarkShown, shown);
    QCOMPARE(v.pointImage, image);
}

void TestUserInfo::startChange(TfrmUserInfo& window)
{
    window.PrepareWindow();
    window.show();
    // Clicks and focus need a window that is really on the screen, so the helper waits for that
    // before it goes on.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Besides the id, fields 3, 14, 16, 17 and 19 matter later: the change frame must return them
    // as they came, with the new password in place of field 13.
    window.ShowUserProfile(Body({"1=kim", "2=Kim", "3=김철수", "8=kr", "13=old1234", "14=k@m.kr",
                                 "16=04001", "17=02-123", "19=Seoul"}));
    ClickTab(window.pcUserInfo, window.UserInfo2);
    QTRY_VERIFY(window.edPass->isVisible());
    // Before the change begins the boxes are locked and saving is off. The click on ibtnChg swaps
    // both, and a save that goes through swaps them back.
    QVERIFY(window.edPass->isReadOnly());
    QVERIFY(!window.ibtnSave->isEnabled());
    QTest::mouseClick(window.ibtnChg, Qt::LeftButton);
    QVERIFY(!window.ibtnChg->isEnabled());
    QVERIFY(window.ibtnSave->isEnabled());
    QVERIFY(!window.edPass->isReadOnly());
    // Waited for rather than checked at once, since the focus may arrive through the event loop.
    // The tests that follow type into this box.
    QTRY_VERIFY(window.edPass->hasFocus());
}

// In refusal2, 0 means the change is sent. Another number is the MessageText2 text of the box that
// refuses it.
void TestUserInfo::passwordChange_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("check");
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<int>("refusal2");

    QTest::newRow("matching passwords are sent") << "abcd1234"
                                                 << "abcd1234" << false << 0;
    QTest::newRow("a mismatch is refused") << "abcd1234"
                                           << "abcd1235" << false << 61;
    QTest::newRow("three characters are refused") << "abc"
                                                  << "abc" << false << 62;
    // Pasting passes by the check made on each typed key, so the '_' gets into the box and has to
    // be caught when saving.
    QTest::newRow("a pasted '_' is refused on apply") << "ab_cd12"
                                                      << "ab_cd12" << true << 63;
}

void TestUserInfo::passwordChange()
{
    QFETCH(QString, password);
    QFETCH(QString, check);
    QFETCH(bool, pasted);
    QFETCH(int, refusal2);
    RecordingLog log;
    FrameLog frameLog(m_state.MyInfo, m_state.ProgramDir);
    frameLog.SetSink(&log);
    // Together with the connection below this makes sent frames reach the recording log, which the
    // password check at the end needs.
    m_state.MyInfo.DebugMode = true;
    const QMetaObject::Connection logged = connect(
        &m_comm, &TComm::OnSend, this, [&](const QByteArray& t) { frameLog.LogSentFrame(t); });

    TfrmUserInfo window{m_state};
    startChange(window);
    const QStringList sent = SentDuring(m_server, [&] {
        Erase(window.edPass);
        Erase(window.edPassChk);
        // Both boxes are pasted from the same clipboard text, so the check column plays no part in
        // this branch.
        if (pasted) {
            QApplication::clipboard()->setText(password);
            Keyboard::Press(window.edPass, Qt::Key_V, Qt::ControlModifier);
            Keyboard::Press(window.edPassChk, Qt::Key_V, Qt::ControlModifier);
        } else {
            Keyboard::Type(window.edPass, password);
            Keyboard::Type(window.edPassChk, check);
        }
        QTest::mouseClick(window.ibtnSave, Qt::LeftButton);
    });
    // The connected function refers to frameLog, a local, while m_comm lives on for later tests.
    // The connection must go before a failed check below can leave the function.
    disconnect(logged);

    if (refusal2 == 0) {
        // After the id come field 3, the new password and fields 17, 16, 19 and 14, then an empty
        // field and a fixed 4.
        QCOMPARE(sent, QStringList{"7/3 0:|kim|김철수|abcd1234|02-123|04001|Seoul|k@m.kr||4|"});
        // The new password is held as pending once the frame is out. A refused change leaves this
        // empty.
        QCOMPARE(m_state.MyInfo.PendingPassword, password);
        QVERIFY(window.ibtnChg->isEnabled());
        QVERIFY(!window.ibtnSave->isEnabled());
        QVERIFY(window.edPass->isReadOnly());
        QVERIFY(window.edPassChk->isReadOnly());
        // Without at least one line the loop below would pass without having looked at anything.
        QVERIFY(!log.lines.isEmpty());
        for (const QString& line : log.lines)
            QVERIFY2(!line.contains(password), qPrintable(line));
        return;
    }
    // A refusal sends nothing, shows one box and leaves the window in its change state, so the
    // member can correct the password and save again.
    QCOMPARE(sent, QStringList{});
    QCOMPARE(Effects(), QStringList{"box 3/1/0,0/3s:" + MessageText2(refusal2)});
    QCOMPARE(m_state.MyInfo.PendingPassword, QString());
    QVERIFY(window.ibtnSave->isEnabled());
    QTRY_VERIFY(window.edPass->hasFocus());
    // A forbidden character found on saving empties both boxes.
    if (pasted) {
        QCOMPARE(window.edPass->text(), QString());
        QCOMPARE(window.edPassChk->text(), QString());
    }
}

// The check on typed keys, as opposed to the one on saving: a '_' clears the whole box, "ab"
// included, and shows the message at once.
void TestUserInfo::forbiddenKeyEmptiesTheBox()
{
    TfrmUserInfo window{m_state};
    startChange(window);
    Erase(window.edPass);
    Keyboard::Type(window.edPass, "ab");
    QCOMPARE(window.edPass->text(), QStringLiteral("ab"));
    QVERIFY(Effects().isEmpty());
    Keyboard::Type(window.edPass, "_");
    QCOMPARE(window.edPass->text(), QString());
    QCOMPARE(Effects(), QStringList{"box 3/1/0,0/3s:" + MessageText2(63)});
    // The box is empty again, so ten letters show the limit exactly: the first eight stay and "ij"
    // is dropped.
    Keyboard::Type(window.edPass, "abcdefghij");
    QCOMPARE(window.edPass->text(), QStringLiteral("abcdefgh"));
}

// On edition 91 the own-info tab shows for every member, so an operator can
// change another member's data; that password is not the operator's own.
void TestUserInfo::operatorChangesAnotherMembersData()
{
    SiteName = "admin";
    TfrmUserInfo window{m_state};
    window.PrepareWindow();
    window.show();
    window.ShowUserProfile(Body({"1=lee", "2=Lee", "3=이영희", "8=kr", "13=lee1", "17=02-9"}));
    // On this edition the telephone box can be edited even before ibtnChg is clicked.
    QVERIFY(!window.edTelNo->isReadOnly());
    ClickTab(window.pcUserInfo, window.UserInfo2);
    QTest::mouseClick(window.ibtnChg, Qt::LeftButton);
    const QStringList sent = SentDuring(m_server, [&] {
        Erase(window.edPass);
        Erase(window.edPassChk);
        Keyboard::Type(window.edPass, "lee12345");
        Keyboard::Type(window.edPassChk, "lee12345");
        QTest::mouseClick(window.ibtnSave, Qt::LeftButton);
    });
    // Fields 16, 19 and 14 were not in the profile. They go out empty but keep their places, which
    // with the empty field before the 4 makes four empty ones in a row.
    QCOMPARE(sent, QStringList{"7/3 0:|lee|이영희|lee12345|02-9|||||4|"});
    // The pending password belongs to the signed-in member, and the changed id is "lee", not
    // "kim".
    QCOMPARE(m_state.MyInfo.PendingPassword, QString());
}

// The frame carries the id of the member on show, not that of the operator.
void TestUserInfo::operatorDisconnectsTheMember()
{
    SiteName = "admin";
    TfrmUserInfo window{m_state};
    window.PrepareWindow();
    window.show();
    window.ShowUserProfile(Body({"1=lee", "2=Lee", "8=kr"}));
    const QStringList sent =
        SentDuring(m_server, [&] { QTest::mouseClick(window.btnDisCon, Qt::LeftButton); });
    QCOMPARE(sent, QStringList{"1/3 0:|lee|"});
}

// Follows the place both ways: from the ini file to the window on opening, and from the window to
// the file on closing.
void TestUserInfo::placeIsKept()
{
    {
        // The inner block ends the writer's life after save(), so the window finds a finished
        // file.
        IniFile ini(MemberSettings::UserIniPath(m_state.ProgramDir));
        ini.writeInt("USERWINDOW", "LEFT", 120);
        ini.writeInt("USERWINDOW", "TOP", 90);
        ini.save();
    }
    TfrmUserInfo window{m_state};
    window.PrepareWindow();
    window.show();
    // The window system may place a window with a delay, hence the waiting comparison.
    QTRY_COMPARE(window.frameGeometry().topLeft(), QPoint(120, 90));
    window.move(60, 40);
    QTest::mouseClick(window.ibtnClose, Qt::LeftButton);
    QVERIFY(!window.isVisible());
    IniFile ini(MemberSettings::UserIniPath(m_state.ProgramDir));
    // Compared with where the window really is, not with 60 and 40, as the window system may have
    // shifted it.
    QCOMPARE(ini.readInt("USERWINDOW", "LEFT", 0), window.x());
    QCOMPARE(ini.readInt("USERWINDOW", "TOP", 0), window.y());
}

// The core's replies place the hidden window, fill it and show it.
void TestUserInfo::repliesShowTheWindow()
{
    // placeIsKept leaves its file in the shared folder. With that still there, the window would
    // take the saved place and not the default one expected below.
    QFile::remove(MemberSettings::UserIniPath(m_state.ProgramDir));
    TfrmUserInfo window{m_state};
    // Moved away from the default first, so that the place checked below can only come from the
    // reply.
    window.move(700, 500);
    CommunityWindows windows(m_state, nullptr, nullptr);
    windows.SetUserInfoWindow(&window);
    // Puts the real community windows in as the service, so that the replies reach this window.
    Services::Install(&windows);
    const QString record = Body({"1=1", "2=lee", "26=1480"});
    MemberReplies::HandleUserRecord(m_state, 0, ReadUserRecord(record), record.toUtf8());
    QVERIFY(window.isVisible());
    QCOMPARE(window.frameGeometry().topLeft(), QPoint(200, 150));
    QCOMPARE(window.edRp->text(), QStringLiteral("1480 RP"));
    // The own id brings up the own-info tab in a window that is already open, and the next profile
    // must take it away again.
    MemberReplies::HandleUserProfile(m_state, ReadUserProfile(Body({"1=kim", "2=Kim", "8=kr"})));
    QVERIFY(window.pcUserInfo->isTabVisible(window.pcUserInfo->indexOf(window.UserInfo2)));
    // Shown already: the profile leaves the place as the member moved it.
    window.move(60, 40);
    MemberReplies::HandleUserProfile(m_state, ReadUserProfile(Body({"1=lee", "2=Lee", "8=kr"})));
    QCOMPARE(window.pos(), QPoint(60, 40));
    QVERIFY(!window.pcUserInfo->isTabVisible(window.pcUserInfo->indexOf(window.UserInfo2)));
}

// Supplies main() with a QApplication, which widgets need. The moc file is included after it
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestUserInfo)
#include "tst_userinfo.moc"
