/*
 * Runs toolbar, menu and function key commands and compares two traces: the frames that reach a
 * local test server while a step runs, and the strings that the fake services leave in Effects().
 * Before each row init puts the shared client state, the site name and the frame writer back to a
 * known start. A row then sets SiteName and the scripted answers of FakeServices, builds
 * MainMenuCommands (with a MainToolbar on it where widgets matter) or a whole TfrmMain, and
 * triggers one command. The answers have to be in place before the trigger, because the commands
 * use them at once. Rows that build a TfrmMain must attach the writer to m_comm again, or their
 * frames would not reach m_server.
 */
#include "../KindWindow.h"
#include "../TestClientState.h"
#include "Catalogue.h"
#include "DispatchFakes.h"
#include "SentFrames.h"
#include "Sites.h"
#include "dispatch/VoiceChat.h"
#include "net/FrameWriter.h"
#include "net/TComm.h"
#include "records/GameRecordText.h"
#include "records/MenuInfo.h"
#include "records/Ranks.h"
#include "session/DeploySettings.h"
#include "session/TMyInfo.h"
#include "system/DataFolder.h"
#include "system/SiteUrls.h"
#include "windows/FunctionKeys.h"
#include "windows/MainMenuCommands.h"
#include "windows/MainToolbar.h"
#include "windows/TfrmDebug.h"
#include "windows/TfrmDlg.h"
#include "windows/TfrmMain.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// The whole prefix takes part in the comparison, so a box shown with other parameters fails a row
// even when its text is right.
QString notice(int text2)
{
    return QStringLiteral("box 3/1/0,0/3s:") + MessageText2(text2);
}

// "Name top" for each shown button, top to bottom.
QStringList shownButtons(const MainToolbar& toolbar)
{
    QList<QToolButton*> shown;
    for (int i = 0; i < ToolButtonCount; ++i) {
        // isHidden() reads the button's own flag. isVisible() would be false for every button
        // here, because the toolbar under test is not shown.
        QToolButton* b = toolbar.Button(ToolButton(i));
        if (!b->isHidden())
            shown << b;
    }
    // Buttons are collected in ToolButton order, which need not be the order on screen, so they
    // are sorted by their top edge. Two shown buttons at the same height would come out in no
    // fixed order.
    std::sort(shown.begin(), shown.end(), [](auto* a, auto* b) { return a->y() < b->y(); });
    QStringList out;
    // Drops the first four characters of the object name, so a four-letter prefix followed by
    // Home, placed at y 0, becomes "Home 0".
    for (QToolButton* b : shown)
        out << QStringLiteral("%1 %2").arg(b->objectName().mid(4)).arg(b->y());
    return out;
}

} // namespace

// Qt Test calls each slot once per row of the _data slot with the same name, with init before
// every row. The members live through the whole run, so a row must not count on a value that init
// does not set.
class TestToolbar : public QObject
{
    Q_OBJECT
    TestClientState m_state;
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void layout_data();
    void layout();
    void menuItems_data();
    void menuItems();
    void memberButtonsFollowLogin();
    void paidMessage();
    void openRecordFile_data();
    void openRecordFile();
    void voiceSearch_data();
    void voiceSearch();
    void reservedPhrases_data();
    void reservedPhrases();
    void functionKeysFromOtherWindows_data();
    void functionKeysFromOtherWindows();
    void settingsBoxes_data();
    void settingsBoxes();
    void webPages();
    void ranking_data();
    void ranking();
    void operatorCall_data();
    void operatorCall();
    void debugWindowFromDoubleClick_data();
    void debugWindowFromDoubleClick();

private:
    // Declared before m_comm, so it is destroyed after the client that is connected to it.
    TestServer m_server;
    TComm m_comm;
    // The state's ProgramDir points here, so the data folder is worked out from a temporary
    // directory, which Qt deletes at the end.
    QTemporaryDir m_dir;
};

