/*
 * Drives the friend and blacklist windows, and the list model behind them, against a HallServer
 * running in the same process. Clicks and typed keys send frames through the one connection
 * attached to the main frame writer; the replies come back through the dispatcher into the shared
 * client state and the windows. The checks then compare three records: the frames the server
 * received, the effects log that the scripted dialogs and fakes write to, and the rows on show.
 * Login happens once for the whole run, while the windows and installed services are rebuilt for
 * each test row. Cleanup drains late replies before it destroys those windows, so one row cannot
 * leak into the next.
 */
#include "../KindWindow.h"
#include "../TestClientState.h"
#include "../core/DispatchFakes.h"
#include "../core/Keyboard.h"
#include "../core/WhenShown.h"
#include "Catalogue.h"
#include "Codec.h"
#include "CommunityWindows.h"
#include "HallServer.h"
#include "IniFile.h"
#include "LobbyHalls.h"
#include "MemberServices.h"
#include "Sites.h"
#include "TestServer.h"
#include "TfrmBlackList.h"
#include "TfrmChgFriend.h"
#include "TfrmFriend.h"
#include "dispatch/Dispatcher.h"
#include "model/FriendList.h"
#include "net/Frame.h"
#include "net/FrameWriter.h"
#include "net/TComm.h"
#include "protocol/Builders.h"
#include "records/MenuInfo.h"
#include "records/RoomTable.h"
#include "services/Services.h"
#include "session/ClientState.h"
#include "session/MemberSettings.h"
#include "session/TMyInfo.h"

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

namespace {

// The community windows as they are, with an invitation dialog that answers
// with the invitee it was given.
class FriendWindows : public CommunityWindows
{
public:
    using CommunityWindows::CommunityWindows;
    // No dialog opens. The call is logged, so a test can check the hall kind and the invitee, and
    // the fixed text "come" can be found again in the frame that follows.
    std::optional<InvitationChoice> AskInvitationToSend(int hallKind, const QString& id) override
    {
        Record(QStringLiteral("invite %1 %2").arg(hallKind).arg(id));
        return InvitationChoice{id, QStringLiteral("come")};
    }
};

// Builds one member record as the server lists it, with the id filling the first two fields.
// Entry("lee", "1", true, 2, 5, "m") gives "lee|lee|35||||kr||||1|1|2|5||m|". Each record ends in
// a bar, so records can be joined without a separator.
QString Entry(const QString& id, const QString& alarm, bool online, int hall, int room,
              const QString& memo)
{
    return QStringLiteral("%1|%1|35||||kr||||%2|%3|%4|%5||%6|")
        .arg(id, alarm)
        .arg(online ? 1 : 0)
        .arg(hall)
        .arg(room)
        .arg(memo);
}

// The count in front is taken from the entries, so it agrees with what follows. A test that needs
// a wrong count writes the prefix by hand, as countsReadOnlyRecordsPresent does.
QString ListOf(const QStringList& entries)
{
    return QStringLiteral("|%1|").arg(entries.size()) + entries.join(QString());
}

// The slot is only the position in the menu tables; the number is what a friend's record carries
// as its hall. The two need not agree: init puts hall 140 in slot 2.
void SetHall(TMenuInfo& halls, int slot, int number, int kind, const QString& first,
             const QString& second, const QString& status)
{
    halls.HallNo[slot] = number;
    halls.HallKind[slot] = kind;
    halls.TitleFirst[slot] = first;
    halls.TitleSecond[slot] = second;
    halls.Status[slot] = status;
}

// The log is shared by all the fakes and emptied in init, so this returns the message boxes of the
// current test row, in the order they came up.
QStringList Boxes()
{
    return Effects().filter(QStringLiteral("box "));
}

} // namespace

// The friend and blacklist windows against the hall server: what each
// change sends, the list that follows, the refusals and the moves.
class TestFriends : public QObject
{
    Q_OBJECT

    TestClientState m_state;
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void locations_data();
    void locations();
    void countsReadOnlyRecordsPresent();
    void restrictedMemberSeesTenBlacklisted();
    void memoColumnSortsUpThenDown();

    void changesSendTheirBodiesAndTheListFollows_data();
    void changesSendTheirBodiesAndTheListFollows();
    void blackListChangeSendsTheRowsAlarm();
    void refusedNames_data();
    void refusedNames();
    void changingATeachingMasterIsRefused();
    void restrictedAddStopsAtTen();

    void moveToAFriend_data();
    void moveToAFriend();
    void friendActionsWithoutSelection_data();
    void friendActionsWithoutSelection();
    void inviteIntoTheFirstOpenRoom();
    void informationFromTheMenu();
    void placeIsKept_data();
    void placeIsKept();

private:
    // Reading consumes: each call empties the server's record, so the next call reports only what
    // was sent in between.
    QStringList sent(std::initializer_list<int> minors, int major = 1);
    void receive(int minor, const QString& body);
    void select(MemberListWindow& window, int row);

