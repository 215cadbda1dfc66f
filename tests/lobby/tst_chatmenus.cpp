/*
 * Exercises the lobby's chat menus from the click to what leaves the program: frames to the
 * server, message boxes, saved files and started programs. Before each test, init() builds the
 * client state, a local test server with a scripted hall, the connection and the fakes; the test
 * then calls open() to show the lobby for one site and member class. A menu item is triggered and
 * the outcome is read through sent(), Effects(), launches or the test's temporary folder. Tests
 * that need no window, such as clickedMember, leave out open(). Hooks and attachments reach beyond
 * the fixture, so cleanup() takes them back.
 */
#include "../TestClientState.h"
#include "../core/DispatchFakes.h"
#include "../core/Keyboard.h"
#include "Catalogue.h"
#include "ChatMenus.h"
#include "Codec.h"
#include "HallServer.h"
#include "IniFile.h"
#include "MemberServices.h"
#include "Sites.h"
#include "TestServer.h"
#include "TfrmWaitRoom.h"
#include "dispatch/Dispatcher.h"
#include "dispatch/LoginSession.h"
#include "model/ChatMenuModel.h"
#include "model/UserListModel.h"
#include "net/Frame.h"
#include "net/FrameWriter.h"
#include "net/TComm.h"
#include "records/ChatText.h"
#include "records/MenuInfo.h"
#include "records/Ranks.h"
#include "records/RoomTable.h"
#include "records/ServiceRecords.h"
#include "session/ClientState.h"
#include "session/MemberSettings.h"
#include "session/TMyInfo.h"
#include "system/SystemHelpers.h"
#include "windows/BadReport.h"
#include "windows/ChatLines.h"
#include "windows/ChatListView.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {

// While the lobby is in this hall the expected frames carry 520, so a change here also touches the
// rows with 3/8 and the 3/5 line in colourChoiceIsSaved.
constexpr int TestHall = 20;
constexpr int TestKind = 2;

// A chat-name reply: mode 3, id, name, grade 35, the class, key "kr", the class letter.
QString NameReply(const QString& id, int memberClass = 2, const QString& letter = QString())
{
    // The id is used twice, the second time with "-name" added, which lets a test tell the shown
    // name from the id. NameReply("lee") gives "|3|lee|lee-name||35|2|||kr|||".
    return QStringLiteral("|3|%1|%1-name||35|%2|||kr||%3|").arg(id).arg(memberClass).arg(letter);
}

// The items of a menu as "caption=Tag".
QStringList Items(const QMenu* menu)
{
    // Caption and tag are compared together and in menu order, so a swapped tag fails just as a
    // missing item does. An action without data would end in a bare "=".
    QStringList out;
    for (const QAction* a : menu->actions())
        out << a->text() + QLatin1Char('=') + a->data().toString();
    return out;
}

QStringList Shown(const QList<QMenu*>& menus)
{
    QStringList out;
    // Asks whether the submenu's entry is offered in its parent, not whether the submenu is popped
    // up, so the answer still holds after the menus are closed.
    for (const QMenu* m : menus)
        if (m->menuAction()->isVisible())
            out << m->objectName();
    return out;
}

// The tags are 100000 plus the ban in minutes: 1 hour is 100060, and 72 hours are 4320 minutes,
// hence 104320. The order is that of the menu.
QStringList AllBans()
{
    return {"1 분=100001",    "2 분=100002",    "3 분=100003",   "4 분=100004",
            "5 분=100005",    "10 분=100010",   "20 분=100020",  "30 분=100030",
            "1 시간=100060",  "2 시간=100120",  "3 시간=100180", "12 시간=100720",
            "24 시간=101440", "48 시간=102880", "72 시간=104320"};
}

// The one-line restrictions count in seconds from 200000, so 60 seconds is 200060, and 200000
// itself, zero seconds, lifts the restriction.
QStringList LineBans()
{
    return {"10 초=200010", "20 초=200020", "30 초=200030", "60 초=200060", "해 제=200000"};
}

// Returns null when no caption matches exactly, spaces included; the caller has to check before
// triggering.
QAction* Item(const QMenu* menu, const QString& caption)
{
    for (QAction* a : menu->actions())
        if (a->text() == caption)
            return a;
    return nullptr;
}

} // namespace

// The fixture for the chat menu tests. The state is a member that lives for the whole run and is
// refreshed by init(), while the server, connection, fakes and lobby are rebuilt each time.
// m_state has to stay declared ahead of members, which is constructed from it.
class TestChatMenus : public QObject
{
    Q_OBJECT

