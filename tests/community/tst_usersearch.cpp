/*
 * Checks the member search from the dialog that asks for a name to the result window and its
 * buttons. Search records go in as '|' bodies, and the outcome is read from the list rows, the
 * recorded Effects() and the frames that reach a test server. Dialog and result window hold up
 * their caller while open, so those tests first register what to do with WhenShown and then make
 * the call that opens them. init() gives each test a fresh state, new fakes, hall 3 and an empty
 * effects list.
 */
#include "../KindWindow.h"
#include "../TestClientState.h"
#include "../core/DispatchFakes.h"
#include "../core/Keyboard.h"
#include "../core/SentFrames.h"
#include "../core/WhenShown.h"
#include "Catalogue.h"
#include "CommunityWindows.h"
#include "MemberServices.h"
#include "Sites.h"
#include "TdlgSearchUser.h"
#include "TfrmSearchUser.h"
#include "model/SearchResults.h"
#include "net/FrameWriter.h"
#include "net/TComm.h"
#include "records/RoomTable.h"
#include "session/ClientState.h"
#include "session/TMyInfo.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

namespace {

// A search record of twelve fields: id, nickname, display key, channel, room.
QStringList Record(const QString& id, const QString& nick, const QString& key, int channel,
                   int room)
{
    // The id, nickname, display key, channel and room are fields 1, 2, 7, 11 and 12. The "x"
    // fields would stand out if one of them turned up in a row.
    return {id,
            nick,
            "x",
            "x",
            "x",
            "x",
            key,
            "x",
            "x",
            "x",
            QString::number(channel),
            QString::number(room)};
}

// Hall 3 of kind 2, open, titled "Match-Hall 3"; hall 12 comes with the fakes.
void ListHall3(TMenuInfo& halls, const QString& status = QStringLiteral("1"))
{
    // Reuses the slot if the hall is listed already. Otherwise the loop takes the first one with
    // hall number 0, counting from 1, since 0 means not found.
    int slot = halls.Find(3);
    for (int i = 1; slot == 0 && i <= TMenuInfo::Slots; ++i)
        if (halls.HallNo[i] == 0)
            slot = i;
    halls.HallNo[slot] = 3;
    halls.HallKind[slot] = 2;
    halls.GradeClass[slot] = 1;
    // The two title parts are shown joined by '-', as "Match-Hall 3".
    halls.TitleFirst[slot] = "Match";
    halls.TitleSecond[slot] = "Hall 3";
    halls.Status[slot] = status;
}

// The effect text of a message box, so that a data row needs just the number of its message.
QString Box(int text2)
{
    return "box 3/1/0,0/3s:" + MessageText2(text2);
}

// Item rectangles are in the viewport's coordinates, so the click goes to the viewport and not to
// the list around it.
void ClickRow(QTreeWidget* list, int row)
{
    QTreeWidgetItem* item = list->topLevelItem(row);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

} // namespace

class TestUserSearch : public QObject
{
    Q_OBJECT

    TestClientState m_state;
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void rows_data();
    void rows();
    void searchDialog_data();
    void searchDialog();
    void actions_data();
    void actions();
    void enterInTheListCloses();

private:
    TestServer m_server;
    TComm m_comm;
    QTemporaryDir m_dir;
    std::unique_ptr<FakeServices> m_fakes;
    // Takes m_state by its constructor and so has to be declared after it. searchDialog installs
    // it to get the real dialog, while the other tests do not install it.
    CommunityWindows m_windows{m_state, nullptr, nullptr};
};

void TestUserSearch::initTestCase()
{
    QVERIFY(m_server.listen());
    QVERIFY(m_server.connectClient(m_comm));
    // Lets the frames sent by the dialogs reach the server, where SentDuring collects them.
    MainFrameWriter().attach(&m_comm);
}

void TestUserSearch::cleanupTestCase()
{
    // Detached before the connection closes, so the writer is not left with a pointer to a member
    // of this object.
    MainFrameWriter().attach(nullptr);
    m_comm.Disconnect();
}

void TestUserSearch::init()
{
    m_state.Fresh();
    m_state.ProgramDir = m_dir.path() + QLatin1Char('/');
    SiteName = "quibbaduk";
    m_state.MyInfo.UserId = "kim";
    m_state.MyInfo.DisplayKey = "kr";
    m_fakes = std::make_unique<FakeServices>(m_state);
    // Follows the fakes, which bring hall 12 into the same table, so that hall 3 is given a slot
    // that is still free.
    ListHall3(m_state.MenuInfo);
    // Last, so that the setup leaves no recorded effect behind.
    Effects().clear();
}

void TestUserSearch::cleanup()
{
    m_fakes.reset();
}

// Mode 1 takes a single bare record. Mode 2 takes a list: one leading field, the count, then
// twelve fields for each member.
void TestUserSearch::rows_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QStringList>("rows"); // shown name, location, hall, room, id