    // Set when a reply of minor 31 reaches kim's connection. cleanup uses it to tell that a round
    // trip is complete.
    bool m_seenTotal = false;
    std::unique_ptr<TestServer> m_server;
    std::unique_ptr<HallServer> m_hall;
    // Logged in as kim. The main frame writer is attached to this connection, so what the windows
    // send leaves through it.
    TComm m_comm;
    // A second member, logged in and sitting in hall 1, so that the server has somebody online to
    // list when kim adds lee.
    TComm m_lee;
    Dispatcher m_dispatcher{m_state};
    LobbyHalls m_halls{m_state};
    ScriptedDialogs m_dialogs;
    FakeLobby m_lobby;
    FakeGame m_game{m_state};
    QTemporaryDir m_dir;
    // The windows belong to the fixture; m_community gets plain pointers to them. Whoever replaces
    // one must call SetMemberLists again, as moveToAFriend does.
    std::unique_ptr<TfrmFriend> m_friends;
    std::unique_ptr<TfrmBlackList> m_blackList;
    std::unique_ptr<FriendWindows> m_community;
};

void TestFriends::initTestCase()
{
    // The reply routes are in place before the first connection opens, so no reply can arrive
    // ahead of its handler.
    MemberServices::SubscribeReplies(m_state, m_dispatcher.Routes());
    m_server = std::make_unique<TestServer>();
    QVERIFY(m_server->listen());
    m_halls.Subscribe(m_dispatcher.Routes());
    m_hall = std::make_unique<HallServer>(m_server.get());
    m_hall->setLogSink([](const QString&) {});
    // The reply is noted before it is dispatched. The handler runs for kim's connection only;
    // nothing listens to lee's.
    connect(&m_comm, &TComm::OnUrlRR, this, [this](PRRUrl url) {
        m_seenTotal = m_seenTotal || url->Minor == 31;
        m_dispatcher.DispatchFrame(url);
    });
    QVERIFY(m_server->connectClient(m_comm));
    m_comm.Send(Frame::Build(0, 1, 1, 1, "|kim|pw|"));
    QVERIFY(m_server->connectClient(m_lee));
    m_lee.Send(Frame::Build(0, 1, 1, 1, "|lee|pw|"));
    m_lee.Send(Frame::Build(0, 5, 1, 1, "|1|"));
    // Sending does not wait for the server, so both logins, and lee's entry into hall 1, are
    // awaited here. Later tests rely on lee being listed as online in that hall.
    QTRY_VERIFY_WITH_TIMEOUT(m_hall->client("lee") && m_hall->client("lee")->hall == 1, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(m_hall->client("kim"), 5000);
    MainFrameWriter().attach(&m_comm);
}

void TestFriends::init()
{
    m_state.Fresh();
    // Three halls that moveToAFriend tells apart: an open one, one whose status begins with 0, and
    // one of kind 7 where the others are kind 2.
    SetHall(m_state.MenuInfo, 1, 1, 2, "Match", "Hall 1", "11111");
    SetHall(m_state.MenuInfo, 2, 140, 2, "Closed", "Hall 140", "01111");
    SetHall(m_state.MenuInfo, 3, 150, 7, "Special", "Hall 150", "11111");
    m_state.ProgramDir = m_dir.path() + QLatin1Char('/');
    // The edition has to be chosen before the windows are made, since a list is built for the
    // edition in force at that time.
    SiteName = "quibeng";
    m_state.MyInfo.UserId = "kim";
    // Type 2 is the ordinary member of these tests. Type 3 is held to ten rows, and type 1 is
    // exempt from the name checks.
    m_state.MyInfo.MemberType = 2;
    Effects().clear();
    m_dialogs.answers.clear();
    m_friends = std::make_unique<TfrmFriend>(m_state);
    m_blackList = std::make_unique<TfrmBlackList>(m_state);
    m_community = std::make_unique<FriendWindows>(m_state, nullptr, nullptr);
    m_community->SetMemberLists(m_friends.get(), m_blackList.get());
    Services::Install(m_community.get());
    Services::Install(&m_lobby);
    Services::Install(&m_game);
    Services::Install(&m_halls);
    SetDialogService(&m_dialogs);
    // Comes last and drops what the previous cleanup sent, so the first call of sent() sees only
    // frames of this test.
    m_server->clearFrames();
}

void TestFriends::cleanup()
{
    // Every reply to what the test sent, and to the list request that a
    // reply makes, arrives before the next test starts: two round trips.
    for (int trip = 0; trip < 2; ++trip) {
        // Cleared before each request. Otherwise the answer to the first trip would end the second
        // wait at once, and a list still on its way could land in the next test.
        m_seenTotal = false;
        SendTotalUsersRequest();
        QTRY_VERIFY_WITH_TIMEOUT(m_seenTotal, 5000);
    }
    // The services are uninstalled before the objects they point to are destroyed.
    Services::Reset();
    SetDialogService(nullptr);
    m_friends.reset();
    m_blackList.reset();
    m_community.reset();
}

void TestFriends::cleanupTestCase()
{
    // The hall server was built on a plain pointer to the test server, so it has to go first.
    m_hall.reset();
    m_server.reset();
}

// The bodies of the service frames of these minors that kim sent, in order,
// once a keep-alive sent after them has arrived.
void TestFriends::receive(int minor, const QString& body)
{
    // Feeds a reply to the dispatcher without the server. The body is encoded as it would be on
    // the wire, and the handlers have run by the time this returns, so callers check the result
    // without waiting.
    const TRRUrl url{0, 0, 1, minor, 1, Codec::Encode(body)};
    m_dispatcher.DispatchFrame(&url);
}

QStringList TestFriends::sent(std::initializer_list<int> minors, int major)
{
    // Marks where the record stands now, so that a keep-alive from an earlier call cannot end the
    // wait.
    const int before = int(m_server->frames().size());
    SendKeepAlive(0);
    // Frames of one connection arrive in order. Once this keep-alive is recorded, everything kim
    // sent before it is recorded too, which also makes an empty result meaningful.
    if (!QTest::qWaitFor([&] {
            const auto& frames = m_server->frames();
            for (int i = before; i < frames.size(); ++i)
                if (frames[i].url.Major == 0 && frames[i].url.Minor == 3)
                    return true;
            return false;
        }))
        return {"lost"};
    // Collects from the start of the record, not from the mark, because the frames of interest
    // came before the keep-alive. An entry reads as minor, space, decoded body, for example "9
    // |lee|"; an empty body leaves the space, as in "10 ".
    QStringList out;
    for (const RecordedFrame& f : m_server->frames())
        if (f.url.Major == major &&
            std::find(minors.begin(), minors.end(), f.url.Minor) != minors.end())
            out << QStringLiteral("%1 %2").arg(f.url.Minor).arg(Codec::Decode(f.url.Body));
    m_server->clearFrames();
    return out;
}

void TestFriends::select(MemberListWindow& window, int row)
{
    // Row and column positions are only settled once the window is on screen, so the caller must
    // have shown it. The click lands five pixels into column 1, at the middle of the row's height.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTreeWidget* list = window.lvList();
    const int x = list->header()->sectionViewportPosition(1) + 5;
    const int y = list->visualItemRect(list->topLevelItem(row)).center().y();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(x, y));
    QVERIFY(list->topLevelItem(row)->isSelected());
}