    TestClientState m_state;
private slots:
    void init();
    void cleanup();
    void clickedMember_data();
    void clickedMember();
    void nameLinkOpensTheMenu();
    void memberMenuItems_data();
    void memberMenuItems();
    void banItemsPerClassAndSite_data();
    void banItemsPerClassAndSite();
    void banOrders_data();
    void banOrders();
    void rightButton_data();
    void rightButton();
    void fontSizes_data();
    void fontSizes();
    void colourMenus();
    void colourChoiceIsSaved_data();
    void colourChoiceIsSaved();
    void colourItemFollowsClassAndSite_data();
    void colourItemFollowsClassAndSite();
    void reportWritesBothFilesAndStartsTheUpload();
    void reportWritesNothing_data();
    void reportWritesNothing();
    void operatorSavesTheChat();
    void operatorScrolling();

private:
    // The lobby on a site, the member of a class, in hall 20 with the bots listed.
    void open(const QString& site, int memberType);
    // Returns the frames of interest since the last call and forgets them, so a second call in a
    // row does not repeat them.
    QStringList sent();
    void addLines();

    QTemporaryDir dir;
    std::unique_ptr<TestServer> server;
    std::unique_ptr<HallServer> hall;
    std::unique_ptr<TComm> comm;
    std::unique_ptr<Dispatcher> dispatcher;
    std::unique_ptr<FakeServices> fakes;
    MemberServices members{m_state};
    std::unique_ptr<TfrmWaitRoom> lobby;
    // One entry per program start, the program and its arguments joined by spaces, written by the
    // starter that init() installs.
    QStringList launches;
};

// Qt Test runs this before each test function and again for each data row, so no row inherits the
// state, files or connection of the one before.
void TestChatMenus::init()
{
    QVERIFY(dir.isValid());
    // Empties the folder but keeps its path. The report test expects exactly one text and one
    // picture, and another test leaves a plain file called "data" that would block the folder of
    // that name.
    QDir(dir.path()).removeRecursively();
    QDir().mkpath(dir.path());
    m_state.Fresh();
    m_state.ProgramDir = dir.path() + QLatin1Char('/');
    m_state.MyInfo.UserId = "kim";
    m_state.MyInfo.NickName = "kim";
    m_state.MyInfo.GradeCode = 35;
    m_state.MyInfo.WaitChatColor = "000000";
    m_state.MenuInfo.HallNo[1] = TestHall;
    m_state.MenuInfo.HallKind[1] = TestKind;
    m_state.MenuInfo.Status[1] = "11111";
    m_state.FTPInfo = {"ftp.example", "up", "secret", "reports"};
    launches.clear();
    // Records the start in place of running a program and answers true, which reports success to
    // the caller.
    SetInputProgramStarter([this](const QString& program, const QStringList& args, const QString&) {
        launches << (QStringList{program} + args).join(QLatin1Char(' '));
        return true;
    });
    server = std::make_unique<TestServer>();
    QVERIFY(server->listen());
    hall = std::make_unique<HallServer>(server.get());
    hall->setLogSink([](const QString&) {});
    // The bots include bot-refuse1, the member that open() waits for and that several tests click
    // or select.
    hall->load.bots = true;
    comm = std::make_unique<TComm>();
    dispatcher = std::make_unique<Dispatcher>(m_state);
    // The connection has to exist before the dispatcher is bound to it and before the frame writer
    // is attached to it below.
    dispatcher->Bind(comm.get());
    MemberServices::SubscribeReplies(m_state, dispatcher->Routes());
    MainFrameWriter().attach(comm.get());
    fakes = std::make_unique<FakeServices>(m_state);
    fakes->halls.Subscribe(dispatcher->Routes());
    Services::Install(&members);
}

// Shows the lobby for one site and class, logs in, enters the hall and waits for its members. It
// ends with nothing recorded, so a test sees only the results of its own actions.
void TestChatMenus::open(const QString& site, int memberType)
{
    // Site and class are set before the lobby is constructed, so its menus are built with these
    // values already in place.
    SiteName = site;
    m_state.MyInfo.MemberType = memberType;
    lobby = std::make_unique<TfrmWaitRoom>(m_state);
    lobby->resize(1000, 700);
    lobby->show();
    // The tests click into this window, open popups over it and compare a picture of it, so it has
    // to be on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(lobby.get()));
    Services::Install(lobby.get());
    QVERIFY(server->connectClient(*comm));
    comm->Send(Frame::Build(0, 1, 1, 1, Codec::Encode("|kim|pw|")));
    lobby->EnterHall(TestHall, TestKind, 1);
    lobby->RequestHallLists(TestHall, TestKind, 1);
    // The engine editions list no members.
    if (!IsEngineEdition(CurrentSite()))
        QVERIFY(QTest::qWaitFor([&] { return lobby->UserList().find("bot-refuse1") != nullptr; }));
    // The result is dropped on purpose: this drains the frames from login and entering the hall,
    // and the next line does the same for recorded effects.
    sent();
    Effects().clear();
}