// The server has to listen before the client connects. A failed QVERIFY leaves the function, so
// the writer is not attached to an unconnected transport, and Qt Test then skips the test slots.
void TestToolbar::initTestCase()
{
    QVERIFY(m_server.listen());
    QVERIFY(m_server.connectClient(m_comm));
    MainFrameWriter().attach(&m_comm);
}

void TestToolbar::cleanupTestCase()
{
    // The writer is reached through a free function and does not belong to this object. Detaching
    // it keeps it from holding a pointer to m_comm after the test object is gone.
    MainFrameWriter().attach(nullptr);
    m_comm.Disconnect();
}

void TestToolbar::init()
{
    // The reset comes first and the values of the test member go on top of it. The fresh TMyInfo
    // and SiteUrls drop what an earlier row changed, such as MemberType 3 or a Home page.
    m_state.Fresh();
    SiteName = "quibbaduk";
    // QTemporaryDir::path() has no trailing slash, and ProgramDir is kept with one.
    m_state.ProgramDir = m_dir.path() + QLatin1Char('/');
    m_state.MyInfo = TMyInfo();
    m_state.MyInfo.UserId = "kim";
    // The expected frames contain these values: paidMessage looks for the text of grade 1, and
    // reservedPhrases for club number 8.
    m_state.MyInfo.GradeCode = 1;
    m_state.MyInfo.ClubNo = 8;
    m_state.Urls = SiteUrls();
    // A main window of a row binds the frame writer to its own transport.
    MainFrameWriter().attach(&m_comm);
    // Comes last, so that nothing recorded by the previous row or by this reset is compared.
    Effects().clear();
}

void TestToolbar::layout_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<int>("logoTop");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("engineClose");
    // Buttons follow each other every 45 pixels without gaps for hidden ones. Twelve buttons end
    // at 12 * 45 = 540, and the logo starts 10 below, at 550.
    QTest::newRow("site 1") << "quibbaduk"
                            << QStringList{"Home 0",   "DoSa 45",  "Music 90", "Sang 135",
                                           "Rank 180", "Set 225",  "Gibo 270", "Messen 315",
                                           "Dong 360", "Call 405", "Help 450", "Close 495"}
                            << 550 << 57 << false;
    QTest::newRow("site 4") << "quibeng"
                            << QStringList{"Home 0",     "Rank 45",  "Set 90",   "Gibo 135",
                                           "Messen 180", "Dong 225", "Call 270", "Close 315"}
                            << 370 << 57 << false;
    // The wide column: the buttons are 60 by 50, so the step is 50, six of them end at 300 and the
    // logo starts at 310. The width is 5 on the left, 60 for the button and 2 on the right, which
    // makes 67; the other rows get 5 + 50 + 2 = 57.
    QTest::newRow("site 11") << "quibjapan" << QStringList{"Home 0",   "Rank 50",    "Set 100",
                                                           "Gibo 150", "Messen 200", "Close 250"}
                             << 310 << 67 << false;
    // The one row that expects btnaiClose. It is checked apart from the column, because it is not
    // among the buttons that shownButtons() reads.
    QTest::newRow("site 16") << "quibaieng"
                             << QStringList{"Home 0",   "DoSa 45",  "Sang 90",    "Rank 135",
                                            "Set 180",  "Gibo 225", "Messen 270", "Dong 315",
                                            "Call 360", "Close 405"}
                             << 460 << 57 << true;
    // Fourteen buttons end at 14 * 45 = 630 and the logo starts right there, without the 10 pixels
    // that the other rows have.
    QTest::newRow("operator site 91")
        << "admin"
        << QStringList{"Home 0",   "DoSa 45",     "Music 90",       "Sang 135", "Rank 180",
                       "Set 225",  "Gibo 270",    "Messen 315",     "Dong 360", "Call 405",
                       "Help 450", "Connect 495", "DisConnect 540", "Close 585"}
        << 630 << 57 << false;
}