    // Channel 503 is the chat channel of hall 3, 500 above the hall number, and the row keeps the
    // plain 3.
    QTest::newRow("a hall's chat channel shows the hall")
        << 1 << Record("lee", "Lee", "kr", 503, 0) << QStringList{"lee/Match-Hall 3/3/0/lee"};
    QTest::newRow("a room of the hall") << 1 << Record("lee", "Lee", "kr", 3, 12)
                                        << QStringList{"lee/Match-Hall 3:12번방/3/12/lee"};
    QTest::newRow("in no hall") << 1 << Record("lee", "Lee", "kr", 0, 0)
                                << QStringList{"lee/" + MessageText(1472) + "/0/0/lee"};
    // Not each number above 500 is turned into a hall: 990 stays as it is, and the place is blank.
    QTest::newRow("channel 990 is no chat channel")
        << 1 << Record("lee", "Lee", "kr", 990, 0) << QStringList{"lee/ /990/0/lee"};
    // The key "jp" differs from the own "kr", so the nickname is shown. The last column still
    // holds the id.
    QTest::newRow("another key shows the nickname")
        << 1 << Record("sato", "Sato", "jp", 0, 0)
        << QStringList{"Sato/" + MessageText(1472) + "/0/0/sato"};
    QTest::newRow("list of two") << 2
                                 << QStringList{"x", "2"} + Record("a", "A", "kr", 3, 0) +
                                        Record("b", "B", "kr", 0, 0)
                                 << QStringList{"a/Match-Hall 3/3/0/a",
                                                "b/" + MessageText(1472) + "/0/0/b"};
    QTest::newRow("an empty list") << 2 << QStringList{"x", "0"} << QStringList{};
    // The count says 5 but one record follows. Reading stops where the fields end and adds no
    // empty rows.
    QTest::newRow("a count beyond the records")
        << 2 << QStringList{"x", "5"} + Record("a", "A", "kr", 3, 0)
        << QStringList{"a/Match-Hall 3/3/0/a"};
}

void TestUserSearch::rows()
{
    QFETCH(int, mode);
    QFETCH(QStringList, fields);
    QFETCH(QStringList, rows);
    // The window is never shown here, as the rows can be read straight from the list.
    TfrmSearchUser window(m_state);
    window.AddResults(JoinFields(fields), mode);
    QStringList shown;
    for (int i = 0; i < window.lvSearch->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = window.lvSearch->topLevelItem(i);
        shown << QStringList{item->text(0), item->text(1), item->text(2), item->text(3),
                             item->text(4)}
                     .join(QLatin1Char('/'));
    }
    QCOMPARE(shown, rows);
    // Hall, room and id are kept in hidden columns, out of the member's sight.
    for (int c = 2; c < 5; ++c)
        QVERIFY(window.lvSearch->isColumnHidden(c));
}

// The choice is the object name of the radio button to click. Sent frames and message boxes are
// both listed, so a row also proves that the other one did not happen.
void TestUserSearch::searchDialog_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QStringList>("boxes");

    QTest::newRow("by name") << "quibbaduk"
                             << "rbtnID"
                             << "park" << QStringList{"1/12 0:|park|"} << QStringList{};
    QTest::newRow("by name with an empty box") << "quibbaduk"
                                               << "rbtnID"
                                               << "" << QStringList{} << QStringList{Box(69)};
    // This search needs no name, so the empty box that stops a search by name is accepted here.
    QTest::newRow("teaching masters with an empty box")
        << "quibbaduk"
        << "rbtnName"
        << "" << QStringList{"1/29 0:|1|"} << QStringList{};
    QTest::newRow("English name on the operator edition")
        << "admin"
        << "rbtnEng"
        << "Park" << QStringList{"1/29 0:|2|Park|"} << QStringList{};
}