void TestChatMenus::cleanup()
{
    // These hooks are not owned by the fixture. One asker captures a local variable of its test by
    // reference, so it must not stay installed after that test has returned.
    BadReport::SetReasonAsker(nullptr);
    SetInputProgramStarter(nullptr);
    m_state.FTPInfo = TFTPInfo();
    lobby.reset();
    fakes.reset();
    // The writer is detached before the connection it points to is destroyed. Likewise the hall
    // goes before the server, whose raw pointer it was given.
    MainFrameWriter().attach(nullptr);
    dispatcher.reset();
    comm.reset();
    hall.reset();
    server.reset();
}

// Reads what the server recorded as "major/minor:body" with the body decoded, for example
// "1/48:|lee|5|".
QStringList TestChatMenus::sent()
{
    // One extra frame is sent so that there is something to wait for even if the tested action
    // sent nothing: with 0 frames recorded, the wait is for 1.
    const qsizetype marker = server->frames().size();
    comm->Send(Frame::Build(0, 0, 3, 1, "|"));
    server->waitForFrames(int(marker) + 1);
    QStringList out;
    // Leaves out major 0, major 5, 1/1 and 3/1. A test for one of those codes would get an empty
    // list here and needs its own look at the server's frames.
    for (const RecordedFrame& f : server->frames())
        if (f.url.Major != 0 && !(f.url.Major == 3 && f.url.Minor == 1) &&
            !(f.url.Major == 1 && f.url.Minor == 1) && !(f.url.Major == 5))
            out << QStringLiteral("%1/%2:%3")
                       .arg(f.url.Major)
                       .arg(f.url.Minor)
                       .arg(Codec::Decode(f.url.Body));
    server->clearFrames();
    return out;
}

// Adds the two lines that the saving tests look for: an own line with a literal "<b>", an
// ampersand and an emoticon, and a coloured line with an escaped ampersand. Together they show how
// markup is turned into plain text.
void TestChatMenus::addLines()
{
    lobby->AddChatLine(FormatChatHtml(ChatOwnSender, "kim", GetGradeText(35)) +
                       EmoticonsToHtml("a <b> & c :)"));
    lobby->AddChatLine(QStringLiteral("<font color=\"#FF0000\">red &amp; bold</font>"));
}

// The rows vary the class letter and the second name. A letter field starting with 1 or 2 turns
// the grade from 35 into 21, even with more text behind it as in "1x", while "a" leaves 35.
void TestChatMenus::clickedMember_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("grade");
    QTest::addColumn<int>("memberClass");
    QTest::newRow("member") << NameReply("lee") << "lee-name" << 35 << 2;
    QTest::newRow("streak letter 1") << NameReply("lee", 2, "1x") << "lee-name" << 21 << 2;
    QTest::newRow("streak letter 2") << NameReply("lee", 7, "2") << "lee-name" << 21 << 7;
    QTest::newRow("other letter") << NameReply("lee", 1, "a") << "lee-name" << 35 << 1;
    // With the name field empty, the id takes its place as the shown name.
    QTest::newRow("no second name") << "|3|lee|||30|2|||kr|||"
                                    << "lee" << 30 << 2;
}

void TestChatMenus::clickedMember()
{
    QFETCH(QString, body);
    QFETCH(QString, shown);
    QFETCH(int, grade);
    QFETCH(int, memberClass);
    // Reads the reply straight through the model, so no lobby or server reply is involved. The
    // title is the shown name with the grade text in brackets, not the id.
    const ClickedMember m = ChatMenuModel::ReadClickedMember(m_state.MyInfo.DisplayKey, body);
    QCOMPARE(m.id, QStringLiteral("lee"));
    QCOMPARE(m.shownName, shown);
    QCOMPARE(m.gradeCode, grade);
    QCOMPARE(m.memberClass, memberClass);
    QCOMPARE(m.displayKey, QStringLiteral("kr"));
    QCOMPARE(ChatMenuModel::MenuTitle(m), shown + " (" + GetGradeText(grade) + ")");
}

void TestChatMenus::nameLinkOpensTheMenu()
{
    open("quibbaduk", 2);
    lobby->AddChatLine(QStringLiteral("<a href=\":;:2bot-refuse1\">bot-refuse1</a> hello"));
    // The name link starts the line, so a point 8 pixels in and 5 down from the top left corner of
    // the last line lands on it.
    const QRect line = lobby->hlbChat->LineRect(lobby->hlbChat->Count() - 1);
    QTest::mouseClick(lobby->hlbChat->viewport(), Qt::LeftButton, {},
                      line.topLeft() + QPoint(8, 5));
    // The menu does not have to be open when the click returns, so the check is repeated until it
    // is or the time runs out.
    QTRY_VERIFY(lobby->chatMenus->pmmuChatMenu->isVisible());
    QCOMPARE(lobby->chatMenus->Clicked().id, QStringLiteral("bot-refuse1"));
    QVERIFY(lobby->chatMenus->pmmuChatMenuID->text().startsWith("bot-refuse1 ("));
    lobby->chatMenus->pmmuChatMenu->close();
}