// The editions' columns, read off the toolbar widget.
void TestToolbar::layout()
{
    QFETCH(QString, site);
    QFETCH(QStringList, buttons);
    QFETCH(int, logoTop);
    QFETCH(int, width);
    QFETCH(bool, engineClose);
    // Must be set before CurrentSite() is called, since the layout number comes from the site
    // name. A 0 stops the row and prints the name.
    SiteName = site;
    const int number = CurrentSite();
    QVERIFY2(number != 0, qPrintable(site));
    // Declared before the toolbar that is built on it, so it is destroyed after the toolbar.
    MainMenuCommands commands(m_state);
    MainToolbar toolbar(commands, nullptr);
    toolbar.SetupSiteLayout(number);
    QCOMPARE(shownButtons(toolbar), buttons);
    QCOMPARE(toolbar.imgLogo()->y(), logoTop);
    QCOMPARE(toolbar.width(), width);
    QCOMPARE(!toolbar.btnaiClose()->isHidden(), engineClose);
    // Runs over hidden buttons too: they keep the same left edge of 5.
    for (int i = 0; i < ToolButtonCount; ++i)
        QCOMPARE(toolbar.Button(ToolButton(i))->x(), 5);
    // The expected width tells the two button sizes apart. The height equals the step between the
    // tops in the row's list, 50 or 45.
    const QSize home = toolbar.Button(ToolButton::Home)->size();
    QCOMPARE(home, width == 67 ? QSize(60, 50) : QSize(50, 45));
    QCOMPARE(toolbar.Button(ToolButton::Home)->text(), MessageText(270));
    // On operator editions this button opens a menu instead of sending a call, as operatorCall
    // shows, and it carries another text.
    QCOMPARE(toolbar.Button(ToolButton::Call)->text(),
             MessageText(IsOperatorEdition(number) ? 283 : 278));
}

void TestToolbar::menuItems_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<QStringList>("hidden");
    // Hidden on each site below except the operator site, whose row expects an empty list. The
    // other rows add their own items to these three.
    const QStringList operatorOnly{"pmnuTotalUser", "pmnuChatDealList", "pmnuChatDealListWait"};
    QTest::newRow("site 1") << "quibbaduk" << operatorOnly;
    QTest::newRow("site 4") << "quibeng"
                            << operatorOnly + QStringList{"pmnuBlackList", "pmnuPointRank",
                                                          "pmnuWritePR", "pmnuSVoice",
                                                          "pmnuSVoice1"};
    QTest::newRow("site 12") << "quibai" << operatorOnly + QStringList{"pmnuWritePR"};
    QTest::newRow("site 91") << "admin" << QStringList{};
}

void TestToolbar::menuItems()
{
    QFETCH(QString, site);
    QFETCH(QStringList, hidden);
    SiteName = site;
    MainMenuCommands commands(m_state);
    MainToolbar toolbar(commands, nullptr);
    toolbar.SetupSiteLayout(CurrentSite());
    QStringList got;
    // The search goes down through the submenus. isVisible() on an action is its own setting, so
    // no menu has to be open, and actions without an object name are left out because a row could
    // not name them.
    for (QAction* a : toolbar.findChildren<QAction*>()) {
        if (!a->objectName().isEmpty() && !a->isVisible())
            got << a->objectName();
    }
    // findChildren() returns the items in object tree order, while the expected list is written by
    // hand, so both are sorted. The comparison then finds an item too many as well as one too few.
    got.sort();
    hidden.sort();
    QCOMPARE(got, hidden);
    // Holds for every row, also where the item is visible: it starts disabled, because no voice
    // chat is connected yet.
    QVERIFY(!toolbar.Item("pmnuSVoice1")->isEnabled());
}