void TestFriends::locations_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("room");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("code");

    // Room 0 stands for the lobby. The text keeps the part of the title before the dash, while the
    // code keeps the whole title and adds the hall number in brackets, then the room after a
    // colon: hall 2, room 5 gives "Match-Hall 2[2]:5 번방)".
    QTest::newRow("lobby") << "quibbaduk"
                           << "Match-Hall 2" << 0 << "Match"
                           << "Match-Hall 2[2]";
    QTest::newRow("room") << "quibbaduk"
                          << "Match-Hall 2" << 5 << "Match - (5 번방)"
                          << "Match-Hall 2[2]:5 번방)";
    QTest::newRow("title without a dash in the lobby") << "quibbaduk"
                                                       << "Lounge" << 0 << ""
                                                       << "Lounge[2]";
    // Without a dash the part before it is empty, so the text starts with the separator itself.
    // The code still holds the full title.
    QTest::newRow("title without a dash in a room") << "quibbaduk"
                                                    << "Lounge" << 7 << " - (7 번방)"
                                                    << "Lounge[2]:7 번방)";
    // A lobby friend gets a fixed text and no code here, so no hall can be read back from the row.
    QTest::newRow("English edition in the lobby") << "quibeng"
                                                  << "Match-Hall 2" << 0 << "Wating"
                                                  << "";
    QTest::newRow("English edition in a room") << "quibeng"
                                               << "Match-Hall 2" << 5 << "Game Lounge - (5 Th Room)"
                                               << "Game Lounge-[2]:5 Th Room)";
    QTest::newRow("Japanese edition in the lobby") << "quibjapan"
                                                   << "Match-Hall 2" << 0 << "Wating"
                                                   << "";
}