// Each row expects either frames or effects and leaves the other list empty. The last two rows
// trigger the same item 8: for a member of class 2 it opens the game list service, for class 1 a
// message box appears instead.
void TestChatMenus::memberMenuItems_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<int>("memberClass");
    QTest::addColumn<int>("tag");
    QTest::addColumn<QStringList>("frames");
    QTest::addColumn<QStringList>("effects");
    QTest::newRow("user info") << "quibbaduk" << 2 << 2 << QStringList{"7/1:|lee|1|", "7/2:|lee|"}
                               << QStringList{};
    QTest::newRow("see gibo") << "quibbaduk" << 2 << 8 << QStringList{}
                              << QStringList{"review.ShowUserGibo lee"};
    QTest::newRow("see gibo of a master") << "quibbaduk" << 1 << 8 << QStringList{}
                                          << QStringList{"box 3/1/0,0/3s:" + MessageText2(16)};
}

void TestChatMenus::memberMenuItems()
{
    QFETCH(QString, site);
    QFETCH(int, memberClass);
    QFETCH(int, tag);
    QFETCH(QStringList, frames);
    QFETCH(QStringList, effects);
    open(site, 2);
    ChatMenus& menus = *lobby->chatMenus;
    // Hands the reply to the menu directly, so the clicked member and class come from the row and
    // not from the server.
    menus.ShowChatUserMenu(NameReply("lee", memberClass));
    QVERIFY(menus.pmmuChatMenu->isVisible());
    // Item 6 (bad users) is never offered.
    QVERIFY(!menus.pmmuChatMenuItems.at(5)->isVisible());
    // Tags count from 1 and the list from 0, so tag 8 is at index 7. The list has to stay in tag
    // order.
    menus.pmmuChatMenuItems.at(tag - 1)->trigger();
    menus.pmmuChatMenu->close();
    QCOMPARE(sent(), frames);
    // What the server answers to sent requests is not this menu's.
    if (frames.isEmpty())
        QCOMPARE(Effects(), effects);
}

// The columns come in threes, submenus shown, timed bans and one-line bans, first for the clicked
// member's menu and then for the user list's; the last column is the hall's one-line set.
void TestChatMenus::banItemsPerClassAndSite_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<int>("memberClass");
    QTest::addColumn<QStringList>("shownInMember");
    QTest::addColumn<QStringList>("memberBans");
    QTest::addColumn<QStringList>("memberLines");
    QTest::addColumn<QStringList>("shownInUserList");
    QTest::addColumn<QStringList>("userBans");
    QTest::addColumn<QStringList>("userLines");
    QTest::addColumn<QStringList>("channelLines");
    const QStringList two{"1 분=100001", "5 분=100005"};
    const QStringList none;
    QTest::newRow("member, site 1")
        << "quibbaduk" << 2 << none << none << none << none << none << none << none;
    QTest::newRow("class 8, site 1") << "quibbaduk" << 8 << QStringList{"pmnuSChatDisC"} << two
                                     << none << QStringList{"pmnuSChatDisW"} << two << none << none;
    QTest::newRow("class 8, site 4") << "quibeng" << 8 << QStringList{"pmnuSChatDisC"} << two
                                     << none << QStringList{"pmnuSChatDisW"} << two << none << none;
    // These rows use class 1, so the full sets come from the site and not from class 8, which gets
    // just the 1 and 5 minute bans on the other sites.
    for (const char* site : {"admin", "admina", "adminu"})
        QTest::newRow(site) << site << 1 << QStringList{"pmnuSChatDisC", "pmnuSChatDisC1"}
                            << AllBans() << LineBans()
                            << QStringList{"pmnuSChatDisW", "pmnuSChatDisW1"} << AllBans()
                            << LineBans() << LineBans();
}