void TestToolbar::memberButtonsFollowLogin()
{
    FakeServices fakes{m_state};
    SiteName = "quibbaduk";
    MainMenuCommands commands(m_state);
    MainToolbar toolbar(commands, nullptr);
    toolbar.SetupSiteLayout(1);
    toolbar.SetMemberButtonsEnabled(false);
    for (ToolButton b : {ToolButton::Rank, ToolButton::Set, ToolButton::Messen, ToolButton::Call})
        QVERIFY(!toolbar.Button(b)->isEnabled());
    // The button stays enabled although its namesake menu item pmnuGibo is off. Opening a record
    // file needs no login either, so pmnuOpen stays enabled as well.
    QVERIFY(toolbar.Button(ToolButton::Gibo)->isEnabled());
    QVERIFY(!toolbar.Item("pmnuGibo")->isEnabled());
    QVERIFY(!toolbar.Item("pmnuDongChat")->isEnabled());
    QVERIFY(toolbar.Item("pmnuOpen")->isEnabled());
    // Before login the member commands do nothing.
    const QStringList sent = SentDuring(m_server, [&] {
        commands.fbtnCallClick();
        commands.pmnuUserinfoClick();
        commands.pmnuSetClick();
        commands.pmnuGiboClick();
    });
    QCOMPARE(sent, QStringList{});
    QVERIFY(Effects().isEmpty());
    toolbar.SetMemberButtonsEnabled(true);
    QVERIFY(toolbar.Button(ToolButton::Call)->isEnabled());
    // The hand cursor has to be there once the button is enabled again.
    QCOMPARE(toolbar.Button(ToolButton::Call)->cursor().shape(), Qt::PointingHandCursor);
}

void TestToolbar::openRecordFile_data()
{
    QTest::addColumn<QString>("chosen");
    // The path contains a blank, which must arrive unchanged both in the text made from message
    // 1415 and in the path argument.
    QTest::newRow("a file") << "/records/a game.sgf";
    // An empty string is how the chooser reports that nothing was picked.
    QTest::newRow("cancelled") << "";
}

// The menu's open item asks the file chooser in the records folder and
// opens the viewer on the chosen file; a cancelled dialog opens nothing.
void TestToolbar::openRecordFile()
{
    QFETCH(QString, chosen);
    FakeServices fakes{m_state};
    fakes.files.answers = {chosen};
    MainMenuCommands commands(m_state);
    commands.pmnuOpenClick();
    // The count is checked before asked[0] is read; a mismatch leaves the function, so the index
    // cannot run past the end.
    QCOMPARE(fakes.files.asked.size(), 1);
    QVERIFY(!fakes.files.asked[0].save);
    QCOMPARE(fakes.files.asked[0].folder, RecordFolder(DataFolder::Path(m_state.ProgramDir)));
    QVERIFY(fakes.files.asked[0].filter.contains("*.sgf"));
    // The question to the chooser is the same in both rows, so it is checked before this branch.
    // Only the effect differs.
    if (chosen.isEmpty()) {
        QCOMPARE(Effects(), QStringList{});
        return;
    }
    QCOMPARE(Effects(),
             QStringList{"review.OpenRecordViewer " + MessageText(1415, {chosen}) + "," + chosen});
}

void TestToolbar::paidMessage()
{
    FakeServices fakes{m_state};
    // The text holds the character that separates the fields of a frame body. It has to go out as
    // a blank, "a b", or the receiver would see two fields.
    fakes.community.writePR = QStringLiteral("a|b");
    MainMenuCommands commands(m_state);
    const QStringList sent = SentDuring(m_server, [&] { commands.pmnuWritePRClick(); });
    // The typed text is put behind a header made from the sender's id and the name of his grade,
    // with a line break between the two.
    QCOMPARE(sent, QStringList{"1/27 0:|5k*** kim(" + GetGradeText(1) +
                               QString::fromUtf8(") 님의 메세지\r\na b|")});
}

void TestToolbar::voiceSearch_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QStringList>("effects");
    // Searching for oneself and searching during a voice chat both end in a notice, with different
    // texts, and send nothing. Only the remaining case asks the server.
    QTest::newRow("own id") << "kim" << false << QStringList{} << QStringList{notice(50)};
    QTest::newRow("another member")
        << "lee" << false << QStringList{"1/12 0:|lee|"} << QStringList{};
    QTest::newRow("already in a voice chat")
        << "lee" << true << QStringList{} << QStringList{notice(24)};
}