void TestUserSearch::searchDialog()
{
    QFETCH(QString, site);
    QFETCH(QString, choice);
    QFETCH(QString, typed);
    QFETCH(QStringList, sent);
    QFETCH(QStringList, boxes);
    SiteName = site;
    // Replaces the fake community service, so that SearchUser opens the real dialog.
    Services::Install(&m_windows);
    bool englishShown = false;
    bool stayed = false;
    // Registered ahead of the search, because the dialog has to be worked while SearchUser is
    // still waiting for it.
    WhenShown<TdlgSearchUser>([&](TdlgSearchUser& dialog) {
        englishShown = dialog.rbtnEng->isVisible();
        auto* radio = dialog.findChild<QRadioButton*>(choice);
        // A radio button reacts to its mark and its text, not to spare width beside them. A click
        // 6 pixels from the left edge hits the mark, where the middle might miss.
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
        if (choice == "rbtnName")
            QVERIFY(!dialog.edUser->isVisible());
        // Without the name box the keys go where the click left the focus.
        if (dialog.edUser->isVisible())
            Keyboard::Type(dialog.edUser, typed);
        Keyboard::Press(Qt::Key_Return);
        stayed = dialog.isVisible();
        // A refused search leaves the dialog open, and SearchUser would not return until it is
        // closed.
        if (stayed)
            Keyboard::Press(Qt::Key_Escape);
    });
    // The search runs inside this comparison, so the effects and the two flags can be checked only
    // after it.
    QCOMPARE(SentDuring(m_server, [this] { MemberServices(m_state).SearchUser(QString()); }), sent);
    QCOMPARE(Effects(), boxes);
    // A message box and a dialog that stays open go together: the member gets to correct the
    // entry.
    QCOMPARE(stayed, !boxes.isEmpty());
    QCOMPARE(englishShown, site == "admin");
}

// The column stays tells whether the window is still open after the click. The effects are calls
// and boxes in the order they happen.
void TestUserSearch::actions_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("record");
    QTest::addColumn<bool>("select");
    QTest::addColumn<bool>("roomOpen");
    QTest::addColumn<bool>("stays");
    QTest::addColumn<QStringList>("effects");
    QTest::addColumn<QStringList>("sent");

    const QStringList inHall = Record("lee", "Lee", "kr", 503, 0);
    // Without a selection three of the buttons each have a message of their own, while go and
    // friend do nothing. The window stays open in all five cases.
    QTest::newRow("1:1 without a selection")
        << "fbtnSay" << inHall << false << false << true << QStringList{Box(71)} << QStringList{};
    QTest::newRow("memo without a selection")
        << "fbtnMemo" << inHall << false << false << true << QStringList{Box(72)} << QStringList{};
    QTest::newRow("invite without a selection")
        << "fbtnInvite" << inHall << false << true << true << QStringList{Box(73)} << QStringList{};
    QTest::newRow("go without a selection")
        << "fbtnGo" << inHall << false << false << true << QStringList{} << QStringList{};
    QTest::newRow("friend without a selection")
        << "fbtnFriend" << inHall << false << false << true << QStringList{} << QStringList{};
    QTest::newRow("1:1") << "fbtnSay" << inHall << true << false << false
                         << QStringList{"community.PlaceSayWindow", "community.ShowSayWindow",
                                        "community.AddSayChatLine lee,, "}
                         << QStringList{};
    QTest::newRow("memo") << "fbtnMemo" << inHall << true << false << false
                          << QStringList{"community.RunMemoEditor lee"} << QStringList{};
    QTest::newRow("invite without an open room")
        << "fbtnInvite" << inHall << true << false << true << QStringList{Box(49)} << QStringList{};
    // 12, 21 and "pw" come from the room opened in actions, "lee" and "come along" from the
    // invitation set there.
    QTest::newRow("invite into the first open room")
        << "fbtnInvite" << inHall << true << true << false
        << QStringList{"community.AskInvitationToSend 4,lee"}
        << QStringList{"1/18 0:|12|21|pw|lee|come along||"};
    QTest::newRow("friend") << "fbtnFriend" << inHall << true << false << false
                            << QStringList{"community.AskMemberEntry friend " + MessageText(1151) +
                                           ":lee"}
                            << QStringList{"1/7 0:|lee|1|pal|"};
    // The message does not keep the window open: with a member selected, go closes it even when
    // there is nowhere to go.
    QTest::newRow("go to a member in no hall")
        << "fbtnGo" << Record("lee", "Lee", "kr", 0, 0) << true << false << false
        << QStringList{Box(15)} << QStringList{};
    // The 3,2,1 are the number, kind and class that ListHall3 gave the hall.
    QTest::newRow("go to the hall of a chat channel")
        << "fbtnGo" << inHall << true << false << false
        << QStringList{"main.ShowScreenPanel 0", "lobby.EnterHall 3,2,1", "main.ShowScreenPanel 2"}
        << QStringList{};
    // With a room number the way leads straight into room 12, without entering the hall first.
    QTest::newRow("go into the member's room")
        << "fbtnGo" << Record("lee", "Lee", "kr", 3, 12) << true << false << false
        << QStringList{"game.CreateGameRoom 3,2,0,,,,12"} << QStringList{};
    // The "+lecture" ending is no part of the button's name. It tells actions to have a voice
    // lecture window open during the click.
    QTest::newRow("go while a voice lecture is open")
        << "fbtnGo+lecture" << Record("lee", "Lee", "kr", 3, 12) << true << false << false
        << QStringList{Box(346)} << QStringList{};
}

