/*
 * Runs the chat room window of the member kim against a hall server in the same process, with a
 * second client, lee, as the other person in the room. Input goes in as real clicks and keys on
 * the window, or as console commands that make the server speak for someone. Results are read from
 * the frames kim sent, from the widgets and room state, and from the effects the fake services
 * record. One connection and one main window serve the whole run, while init() gives each test
 * fresh state and a new room number. A test calls open() first, since the other helpers look for
 * their widgets in the window it leaves in m_window.
 */
#include "../TestClientState.h"
#include "../core/ChatListPoints.h"
#include "../core/Keyboard.h"
#include "../core/SentFrames.h"
#include "../core/WhenShown.h"
#include "../game/ObserverRows.h"
#include "../game/RoomTestBed.h"
#include "AnimationControl.h"
#include "ChatRoomMusic.h"
#include "CommunityWindows.h"
#include "IniFile.h"
#include "MemberServices.h"
#include "TfrmChattingRoom.h"
#include "TfrmHelloMacro.h"
#include "records/ChatText.h"
#include "records/MenuInfo.h"
#include "records/Ranks.h"
#include "records/ServiceRecords.h"
#include "session/ClientState.h"
#include "session/DeploySettings.h"
#include "system/SystemHelpers.h"
#include "windows/AvatarPictures.h"
#include "windows/BadReport.h"
#include "windows/ChatLines.h"
#include "windows/ChatListView.h"
#include "windows/TfrmMain.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QToolButton>

namespace {

// The expected picture is drawn at the size of the pixmap on the label, so the comparison does not
// depend on how large the label is. The null check comes first, because an empty label would
// otherwise be compared with a picture asked for at size zero.
bool ShowsAvatar(const QLabel* picture, int code)
{
    return !picture->pixmap().isNull() &&
           picture->pixmap().toImage() ==
               AvatarPictures::Picture(code, picture->pixmap().size()).toImage();
}

// A player that has played its last frame as soon as it starts.
struct ScriptedEmote : AnimationPlayer
{
    // Any file loads, so the empty files that emotes() writes are enough.
    bool Load(const QString&) override { return true; }
    // Three frames with the current one at 2: counted from 0, that is the last frame, so the movie
    // counts as played out at the first look.
    int TotalFrames() const override { return 3; }
    int FrameNum() const override { return 2; }
    void Play() override {}
    void Stop() override {}
};

} // namespace

// m_state stands before the members built on a reference to it, so it is constructed first and
// destroyed last. The connection, the main window and lee's client live through all tests; a test
// that changes anything else that outlasts it must leave the putting back to init() or cleanup().
class TestChatRoom : public QObject
{
    Q_OBJECT

    TestClientState m_state;
private slots:
    // Qt Test calls this once before the first test, and init() and cleanup() around each data
    // row. The slots ending in _data are not tests themselves but supply the rows of the test with
    // the same name.
    void initTestCase();
    void init();
    void cleanup();
    void ownEntrySeatsAndMoves();
    void opensAtItsSizeWithFreeSeatsWhite();
    void seatsAnswerTheMembersClicks();
    void masterToolsRefusedToOthers_data();
    void masterToolsRefusedToOthers();
    void masterBodies_data();
    void masterBodies();
    void putOutLine_data();
    void putOutLine();
    void closingLeavesAndKeepsThePlace();
    void functionKeys_data();
    void functionKeys();
    void chatMacroEditor();
    void sortMemberList_data();
    void sortMemberList();
    void typedLines_data();
    void typedLines();
    void chatListKeepsAtMost500Lines();
    void receivedLineIsPlainText();
    void emotes_data();
    void emotes();
    void presetPhrases_data();
    void presetPhrases();
    void nameLinkAsksForTheRecord();
    void emoticonPanel();
    void musicBroadcast();
    void chatListTools();
    void longBoardTextIsBounded();
    void report_data();
    void report();
    void invitation();
    void memberMenuItems_data();
    void memberMenuItems();

private:
    QString room() const { return QString::number(m_room); }
    // Hall and room, the two fields that open the body of a room frame: for room 41 it is
    // "|1|41|".
    QString head() const { return "|1|" + room() + "|"; }
    // kim's window, opened as the server's reply opens it; master when he
    // comes first, else lee, who is in the room before him.
    TfrmChattingRoom* open(bool kimMaster);
    void leeEnters();
    void leeSits(int action, int seat);
    // The minor code comes first because room frames share major 5: ownSent(9) reads frames 5/9,
    // ownSent(1, 7) reads 7/1. The list holds what was sent since m_own was last cleared, in
    // order.
    QStringList ownSent(int minor, int major = 5) const { return BodiesOf(m_own, minor, major); }
    // Frames of that code sent by anyone while act ran.
    QStringList sentDuring(const QString& code, const std::function<void()>& act)
    {
        // A frame is listed as its code, a blank, more text, a colon and the body. The blank in
        // the comparison keeps "5/9" from matching "5/91", and the section from the first colon on
        // keeps colons inside the body.
        QStringList bodies;
        for (const QString& frame : SentDuring(m_server, act))
            if (frame.startsWith(code + " "))
                bodies << frame.section(':', 1);
        return bodies;
    }
    // Gives null when the name or the type does not match, and needs an open window, so a test
    // calls it only after open() has succeeded.
    template <class T> T* child(const QString& name) const { return m_window->findChild<T*>(name); }
    void doubleClickSeat(int n)
    {
        // The labels count seats from 1 while the frames count from 0: a click on imgUser4 is
        // about seat 3 in the frame.
        QTest::mouseDClick(child<QLabel>(QString("imgUser%1").arg(n)), Qt::LeftButton);
    }
    void memberMenu(const QString& id, const QString& item);
    void say(const QString& id, const QString& text)
    {
        // The server speaks for the given id, which need not belong to a connected client; "moon"
        // never joins. The text starts with the two-digit line code, as in "00hello". Id and text
        // are put in by one arg call, so a percent sign in them is not taken for a place marker.
        m_hall->runCommand(QString("roomsay %1 %2 %3").arg(m_room).arg(id, text));
    }
    QString lastLine() const
    {
        // An empty list gives an empty string, so a waiting check can poll this before the first
        // line has arrived.
        const ChatLines& lines = m_window->Chat()->Lines();
        return lines.Count() ? lines.PlainLine(lines.Count() - 1) : QString();
    }
    // Clicks the item where the menu draws it, so the menu has to be on screen first. A failed
    // check in here leaves only this helper; the test itself runs on to its next check.
    void clickMenuItem(const QString& menuName, const QString& item)
    {
        QMenu* menu = child<QMenu>(menuName);
        QTRY_VERIFY(menu->isVisible());
        QAction* action = menu->findChild<QAction*>(item);
        QVERIFY(action);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    }