void TestToolbar::voiceSearch()
{
    QFETCH(QString, typed);
    QFETCH(bool, connected);
    QFETCH(QStringList, sent);
    QFETCH(QStringList, effects);
    FakeServices fakes{m_state};
    fakes.community.searchVoice = typed;
    // Starts from an idle state and sets just the connected flag. The partner stays empty, so the
    // refusal has to come from the flag alone.
    m_state.VoiceState = VoiceChatState();
    m_state.VoiceState.connected = connected;
    MainMenuCommands commands(m_state);
    // Puts the commands in the state after a login. memberButtonsFollowLogin shows that several of
    // them do nothing otherwise.
    commands.SetEnabled(true);
    QCOMPARE(SentDuring(m_server, [&] { commands.pmnuSVoiceClick(); }), sent);
    QCOMPARE(Effects(), effects);
    // The search's reply goes to the voice offer only when the search went out.
    QCOMPARE(m_state.VoiceSearchRequest, !sent.isEmpty());
}

void TestToolbar::reservedPhrases_data()
{
    QTest::addColumn<bool>("sayShown");
    QTest::addColumn<bool>("clubShown");
    QTest::addColumn<bool>("sayPhrase");
    QTest::addColumn<bool>("unavailable");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QStringList>("effects");
    const QStringList sayLine{"community.AddSayUserOwnLine [kim] hi 5,hi 5"};
    // The say window wins although the club messenger is shown as well. The 1 in front of the
    // phrase is the message kind of a chat line and is not part of the text shown in the window.
    QTest::newRow("both shown: the one-to-one window")
        << true << true << true << false << QStringList{"1/13 0:|lee|1hi 5|"} << sayLine;
    // An empty phrase ends the key press. It does not fall through to the club messenger, which is
    // shown and has a phrase for this key.
    QTest::newRow("one-to-one phrase empty: nothing")
        << true << true << false << false << QStringList{} << QStringList{};
    QTest::newRow("club messenger only")
        << false << true << true << false << QStringList{"1/38 0:|8|club 5|"} << QStringList{};
    // An unavailable member first sends a frame with his own id and then the club line. The list
    // is compared in order, so the two frames must not be swapped.
    QTest::newRow("club messenger, member unavailable")
        << false << true << true << true << QStringList{"1/37 0:|kim|1|", "1/38 0:|8|club 5|"}
        << QStringList{};
    QTest::newRow("neither shown")
        << false << false << true << false << QStringList{} << QStringList{};
}

// F5 is the hidden menu's sixth item, tag 5, pressed in the main window.
void TestToolbar::reservedPhrases()
{
    QFETCH(bool, sayShown);
    QFETCH(bool, clubShown);
    QFETCH(bool, sayPhrase);
    QFETCH(bool, unavailable);
    QFETCH(QStringList, sent);
    QFETCH(QStringList, effects);
    FakeServices fakes{m_state};
    // The lists start at index 0 and the phrases are numbered from 1, so tag 5 has to read index
    // 4, "hi 5". Being off by one would send "hi 6" or "hi 4".
    for (int n = 1; n <= 12; ++n) {
        fakes.community.sayPhrases << (sayPhrase ? QStringLiteral("hi %1").arg(n) : QString());
        fakes.community.groupPhrases << QStringLiteral("club %1").arg(n);
    }
    fakes.community.sayPartner = "lee";
    fakes.community.groupUnavailable = unavailable;
    TfrmMain main(m_state);
    // Building the main window has bound the writer to the window's own transport. Without this
    // line the frames would not arrive at m_server and the row would see none.
    MainFrameWriter().attach(&m_comm);
    KindWindow say(WindowKind::SayWindow, sayShown);
    KindWindow clubChat(WindowKind::ClubChat, clubShown);
    // Drops whatever building the three windows has recorded, so that only the key press counts.
    Effects().clear();
    // The key goes straight to the main window here. The way through another window is covered by
    // functionKeysFromOtherWindows.
    QCOMPARE(SentDuring(m_server, [&] { QTest::keyClick(&main, Qt::Key_F5); }), sent);
    QCOMPARE(Effects(), effects);
}