void TestUserSearch::actions()
{
    QFETCH(QString, button);
    QFETCH(QStringList, record);
    QFETCH(bool, select);
    QFETCH(bool, roomOpen);
    QFETCH(bool, stays);
    QFETCH(QStringList, effects);
    QFETCH(QStringList, sent);
    if (roomOpen)
        QVERIFY(m_state.RoomInfo.AppendRoomWindow(500, 12, 21, false, "pw"));
    // Must be read before the ending is cut off below. The object is a local, so the lecture
    // counts as open until the test ends.
    const KindWindow lecture(WindowKind::VoiceLecture, button.endsWith("+lecture"));
    if (button.endsWith("+lecture"))
        button.chop(int(qstrlen("+lecture")));
    // The answers the fakes give when asked for an invitation or a friend entry. Parts of them
    // return in the expected frames.
    m_fakes->community.invitation = InvitationChoice{"lee", "come along"};
    m_fakes->community.entry = MemberEntryChoice{"lee", true, "pal"};
    bool stayed = false;
    WhenShown<TfrmSearchUser>([&](TfrmSearchUser& window) {
        if (select)
            ClickRow(window.lvSearch, 0);
        // The button is looked up by its object name, which is why the ending had to go.
        QTest::mouseClick(window.findChild<QPushButton*>(button), Qt::LeftButton);
        stayed = window.isVisible();
        // Run returns once the window is closed, so one that stayed open is closed here.
        if (stayed)
            QTest::mouseClick(window.fbtnClose, Qt::LeftButton);
    });
    QCOMPARE(
        SentDuring(m_server, [&] { TfrmSearchUser::Run(m_state, JoinFields(record), 1, nullptr); }),
        sent);
    // Read after Run has finished, so that effects which follow the closing of the window are
    // included.
    QCOMPARE(Effects(), effects);
    QCOMPARE(stayed, stays);
}

// Enter on a selected row just closes the window. The empty effects list proves that it starts
// none of the button actions.
void TestUserSearch::enterInTheListCloses()
{
    bool closed = false;
    WhenShown<TfrmSearchUser>([&](TfrmSearchUser& window) {
        ClickRow(window.lvSearch, 0);
        Keyboard::Press(window.lvSearch, Qt::Key_Return);
        closed = !window.isVisible();
    });
    TfrmSearchUser::Run(m_state, JoinFields(Record("lee", "Lee", "kr", 503, 0)), 1, nullptr);
    // The flag starts as false, so the test also fails if the window never appeared.
    QVERIFY(closed);
    QCOMPARE(Effects(), QStringList{});
}

// Supplies main() with a QApplication. The moc include has to come after the class, which is
// declared in this source file.
QTEST_MAIN(TestUserSearch)
#include "tst_usersearch.moc"