    // Made in initTestCase() rather than with the class, because it must come after the login.
    std::unique_ptr<TfrmMain> m_main;
    TestServer m_server;
    HallServer* m_hall = nullptr;
    TComm m_comm;
    Dispatcher m_dispatcher{m_state};
    QTemporaryDir m_dir;
    std::unique_ptr<FakeServices> m_fakes;
    // The real community windows. init() installs them over the fakes, and memberMenuItems() swaps
    // in the fake for its dialogs once the room is open.
    CommunityWindows m_windows{m_state, nullptr, nullptr};
    // The frames kim's connection sent. Tests clear it midway when a later check must see only new
    // ones.
    QList<TRRUrl> m_own;
    RoomClient m_lee;
    // init() raises it before each row, so the first room opened is 41.
    int m_room = 40;
    // Turns null by itself when the window is deleted, which is how tests and cleanup() see that a
    // closed room is really gone.
    QPointer<TfrmChattingRoom> m_window;
};

void TestChatRoom::initTestCase()
{
    // The reply routes go in before the login, so that they are in place for the first frames that
    // arrive.
    MemberServices::SubscribeReplies(m_state, m_dispatcher.Routes());
    QVERIFY(m_server.listen());
    m_hall = new HallServer(&m_server, this);
    m_dispatcher.Bind(&m_comm);
    QVERIFY(ConnectOwnMember(m_server, m_comm, m_own, this));
    m_comm.Send(Frame::Build(0, 5, 1, 1, "|1|"));
    QVERIFY(m_lee.join(m_server, "lee"));
    m_lee.send(5, 1, "|1|");
    // The main window brings the function keys with it, as in the program;
    // made after the login, its own session never sees a connection.
    m_main = std::make_unique<TfrmMain>(m_state);
    // The login timer of the main window is stopped, so that it starts no login of its own beside
    // the connection made above.
    m_main->tmLogIn()->stop();
    // Bound once more after the main window is built, so that the last binding is to m_comm
    // whatever the constructor did.
    m_dispatcher.Bind(&m_comm);
    // The two codes differ, so ShowsAvatar() can tell whose picture a seat shows: 153 is kim, 305
    // is lee.
    m_hall->runCommand("avatar kim 153");
    m_hall->runCommand("avatar lee 305");
    // Both members must have arrived in hall 1 before a room is opened, because the bodies made by
    // head() name that hall.
    QTRY_VERIFY(m_hall->client("lee") && m_hall->client("lee")->hall == 1 &&
                m_hall->client("kim")->hall == 1);
}

// State first, then files, then services. The paths of the files to remove come from ProgramDir,
// so it has to be set before them.
void TestChatRoom::init()
{
    m_state.Fresh();
    m_state.ProgramDir = m_dir.path() + QLatin1Char('/');
    // The temporary folder lasts for the whole run. Without the removal, the window size saved by
    // closingLeavesAndKeepsThePlace() and macros saved by other tests would still be there for the
    // next one.
    QFile::remove(MemberSettings::UserIniPath(m_state.ProgramDir));
    QFile::remove(MemberSettings::MemberFilePath(m_state.ProgramDir, "kim"));
    SiteName = "quibbaduk";
    m_state.MyInfo.UserId = "kim";
    m_state.MyInfo.DisplayKey = "KR";
    m_state.LoggedIn = true;
    // The old fakes are destroyed before new ones are built. The assignment alone would build the
    // new object first and run the old destructor after it.
    m_fakes.reset();
    m_fakes = std::make_unique<FakeServices>(m_state);
    Services::Install(&m_windows);
    // A room number of its own keeps a test clear of whatever the server still holds about the
    // room before.
    ++m_room;
    m_own.clear();
    m_lee.got.clear();
    Effects().clear();
}

// The window goes first and must be deleted, not just hidden, before lee leaves and the services
// under it are replaced.
void TestChatRoom::cleanup()
{
    if (m_window)
        m_window->close();
    QTRY_VERIFY(!m_window);
    // Sent whether or not lee entered in this test, so that he does not stay behind in the old
    // room.
    m_lee.room(9, head());
    // Gives frames still under way time to arrive now, before the next init() clears the lists
    // they would land in.
    QTest::qWait(30);
    m_fakes.reset();
    // What a failed test left installed.
    Services::Install(&m_windows);
    // The hooks set by musicBroadcast() and report() hold references to local variables of those
    // tests. The variables are gone once the test returns, so the hooks must go before anything
    // can call them again.
    AnimationControl::SetPlayerFactory({});
    ChatRoomMusic::SetStreamPlayer({});
    BadReport::SetReasonAsker(nullptr);
    SetInputProgramStarter(nullptr);
    m_state.FTPInfo = TFTPInfo();
    m_state.Deploy.MusicHost.clear();
    m_state.Deploy.MusicBoard.clear();
}

// Failures come back as null instead of through the test macros, since those leave a function
// without a value; the callers wrap the call in QVERIFY. On success the seat state has arrived and
// the master sits on seat 0.
TfrmChattingRoom* TestChatRoom::open(bool kimMaster)
{
    // The console makes the room a chat room (lee's client takes no notice
    // of the reply that would open it).
    m_hall->runCommand(QString("@lee open %1 009000 Talk").arg(m_room));
    // Whoever is in the room first becomes its master, so lee has to be inside before kim's window
    // opens.
    if (!kimMaster) {
        m_lee.room(8, head() + "|");
        m_lee.room(23, "|1|" + room());
        // The answer to lee's 5/23 shows that the server has dealt with his entry. init() emptied
        // the list, so an answer from an earlier test cannot be taken for it.
        if (!QTest::qWaitFor([&] { return !BodiesOf(m_lee.got, 23).isEmpty(); }))
            return nullptr;
    }
    RoomOpening opening;
    opening.hall = 1;
    opening.kind = 2;
    opening.roomType = "009000";
    opening.title = "Talk";
    opening.room = m_room;
    RoomWindows::OpenChatRoom(m_state, opening);
    // The window is found through the room table, whose slots count from 1. With any other count,
    // slot 1 might not be the room just opened.
    if (m_state.RoomInfo.Count != 1)
        return nullptr;
    m_window = qobject_cast<TfrmChattingRoom*>(Windows().Window(m_state.RoomInfo.Handle[1]));
    const QString master = kimMaster ? "kim" : "lee";
    // The window exists before its seats are known. Waiting for the master on seat 0 spares the
    // tests from clicking into a room that has not been filled yet.
    if (!m_window || !QTest::qWaitFor([&] { return m_window->State().Seats[0].Id == master; }))
        return nullptr;
    return m_window;
}

// For a room where kim is alone, that is after open(true): the wait ends at two rows, and
// open(false) has lee in the room already.
void TestChatRoom::leeEnters()
{
    m_lee.room(8, head() + "|");
    QTRY_COMPARE(child<ObserverListView>("lvObserver")->model()->rowCount(), 2);
}

// Action 1 sits down, 2 gets up and 3 moves; seats count from 0. leeSits(1, 3) therefore fills
// lbID4. It does not wait, so the caller must wait for the seat to change.
void TestChatRoom::leeSits(int action, int seat)
{
    m_lee.room(91, head() + QString("%1|%2||").arg(action).arg(seat));
}