void TestFriends::locations()
{
    QFETCH(QString, site);
    QFETCH(QString, title);
    QFETCH(int, room);
    QFETCH(QString, text);
    QFETCH(QString, code);
    SiteName = site;
    FriendList list;
    // The title function gives the same title for every hall, so the outcome depends on the data
    // row alone. The second member is offline but still carries hall 2 and room 3.
    list.Fill(m_state.MyInfo.DisplayKey,
              ListOf({Entry("lee", "1", true, 2, room, "m"), Entry("park", "0", false, 2, 3, "")}),
              false, CurrentSite(), [&](int) { return title; });
    QCOMPARE(list.Rows().size(), 2);
    QCOMPARE(list.Rows()[0].location, text);
    QCOMPARE(list.Rows()[0].locationCode, code);
    QCOMPARE(list.Rows()[0].alarm, QStringLiteral("Y"));
    // Being offline outweighs the numbers in the record: park has a hall and a room, yet shows
    // neither text nor code.
    QCOMPARE(list.Rows()[1].location, QString());
    QCOMPARE(list.Rows()[1].locationCode, QString());
    QCOMPARE(list.Rows()[1].alarm, QStringLiteral("N"));
    // Reads the code back into numbers. "Match-Hall 2[2]:5 번방)" yields hall 2 and room 5, a code
    // without a room part yields room 0, and an empty code yields 0 for both.
    const FriendPlace place = FriendList::PlaceOf(code);
    QCOMPARE(place.hall, code.isEmpty() ? 0 : 2);
    QCOMPARE(place.room, room);
}

void TestFriends::countsReadOnlyRecordsPresent()
{
    FriendList list;
    // The count promises five, but only two whole records follow and then a stub of two fields.
    // The stub must not become a row.
    const QString twoOfFive = QStringLiteral("|5|") + Entry("a", "0", false, 0, 0, "") +
                              Entry("b", "0", false, 0, 0, "") + QStringLiteral("c|c|");
    list.Fill(m_state.MyInfo.DisplayKey, twoOfFive, false, 3, {});
    QCOMPARE(list.Ids(), QStringList({"a", "b"}));
    // A negative count and an empty body both leave the list empty, and both also clear the two
    // rows of the call before.
    list.Fill(m_state.MyInfo.DisplayKey, QStringLiteral("|-3|"), false, 3, {});
    QVERIFY(list.Rows().isEmpty());
    list.Fill(m_state.MyInfo.DisplayKey, QString(), false, 3, {});
    QVERIFY(list.Rows().isEmpty());
}

// The ten-row cut of a restricted member lets the eleventh and twelfth
// blacklisted members through, as the service does.
void TestFriends::restrictedMemberSeesTenBlacklisted()
{
    QStringList entries;
    for (int i = 1; i <= 12; ++i)
        entries << Entry(QStringLiteral("bad%1").arg(i), "0", false, 0, 0, "");
    // The member type is set before the list arrives, because the cut is made while the list is
    // taken in.
    m_state.MyInfo.MemberType = 3;
    receive(45, ListOf(entries));
    QCOMPARE(m_blackList->lvList()->topLevelItemCount(), 10);
    QVERIFY(Dispatcher::IsBlacklisted("bad10"));
    QVERIFY(!Dispatcher::IsBlacklisted("bad11"));
    // Names are compared whole. A trailing space is enough to make it another name.
    QVERIFY(!Dispatcher::IsBlacklisted("bad1 "));

    // A memo from a listed member is refused, one from the eleventh shown.
    receive(6, "|bad3|bad3|||");
    receive(6, "|bad11|bad11|||");
    // The refusal is reported to the server with the sender's name, in a frame of minor 46. The
    // memo from bad11 sends no such frame and accounts for the single box.
    QCOMPARE(sent({46}), QStringList{"46 |bad3|1|"});
    QCOMPARE(Boxes().size(), 1);

    m_state.MyInfo.MemberType = 2;
    // The same twelve records, now read as an ordinary member: nothing is cut.
    m_blackList->ShowList(ListOf(entries));
    QCOMPARE(m_blackList->lvList()->topLevelItemCount(), 12);
}

void TestFriends::memoColumnSortsUpThenDown()
{
    m_friends->show();
    // The memos start in neither rising nor falling order, so a click that did nothing would be
    // noticed.
    m_friends->ShowList(
        ListOf({Entry("a", "0", false, 0, 0, "pear"), Entry("b", "0", false, 0, 0, "apple"),
                Entry("c", "0", false, 0, 0, "fig")}));
    QHeaderView* header = m_friends->lvList()->header();
    const auto clickMemo = [&] {
        // Aims at the middle of the section, away from its edges, where a press would take hold of
        // the resize handle instead of sorting.
        const int x = header->sectionViewportPosition(3) + header->sectionSize(3) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    };
    const auto memos = [&] {
        QStringList out;
        for (int i = 0; i < m_friends->lvList()->topLevelItemCount(); ++i)
            out << m_friends->lvList()->topLevelItem(i)->text(3);
        return out;
    };
    clickMemo();
    QCOMPARE(memos(), QStringList({"apple", "fig", "pear"}));
    clickMemo();
    QCOMPARE(memos(), QStringList({"pear", "fig", "apple"}));
    // A new list starts the sorting over.
    m_friends->ShowList(
        ListOf({Entry("a", "0", false, 0, 0, "pear"), Entry("b", "0", false, 0, 0, "apple")}));
    clickMemo();
    QCOMPARE(memos(), QStringList({"apple", "pear"}));
}