namespace {

// A window that uses one function key itself.
class KeyOwner : public QWidget, public FunctionKeyReceiver
{
public:
    // Function keys count from 1, so 0 matches no key and stands for a window that uses none.
    int key = 0;
    int pressed = 0;
    // Returning true keeps the key in this window, and false lets it go on to the main window. The
    // modifiers are not looked at, so a shifted press of the own key would count too.
    bool FunctionKey(int n, Qt::KeyboardModifiers) override
    {
        if (n != key)
            return false;
        ++pressed;
        return true;
    }
};

} // namespace

void TestToolbar::functionKeysFromOtherWindows_data()
{
    QTest::addColumn<int>("ownKey");
    // Stored as a plain int and turned back into Qt::KeyboardModifiers at the key press.
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("modal");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<int>("pressed");
    const QStringList phrase{"1/13 0:|lee|1hi 5|"};
    QTest::newRow("a window without keys") << 0 << int(Qt::NoModifier) << false << phrase << 0;
    // FunctionKey(5) compares 5 with 6 and returns false, so the phrase is sent as if the window
    // had no key at all.
    QTest::newRow("a window that uses another key")
        << 6 << int(Qt::NoModifier) << false << phrase << 0;
    QTest::newRow("a window that uses the key")
        << 5 << int(Qt::NoModifier) << false << QStringList{} << 1;
    // The other window has no key of its own here, so the empty result comes from the main window,
    // which acts on the plain key only.
    QTest::newRow("shifted, which the main window leaves")
        << 0 << int(Qt::ShiftModifier) << false << QStringList{} << 0;
    // An application modal window blocks the main window, so a key pressed in it must not send a
    // phrase behind it.
    QTest::newRow("a modal box in front") << 0 << int(Qt::NoModifier) << true << QStringList{} << 0;
}

// The key pressed in another window goes to that window first, then to the
// main window.
void TestToolbar::functionKeysFromOtherWindows()
{
    QFETCH(int, ownKey);
    QFETCH(int, modifiers);
    QFETCH(bool, modal);
    QFETCH(QStringList, sent);
    QFETCH(int, pressed);
    FakeServices fakes{m_state};
    for (int n = 1; n <= 12; ++n)
        fakes.community.sayPhrases << QStringLiteral("hi %1").arg(n);
    fakes.community.sayPartner = "lee";
    TfrmMain main(m_state);
    MainFrameWriter().attach(&m_comm);
    // Shown unless told otherwise, which the rows that expect a phrase depend on.
    KindWindow say(WindowKind::SayWindow);
    KeyOwner other;
    other.key = ownKey;
    // Qt applies a changed modality when the window is next shown, so this has to come before
    // show().
    other.setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
    // The focus sits in a child, so the key starts at an input field and not at the receiver
    // itself. The parent deletes the field.
    auto* edit = new QLineEdit(&other);
    other.show();
    other.activateWindow();
    // Activation is asynchronous. Without the wait focusWidget() could still be null when the key
    // is sent.
    QVERIFY(QTest::qWaitForWindowActive(&other));
    edit->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), edit);
    QCOMPARE(SentDuring(m_server,
                        [&] {
                            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5,
                                            Qt::KeyboardModifiers(modifiers));
                        }),
             sent);
    QCOMPARE(other.pressed, pressed);
    // The field that had the focus must not have taken the key as input.
    QVERIFY(edit->text().isEmpty());
}

void TestToolbar::settingsBoxes_data()
{
    QTest::addColumn<QString>("box");
    // The row name is also the key into the list of names in settingsBoxes, so a box added here
    // needs its place there.
    for (const char* box : {"wanted", "invite", "voice", "say", "memo", "call"})
        QTest::newRow(box) << box;
}