// Selects the row of that member with a left click, then sends a context menu event to the same
// point and clicks the item in the menu that opens. Column 5 holds the ids, and the id must stand
// there exactly once, or the row would be missing or in doubt.
void TestChatRoom::memberMenu(const QString& id, const QString& item)
{
    auto* list = child<ObserverListView>("lvObserver");
    QCOMPARE(ShownColumn(list, 5).count(id), 1);
    const QRect at = list->RowRect(id);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at.center());
    // The event needs both positions: the one within the viewport to find the row, the one on the
    // screen to place the menu.
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at.center(),
                                list->viewport()->mapToGlobal(at.center()));
    QApplication::sendEvent(list->viewport(), &menuEvent);
    auto* menu = child<QMenu>("pmnuObserver");
    QTRY_VERIFY(menu->isVisible());
    QAction* action = menu->findChild<QAction*>(item);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
}

void TestChatRoom::ownEntrySeatsAndMoves()
{
    QVERIFY(open(true));
    QCOMPARE(m_state.RoomInfo.Count, 1);
    QCOMPARE(m_state.RoomInfo.RoomState[1], 0); // the own role of a member who entered as role 2
    QCOMPARE(m_window->windowTitle(), MessageText(2000, {room(), "Talk"}));
    QCOMPARE(child<QLabel>("lbInUser")->text(), QString("kim ->"));
    // The whole list is compared, so a second request for the seats would fail here as well as a
    // missing one.
    QTRY_COMPARE(ownSent(23), QStringList{"|1|" + room()});
    QTRY_COMPARE(ownSent(22), QStringList{head() + "POM|"});
    QVERIFY(ShowsAvatar(child<QLabel>("imgUser1"), 153));

    leeEnters();
    QTRY_COMPARE(m_window->State().MemberCount, 2);
    QCOMPARE(child<QLabel>("lbObserver")->text(), MessageText(1013, {"2", "Talk"}));
    QCOMPARE(child<QLabel>("lbInUser")->text(), QString("lee ->"));

    leeSits(1, 3);
    QTRY_COMPARE(child<QLabel>("lbID4")->text(), QString("lee"));
    QVERIFY(ShowsAvatar(child<QLabel>("imgUser4"), 305));
    QVERIFY(ShowsAvatar(child<QLabel>("imgUser1"), 153));

    // Action 2 names the seat being left. Text and picture must both go, since a picture left
    // behind would show someone on a free seat.
    leeSits(2, 3);
    QTRY_VERIFY(child<QLabel>("lbID4")->text().isEmpty());
    QVERIFY(child<QLabel>("imgUser4")->pixmap().isNull());
    leeSits(1, 2);
    QTRY_COMPARE(child<QLabel>("lbID3")->text(), QString("lee"));
    // Kept from before the move, because this label is cleared by it; the tier picture must arrive
    // unchanged at seat 7.
    const QImage tier = child<QLabel>("imgPoint3")->pixmap().toImage();
    // A move names the seat it goes to; the server's answer names both.
    leeSits(3, 6);
    QTRY_COMPARE(child<QLabel>("lbID7")->text(), QString("lee"));
    QVERIFY(ShowsAvatar(child<QLabel>("imgUser7"), 305));
    QCOMPARE(child<QLabel>("imgPoint7")->pixmap().toImage(), tier);
    QVERIFY(child<QLabel>("lbID3")->text().isEmpty());
    QVERIFY(child<QLabel>("imgUser3")->pixmap().isNull());

    // The master's clicks on his own seat and on a free one send nothing.
    QVERIFY(sentDuring("5/91", [&] {
                doubleClickSeat(1);
                doubleClickSeat(5);
            }).isEmpty());

    // Seat numbers beyond the ten seats change nothing; the board text after
    // them shows that they were read.
    m_hall->runCommand("@kim send 5 91 " + head() + "1|11|moon|moon||35||2|||KR||||1|153|");
    // Indexes run from 0 to 9. This move has a good start, seat 6 where lee sits, and a target of
    // 12 beyond the end, so lee must not vanish from his old seat either.
    m_hall->runCommand("@kim send 5 91 " + head() + "3|6|12|");
    m_hall->runCommand("@kim send 5 92 " + head() + "after|");
    QTRY_COMPARE(child<QPlainTextEdit>("mmBangBoard")->toPlainText(), QString("after"));
    QCOMPARE(child<QLabel>("lbID7")->text(), QString("lee"));
    QStringList ids;
    for (const TRoomPlayer& s : m_window->State().Seats)
        ids << s.Id;
    // All ten seats are compared, so a stray write to a neighbouring seat shows too: kim at index
    // 0, lee at index 6, the rest empty.
    QCOMPARE(ids, (QStringList{"kim", "", "", "", "", "", "lee", "", "", ""}));

    // Lee leaves the room while seated, with no action 2 before it, so the window has to free his
    // seat by itself.
    m_lee.room(9, head());
    QTRY_COMPARE(child<QLabel>("lbInUser")->text(), QString("<- lee"));
    QVERIFY(child<QLabel>("lbID7")->text().isEmpty());
    QCOMPARE(child<ObserverListView>("lvObserver")->model()->rowCount(), 1);
}

// The opener's size of [CHATWINDOW] (1024 x 740 by default) takes effect, so
// the room fits a screen of 1366 x 768; every control shows inside it, none
// under another. A free seat's tier picture is white, not the first tier's.
void TestChatRoom::opensAtItsSizeWithFreeSeatsWhite()
{
    QVERIFY(open(true));
    // Visibility and the outer frame can be judged only once the window is on screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    QCOMPARE(m_window->size(), QSize(1024, 740));
    QVERIFY(m_window->frameGeometry().width() <= 1366 && m_window->frameGeometry().height() <= 768);
    // Only named, visible controls that take input are checked. Labels and panels are left out, as
    // are controls in panels that are still closed.
    for (QWidget* control : m_window->findChildren<QWidget*>()) {
        const bool input = qobject_cast<QAbstractButton*>(control) ||
                           qobject_cast<QLineEdit*>(control) ||
                           qobject_cast<QAbstractScrollArea*>(control);
        if (!input || !control->isVisible() || control->objectName().isEmpty())
            continue;
        // Controls can be nested in panels, so the place is mapped to the window before it is
        // compared with the window's area.
        const QRect place(control->mapTo(m_window, QPoint(0, 0)), control->size());
        QVERIFY2(m_window->rect().contains(place), qPrintable(control->objectName()));
        // childAt returns the innermost widget at the middle of the control. For a text box or a
        // list that is its viewport, which is why a hit inside the control counts as well.
        QWidget* hit = m_window->childAt(place.center());
        QVERIFY2(hit == control || control->isAncestorOf(hit),
                 qPrintable(control->objectName() + " under " +
                            (hit ? hit->objectName() : QStringLiteral("nothing"))));
        // The text is measured in the button's own font; a caption wider than the button would be
        // cut.
        if (auto* button = qobject_cast<QAbstractButton*>(control))
            QVERIFY2(button->fontMetrics().horizontalAdvance(button->text()) <= button->width(),
                     qPrintable(button->objectName() + " cuts " + button->text()));
    }
    // Seat 2 is free, as only kim is in the room. The null check matters because the loops below
    // would pass over an empty image without comparing anything.
    const QImage free = child<QLabel>("imgPoint2")->pixmap().toImage();
    QVERIFY(!free.isNull());
    for (int y = 0; y < free.height(); ++y)
        for (int x = 0; x < free.width(); ++x)
            QCOMPARE(free.pixelColor(x, y), QColor(Qt::white));
}