void TestChatMenus::banItemsPerClassAndSite()
{
    QFETCH(QString, site);
    QFETCH(int, memberClass);
    QFETCH(QStringList, shownInMember);
    QFETCH(QStringList, memberBans);
    QFETCH(QStringList, memberLines);
    QFETCH(QStringList, shownInUserList);
    QFETCH(QStringList, userBans);
    QFETCH(QStringList, userLines);
    QFETCH(QStringList, channelLines);
    open(site, memberClass);
    // Menus that add their items on opening would show them several times after three rounds,
    // which the exact list comparisons below would catch.
    ChatMenus& menus = *lobby->chatMenus;
    // However often the menus open, the sets stay as they are.
    for (int i = 0; i < 3; ++i) {
        menus.ShowChatUserMenu(NameReply("lee"));
        menus.pmmuChatMenu->close();
        lobby->lvUserListMouseDown(
            lobby->lvUserList->visualRect(lobby->lvUserList->model()->index(0, 3)).center());
        lobby->pmnuObserver->close();
    }
    QCOMPARE(Shown({menus.pmnuSChatDisC, menus.pmnuSChatDisC1}), shownInMember);
    QCOMPARE(Items(menus.pmnuSChatDisC), memberBans);
    QCOMPARE(Items(menus.pmnuSChatDisC1), memberLines);
    QCOMPARE(Shown({menus.pmnuSChatDisW, menus.pmnuSChatDisW1}), shownInUserList);
    QCOMPARE(Items(menus.pmnuSChatDisW), userBans);
    QCOMPARE(Items(menus.pmnuSChatDisW1), userLines);
    // The operators' menu reaches the hall's one-line set only.
    QVERIFY(!menus.pmnuSChatDisC_->menuAction()->isVisible());
    // Only whether the submenu is offered is compared here, 1 or 0, since the column holds its
    // items and not its name. When hidden it also has to be empty.
    QCOMPARE(Shown({menus.pmnuSChatDisC2}).size(), channelLines.isEmpty() ? 0 : 1);
    QCOMPARE(Items(menus.pmnuSChatDisC2), channelLines);
}

// The number sent is the tag without its base: 100005 becomes 5 minutes in 1/48, and 200060
// becomes 60 seconds in 1/50. The hall's own mode goes out as 3/8 with the hall in place of a
// member id.
void TestChatMenus::banOrders_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<int>("memberClass");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("frames");
    QTest::newRow("class 8 bans the clicked member") << "quibbaduk" << 8 << "clicked"
                                                     << "lee"
                                                     << "5 분" << QStringList{"1/48:|lee|5|"};
    // "kim" is the id that init() gives the user, so a ban on oneself must send nothing.
    QTest::newRow("not the member himself") << "quibbaduk" << 8 << "clicked"
                                            << "kim"
                                            << "5 분" << QStringList{};
    QTest::newRow("operator restricts the clicked member")
        << "admin" << 1 << "clicked line"
        << "lee"
        << "60 초" << QStringList{"1/50:|lee|60|"};
    QTest::newRow("operator lifts the restriction") << "admin" << 1 << "clicked line"
                                                    << "lee"
                                                    << "해 제" << QStringList{"1/50:|lee|0|"};
    QTest::newRow("operator bans the selected row")
        << "admina" << 1 << "user"
        << "bot-refuse1"
        << "72 시간" << QStringList{"1/48:|bot-refuse1|4320|"};
    QTest::newRow("no selected row")
        << "admina" << 1 << "user" << QString() << "1 분" << QStringList{};
    QTest::newRow("class 8 restricts no row") << "quibbaduk" << 8 << "user"
                                              << "bot-refuse1"
                                              << "1 분" << QStringList{"1/48:|bot-refuse1|1|"};
    QTest::newRow("hall one-line mode")
        << "admin" << 1 << "channel" << QString() << "30 초" << QStringList{"3/8:|520|30|"};
    QTest::newRow("hall one-line mode lifted")
        << "adminu" << 1 << "channel" << QString() << "해 제" << QStringList{"3/8:|520|0|"};
}

void TestChatMenus::banOrders()
{
    QFETCH(QString, site);
    QFETCH(int, memberClass);
    QFETCH(QString, menu);
    QFETCH(QString, target);
    QFETCH(QString, caption);
    QFETCH(QStringList, frames);
    open(site, memberClass);
    ChatMenus& menus = *lobby->chatMenus;
    QMenu* parent = nullptr;
    // Covers both "clicked" and "clicked line"; the exact comparison below then picks the timed or
    // the one-line submenu.
    if (menu.startsWith("clicked")) {
        menus.ShowChatUserMenu(NameReply(target));
        menus.pmmuChatMenu->close();
        parent = menu == "clicked" ? menus.pmnuSChatDisC : menus.pmnuSChatDisC1;
    } else if (menu == "user") {
        // An empty target skips the selection, which is the "no selected row" case.
        if (!target.isEmpty())
            lobby->lvUserList->selectRow(lobby->UserList().shownIndex(target));
        // Emits the signal by hand, so whatever the menu prepares on opening is done without
        // popping it up.
        emit lobby->pmnuObserver->aboutToShow();
        parent = menus.pmnuSChatDisW;
    } else {
        parent = menus.pmnuSChatDisC2;
    }
    QAction* item = Item(parent, caption);
    QVERIFY2(item, qPrintable(caption));
    item->trigger();
    QCOMPARE(sent(), frames);
}