// Each box of the settings dialog changes its own choice and no other.
void TestToolbar::settingsBoxes()
{
    QFETCH(QString, box);
    FakeServices fakes{m_state};
    SiteName = "quibbaduk";
    // Not a number, so the dialog has to be offered avatar 101 instead, and accepting it stores
    // "101" as the text.
    m_state.MyInfo.AvatarText = "abc";
    const TMyInfo& me = m_state.MyInfo;
    // Reads the flags through a reference at the time of the call, so the same lambda serves
    // before and after the dialog. Its order must match that of names and boxes, because all three
    // are used with one index.
    const auto before = [&me] {
        return QList<bool>{me.AcceptGames, me.AcceptInvite, me.AcceptVoice,
                           me.AcceptSay,   me.MemoAlert,    me.AcceptCall};
    };
    const QStringList names{"wanted", "invite", "voice", "say", "memo", "call"};
    const QList<bool> start = before();
    int avatarShown = 0;
    // Plays the user: notes the avatar offered, ticks the row's box, leaves the others as they
    // came and returns true for an accepted dialog.
    fakes.community.setUser = [&](SetUserChoices& c) {
        avatarShown = c.avatarCode;
        bool* boxes[] = {&c.wanted, &c.invite, &c.voice, &c.say, &c.memo, &c.call};
        *boxes[names.indexOf(box)] = true;
        return true;
    };
    MainMenuCommands commands(m_state);
    commands.SetEnabled(true);
    // The lobby is shown, so it resends the member's status.
    m_state.MenuInfo.Screen = 2;
    // The status number adds 1 for invite, 2 for say and 4 for memo. Since one box is ticked, the
    // memo row sends 4, while wanted, voice and call send 0.
    const int bits = (box == "invite" ? 1 : 0) + (box == "say" ? 2 : 0) + (box == "memo" ? 4 : 0);
    const QStringList sent = SentDuring(m_server, [&] { commands.pmnuSetClick(); });
    QCOMPARE(sent, QStringList{QStringLiteral("1/17 0:|%1|").arg(bits)});
    QCOMPARE(avatarShown, 101);
    QList<bool> expected = start;
    expected[names.indexOf(box)] = true;
    QCOMPARE(before(), expected);
    QCOMPARE(m_state.MyInfo.AvatarText, QStringLiteral("101"));
    // The order counts: the dialog first, then the availability, which is 1 for the wanted row and
    // 0 otherwise, then the status.
    QCOMPARE(Effects(),
             (QStringList{"community.RunSetUserDialog",
                          QStringLiteral("lobby.ShowAvailability %1").arg(box == "wanted"),
                          "lobby.SendMyStatus 0"}));
}

void TestToolbar::webPages()
{
    FakeServices fakes{m_state};
    MainMenuCommands commands(m_state);
    // No page is set yet, so this click ends in notice 127 instead of opening something.
    commands.fbtnHomeClick();
    m_state.Urls.Home = "https://home.example/";
    // Not a web address: the click on Help opens nothing and shows no box.
    m_state.Urls.Help = "file:///etc/passwd";
    commands.fbtnHomeClick();
    commands.fbtnHelpClick();
    m_state.Deploy.ServiceWebHost = "https://league.example";
    commands.pmnuTSangClick(2);
    // Four clicks leave three entries, since Help adds none. The last page is put together from
    // the service host and a fixed path.
    QCOMPARE(Effects(),
             (QStringList{notice(127), "open https://home.example/",
                          "open https://league.example/coalition/QZL/map/html/sMap.htm"}));
}

void TestToolbar::ranking_data()
{
    QTest::addColumn<int>("memberType");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("effect");
    // Two neighbouring days pin the last day on which member type 3 may open the ranking. The row
    // for type 1 lies far behind that day and still opens it.
    QTest::newRow("restricted on 2002-10-19")
        << 3 << QDate(2002, 10, 19) << "community.RunRankWindow 1";
    QTest::newRow("restricted on 2002-10-20") << 3 << QDate(2002, 10, 20) << notice(23);
    QTest::newRow("member") << 1 << QDate(2024, 1, 1) << "community.RunRankWindow 1";
}