// Lee is master here, since the master's own seat clicks send nothing. The same double click has
// three meanings: on a free seat kim sits down, on his own seat he gets up, and on another free
// seat while seated he moves.
void TestChatRoom::seatsAnswerTheMembersClicks()
{
    QVERIFY(open(false));
    doubleClickSeat(4);
    QTRY_COMPARE(child<QLabel>("lbID4")->text(), QString("kim"));
    // Label 4 is seat 3 in the frame, and sitting down is action 1, hence "1|3||".
    QCOMPARE(ownSent(91), QStringList{head() + "1|3||"});
    QVERIFY(ShowsAvatar(child<QLabel>("imgUser4"), 153));
    doubleClickSeat(4);
    // The wait matters for the next line too: once the seat is empty, the frame that freed it is
    // the last one in the list.
    QTRY_VERIFY(child<QLabel>("lbID4")->text().isEmpty());
    QCOMPARE(ownSent(91).last(), head() + "2|3||");
    // Seat 1 is taken by lee, so the click must not even reach the server.
    QVERIFY(sentDuring("5/91", [&] { doubleClickSeat(1); }).isEmpty());
    doubleClickSeat(2);
    QTRY_COMPARE(child<QLabel>("lbID2")->text(), QString("kim"));
    // Kim still sits on seat 2, so this is one move, action 3 to index 5, and not a getting up
    // followed by a sitting down.
    doubleClickSeat(6);
    QTRY_COMPARE(child<QLabel>("lbID6")->text(), QString("kim"));
    QCOMPARE(ownSent(91).last(), head() + "3|5||");
    QVERIFY(child<QLabel>("lbID2")->text().isEmpty());
}

void TestChatRoom::masterToolsRefusedToOthers_data()
{
    QTest::addColumn<QString>("tool");
    // The prefix decides how the test works the tool: "fbtn" names are buttons in the window, the
    // others are items of the member menu.
    for (const char* tool : {"fbtnBangBoard", "fbtnRoomChange", "pmnuBoth", "pmnuhap", "N8"})
        QTest::newRow(tool) << tool;
}

void TestChatRoom::masterToolsRefusedToOthers()
{
    QFETCH(QString, tool);
    QVERIFY(open(false));
    // The member menu needs lee's row, and the list may fill later than the seats that open()
    // waits for.
    QTRY_COMPARE(child<ObserverListView>("lvObserver")->model()->rowCount(), 2);
    // Takes frames of any code, as a refused tool may send nothing at all.
    const QStringList sent = SentDuring(m_server, [&] {
        if (tool.startsWith("fbtn"))
            QTest::mouseClick(child<QPushButton>(tool), Qt::LeftButton);
        else
            memberMenu("lee", tool);
    });
    QVERIFY2(sent.isEmpty(), qPrintable(sent.join(", ")));
    // Exactly one notice and no panel: a refusal must not be shown twice, nor leave a panel open
    // behind it.
    QCOMPARE(Effects().filter("roombox").size(), 1);
    QVERIFY(Effects().filter("roombox").first().endsWith(":" + MessageText2(272)));
    QVERIFY(child<QWidget>("pnlRoomBoard")->isHidden());
    QVERIFY(child<QWidget>("pnlRoomChange")->isHidden());
}

void TestChatRoom::masterBodies_data()
{
    // "tail" is what follows head() in the body. Putting someone out is no command of its own but
    // a chat line on 5/10 with the code 90 and the id, which putOutLine() looks at from the other
    // side.
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("tail");
    QTest::newRow("board text") << "fbtnBangBoard"
                                << "5/92"
                                << "Welcome all|";
    QTest::newRow("room change") << "fbtnRoomChange"
                                 << "5/93"
                                 << "New title|pw||";
    QTest::newRow("hand over") << "pmnuBoth"
                               << "5/91"
                               << "4|0|lee|";
    QTest::newRow("mute") << "pmnuhap"
                          << "5/59"
                          << "lee|";
    QTest::newRow("put out") << "N8"
                             << "5/10"
                             << "90lee|";
}

void TestChatRoom::masterBodies()
{
    QFETCH(QString, tool);
    QFETCH(QString, code);
    QFETCH(QString, tail);
    QVERIFY(open(true));
    leeEnters();
    const QStringList sent = sentDuring(code, [&] {
        if (tool == "fbtnBangBoard") {
            QTest::mouseClick(child<QPushButton>(tool), Qt::LeftButton);
            QVERIFY(child<QWidget>("pnlRoomBoard")->isVisible());
            // The bar separates fields in a body, so it has to go out as a blank, and the blanks
            // at the end are dropped: "Welcome|all  " becomes "Welcome all".
            Keyboard::Type(child<QPlainTextEdit>("mmRBBoard"), "Welcome|all  ");
            QTest::mouseClick(child<QPushButton>("ibtnRBOK"), Qt::LeftButton);
        } else if (tool == "fbtnRoomChange") {
            QTest::mouseClick(child<QPushButton>(tool), Qt::LeftButton);
            auto* title = child<QLineEdit>("edRCTitle");
            // Selects the old title, so that the typed one replaces it instead of being added to
            // it. The blanks around the new title must be gone in the frame.
            Keyboard::Press(title, Qt::Key_A, Qt::ControlModifier);
            Keyboard::Type(" New title ");
            Keyboard::Type(child<QLineEdit>("edRCPass"), "pw");
            QTest::mouseClick(child<QPushButton>("ibtnRCOK"), Qt::LeftButton);
        } else {
            memberMenu("lee", tool);
        }
    });
    QCOMPARE(sent, QStringList{head() + tail});
    // The window changes when the server's answer arrives, not when the button is pressed, so
    // these checks wait.
    if (tool == "fbtnBangBoard")
        QTRY_COMPARE(child<QPlainTextEdit>("mmBangBoard")->toPlainText(), QString("Welcome all"));
    if (tool == "fbtnRoomChange") {
        QTRY_COMPARE(m_window->windowTitle(), MessageText(2000, {room(), "New title"}));
    }
    if (tool == "pmnuBoth")
        QTRY_COMPARE(m_window->State().Seats[0].Id, QString("lee"));
    // The master's items on his own row send nothing.
    if (!tool.startsWith("fbtn"))
        QVERIFY(sentDuring(code, [&] { memberMenu("kim", tool); }).isEmpty());
}

void TestChatRoom::putOutLine_data()
{
    QTest::addColumn<QString>("sender");
    QTest::addColumn<bool>("out");
    // The same line, "90kim", comes from the master in one row and from someone else in the other;
    // only the master's may put kim out.
    QTest::newRow("from the master") << "lee" << true;
    QTest::newRow("from another member") << "moon" << false;
}