// An empty menu name means that neither right-button menu may open on that site. The report column
// is checked against the model for each row, also where no menu opens.
void TestChatMenus::rightButton_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<bool>("report");
    QTest::newRow("site 1") << "quibbaduk"
                            << "pmmuChatMenuRight" << true;
    QTest::newRow("site 2") << "tulvaq"
                            << "pmmuChatMenuRight" << true;
    QTest::newRow("site 4") << "quibeng" << QString() << false;
    QTest::newRow("site 5") << "grosteval" << QString() << true;
    QTest::newRow("site 11") << "quibjapan" << QString() << false;
    QTest::newRow("site 15") << "quibcha" << QString() << true;
    QTest::newRow("site 16") << "quibaieng" << QString() << true;
    QTest::newRow("site 91") << "admin"
                             << "pmmuAdminRight" << true;
    QTest::newRow("site 93") << "adminu"
                             << "pmmuAdminRight" << true;
}

void TestChatMenus::rightButton()
{
    QFETCH(QString, site);
    QFETCH(QString, menu);
    QFETCH(bool, report);
    open(site, 2);
    ChatMenus& menus = *lobby->chatMenus;
    QTest::mousePress(lobby->hlbChat->viewport(), Qt::RightButton, {}, QPoint(20, 20));
    QStringList shown;
    for (QMenu* m : {menus.pmmuChatMenuRight, menus.pmmuAdminRight})
        if (m->isVisible())
            shown << m->objectName();
    QCOMPARE(shown, menu.isEmpty() ? QStringList() : QStringList{menu});
    // The item belongs to the members' menu, so its visibility means something only when that menu
    // is the one that opened.
    if (menu == "pmmuChatMenuRight")
        QCOMPARE(menus.pmmuChatMenuRight112->isVisible(), report);
    menus.pmmuChatMenuRight->close();
    menus.pmmuAdminRight->close();
    QCOMPARE(ChatMenuModel::ShowsReportItem(CurrentSite()), report);
}

// A step is 2 and the range is 10 to 16: two steps up from 12 give 14, then 16, and a step beyond
// either end changes nothing. The row height moves by the same amount as the font size.
void TestChatMenus::fontSizes_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("larger");
    QTest::addColumn<int>("smaller");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("heightGain");
    QTest::newRow("two larger from 12") << 12 << 2 << 0 << 16 << 4;
    QTest::newRow("larger at 16 does nothing") << 16 << 1 << 0 << 16 << 0;
    QTest::newRow("smaller at 10 does nothing") << 10 << 0 << 1 << 10 << 0;
    QTest::newRow("smaller from 12") << 12 << 0 << 1 << 10 << -2;
}

void TestChatMenus::fontSizes()
{
    QFETCH(int, size);
    QFETCH(int, larger);
    QFETCH(int, smaller);
    QFETCH(int, expected);
    QFETCH(int, heightGain);
    open("quibbaduk", 2);
    ChatMenus& menus = *lobby->chatMenus;
    lobby->hlbChat->SetFontSize(size);
    // Measured after the starting size is set, so the gain comes from the menu items alone.
    const int height = lobby->hlbChat->ItemHeight();
    for (int i = 0; i < larger; ++i)
        menus.pmmuChatMenuRight1->trigger();
    for (int i = 0; i < smaller; ++i)
        menus.pmmuChatMenuRight2->trigger();
    QCOMPARE(lobby->hlbChat->FontSize(), expected);
    QCOMPARE(lobby->hlbChat->ItemHeight(), height + heightGain);
}

void TestChatMenus::colourMenus()
{
    open("quibbaduk", 7);
    ChatMenus& menus = *lobby->chatMenus;
    QStringList member;
    // Translates each item's tag to its colour text, which checks the colours and their order
    // together.
    for (const QAction* a : menus.pmmuChatMenuRightColor->actions())
        member << ChatMenuModel::ColourText(ChatMenuModel::ColourOfTag(a->data().toInt()));
    QCOMPARE(member, (QStringList{"000000", "008000", "008080", "800000", "800080", "808000",
                                  "808080", "C0C0C0", "FF0000", "FF00FF"}));
    QCOMPARE(menus.pmmuAdminRight4->actions().size(), 11);
    QCOMPARE(menus.pmmuAdminRight4->actions().at(1)->data().toInt(), 2);
    QCOMPARE(ChatMenuModel::ColourText(ChatMenuModel::ColourOfTag(2)), QStringLiteral("000080"));
    // Tag 12 is beyond the eleven items of the operators' menu and gives 0, the same value as
    // black.
    QCOMPARE(ChatMenuModel::ColourOfTag(12), 0u);
    // The captions are fifteen spaces each, so the text cannot tell the colours apart; code that
    // looks for an item has to go by its tag.
    for (const QAction* a : menus.pmmuAdminRight4->actions())
        QCOMPARE(a->text(), QString(15, ' '));
}