void TestToolbar::ranking()
{
    QFETCH(int, memberType);
    QFETCH(QDate, today);
    QFETCH(QString, effect);
    FakeServices fakes{m_state};
    m_state.MyInfo.MemberType = memberType;
    MainMenuCommands commands(m_state);
    // The command asks this function for the day, so the result does not depend on the clock of
    // the machine. It must be replaced before the click.
    commands.today = [today] { return today; };
    commands.pmnuRankClick();
    QCOMPARE(Effects(), QStringList{effect});
}

void TestToolbar::operatorCall_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<QStringList>("sent");
    // Two letters chosen by the site go in front of the text: kr, en or jp in these rows. The
    // separator inside the typed text becomes a blank, as in paidMessage.
    QTest::newRow("site 16") << "quibaieng" << QStringList{"1/15 0:|0|0||krneed help here|0|"};
    QTest::newRow("site 4") << "quibeng" << QStringList{"1/15 0:|0|0||enneed help here|0|"};
    QTest::newRow("site 11") << "quibjapan" << QStringList{"1/15 0:|0|0||jpneed help here|0|"};
    QTest::newRow("operator edition opens its menu") << "admin" << QStringList{};
}

void TestToolbar::operatorCall()
{
    QFETCH(QString, site);
    QFETCH(QStringList, sent);
    FakeServices fakes{m_state};
    SiteName = site;
    fakes.community.adminCall = QStringLiteral("need help|here");
    MainMenuCommands commands(m_state);
    commands.SetEnabled(true);
    bool menu = false;
    // The command object has no menu of its own and calls this hook instead. Each row expects
    // either a frame or the menu, not both.
    commands.popupCallMenu = [&] { menu = true; };
    QCOMPARE(SentDuring(m_server, [&] { commands.fbtnCallClick(); }), sent);
    QCOMPARE(menu, IsOperatorEdition(CurrentSite()));
}

void TestToolbar::debugWindowFromDoubleClick_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("debug");
    QTest::addColumn<bool>("shown");
    QTest::newRow("site 4") << "quibeng"
                            << "kim" << true << false;
    // On this site the id and the debug switch are both needed: the row above has the switch with
    // an ordinary id, the row below the id without the switch.
    QTest::newRow("developer") << "quibeng"
                               << "qdevkim" << true << true;
    QTest::newRow("developer without debug switch") << "quibeng"
                                                    << "qdevkim" << false << false;
    // Here an ordinary id without the switch is enough, so the edition alone decides.
    QTest::newRow("engine edition") << "quibai"
                                    << "kim" << false << true;
    QTest::newRow("operator edition with debug") << "admin"
                                                 << "kim" << true << true;
}

void TestToolbar::debugWindowFromDoubleClick()
{
    QFETCH(QString, site);
    QFETCH(QString, id);
    QFETCH(bool, debug);
    QFETCH(bool, shown);
    FakeServices fakes{m_state};
    TfrmMain main(m_state);
    MainFrameWriter().attach(&m_comm);
    TfrmDebug log;
    main.SetDebugWindow(&log);
    // Changed after the main window was built, because the condition is worked out at the double
    // click.
    SiteName = site;
    m_state.MyInfo.UserId = id;
    m_state.MyInfo.DebugMode = debug;
    QTest::mouseDClick(main.pnlToolBar()->imgLogo(), Qt::LeftButton);
    QCOMPARE(log.isVisible(), shown);
    // Hidden again, so that the second double click has to show the window by itself.
    log.hide();
    // The buttons start at x 5, so the point (2, 2) lies on the bare panel beside them.
    QTest::mouseDClick(main.pnlToolBar(), Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(log.isVisible(), shown);
}

// Creates the QApplication that widgets need and runs the slots. The moc output is included below
// because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestToolbar)
#include "tst_toolbar.moc"