void TestChatRoom::putOutLine()
{
    QFETCH(QString, sender);
    QFETCH(bool, out);
    QVERIFY(open(false));
    m_hall->runCommand(QString("roomsay %1 %2 90kim").arg(m_room).arg(sender));
    // An ordinary line after the order. In the refused case it gives the test something to wait
    // for.
    m_hall->runCommand(QString("roomsay %1 lee 00after").arg(m_room));
    if (out) {
        QTRY_VERIFY(!m_window);
        // The window closes itself and also tells the server that kim has left, just as if he had
        // pressed the exit button.
        QTRY_COMPARE(ownSent(9), QStringList{head()});
        QCOMPARE(m_state.RoomInfo.Count, 0);
    } else {
        // Two lines were sent and one is expected in the list, since the line with code 90 is not
        // shown as chat.
        QTRY_COMPARE(m_window->Chat()->Count(), 1);
        QVERIFY(ownSent(9).isEmpty());
    }
}

void TestChatRoom::closingLeavesAndKeepsThePlace()
{
    QVERIFY(open(true));
    // Builds a room state of 32 fields by hand: six known ones, blanks up to 31 and a closing "0".
    // It makes ChatRoomActive true, so that the later check shows the closing has taken it back.
    QStringList w{"1", room(), "0", "W", "lee", "lee"};
    while (w.size() < 31)
        w << "";
    w << "0";
    m_hall->runCommand("@kim send 5 22 |" + w.join('|') + "|");
    QTRY_VERIFY(m_state.ChatRoomActive);
    m_window->resize(1500, 960);
    // Read back after the resize, because the window may not get exactly the size it asked for;
    // the saved numbers must match the real one.
    const QSize size = m_window->size();
    QTest::mouseClick(child<QPushButton>("bbtnExit"), Qt::LeftButton);
    QTRY_VERIFY(!m_window);
    QTRY_COMPARE(ownSent(9), QStringList{head()});
    QTRY_COMPARE(ownSent(1, 7), QStringList{"|kim|2|"});
    QCOMPARE(m_state.RoomInfo.Count, 0);
    QVERIFY(!m_state.ChatRoomActive);
    IniFile ini(MemberSettings::UserIniPath(m_state.ProgramDir));
    // This object only reads; without the setting it would write the file again when destroyed.
    ini.setSaveOnDestroy(false);
    QCOMPARE(ini.readInt("CHATWINDOW", "WIDTH", 0), size.width());
    QCOMPARE(ini.readInt("CHATWINDOW", "HEIGHT", 0), size.height());
    // The default of -1 tells a saved 0 from a missing entry.
    QCOMPARE(ini.readInt("CHATWINDOW", "MAXI", -1), 0);
    // Where the window stands depends on the screen, so only the presence of a value is checked.
    QVERIFY(ini.readString("CHATWINDOW", "LEFT", "").size() > 0);
}

void TestChatRoom::functionKeys_data()
{
    QTest::addColumn<bool>("seated");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("line");
    // The two digits before the text are 00 for a member without a seat and the key number for a
    // seated one: F3 sends "00macro 3" or "03macro 3". F11 with no macro still sends its code,
    // with a blank in place of the text.
    QTest::newRow("unseated F3") << false << int(Qt::Key_F3) << "00macro 3";
    QTest::newRow("seated F3") << true << int(Qt::Key_F3) << "03macro 3";
    QTest::newRow("seated F11, empty") << true << int(Qt::Key_F11) << "11 ";
}

void TestChatRoom::functionKeys()
{
    QFETCH(bool, seated);
    QFETCH(int, key);
    QFETCH(QString, line);
    for (int n = 1; n <= 10; ++n)
        m_state.MyInfo.ChatMacros[n] = QString("macro %1").arg(n);
    // Saved to the file and then cleared in memory, so the tool tip below can show "macro 3" only
    // if the opening of the room read the file.
    MemberSettings::SaveChatMacros(m_state.ProgramDir, m_state.MyInfo);
    m_state.MyInfo.ChatMacros = {};
    QVERIFY(open(false));
    QCOMPARE(child<QPushButton>("fbtnCh3")->toolTip(), QString("macro 3"));
    if (seated) {
        doubleClickSeat(5);
        QTRY_COMPARE(child<QLabel>("lbID5")->text(), QString("kim"));
    }
    // The key is sent to the widget with the focus, and there is one only while the window is
    // active.
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QTRY_COMPARE(ownSent(10), QStringList{head() + line + "|"});
}

// Macros 11 and 12 go to the server, not to the member's file.
void TestChatRoom::chatMacroEditor()
{
    QVERIFY(open(false));
    // Set up before the click, because it has to be waiting when the editor appears. The editor is
    // filled in and closed from within this function.
    WhenShown<TfrmHelloMacro>([](TfrmHelloMacro& editorShown) {
        auto* editor = &editorShown;
        QCOMPARE(editor->findChild<QPushButton*>("ibtnF2")->text(), QString("F2"));
        editor->findChild<QLineEdit*>("edMacro2")->setText("hi all");
        editor->findChild<QLineEdit*>("edMacro11")->setText("eleven");
        Keyboard::Press(editor->findChild<QLineEdit*>("edMacro2"), Qt::Key_Return);
    });
    QTest::mouseClick(child<QPushButton>("bbtnHelloM"), Qt::LeftButton);
    // Macro n stands at index n - 1 of the twelve: macro 2 at index 1, macro 11 at index 10.
    // Unused ones are sent as empty fields, so the body always has twelve texts here.
    QStringList texts(12);
    texts[1] = "hi all";
    texts[10] = "eleven";
    QTRY_COMPARE(ownSent(15, 7), QStringList{"|kim|" + texts.join('|') + "|"});
    IniFile ini(MemberSettings::MemberFilePath(m_state.ProgramDir, "kim"));
    ini.setSaveOnDestroy(false);
    QCOMPARE(ini.readString("CHAT", "MACRO2", "<none>"), QString("hi all"));
    QCOMPARE(ini.readString("CHAT", "MACRO11", "<none>"), QString("<none>"));
    QCOMPARE(child<QPushButton>("fbtnCh2")->toolTip(), QString("hi all"));
}

void TestChatRoom::sortMemberList_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QStringList>("ids");
    QTest::newRow("names") << 1 << 1 << QStringList{"ahn", "kim", "moon", "zed"};
    QTest::newRow("names, reversed") << 1 << 2 << QStringList{"zed", "moon", "kim", "ahn"};
    // A lower grade number is stronger: ahn 33, zed 34, moon 35. Kim ties with moon, so the two
    // keep their order in both directions, and the reversed list is not a plain mirror of this
    // one.
    QTest::newRow("grades, strongest first") << 2 << 1 << QStringList{"ahn", "zed", "kim", "moon"};
    QTest::newRow("grades, reversed") << 2 << 2 << QStringList{"kim", "moon", "zed", "ahn"};
}