// The texts are hexadecimal in the order blue, green, red, which is why blue is "FF0000" and
// maroon "000080". The same tag scheme serves both menus.
void TestChatMenus::colourChoiceIsSaved_data()
{
    QTest::addColumn<bool>("operatorMenu");
    QTest::addColumn<int>("tag");
    QTest::addColumn<QString>("colour");
    QTest::newRow("blue") << false << 10 << "FF0000";
    QTest::newRow("navy") << false << 5 << "800000";
    QTest::newRow("maroon from the operators' menu") << true << 2 << "000080";
    QTest::newRow("black") << true << 1 << "000000";
}

void TestChatMenus::colourChoiceIsSaved()
{
    QFETCH(bool, operatorMenu);
    QFETCH(int, tag);
    QFETCH(QString, colour);
    open("quibbaduk", 8);
    ChatMenus& menus = *lobby->chatMenus;
    QMenu* menu = operatorMenu ? menus.pmmuAdminRight4 : menus.pmmuChatMenuRightColor;
    QAction* item = nullptr;
    for (QAction* a : menu->actions())
        if (a->data().toInt() == tag)
            item = a;
    QVERIFY(item);
    // One choice has to reach three places: the state in memory, the user's ini file, and the
    // colour field of the next chat line.
    item->trigger();
    QCOMPARE(m_state.MyInfo.WaitChatColor, colour);
    IniFile ini(MemberSettings::UserIniPath(m_state.ProgramDir));
    QCOMPARE(ini.readString("CHATCOLOR", "WAITCHATCOLOR"), colour);
    // The mark follows the member's colour when the menu is drawn again.
    emit menu->aboutToShow();
    for (const QAction* a : menu->actions())
        QCOMPARE(a->isChecked(), a->data().toInt() == tag);
    // The next line he sends has it.
    lobby->edChat->setEditText("hi");
    Keyboard::Press(lobby->edChat, Qt::Key_Return);
    QCOMPARE(sent(), QStringList{"3/5:|520|hi|" + colour + "|"});
}

void TestChatMenus::colourItemFollowsClassAndSite_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<int>("memberClass");
    QTest::addColumn<bool>("shown");
    QTest::newRow("class 7") << "quibbaduk" << 7 << true;
    QTest::newRow("class 8") << "tulvaq" << 8 << true;
    QTest::newRow("class 2") << "quibbaduk" << 2 << false;
    QTest::newRow("class 7 on site 5") << "grosteval" << 7 << false;
    QTest::newRow("class 8 on site 11") << "quibjapan" << 8 << false;
}

void TestChatMenus::colourItemFollowsClassAndSite()
{
    QFETCH(QString, site);
    QFETCH(int, memberClass);
    QFETCH(bool, shown);
    // Opens as class 2, where the item is hidden, so the reply below has to change an existing
    // menu rather than one built for the new class.
    open(site, 2);
    ChatMenus& menus = *lobby->chatMenus;
    QVERIFY(!menus.pmmuChatMenuRightColor->menuAction()->isVisible());
    lobby->ShowMyInfo(QStringLiteral("|2|kim|kim||35|%1|0||kr||x|").arg(memberClass));
    QCOMPARE(menus.pmmuChatMenuRightColor->menuAction()->isVisible(), shown);
}

// Follows a report from the menu item to the upload: the reason is asked for, a text and a picture
// are written under "data", and one program is started with both names.
void TestChatMenus::reportWritesBothFilesAndStartsTheUpload()
{
    open("quibbaduk", 2);
    // The id now holds a path part. The files must still land in "data" under a name that starts
    // with "kim-".
    m_state.MyInfo.UserId = "../kim";
    addLines();
    QWidget* asked = nullptr;
    // Answers in place of the reason dialog and notes which widget it was asked over, which has to
    // be the lobby's window.
    BadReport::SetReasonAsker([&asked](QWidget* over) {
        asked = over;
        return std::optional<QString>("he insults");
    });
    lobby->chatMenus->pmmuChatMenuRight112->trigger();
    QCOMPARE(asked, lobby->window());

    const QStringList texts = QDir(dir.filePath("data")).entryList({"*.txt"});
    const QStringList pictures = QDir(dir.filePath("data")).entryList({"*.jpg"});
    QCOMPARE(texts.size(), 1);
    QCOMPARE(pictures.size(), 1);
    // Cuts off ".txt". What remains, "kim-" and twelve digits, has to be shared by the picture,
    // since the two files form a pair.
    const QString stem = texts.first().chopped(4);
    QVERIFY2(QRegularExpression("^kim-\\d{12}$").match(stem).hasMatch(), qPrintable(stem));
    QCOMPARE(pictures.first(), stem + ".jpg");
    QFile text(dir.filePath("data/" + texts.first()));
    QVERIFY(text.open(QIODevice::ReadOnly));
    const QString written = Codec::Decode(text.readAll());
    const QString ownLine = "[kim  " + GetGradeText(35) + "]  a <b> & c";
    // The layout is the reason, a dashed rule, then the chat lines, each ended by CR LF. The first
    // two chat lines are taken from the list itself; the literal own line is checked separately
    // below.
    QCOMPARE(written, "he insults\r\n--------------------------\r\n" +
                          lobby->hlbChat->Lines().PlainLine(0) + "\r\n" +
                          lobby->hlbChat->Lines().PlainLine(1) + "\r\n" + "red & bold\r\n");
    QVERIFY2(written.contains(ownLine), qPrintable(written));
    // The emoticon's image tag and the escaped ampersand must be gone, while the "<b>" the user
    // typed stays as text.
    QVERIFY(!written.contains("<IMG") && !written.contains("&amp;"));
    const QImage picture(dir.filePath("data/" + pictures.first()));
    QCOMPARE(picture.size(), lobby->window()->size());
    // The third value set in init(), "secret", does not appear: the field between "up" and
    // "reports" is empty. The picture is named before the text.
    QCOMPARE(launches,
             QStringList{LauncherProgram(m_state.ProgramDir) + " |2|ftp.example|up||reports|" +
                         stem + ".jpg|" + stem + ".txt|"});
}