void TestFriends::changesSendTheirBodiesAndTheListFollows_data()
{
    QTest::addColumn<bool>("blackList");
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QStringList>("changed");
    QTest::addColumn<QStringList>("deleted");
    QTest::addColumn<QString>("question");

    // The add ticks the alarm box and sends 1; the change clicks it again and sends 0. Each change
    // is followed by "10 ", the list request with an empty body.
    QTest::newRow("friend") << false << QStringList{"7 |lee|1|go|", "10 "}
                            << QStringList{"8 |lee|0|rival|", "10 "}
                            << QStringList{"9 |lee|", "10 "} << "1153";
    // The alarm box is hidden in this window, so both bodies carry 0. The list request is minor 45
    // here.
    QTest::newRow("blacklist") << true << QStringList{"42 |lee|0|go|", "45 "}
                               << QStringList{"43 |lee|0|rival|", "45 "}
                               << QStringList{"44 |lee|", "45 "} << "1156";
}

// Add, change and delete as a member does them: the dialog typed into and
// closed with Enter, the question answered; each is followed by the list,
// which shows what the server keeps.
void TestFriends::changesSendTheirBodiesAndTheListFollows()
{
    QFETCH(bool, blackList);
    QFETCH(QStringList, added);
    QFETCH(QStringList, changed);
    QFETCH(QStringList, deleted);
    QFETCH(QString, question);
    MemberListWindow& window = blackList ? static_cast<MemberListWindow&>(*m_blackList)
                                         : static_cast<MemberListWindow&>(*m_friends);
    const std::initializer_list<int> minors = {7, 8, 9, 10, 42, 43, 44, 45};
    window.show();

    // The dialog steps are registered before the click, because the click does not return until
    // the dialog has closed.
    WhenShown<TfrmChgFriend>([blackList](TfrmChgFriend& d) {
        QCOMPARE(d.windowTitle(), MessageText(blackList ? 1154 : 1151));
        QCOMPARE(d.cbAlarm->isVisible(), !blackList);
        Keyboard::Type(d.edUserID, "lee");
        Keyboard::Type(d.edMemo, "go");
        if (!blackList)
            QTest::mouseClick(d.cbAlarm, Qt::LeftButton, {}, QPoint(4, d.cbAlarm->height() / 2));
        Keyboard::Press(d.edMemo, Qt::Key_Return);
    });
    QTest::mouseClick(window.btnAdd, Qt::LeftButton);
    // The wait must come before sent(). The list request goes out only when the reply to the add
    // arrives, so reading the frames earlier could catch "7" without its "10".
    QTRY_COMPARE_WITH_TIMEOUT(window.lvList()->topLevelItemCount(), 1, 5000);
    QCOMPARE(sent(minors), added);
    const QTreeWidgetItem* row = window.lvList()->topLevelItem(0);
    QCOMPARE(row->text(1), QStringLiteral("lee"));
    // The location comes from the server: lee sits in the lobby of hall 1, and the English edition
    // set in init shows that as this fixed text.
    QCOMPARE(row->text(2), QStringLiteral("Wating"));
    QCOMPARE(row->text(3), QStringLiteral("go"));
    QCOMPARE(row->text(4), QString(blackList ? "N" : "Y"));

    // The refreshed list has new rows, so the selection has to be made again before each action.
    select(window, 0);
    WhenShown<TfrmChgFriend>([blackList](TfrmChgFriend& d) {
        QCOMPARE(d.windowTitle(), MessageText(blackList ? 1155 : 1152));
        QVERIFY(!d.edUserID->isEnabled());
        QCOMPARE(d.edUserID->text(), QStringLiteral("lee"));
        QCOMPARE(d.edMemo->text(), QStringLiteral("go"));
        QCOMPARE(d.cbAlarm->isChecked(), !blackList);
        // The field opens with the row's memo; typing without clearing it would give "gorival".
        d.edMemo->clear();
        Keyboard::Type(d.edMemo, "rival");
        if (!blackList)
            QTest::mouseClick(d.cbAlarm, Qt::LeftButton, {}, QPoint(4, d.cbAlarm->height() / 2));
        // Escape in an edit field accepts the entry just as Enter does, which is why the change is
        // sent. The tests leave without accepting through ibtnCancel.
        Keyboard::Press(d.edMemo, Qt::Key_Escape);
    });
    QTest::mouseClick(window.btnChange, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(window.lvList()->topLevelItem(0)->text(3), QStringLiteral("rival"),
                              5000);
    QCOMPARE(sent(minors), changed);

    select(window, 0);
    // The answer is queued before the click, because the question is put and answered while the
    // click is handled.
    m_dialogs.answers << true;
    QTest::mouseClick(window.btnDelete, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(window.lvList()->topLevelItemCount(), 0, 5000);
    QCOMPARE(sent(minors), deleted);
    QCOMPARE(Boxes(), QStringList{"box 4/2/0,0/0s:" + MessageText(question.toInt(), {"lee"})});

    // The refresh button asks again; a delete answered No sends nothing.
    QTest::mouseClick(window.btnRefresh, Qt::LeftButton);
    // The last entry of the delete expectation is the bare list request, "10 " or "45 ", and that
    // is all the button sends.
    QCOMPARE(sent(minors), QStringList{deleted.last()});
}

void TestFriends::blackListChangeSendsTheRowsAlarm()
{
    SendAddBlackList("lee", 1, "noisy");
    // Waits for the server's own list to arrive first; coming later, it would replace the
    // hand-made row below.
    QTRY_COMPARE_WITH_TIMEOUT(m_blackList->RowCount(), 1, 5000);
    m_blackList->show();
    m_blackList->ShowList(ListOf({Entry("lee", "1", false, 0, 0, "noisy")}));
    select(*m_blackList, 0);
    WhenShown<TfrmChgFriend>([](TfrmChgFriend& d) {
        QVERIFY(!d.cbAlarm->isVisible());
        Keyboard::Press(d.edMemo, Qt::Key_Return);
    });
    QTest::mouseClick(m_blackList->btnChange, Qt::LeftButton);
    // The member never sees the alarm box, yet the body carries 1: the value is taken from the row
    // and passed on, not reset to 0.
    QCOMPARE(sent({43}), QStringList{"43 |lee|1|noisy|"});
}

void TestFriends::refusedNames_data()
{
    QTest::addColumn<bool>("blackList");
    QTest::addColumn<int>("memberType");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("refusal"); // text of the second table, 0 accepted

    QTest::newRow("empty friend name on Escape") << false << 2 << "" << 59;
    // The title is refused at the start of a name, in its short and long forms. Further inside the
    // name it is accepted, as the row with "lee사범" shows.
    QTest::newRow("teaching master") << false << 2 << "사범lee" << 60;
    QTest::newRow("teaching master in long form") << false << 2 << "지도사범lee" << 60;
    QTest::newRow("master's name inside") << false << 2 << "lee사범" << 0;
    QTest::newRow("operator lists anyone") << false << 1 << "사범lee" << 0;
    QTest::newRow("operator may leave the name empty") << false << 1 << "" << 0;
    // The blacklist refuses an empty name with a text of its own, but takes teaching masters.
    QTest::newRow("empty blacklist name") << true << 2 << "" << 255;
    QTest::newRow("teaching master on the blacklist") << true << 2 << "사범lee" << 0;
}

void TestFriends::refusedNames()
{
    QFETCH(bool, blackList);
    QFETCH(int, memberType);
    QFETCH(QString, name);
    QFETCH(int, refusal);
    m_state.MyInfo.MemberType = memberType;
    bool stayedOpen = false;
    // Escape tries to accept the name the dialog was opened with. A refused dialog stays open and
    // has to be cancelled, or AskMemberEntry would never return.
    WhenShown<TfrmChgFriend>([&](TfrmChgFriend& d) {
        Keyboard::Press(d.edUserID, Qt::Key_Escape);
        stayedOpen = d.isVisible();
        if (stayedOpen)
            QTest::mouseClick(d.ibtnCancel, Qt::LeftButton);
    });
    const auto choice = m_community->AskMemberEntry(blackList, "caption", name);
    QCOMPARE(stayedOpen, refusal != 0);
    QCOMPARE(choice.has_value(), refusal == 0);
    if (refusal != 0)
        QCOMPARE(Boxes(), QStringList{"box 3/1/0,0/3s:" + MessageText2(refusal)});
    else
        QCOMPARE(choice->id, name);
}

void TestFriends::changingATeachingMasterIsRefused()
{
    m_friends->show();
    m_friends->ShowList(ListOf({Entry("사범lee", "0", false, 0, 0, "")}));
    select(*m_friends, 0);
    WhenShown<TfrmChgFriend>([](TfrmChgFriend& d) {
        // The name cannot be edited during a change, but it is still checked on accepting, so a
        // listed teaching master cannot be altered.
        Keyboard::Press(d.edMemo, Qt::Key_Return);
        QVERIFY(d.isVisible());
        QTest::mouseClick(d.ibtnCancel, Qt::LeftButton);
    });
    QTest::mouseClick(m_friends->btnChange, Qt::LeftButton);
    QCOMPARE(Boxes(), QStringList{"box 3/1/0,0/3s:" + MessageText2(60)});
    QCOMPARE(sent({8}), QStringList());
}

void TestFriends::restrictedAddStopsAtTen()
{
    QStringList entries;
    for (int i = 1; i <= 10; ++i)
        entries << Entry(QStringLiteral("f%1").arg(i), "0", false, 0, 0, "");
    m_state.MyInfo.MemberType = 3;
    m_friends->show();
    m_friends->ShowList(ListOf(entries));
    QTest::mouseClick(m_friends->btnAdd, Qt::LeftButton);
    // The limit is tested against the rows on show before any dialog opens: ten rows and type 3
    // bring the refusal straight from the button.
    QCOMPARE(Boxes(), QStringList{"box 3/1/0,0/3s:" + MessageText2(46)});
    QCOMPARE(m_community->FriendCount(), 10);
}

void TestFriends::moveToAFriend_data()
{
    QTest::addColumn<int>("hall");
    QTest::addColumn<int>("room");
    QTest::addColumn<bool>("lecture");
    QTest::addColumn<QString>("effect"); // a refusal as its number of the second table

    // A room number other than 0 leads into that room; 0 leads into the hall's lobby, as the next
    // row shows.
    QTest::newRow("watches the room") << 1 << 12 << false << "game.CreateGameRoom 1,2,0,,,,12";
    QTest::newRow("enters the hall") << 1 << 0 << false << "lobby.EnterHall 1,2,0";
    // Hall 140 is listed but its status starts with 0, and hall 99 is in no slot. Both get the
    // same refusal.
    QTest::newRow("closed hall") << 140 << 0 << false << "15";
    QTest::newRow("unlisted hall") << 99 << 3 << false << "15";
    QTest::newRow("lecture running") << 1 << 12 << true << "346";
    QTest::newRow("hall of another kind") << 150 << 0 << false << "66";
}

void TestFriends::moveToAFriend()
{
    QFETCH(int, hall);
    QFETCH(int, room);
    QFETCH(bool, lecture);
    QFETCH(QString, effect);
    // This edition gives lobby friends a location code as well. Under the English one the code
    // would be empty, with no hall to move to.
    SiteName = "quibbaduk";
    // The list is built for the edition it serves.
    m_friends = std::make_unique<TfrmFriend>(m_state);
    m_community->SetMemberLists(m_friends.get(), m_blackList.get());
    bool refusal = false;
    // toInt succeeds only on a plain number, so "15" is taken as a refusal and looked up, while
    // "lobby.EnterHall 1,2,0" is compared as it stands.
    const int text2 = effect.toInt(&refusal);
    const QStringList effects{refusal ? "box:" + MessageText2(text2) : effect};
    // Held in a local so that it lasts through the click and is gone before the next row.
    const KindWindow lectureWindow(WindowKind::VoiceLecture, lecture);
    m_friends->show();
    m_friends->ShowList(ListOf({Entry("lee", "0", true, hall, room, "")}));
    select(*m_friends, 0);
    QTest::mouseClick(m_friends->btnMove, Qt::LeftButton);
    QStringList got;
    for (const QString& e : Effects()) {
        // Keeps only what follows the first colon, so the box's settings do not matter, just its
        // text. Effects other than boxes and these two moves are left out.
        if (e.startsWith("box "))
            got << "box:" + e.section(':', 1);
        else if (e.startsWith("game.CreateGameRoom") || e.startsWith("lobby.EnterHall"))
            got << e;
    }
    QCOMPARE(got, effects);
}

void TestFriends::friendActionsWithoutSelection_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("refusal");
    QTest::newRow("1:1") << "btnSay" << 64;
    QTest::newRow("memo") << "btnMemo" << 65;
    QTest::newRow("invite") << "btnInvite" << 67;
}

void TestFriends::friendActionsWithoutSelection()
{
    QFETCH(QString, button);
    QFETCH(int, refusal);
    m_friends->show();
    // The list holds lee but no row is clicked, so the refusal is due to the missing selection and
    // not to an empty list.
    m_friends->ShowList(ListOf({Entry("lee", "0", true, 1, 0, "")}));
    QTest::mouseClick(m_friends->findChild<QPushButton*>(button), Qt::LeftButton);
    QCOMPARE(Boxes(), QStringList{"box 3/1/0,0/3s:" + MessageText2(refusal)});
    // Change, delete and move say nothing.
    Effects().clear();
    for (QPushButton* b : {m_friends->btnChange, m_friends->btnDelete, m_friends->btnMove})
        QTest::mouseClick(b, Qt::LeftButton);
    QVERIFY(Effects().isEmpty());
}

void TestFriends::inviteIntoTheFirstOpenRoom()
{
    m_friends->show();
    m_friends->ShowList(ListOf({Entry("lee", "0", true, 1, 0, "")}));
    select(*m_friends, 0);
    QTest::mouseClick(m_friends->btnInvite, Qt::LeftButton);
    // With no room open the refusal comes before the invitation dialog is asked.
    QCOMPARE(Boxes(), QStringList{"box 3/1/0,0/3s:" + MessageText2(49)});
    m_state.RoomInfo.AppendRoomWindow(5, 1, 30, false, "pw");
    QTest::mouseClick(m_friends->btnInvite, Qt::LeftButton);
    QCOMPARE(Effects().filter("invite "), QStringList{"invite 2 lee"});
    // Hall 1, room 30 and the password come from the room entry added above; the invitee and
    // "come" are the fake dialog's answer.
    QCOMPARE(sent({18}), QStringList{"18 |1|30|pw|lee|come||"});
}

void TestFriends::informationFromTheMenu()
{
    m_friends->show();
    m_friends->ShowList(ListOf({Entry("lee", "0", true, 1, 0, "")}));
    QTreeWidget* list = m_friends->lvList();
    const QPoint at = list->visualItemRect(list->topLevelItem(0)).center();
    select(*m_friends, 0);
    // The event goes straight to the viewport, with the position in its coordinates and again in
    // screen coordinates. The menu does not block, so the test carries on while it is open.
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &click);
    QMenu* menu = m_friends->findChild<QMenu*>();
    QTRY_VERIFY_WITH_TIMEOUT(menu && menu->isVisible(), 5000);
    QStringList items;
    for (QAction* a : menu->actions())
        items << a->text();
    QCOMPARE(items,
             QStringList({MessageText(186), MessageText(182), MessageText(183), MessageText(184),
                          MessageText(230), MessageText(286), MessageText(231), MessageText(232)}));
    // The second item sends two requests for the same member, both of major 7 instead of the
    // default 1.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions()[1]).center());
    QCOMPARE(sent({1, 2}, 7), QStringList({"1 |lee|1|", "2 |lee|"}));
}