void TestChatRoom::sortMemberList()
{
    QFETCH(int, column);
    QFETCH(int, clicks);
    QFETCH(QStringList, ids);
    QVERIFY(open(true));
    // The state is six fields, blanks up to 19, the number of members and then twelve fields for
    // each of them. The three sent here join kim, who is already listed, which makes four rows.
    QStringList f{"1", room(), "0", "N", "13", "009000"};
    while (f.size() < 19)
        f << "";
    f << "3";
    for (const auto& [id, grade] : {std::pair{"moon", "35"}, {"ahn", "33"}, {"zed", "34"}})
        f << QStringList{id, id, "", grade, "", "2", "", "", "KR", "0", "", ""};
    m_hall->runCommand("@kim send 5 22 |" + f.join('|') + "|");
    auto* list = child<ObserverListView>("lvObserver");
    QTRY_COMPARE(list->model()->rowCount(), 4);
    QHeaderView* header = list->header();
    // The middle of the column title, away from its edges, where a drag would change the width
    // instead.
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                    header->height() / 2);
    for (int i = 0; i < clicks; ++i)
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(ShownColumn(list, 5), ids);
}

void TestChatRoom::typedLines_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("lines");
    // Two blanks at the start are removed but a single one is kept, a line of blanks is not sent,
    // and a bar becomes a blank because it separates fields.
    QTest::newRow("two blanks first") << "  hi" << QStringList{"00hi"};
    QTest::newRow("one blank first") << " hi" << QStringList{"00 hi"};
    QTest::newRow("blanks only") << "   " << QStringList{};
    QTest::newRow("a bar") << "a|b" << QStringList{"00a b"};
}

void TestChatRoom::typedLines()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, lines);
    QVERIFY(open(true));
    auto* input = child<QLineEdit>("edChat");
    Keyboard::Type(input, typed);
    Keyboard::Press(input, Qt::Key_Return);
    // A line that is sure to be sent. In the "blanks only" row nothing else is due, and this one
    // arriving alone shows that the blanks were held back.
    Keyboard::Type(input, "end");
    Keyboard::Press(input, Qt::Key_Return);
    QStringList bodies;
    for (const QString& line : lines + QStringList{"00end"})
        bodies << head() + line + "|";
    QTRY_COMPARE(ownSent(10), bodies);
    QVERIFY(input->text().isEmpty());
}

void TestChatRoom::chatListKeepsAtMost500Lines()
{
    QVERIFY(open(true));
    for (int i = 1; i <= 501; ++i)
        say("lee", QString("00line %1").arg(i));
    // Waiting for all 501 makes sure the cut is caused by the next line and by none of these. The
    // long limit is for the number of frames.
    QTRY_COMPARE_WITH_TIMEOUT(m_window->Chat()->Count(), 501, 20000);
    say("lee", "00line 502");
    QTRY_COMPARE(m_window->Chat()->Count(), 402);
    QVERIFY(m_window->Chat()->Lines().PlainLine(0).endsWith("line 101"));
    QVERIFY(lastLine().endsWith("line 502"));
}

void TestChatRoom::receivedLineIsPlainText()
{
    QVERIFY(open(true));
    // Holds tags, an entity and a link, each of which would look different if the list took the
    // text as markup.
    say("lee", "00<b>bold</b> &amp; <a href=\"x\">y</a>");
    QTRY_VERIFY(lastLine().endsWith("<b>bold</b> &amp; <a href=\"x\">y</a>"));
    QVERIFY(lastLine().contains("lee"));
}

void TestChatRoom::emotes_data()
{
    QTest::addColumn<QString>("sender");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("file"); // empty: nothing plays
    // The code in front of the line picks the movie: 07 plays the F7 file on the seat of the
    // speaker.
    QTest::newRow("seat 4, key 7") << "kim"
                                   << "07hello"
                                   << "samf-F7.swf";
    QTest::newRow("unseated member") << "moon"
                                     << "07hello"
                                     << "";
    QTest::newRow("a code beyond the keys") << "kim"
                                            << "87hello"
                                            << "";
    QTest::newRow("a plain line") << "kim"
                                  << "00hello"
                                  << "";
}

void TestChatRoom::emotes()
{
    QFETCH(QString, sender);
    QFETCH(QString, line);
    QFETCH(QString, file);
    const QString folder = m_state.ProgramDir + "image/avatar/animation/";
    QVERIFY(QDir().mkpath(folder));
    // There are files for 87 and 0 too. The rows that expect no movie would otherwise pass merely
    // because the file was missing.
    for (const char* name : {"samf-F7.swf", "samf-F87.swf", "samf-F0.swf"}) {
        QFile f(folder + name);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // Set before the window opens, so that its animation controls get the scripted player.
    AnimationControl::SetPlayerFactory(
        [](AnimationControl*) { return std::make_unique<ScriptedEmote>(); });
    QVERIFY(open(false));
    doubleClickSeat(4);
    QTRY_COMPARE(child<QLabel>("lbID4")->text(), QString("kim"));
    auto* flash = child<AnimationControl>("sfUser4");
    say(sender, line);
    // The line is shown in each row, movie or not, so its arrival is the moment to look at the
    // seat.
    QTRY_VERIFY(lastLine().endsWith("hello"));
    if (file.isEmpty()) {
        QVERIFY(flash->isHidden());
        // Being hidden is not enough, as a movie that has played out is hidden too; an empty name
        // shows that none was started.
        QVERIFY(flash->Movie().isEmpty());
    } else {
        QCOMPARE(flash->Movie(), folder + file);
        // It has played its last frame: the next tick hides it.
        QTRY_VERIFY_WITH_TIMEOUT(flash->isHidden(), 5000);
    }
}

void TestChatRoom::presetPhrases_data()
{
    QTest::addColumn<int>("memberType");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("line"); // empty: refused
    // Item 0 is the macro of the button and items 1 to 5 are the phrases 1670 to 1674, so item 2
    // sends text 1671.
    QTest::newRow("a phrase") << 0 << 2 << "00" + MessageText(1671);
    QTest::newRow("the macro") << 0 << 0 << "00macro 3";
    QTest::newRow("refused in a members' hall") << 3 << 1 << "";
}

void TestChatRoom::presetPhrases()
{
    QFETCH(int, memberType);
    QFETCH(int, item);
    QFETCH(QString, line);
    m_state.MyInfo.ChatMacros[3] = "macro 3";
    MemberSettings::SaveChatMacros(m_state.ProgramDir, m_state.MyInfo);
    QVERIFY(open(false));
    // Member type 3 in a hall of grade class 2 is the refused case. Slot 1 of the menu data
    // describes hall 1, the hall of the room.
    m_state.MyInfo.MemberType = memberType;
    m_state.MenuInfo.HallNo[1] = 1;
    m_state.MenuInfo.GradeClass[1] = 2;
    QTest::mouseClick(child<QPushButton>("fbtnCh3"), Qt::LeftButton);
    QMenu* menu = child<QMenu>("pmnuTMacro");
    QTRY_VERIFY(menu->isVisible());
    QStringList offered;
    for (QAction* a : menu->actions())
        offered << a->text();
    // Seven entries in this order: the macro of button 3, five phrases and a last caption.
    QStringList expected{"macro 3"};
    for (int n = 1670; n <= 1674; ++n)
        expected << MessageText(n);
    expected << MessageCaption(78);
    QCOMPARE(offered, expected);
    clickMenuItem("pmnuTMacro", QString("pmnuTMacro%1").arg(item));
    if (line.isEmpty()) {
        QTRY_VERIFY(Effects().join('\n').contains(":" + MessageText2(227)));
        QVERIFY(Effects().last().startsWith("box 1/"));
        // A frame that should not be sent needs time to turn up, or the empty list would prove
        // nothing. The wait in memberMenuItems() serves the same end.
        QTest::qWait(100);
        QVERIFY(ownSent(10).isEmpty());
    } else {
        QTRY_COMPARE(ownSent(10), QStringList{head() + line + "|"});
    }
}

// The link of a name asks the server for the member with the name exactly as
// shown; the answer opens the name menu.
void TestChatRoom::nameLinkAsksForTheRecord()
{
    QVERIFY(open(true));
    // The shown line begins with "[" and the name, so character 1 is the first letter of the name,
    // and the newest line is the last.
    auto clickName = [&](const QString& id) {
        say(id, "00hello");
        QTRY_VERIFY(lastLine().startsWith("[" + id));
        ChatListView* view = m_window->Chat();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          pointOfCharacter(*view, view->Count() - 1, 1));
    };
    clickName(QString::fromUtf8("홍길동"));
    QTRY_COMPARE(ownSent(1, 7), QStringList{QString::fromUtf8("|홍길동|4|")});
    // After the click on the name, the focus must be in the input line, so that typing can go on.
    QCOMPARE(QApplication::focusWidget(), child<QLineEdit>("edChat"));

    // Forgets the first request, so that the next check sees only the one for lee.
    m_own.clear();
    clickName("lee");
    QTRY_COMPARE(ownSent(1, 7), QStringList{"|lee|4|"});
    QMenu* menu = child<QMenu>("pmmuChatMenu");
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(menu->findChild<QAction*>("pmmuChatMenuID")->text(), "lee (" + GetGradeText(35) + ")");
    QVERIFY(!menu->findChild<QAction*>("pmmuChatMenu6")->isVisible());
    QVERIFY(!menu->findChild<QAction*>("pmmuChatMenuVoice1")->isEnabled());
    // Closed by hand, since an open popup would take the mouse input of whatever comes next.
    menu->hide();
}