void TestChatMenus::reportWritesNothing_data()
{
    QTest::addColumn<bool>("cancelled");
    QTest::addColumn<bool>("folderBlocked");
    QTest::addColumn<int>("boxes");
    QTest::newRow("cancelled") << true << false << 0;
    QTest::newRow("the folder can't be made") << false << true << 1;
}

void TestChatMenus::reportWritesNothing()
{
    QFETCH(bool, cancelled);
    QFETCH(bool, folderBlocked);
    QFETCH(int, boxes);
    open("quibbaduk", 2);
    addLines();
    if (folderBlocked) {
        // A plain file takes the name of the folder, so the folder cannot be created. Opening it
        // for writing is enough to make it exist.
        QFile blocker(dir.filePath("data"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
    BadReport::SetReasonAsker([cancelled](QWidget*) {
        // An empty optional stands for a cancelled dialog, which has to end quietly without a box;
        // the blocked folder shows one.
        return cancelled ? std::nullopt : std::optional<QString>("reason");
    });
    // Called directly and not through the menu, because the return value is part of what is
    // tested.
    QVERIFY(!BadReport::Send(m_state, lobby->window(), {"a line"}));
    QCOMPARE(Effects().size(), boxes);
    QCOMPARE(launches, QStringList());
    QVERIFY(QDir(dir.filePath("data")).entryList(QDir::Files).isEmpty());
}

// Saves the chat through the operators' menu. Unlike a report, the file has no reason or rule,
// just the chat lines.
void TestChatMenus::operatorSavesTheChat()
{
    open("admin", 1);
    addLines();
    ChatMenus& menus = *lobby->chatMenus;
    QString offered;
    const QString path = dir.filePath("saved");
    // Stands in for the file dialog: it keeps the suggested folder and name, then returns a path
    // without an ending, to which the save adds ".txt".
    menus.SetSaveChooser([&](const QString& folder, const QString& name) {
        offered = folder + name;
        return path;
    });
    menus.pmmuAdminRight1->trigger();
    QVERIFY2(QRegularExpression("/WaitChat-\\d{14}$").match(offered).hasMatch(),
             qPrintable(offered));
    QFile file(path + ".txt");
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(Codec::Decode(file.readAll()), lobby->hlbChat->Lines().PlainLine(0) + "\r\n" +
                                                lobby->hlbChat->Lines().PlainLine(1) +
                                                "\r\nred & bold\r\n");
    // A cancelled save writes nothing.
    menus.SetSaveChooser([](const QString&, const QString&) { return QString(); });
    // The first save left this file behind; without removing it, the last check could not tell
    // whether the cancelled save wrote anything.
    QFile::remove(path + ".txt");
    menus.pmmuAdminRight1->trigger();
    QVERIFY(!QFile::exists(path + ".txt"));
}

void TestChatMenus::operatorScrolling()
{
    open("admin", 1);
    ChatMenus& menus = *lobby->chatMenus;
    // Following is switched off first and then on again, so the second check proves a change and
    // not just the starting state.
    menus.pmmuAdminRight3->trigger();
    QVERIFY(!lobby->hlbChat->FollowNewLines());
    menus.pmmuAdminRight2->trigger();
    QVERIFY(lobby->hlbChat->FollowNewLines());
}

// Supplies main() with a QApplication, which the widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestChatMenus)
#include "tst_chatmenus.moc"