void TestFriends::placeIsKept_data()
{
    QTest::addColumn<bool>("blackList");
    QTest::newRow("friends") << false;
    QTest::newRow("blacklist") << true;
}

// The saved place is kept on the screen; closing the window saves it, and
// the window shows again where it was closed.
void TestFriends::placeIsKept()
{
    QFETCH(bool, blackList);
    const QString section = blackList ? "BLACKLISTWINDOW" : "FRIENDWINDOW";
    MemberListWindow& window = blackList ? static_cast<MemberListWindow&>(*m_blackList)
                                         : static_cast<MemberListWindow&>(*m_friends);
    {
        // The inner block matters: the file is written when the object is destroyed, which has to
        // happen before the window reads its place.
        IniFile ini(MemberSettings::UserIniPath(m_state.ProgramDir));
        ini.writeInt(section, "LEFT", 100000);
        ini.writeInt(section, "TOP", 40);
    }
    blackList ? m_community->ShowBlackListWindow() : m_community->ShowFriendWindow();
    QVERIFY(window.isVisible());
    const QSize screen = QGuiApplication::primaryScreen()->size();
    // A left edge of 100000 is pulled back until the window just fits: on a screen 1920 wide, a
    // window 400 wide lands at 1520. The top of 40 fits and is kept.
    QCOMPARE(window.pos(), QPoint(screen.width() - window.width(), 40));

    window.move(30, 50);
    QTest::mouseClick(window.btnClose, Qt::LeftButton);
    QVERIFY(!window.isVisible());
    IniFile ini(MemberSettings::UserIniPath(m_state.ProgramDir));
    // Compared with where the window really is, not with 30 and 50, since the platform may adjust
    // a move.
    QCOMPARE(ini.readInt(section, "LEFT", 0), window.x());
    QCOMPARE(ini.readInt(section, "TOP", 0), window.y());
    const QPoint closedAt = window.pos();
    // Moved while hidden, so the window can only come back to closedAt by reading the saved place.
    window.move(0, 0);
    blackList ? m_community->ShowBlackListWindow() : m_community->ShowFriendWindow();
    QCOMPARE(window.pos(), closedAt);
}

QTEST_MAIN(TestFriends)
#include "tst_friends.moc"