void TestChatRoom::emoticonPanel()
{
    QVERIFY(open(true));
    auto* input = child<QLineEdit>("edChat");
    Keyboard::Type(input, "hi");
    auto* panel = child<QFrame>("tmpnlImo");
    QTest::mouseClick(child<QPushButton>("fbtnPicture"), Qt::LeftButton);
    QTRY_VERIFY(panel->isVisible());
    // The panel lines up with the right edge of the chat list and ends above the input line, so
    // what has been typed stays in view.
    QCOMPARE(panel->geometry().right(), m_window->Chat()->geometry().right());
    QVERIFY(panel->geometry().bottom() < input->geometry().top());
    QTest::mouseClick(panel->findChild<QToolButton*>("htmlBtn0"), Qt::LeftButton);
    QVERIFY(!panel->isVisible());
    // The code is added to the typed text, not put in its place, and the cursor stands after it
    // for further typing.
    QCOMPARE(input->text(), "hi" + GetEmoticonCode(0));
    QCOMPARE(input->cursorPosition(), input->text().size());
}

// The playlist comes from the broadcast's host; its first stream plays.
void TestChatRoom::musicBroadcast()
{
    // A small web server on a port the system picks; its number goes into MusicHost below, so no
    // fixed port has to be free.
    QTcpServer web;
    QVERIFY(web.listen(QHostAddress::LocalHost));
    QStringList asked;
    connect(&web, &QTcpServer::newConnection, this, [&] {
        QTcpSocket* socket = web.nextPendingConnection();
        connect(socket, &QTcpSocket::readyRead, socket, [&asked, socket] {
            // Keeps the method and the path of the request, the first two words: "GET
            // /listen.pls".
            asked << QString::fromLatin1(socket->readAll()).section(' ', 0, 1);
            const QByteArray playlist = "[playlist]\r\nFile1=http://127.0.0.1:9/stream\r\n";
            socket->write("HTTP/1.0 200 OK\r\nContent-Type: audio/x-scpls\r\nContent-Length: " +
                          QByteArray::number(playlist.size()) + "\r\n\r\n" + playlist);
            socket->disconnectFromHost();
        });
    });
    m_state.Deploy.MusicHost = QString("http://127.0.0.1:%1").arg(web.serverPort());
    m_state.Deploy.MusicBoard = "talk";
    QStringList played;
    // Takes the address instead of playing it, so nothing has to answer at the stream address in
    // the playlist.
    ChatRoomMusic::SetStreamPlayer([&played](const QUrl& url) { played << url.toString(); });
    QVERIFY(open(true));
    QTest::mouseClick(child<QPushButton>("fbtnMusicPlay"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(played, QStringList{"http://127.0.0.1:9/stream"}, 10000);
    QCOMPARE(asked, QStringList{"GET /listen.pls"});
    QTest::mouseClick(child<QPushButton>("fbtnMusicBoard"), Qt::LeftButton);
    QVERIFY(Effects().contains("open " + m_state.Deploy.MusicHost + "/guest.cgi?db=talk"));
}

void TestChatRoom::chatListTools()
{
    QVERIFY(open(true));
    ChatListView* view = m_window->Chat();
    // Opens the menu afresh for each step, as a choice closes it, and returns the size that
    // results.
    auto fontStep = [&](const char* item) {
        QTest::mouseClick(view->viewport(), Qt::RightButton, {}, QPoint(5, 5));
        clickMenuItem("pmmuChatMenuRight", item);
        return view->FontSize();
    };
    QCOMPARE(view->FontSize(), 10);
    QList<int> sizes;
    for (int i = 0; i < 4; ++i)
        sizes << fontStep("pmmuChatMenuRight1");
    for (int i = 0; i < 4; ++i)
        sizes << fontStep("pmmuChatMenuRight2");
    // Steps of 2 between 10 and 16: three steps up reach 16 and the fourth changes nothing, then
    // the same downwards to 10.
    QCOMPARE(sizes, (QList<int>{12, 14, 16, 16, 14, 12, 10, 10}));

    auto* pin = child<QPushButton>("fbtnChatMove");
    QTest::mouseClick(pin, Qt::LeftButton);
    QCOMPARE(pin->text(), MessageCaption(2005));
    QVERIFY(!view->FollowNewLines());
    QTest::mouseClick(pin, Qt::LeftButton);
    QCOMPARE(pin->text(), MessageCaption(2004));
    QVERIFY(view->FollowNewLines());

    say("lee", "00hello");
    QTRY_COMPARE(view->Count(), 1);
    QTest::mouseClick(child<QPushButton>("fbtnClear"), Qt::LeftButton);
    QCOMPARE(view->Count(), 0);
    // Asks the window for its focus widget, which works even while another window is active.
    QCOMPARE(m_window->focusWidget(), child<QLineEdit>("edChat"));
    auto* board = child<QPlainTextEdit>("mmBangBoard");
    board->setFocus();
    // A click on the board must not keep the focus there, or the next typed words would miss the
    // input line.
    QTest::mouseClick(board->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(m_window->focusWidget(), child<QLineEdit>("edChat"));
}

// A board text of 1 MiB on one line, by the board message and by the seat
// state: the board shows its start, cut, and the room goes on.
void TestChatRoom::longBoardTextIsBounded()
{
    QVERIFY(open(true));
    auto* board = child<QPlainTextEdit>("mmBangBoard");
    const QString text = "<b>" + QString(1 << 20, 'x');
    // The expected text is the first MaxBoardLength characters and an ellipsis. The "<b>" at the
    // start must be shown as it stands.
    const QString shown = text.left(ChatRoomState::MaxBoardLength) + QChar(0x2026);
    m_hall->runCommand("@kim send 5 92 " + head() + text + "|");
    QTRY_COMPARE(board->toPlainText(), shown);
    // A short text in between, so that the check after the next frame cannot pass on the long text
    // still standing there.
    m_hall->runCommand("@kim send 5 92 " + head() + "short|");
    QTRY_COMPARE(board->toPlainText(), QString("short"));
    // The seat state carries 14 fields for each of the ten seats before the board text. The 140
    // bars leave them all empty and put the text in its place.
    m_hall->runCommand("@kim send 5 23 " + head() + QString("|").repeated(14 * 10) + text + "|");
    QTRY_COMPARE(board->toPlainText(), shown);
    QCOMPARE(m_window->State().BoardText, shown);
    say("lee", "00still here");
    QTRY_VERIFY(lastLine().endsWith("still here"));
}

void TestChatRoom::report_data()
{
    QTest::addColumn<bool>("cancelled");
    QTest::newRow("sent") << false;
    QTest::newRow("cancelled") << true;
}

// The chat room's report holds the reason alone, named by the id and the time.
void TestChatRoom::report()
{
    QFETCH(bool, cancelled);
    QVERIFY(open(true));
    m_state.FTPInfo = {"ftp.example", "up", "secret", "reports"};
    QStringList launches;
    // Records the command line and reports success, so no program is started.
    SetInputProgramStarter(
        [&launches](const QString& program, const QStringList& args, const QString&) {
            launches << (QStringList{program} + args).join(QLatin1Char(' '));
            return true;
        });
    // No value means the member cancelled, which must leave neither a file nor a launch.
    BadReport::SetReasonAsker([cancelled](QWidget*) {
        return cancelled ? std::nullopt : std::optional<QString>("he insults");
    });
    QTest::mouseClick(child<QPushButton>("fbtn112"), Qt::LeftButton);
    const QDir folder(BadReport::FilePath(m_state.ProgramDir, QString()));
    const QStringList texts = folder.entryList({"kim*.txt"});
    if (cancelled) {
        QVERIFY(texts.isEmpty());
        QVERIFY(launches.isEmpty());
    } else {
        QCOMPARE(texts.size(), 1);
        // Cuts ".txt" off, leaving the common name of text and picture: the id and six digits,
        // such as kim142305.
        const QString stem = texts.first().chopped(4);
        QVERIFY2(QRegularExpression("^kim\\d{6}$").match(stem).hasMatch(), qPrintable(stem));
        QFile text(folder.filePath(texts.first()));
        QVERIFY(text.open(QIODevice::ReadOnly));
        QCOMPARE(text.readAll(), QByteArray("he insults\r\n"));
        QVERIFY(QFile::exists(folder.filePath(stem + ".jpg")));
        // The field between the user "up" and the folder "reports" is empty: the third value of
        // FTPInfo does not appear on the command line.
        QCOMPARE(launches,
                 QStringList{LauncherProgram(m_state.ProgramDir) + " |2|ftp.example|up||reports|" +
                             stem + ".jpg|" + stem + ".txt|"});
        // The folder is kept for the whole run, and the "cancelled" row expects to find no report
        // in it.
        QFile::remove(folder.filePath(stem + ".jpg"));
        QFile::remove(folder.filePath(stem + ".txt"));
    }
}

void TestChatRoom::invitation()
{
    QVERIFY(open(false));
    // The fake's answer has to be ready before the click, because the button asks for it at once.
    m_fakes->review.inviteTeach = InvitationChoice{"moon", "come in"};
    QTest::mouseClick(child<QPushButton>("fbtnInvite"), Qt::LeftButton);
    const ChatRoomState& state = m_window->State();
    // The choice is made for the player id of this room, and the answer of the fake then goes into
    // frame 1/18 with the room's type code at the end.
    QVERIFY(Effects().contains(QString("review.RunInviteTeach %1,,0,1,2").arg(state.PlayerId)));
    QTRY_COMPARE(ownSent(18, 1), QStringList{head() + "|moon|come in|" + state.TypeCode + "|"});
}

void TestChatRoom::memberMenuItems_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("memberType");
    QTest::addColumn<int>("minor");
    QTest::addColumn<QStringList>("bodies");
    QTest::addColumn<QString>("effect");
    QTest::newRow("friend") << "N3" << 0 << 7 << QStringList{"|lee|1|met here|"}
                            << "community.AskMemberEntry friend " + MessageText(1151) + ":lee";
    QTest::newRow("blacklist") << "N14" << 0 << 42 << QStringList{"|lee|1|met here|"}
                               << "community.AskMemberEntry blacklist " + MessageText(1154) +
                                      ":lee";
    // Member type 3 gets a notice instead of the dialog, and no frame may follow.
    QTest::newRow("blacklist, restricted member") << "N14" << 3 << 42 << QStringList{} << "";
}

void TestChatRoom::memberMenuItems()
{
    QFETCH(QString, item);
    QFETCH(int, memberType);
    QFETCH(int, minor);
    QFETCH(QStringList, bodies);
    QFETCH(QString, effect);
    QVERIFY(open(true));
    leeEnters();
    // The window is open; the friend and blacklist dialogs are the fake's.
    Services::Install(&m_fakes->community);
    m_fakes->community.entry = MemberEntryChoice{"lee", true, "met here"};
    // Set after the room has opened, so that the type affects only the menu item and not the
    // entry.
    m_state.MyInfo.MemberType = memberType;
    memberMenu("lee", item);
    if (bodies.isEmpty()) {
        // Some effect must appear, so that the refusal is seen and not just a click that did
        // nothing.
        QTRY_VERIFY(!Effects().isEmpty());
        QVERIFY(!Effects().join('\n').contains("AskMemberEntry"));
        QTest::qWait(100);
    } else {
        QTRY_VERIFY(Effects().contains(effect));
    }
    QTRY_COMPARE(ownSent(minor, 1), bodies);
}

// Supplies main with an application object, which the widgets need. The class is defined in a
// source file, so its moc code is included right after it.
QTEST_MAIN(TestChatRoom)
#include "tst_chatroom.moc"
