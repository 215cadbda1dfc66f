/*
 * Tests the club messenger in two layers: member list and chat line parsing on plain strings, then
 * the window worked by mouse and keyboard against a local hall server. Two connections stay open
 * for the whole run: kim's frames go through the dispatcher, lee's are only watched for what the
 * club hears. Requests are checked at the server, where sent() reads the recorded frames and
 * empties the record; local results are read from the shared Effects() log. State, window and
 * services are rebuilt before each test, and cleanup() waits for late replies before it takes them
 * down.
 */
#include "../TestClientState.h"
#include "../core/DispatchFakes.h"
#include "../core/Keyboard.h"
#include "Catalogue.h"
#include "Codec.h"
#include "CommunityWindows.h"
#include "HallServer.h"
#include "IniFile.h"
#include "LobbyHalls.h"
#include "MemberServices.h"
#include "Sites.h"
#include "TestServer.h"
#include "TfrmGroupChat.h"
#include "dispatch/Dispatcher.h"
#include "model/ClubMembers.h"
#include "net/Frame.h"
#include "net/FrameWriter.h"
#include "net/TComm.h"
#include "protocol/Builders.h"
#include "records/MenuInfo.h"
#include "records/RoomTable.h"
#include "services/MainScreen.h"
#include "services/Services.h"
#include "session/ClientState.h"
#include "session/MemberSettings.h"
#include "session/TMyInfo.h"
#include "system/SiteUrls.h"
#include "system/UrlOpener.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

namespace {

// The community windows as they are, with a memo editor that answers with
// a text and records the recipient box it was given.
class ClubWindows : public CommunityWindows
{
public:
    using CommunityWindows::CommunityWindows;
    // Returning true stands for a confirmed editor, so memoToAll can follow the text on to the
    // frame without a dialog waiting for input.
    bool RunMemoEditor(QString& recipient, QString& text) override
    {
        Record(QStringLiteral("memo editor ") + recipient);
        text = QStringLiteral("meet at eight");
        return true;
    }
};

// One record of the member list: online members name hall and room.
QString Member(const QString& id, int hall, int room, int chat, const QString& memo,
               const QString& type = QStringLiteral("2"))
{
    // Hall 0 means offline and sets the online field to 0. Member("lee", 2, 5, 1, "m") gives
    // "lee|lee|7|2||1|2|5|1|m|"; there is no leading bar because the header or the record before
    // it ends with one.
    const bool online = hall != 0;
    return QStringLiteral("%1|%1|7|%2||%3|%4|%5|%6|%7|")
        .arg(id, type)
        .arg(online ? 1 : 0)
        .arg(hall)
        .arg(room)
        .arg(chat)
        .arg(memo);
}

QString ListOf(const QStringList& members, int count = -1)
{
    // A count below 0 stands for the real number of records. Passing another one makes a header
    // that promises more than follows, as countsReadAsFarAsPresent does with 5 for two records.
    return QStringLiteral("|0|Quib Club|%1|").arg(count < 0 ? members.size() : count) +
           members.join(QString());
}

QStringList Names(const ClubMembers& members)
{
    // Keeps the row order, so a comparison checks the sorting as well as the contents.
    QStringList out;
    for (const ClubMember& m : members.Rows())
        out << m.displayName;
    return out;
}

QString Title(int hall)
{
    // Hall 3 has a title without a dash, because the shown location is the part after the dash:
    // "Match-Hall 2" shows as "Hall 2", while "Lounge" stays whole.
    return hall == 3 ? QStringLiteral("Lounge") : QStringLiteral("Match-Hall %1").arg(hall);
}

QString Name(const QString& id, const QString& nick, const QString& key)
{
    // The shown name is the plain id, so the tests can look up members and compare rows by id
    // whatever nick a record carries.
    Q_UNUSED(key);
    Q_UNUSED(nick);
    return id;
}

void SetHall(TMenuInfo& halls, int slot, int number, int kind, const QString& status)
{
    // The slot is the place in the arrays, the number is what a member record carries. They need
    // not agree: init() puts hall 140 into slot 2.
    halls.HallNo[slot] = number;
    halls.HallKind[slot] = kind;
    halls.TitleFirst[slot] = QStringLiteral("Hall");
    halls.TitleSecond[slot] = QString::number(number);
    halls.Status[slot] = status;
}

QStringList Boxes()
{
    // filter() matches anywhere in an entry, not only at its start.
    return Effects().filter(QStringLiteral("box "));
}

} // namespace

// The club messenger: its member list on its own, then the window against
// the hall server's club of the demo members.
class TestClubChat : public QObject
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
    void sortedByLocation();
    void oneMemberUpdatedInPlace();
    void countsReadAsFarAsPresent();
    void chatLines_data();
    void chatLines();

    void typingSendsTheClubFrames();
    void phraseButtonsSendLikeATypedLine();
    void linesShowAsPlainText();
    void restrictedMemberIsRefused();
    void statusMemo();
    void goToAMember_data();
    void goToAMember();
    void actionsWithoutSelection_data();
    void actionsWithoutSelection();
    void memberMenu();
    void memoToAll();
    void clubPageOnlyOverTheWeb_data();
    void clubPageOnlyOverTheWeb();
    void layouts_data();
    void layouts();
    void controlsAreReachable_data();
    void controlsAreReachable();
    void rowColours_data();
    void rowColours();
    void openFlagAndPlace();
    void noClub();

private:
    QStringList sent(std::initializer_list<int> minors, int major = 1);
    void show();
    void select(int row);
    int rowOf(const QString& name) const;

    std::unique_ptr<TestServer> m_server;
    std::unique_ptr<HallServer> m_hall;
    TComm m_comm;
    TComm m_lee;
    // m_state is declared above because the dispatcher, the halls and the game are built with it,
    // and members are constructed in the order of declaration.
    Dispatcher m_dispatcher{m_state};
    LobbyHalls m_halls{m_state};
    ScriptedDialogs m_dialogs;
    FakeLobby m_lobby;
    FakeGame m_game{m_state};
    FakeMainScreen m_screen;
    RecordingOpener m_opener;
    QTemporaryDir m_dir;
    // Decoded bodies of the 1/38 frames that reached lee since init().
    QStringList m_leeGot;
    // Goes up with any 1/31 frame and stays up until cleanup() lowers it.
    bool m_seenTotal = false;
    std::unique_ptr<TfrmGroupChat> m_window;
    std::unique_ptr<ClubWindows> m_community;
};

void TestClubChat::initTestCase()
{
    // Subscribed once for the whole run: the dispatcher outlives the single tests, while the
    // window and the community object are replaced for each.
    MemberServices::SubscribeReplies(m_state, m_dispatcher.Routes());
    m_server = std::make_unique<TestServer>();
    QVERIFY(m_server->listen());
    m_halls.Subscribe(m_dispatcher.Routes());
    m_hall = std::make_unique<HallServer>(m_server.get());
    m_hall->setLogSink([](const QString&) {});
    // The flag is raised before the frame is dispatched, and the frame is passed on in either
    // case, so watching for it takes nothing away from the client.
    connect(&m_comm, &TComm::OnUrlRR, this, [this](PRRUrl url) {
        m_seenTotal = m_seenTotal || (url->Major == 1 && url->Minor == 31);
        m_dispatcher.DispatchFrame(url);
    });
    // lee has no client state behind him. His frames are not dispatched, and only the club chat
    // lines are kept.
    connect(&m_lee, &TComm::OnUrlRR, this, [this](PRRUrl url) {
        if (url->Major == 1 && url->Minor == 38)
            m_leeGot << Codec::Decode(url->Body);
    });
    QVERIFY(m_server->connectClient(m_comm));
    m_comm.Send(Frame::Build(0, 1, 1, 1, "|kim|pw|"));
    QVERIFY(m_server->connectClient(m_lee));
    m_lee.Send(Frame::Build(0, 1, 1, 1, "|lee|pw|"));
    m_lee.Send(Frame::Build(0, 5, 1, 1, "|1|"));
    // Frames are handled while the event loop runs, so the tests may start only once the server
    // knows both members. client() gives nothing before the login is through, hence the check
    // before hall is read; lee must also have reached hall 1, which typingSendsTheClubFrames
    // relies on for the order of rows.
    QTRY_VERIFY_WITH_TIMEOUT(m_hall->client("lee") && m_hall->client("lee")->hall == 1, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(m_hall->client("kim"), 5000);
    // The logins above went straight through the connections. From here on, what the client code
    // sends through the shared writer leaves on kim's connection.
    MainFrameWriter().attach(&m_comm);
}

void TestClubChat::init()
{
    m_state.Fresh();
    // The halls differ so that goToAMember takes different ways: 1 can be entered or watched, 140
    // and 160 are refused, and 150 leads to a panel of the main screen.
    SetHall(m_state.MenuInfo, 1, 1, 2, "11111");
    SetHall(m_state.MenuInfo, 2, 140, 2, "01111");
    SetHall(m_state.MenuInfo, 3, 150, 7, "11111");
    SetHall(m_state.MenuInfo, 4, 160, 1, "11111");
    // The directory is the same for the whole run, so an ini file written by one test is still
    // there for the ones after it. A test that needs certain settings has to write them itself.
    m_state.ProgramDir = m_dir.path() + QLatin1Char('/');
    SiteName = "quibbaduk";
    m_state.MyInfo.UserId = "kim";
    m_state.MyInfo.MemberType = 2;
    m_state.MyInfo.ClubNo = 12;
    Effects().clear();
    m_leeGot.clear();
    m_dialogs.answers.clear();
    m_window = std::make_unique<TfrmGroupChat>(m_state);
    m_community = std::make_unique<ClubWindows>(m_state, nullptr, nullptr);
    m_community->SetGroupChat(m_window.get());
    Services::Install(m_community.get());
    Services::Install(&m_lobby);
    Services::Install(&m_game);
    Services::Install(&m_halls);
    Services::Set<MainScreen>(&m_screen);
    SetDialogService(&m_dialogs);
    SetUrlOpener(&m_opener);
    // Drops what was recorded before, the logins included, so that the first sent() of a test sees
    // only that test's frames.
    m_server->clearFrames();
}

void TestClubChat::cleanup()
{
    // Every change the server tells back to the club arrives before the next
    // test: the reply to a request sent after them has come.
    sent({});
    // The flag is lowered before the request goes out. An earlier 1/31 would otherwise end the
    // wait at once and the late replies would still be on their way.
    m_seenTotal = false;
    SendTotalUsersRequest();
    QTRY_VERIFY_WITH_TIMEOUT(m_seenTotal, 5000);
    // The services hold plain pointers to the objects, so they are taken out before the window and
    // the community object are destroyed.
    Services::Reset();
    Services::Set<MainScreen>(nullptr);
    SetDialogService(nullptr);
    SetUrlOpener(nullptr);
    m_window.reset();
    m_community.reset();
}

void TestClubChat::cleanupTestCase()
{
    // The hall server was given a pointer to the test server, so it goes first.
    m_hall.reset();
    m_server.reset();
}

// The bodies of the frames of these minors that kim sent, in order, once a
// keep-alive sent after them has arrived.
QStringList TestClubChat::sent(std::initializer_list<int> minors, int major)
{
    // Only a keep-alive recorded from this index on counts as the mark. With 3 frames already
    // there the search starts at index 3, so an older keep-alive cannot end the wait too early.
    const int before = int(m_server->frames().size());
    SendKeepAlive(0);
    // The frames of one connection arrive in order, so once the mark is there the earlier ones are
    // too. If it does not come in time the result is the single entry "lost", which shows up in
    // the failed comparison.
    if (!QTest::qWaitFor([&] {
            const auto& frames = m_server->frames();
            for (int i = before; i < frames.size(); ++i)
                if (frames[i].url.Major == 0 && frames[i].url.Minor == 3)
                    return true;
            return false;
        }))
        return {"lost"};
    QStringList out;
    // Goes through the whole record, not just the part after the mark: the frames looked for were
    // sent before it.
    for (const RecordedFrame& f : m_server->frames())
        if (f.url.Major == major &&
            std::find(minors.begin(), minors.end(), f.url.Minor) != minors.end())
            out << QStringLiteral("%1 %2").arg(f.url.Minor).arg(Codec::Decode(f.url.Body));
    // Empties the record of other frames as well. Minors whose order matters, or which must be
    // shown to be absent, belong in one call, as with 37 and 38.
    m_server->clearFrames();
    return out;
}

void TestClubChat::show()
{
    // Goes through the community object as the client does, so that the saved place, the open flag
    // and the check for a club take part. The wait is needed because the clicks that follow go to
    // a window on screen.
    m_community->ShowGroupChat();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestClubChat::select(int row)
{
    QTreeWidget* list = m_window->lvGroupList();
    // A real click five pixels into the name column, at half the height of the row, so the list's
    // own selection handling runs. The row must exist, since its item is used unchecked.
    const int x = list->header()->sectionViewportPosition(1) + 5;
    const int y = list->visualItemRect(list->topLevelItem(row)).center().y();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(x, y));
    QVERIFY(list->topLevelItem(row)->isSelected());
}

int TestClubChat::rowOf(const QString& name) const
{
    // Rows move with the sorting, so a test looks for the name instead of trusting an index. The
    // result is -1 when the name is not shown, which is no valid row.
    QTreeWidget* list = m_window->lvGroupList();
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(1) == name)
            return i;
    return -1;
}

void TestClubChat::locations_data()
{
    QTest::addColumn<int>("hall");
    QTest::addColumn<int>("room");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("code");

    // Room 0 is the hall itself and adds nothing. The code keeps the full title with the hall
    // number in brackets, while the text drops what stands before the dash.
    QTest::newRow("lobby") << 2 << 0 << "Hall 2"
                           << "Match-Hall 2[2]";
    // A room is added to both forms: hall 2 and room 5 give " - (5 번방)" in the text and ":5 번방)"
    // in the code.
    QTest::newRow("room") << 2 << 5 << "Hall 2 - (5 번방)"
                          << "Match-Hall 2[2]:5 번방)";
    QTest::newRow("title without a dash") << 3 << 7 << "Lounge - (7 번방)"
                                          << "Lounge[3]:7 번방)";
    QTest::newRow("offline") << 0 << 0 << ""
                             << "";
}

void TestClubChat::locations()
{
    QFETCH(int, hall);
    QFETCH(int, room);
    QFETCH(QString, text);
    QFETCH(QString, code);
    ClubMembers members;
    members.Apply(ListOf({Member("lee", hall, room, 1, "m"), Member("park", 0, 0, 0, "")}), Title,
                  Name);
    const ClubMember* lee = members.Find("lee");
    QVERIFY(lee);
    QCOMPARE(lee->location, text);
    QCOMPARE(lee->locationCode, code);
    // Y or N follows the chat field and not the presence: in the offline row lee has hall 0 but
    // chat 1 and still shows Y.
    QCOMPARE(lee->SubItem(1), QStringLiteral("Y"));
    QCOMPARE(members.Find("park")->SubItem(1), QStringLiteral("N"));
}

void TestClubChat::sortedByLocation()
{
    ClubMembers members;
    // park and choi are both offline and have equal, empty locations. They must keep the order in
    // which they came, so the sort has to be stable.
    members.Apply(ListOf({Member("park", 0, 0, 0, ""), Member("lee", 1, 0, 1, ""),
                          Member("choi", 0, 0, 1, ""), Member("kim", 2, 4, 1, "")}),
                  Title, Name);
    QCOMPARE(members.ClubName(), QStringLiteral("Quib Club"));
    // Descending by location: "Hall 2 - (4 ..." before "Hall 1", offline last.
    QCOMPARE(Names(members), QStringList({"kim", "lee", "park", "choi"}));
    QCOMPARE(members.SortState(ClubMembers::LocationColumn), 2);
    // The first sort by another column is ascending, and the same column again turns it round.
    // Column 1 is the name.
    members.SortByColumn(1);
    QCOMPARE(Names(members), QStringList({"choi", "kim", "lee", "park"}));
    members.SortByColumn(1);
    QCOMPARE(Names(members), QStringList({"park", "lee", "kim", "choi"}));
}

// A member's update finds his row by the shown name, again and again; a
// member not listed is added; the club name stays.
void TestClubChat::oneMemberUpdatedInPlace()
{
    ClubMembers members;
    members.Apply(ListOf({Member("lee", 1, 0, 1, "first"), Member("park", 0, 0, 0, "")}), Title,
                  Name);
    const QString name = members.ClubName();
    // A count of 1 merges the record into the list instead of replacing it: both rows stay, and
    // "Other" from the header is not taken as the club name.
    members.Apply(QStringLiteral("|0|Other|1|") + Member("park", 1, 9, 1, "second"), Title, Name);
    members.Apply(QStringLiteral("|0|Other|1|") + Member("park", 1, 9, 0, "third"), Title, Name);
    QCOMPARE(members.Rows().size(), 2);
    QCOMPARE(members.Find("park")->memo, QStringLiteral("third"));
    QCOMPARE(members.Find("park")->chatState, 0);
    // The update sorts again. park's "Hall 1 - (9 번방)" is greater than lee's "Hall 1", so in
    // descending order he moves from second to first.
    QCOMPARE(Names(members), QStringList({"park", "lee"}));
    members.Apply(QStringLiteral("|0|Other|1|") + Member("choi", 0, 0, 0, ""), Title, Name);
    QCOMPARE(Names(members), QStringList({"park", "lee", "choi"}));
    QCOMPARE(members.ClubName(), name);
}

void TestClubChat::countsReadAsFarAsPresent()
{
    ClubMembers members;
    // The header promises 5, but only two records are whole. "c|c|" breaks off after two fields
    // and must not become a row.
    members.Apply(ListOf({Member("a", 0, 0, 0, ""), Member("b", 0, 0, 0, "")}, 5) + "c|c|", Title,
                  Name);
    QCOMPARE(Names(members).size(), 2);
    // A count of 1 is an update, and with no record behind it nothing changes. A negative count,
    // as below, is read as a whole list without members and empties the rows.
    members.Apply(QStringLiteral("|0|x|1|"), Title, Name);
    QCOMPARE(Names(members).size(), 2);
    members.Apply(QStringLiteral("|0|x|-4|"), Title, Name);
    QVERIFY(members.Rows().isEmpty());
    members.Apply(QString(), Title, Name);
    QVERIFY(members.Rows().isEmpty());
}

void TestClubChat::chatLines_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("read");
    // The fields are id, nick, key and text, each closed by a bar. Id and text must not be empty;
    // what follows the text is ignored.
    QTest::newRow("line") << "|lee|Lee|JP|hello|"
                          << "lee/Lee/JP/hello";
    QTest::newRow("extra fields") << "|lee|Lee|JP|hello|x|y|"
                                  << "lee/Lee/JP/hello";
    QTest::newRow("no sender") << "||Lee|JP|hello|"
                               << "none";
    QTest::newRow("nothing said") << "|lee|Lee|JP||"
                                  << "none";
    QTest::newRow("cut before the text") << "|lee|Lee|"
                                         << "none";
    // Without the closing bar the text may have been cut off, so the line is refused although
    // "hello" is there.
    QTest::newRow("text not closed") << "|lee|Lee|JP|hello"
                                     << "none";
    QTest::newRow("empty body") << ""
                                << "none";
}

void TestClubChat::chatLines()
{
    QFETCH(QString, body);
    QFETCH(QString, read);
    // The result is joined into one string so that a refused line, which has no value, can stand
    // in the same column as "none".
    const std::optional<ClubChatLine> line = ReadClubChatLine(body);
    const QString got =
        line ? QStringList{line->id, line->nick, line->key, line->text}.join('/') : "none";
    QCOMPARE(got, read);
}

// The list from the server; "OK Chat" asks to leave the chat, after which a
// typed line first asks to take part again. The line comes back from the
// server to kim and to lee.
void TestClubChat::typingSendsTheClubFrames()
{
    show();
    QVERIFY(!m_window->fbtnDno->isHidden());
    QVERIFY(!m_window->fbtnDyes->isHidden());
    QTest::mouseClick(m_window->btnRefresh, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(m_window->lvGroupList()->topLevelItemCount(), 5, 5000);
    // lee is in hall 1, and the descending order by location puts him at the top.
    QCOMPARE(m_window->lvGroupList()->topLevelItem(0)->text(1), QStringLiteral("lee"));
    QVERIFY(m_window->fbtnDno->isHidden());
    QVERIFY(!m_window->fbtnDyes->isHidden());
    // Showing the window and pressing refresh make one request together. Asking for 37 and 38 too
    // proves that neither a change of state nor a line went out.
    QCOMPARE(sent({35, 37, 38}), QStringList{"35 |12|"});

    QTest::mouseClick(m_window->fbtnDyes, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->fbtnDno->isHidden(), 5000);
    QVERIFY(m_window->fbtnDyes->isHidden());
    QVERIFY(m_community->GroupChatUnavailable());
    // The answer to the change is an update of one member, so the five rows must still be there.
    QCOMPARE(m_window->lvGroupList()->topLevelItemCount(), 5);
    QCOMPARE(sent({37, 38}), QStringList{"37 |kim|0|"});

    // The bar separates fields in a frame. It is sent as a space, so "hello a|b" leaves as "hello
    // a b" and cannot add a field.
    Keyboard::Type(m_window->edSayUserMsg(), "hello a|b");
    Keyboard::Press(m_window->edSayUserMsg(), Qt::Key_Return);
    QCOMPARE(m_window->edSayUserMsg()->text(), QString());
    // The order counts: 37 asks to take part and has to go out before the line itself in 38.
    QCOMPARE(sent({37, 38}), QStringList({"37 |kim|1|", "38 |12|hello a b|"}));
    QTRY_COMPARE_WITH_TIMEOUT(m_window->RmmData()->toPlainText(), QStringLiteral("[kim] hello a b"),
                              5000);
    QTRY_COMPARE_WITH_TIMEOUT(m_leeGot, QStringList{"|kim|kim||hello a b|"}, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(m_window->fbtnDno->isHidden(), 5000);

    // The typed line is offered again as typed; an empty input sends nothing.
    QCOMPARE(m_window->edSayUserMsg1()->itemText(0), QStringLiteral("hello a|b"));
    Keyboard::Press(m_window->edSayUserMsg(), Qt::Key_Return);
    QCOMPARE(sent({37, 38}), QStringList());
}

// Before the first list the member's state is not known and both state
// buttons stand: a phrase asks to take part first.
void TestClubChat::phraseButtonsSendLikeATypedLine()
{
    {
        // The file and GroupChatPhrase count phrases from 1, the button array from 0: Data1
        // belongs to btnCh[0]. It is written before show(), and the block ends the file object
        // before the window reads the phrases.
        IniFile ini(MemberSettings::MemberFilePath(m_state.ProgramDir, "kim"));
        ini.writeString("MACRO", "Data1", "good game");
    }
    show();
    QCOMPARE(m_window->btnCh[0]->toolTip(), QStringLiteral("good game"));
    QCOMPARE(m_community->GroupChatPhrase(1), QStringLiteral("good game"));
    // The second button has no phrase, so it sends nothing; the frames below come from the first
    // button alone.
    QTest::mouseClick(m_window->btnCh[1], Qt::LeftButton);
    QTest::mouseClick(m_window->btnCh[0], Qt::LeftButton);
    QCOMPARE(sent({37, 38}), QStringList({"37 |kim|1|", "38 |12|good game|"}));
}

void TestClubChat::linesShowAsPlainText()
{
    // With the flag set, adding a line does not ask for the list, so the one request at the end
    // can only come from the line added after it is cleared.
    m_state.ClubListReceived = true;
    m_window->AddChatLine("|lee|Lee||<b>not bold</b> & so|");
    m_window->AddChatLine("||x||hidden|");
    m_window->AddChatLine("|lee|Lee|||");
    QCOMPARE(m_window->RmmData()->toPlainText(), QStringLiteral("[lee] <b>not bold</b> & so"));
    // The first line after a connection asks for the list.
    m_state.ClubListReceived = false;
    m_window->AddChatLine("|lee|Lee||again|");
    QCOMPARE(sent({35}), QStringList{"35 |12|"});
}

void TestClubChat::restrictedMemberIsRefused()
{
    m_state.MyInfo.MemberType = 3;
    show();
    m_window->ShowMemberList(ListOf({Member("lee", 1, 0, 1, "")}));
    Keyboard::Type(m_window->edSayUserMsg(), "hi");
    Keyboard::Press(m_window->edSayUserMsg(), Qt::Key_Return);
    // The input is emptied although the line was refused.
    QCOMPARE(m_window->edSayUserMsg()->text(), QString());
    select(0);
    QTest::mouseClick(m_window->fbtnUserInfo, Qt::LeftButton);
    // One box for the typed line and one for the information button.
    QCOMPARE(Boxes().size(), 2);
    QCOMPARE(sent({37, 38}), QStringList());
    QCOMPARE(sent({1, 2}, 7), QStringList());
}

void TestClubChat::statusMemo()
{
    show();
    m_window->ShowMemberList(ListOf({Member("kim", 1, 0, 1, ""), Member("lee", 1, 0, 1, "")}));
    QTest::mouseClick(m_window->fbtnMemoChg, Qt::LeftButton);
    QVERIFY(m_window->pnlMemo()->isVisible());
    QVERIFY(!m_window->pnlList()->isEnabled());
    Keyboard::Type(m_window->edMemo(), "away");
    Keyboard::Press(m_window->edMemo(), Qt::Key_Escape);
    QVERIFY(!m_window->pnlMemo()->isVisible());
    QVERIFY(m_window->pnlList()->isEnabled());
    // Escape leaves the memo without sending, and the field opens empty the next time instead of
    // offering "away" again.
    QCOMPARE(sent({36}), QStringList());

    QTest::mouseClick(m_window->fbtnMemoChg, Qt::LeftButton);
    QCOMPARE(m_window->edMemo()->text(), QString());
    Keyboard::Type(m_window->edMemo(), "busy");
    Keyboard::Press(m_window->edMemo(), Qt::Key_Return);
    QCOMPARE(sent({36}), QStringList{"36 |kim|busy|"});
    // The server tells the club, and kim's row changes in place.
    QTRY_COMPARE_WITH_TIMEOUT(m_window->Members().Find("kim")->memo, QStringLiteral("busy"), 5000);
    QCOMPARE(m_window->lvGroupList()->topLevelItemCount(), 2);
    // The server's record may carry another location than the one given here and so move the row,
    // hence the search by name.
    QCOMPARE(m_window->lvGroupList()->topLevelItem(rowOf("kim"))->text(4), QStringLiteral("busy"));
}

void TestClubChat::goToAMember_data()
{
    QTest::addColumn<int>("hall");
    QTest::addColumn<int>("room");
    QTest::addColumn<QString>("effect"); // a refusal as its number of the second table

    QTest::newRow("watches the room") << 1 << 12 << "game.CreateGameRoom 1,2,0,,,,12";
    QTest::newRow("enters the hall") << 1 << 0 << "lobby.EnterHall 1,2,0";
    QTest::newRow("closed hall") << 140 << 0 << "15";
    QTest::newRow("special hall") << 150 << 0 << "main.ShowScreenPanel 0";
    QTest::newRow("hall of another kind") << 160 << 0 << "66";
}

void TestClubChat::goToAMember()
{
    QFETCH(int, hall);
    QFETCH(int, room);
    QFETCH(QString, effect);
    bool refusal = false;
    // A number in the column is a refusal, so whether the conversion succeeds tells the two kinds
    // of row apart.
    const int text2 = effect.toInt(&refusal);
    show();
    m_window->ShowMemberList(
        ListOf({Member("lee", hall, room, 1, ""), Member("park", 0, 0, 0, "")}));
    select(0);
    // Drops what opening and selecting have logged, so only the click on the button is judged.
    Effects().clear();
    QTest::mouseClick(m_window->fbtnGo, Qt::LeftButton);
    QStringList got;
    // Other entries are left out. A box entry is cut at its first colon, so "box 3/1/0,0/3s:text"
    // becomes "box:text" and the layout part does not matter; colons inside the text stay.
    for (const QString& e : Effects()) {
        if (e.startsWith("box "))
            got << "box:" + e.section(':', 1);
        else if (e.startsWith("game.CreateGameRoom") || e.startsWith("lobby.EnterHall") ||
                 e.startsWith("main.ShowScreenPanel"))
            got << e;
    }
    // A refusal must be the only result, with no hall entered beside it. A successful way may log
    // further calls, so there it is enough that the expected one is among them.
    if (refusal)
        QCOMPARE(got, QStringList{"box:" + MessageText2(text2)});
    else
        QVERIFY2(got.contains(effect), qPrintable(got.join(';')));
}

void TestClubChat::actionsWithoutSelection_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("refusal");
    // The numbers belong to the second message table: each button has its own refusal when no row
    // is selected.
    QTest::newRow("information") << "fbtnUserInfo" << 76;
    QTest::newRow("1:1") << "fbtnSay" << 71;
    QTest::newRow("memo") << "fbtnMemo" << 72;
    QTest::newRow("invite") << "fbtnInvite" << 73;
}

void TestClubChat::actionsWithoutSelection()
{
    QFETCH(QString, button);
    QFETCH(int, refusal);
    show();
    m_window->ShowMemberList(ListOf({Member("lee", 1, 0, 1, ""), Member("park", 0, 0, 0, "")}));
    QTest::mouseClick(m_window->findChild<QPushButton*>(button), Qt::LeftButton);
    QCOMPARE(Boxes(), QStringList{"box 3/1/0,0/3s:" + MessageText2(refusal)});
}

void TestClubChat::memberMenu()
{
    show();
    m_window->ShowMemberList(ListOf({Member("lee", 1, 0, 1, ""), Member("park", 0, 0, 0, "")}));
    QTreeWidget* list = m_window->lvGroupList();
    select(0);
    // The position is in viewport coordinates, as the event needs it. The global point has to be
    // mapped from the same viewport, or the two would disagree.
    const QPoint at = list->visualItemRect(list->topLevelItem(0)).center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &click);
    QMenu* menu = m_window->Menu();
    QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), 5000);
    QStringList items;
    for (QAction* a : menu->actions())
        items << a->text();
    QCOMPARE(items, QStringList({MessageText(182), MessageText(286), MessageText(183),
                                 MessageText(184), MessageText(186), MessageText(230)}));
    // Clicks into the area of the first entry instead of triggering its action, so the open menu
    // itself is tried.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions()[0]).center());
    QCOMPARE(sent({1, 2}, 7), QStringList({"1 |lee|1|", "2 |lee|"}));
}

void TestClubChat::memoToAll()
{
    show();
    m_window->ShowMemberList(ListOf({Member("lee", 1, 0, 1, ""), Member("park", 0, 0, 0, "")}));
    QTest::mouseClick(m_window->fbtnAllMemo, Qt::LeftButton);
    // The recipient box is message 1164 filled with the club name, which came from the header of
    // the list shown above.
    QCOMPARE(Effects().filter("memo editor"),
             QStringList{"memo editor " + MessageText(1164, {"Quib Club"})});
    QCOMPARE(sent({39}), QStringList{"39 |12|meet at eight|"});
    QTRY_COMPARE_WITH_TIMEOUT(Boxes().size(), 1, 5000);
}

void TestClubChat::clubPageOnlyOverTheWeb_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QStringList>("opened");
    QTest::newRow("web page") << "https://club.quib.test/12"
                              << QStringList{"open https://club.quib.test/12"};
    // The address is opened only if it is a web address. A file address or an empty one must not
    // reach the opener.
    QTest::newRow("local file") << "file:///etc/passwd" << QStringList();
    QTest::newRow("none") << "" << QStringList();
}

void TestClubChat::clubPageOnlyOverTheWeb()
{
    QFETCH(QString, address);
    QFETCH(QStringList, opened);
    m_state.Urls.Dong = address;
    show();
    QTest::mouseClick(m_window->fbtnDongHome, Qt::LeftButton);
    QCOMPARE(Effects().filter("open "), opened);
    m_state.Urls.Dong.clear();
}

void TestClubChat::layouts_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("actions");
    QTest::addColumn<int>("listHeight");
    QTest::newRow("all") << "ibtnShowAll" << true << 313;
    // 574 is the height of the window, so the list gets 514 and the chat nothing.
    QTest::newRow("list") << "ibtnShowList" << true << 574 - 60;
    QTest::newRow("chat") << "ibtnShowChat" << false << 30;
}

void TestClubChat::layouts()
{
    QFETCH(QString, button);
    QFETCH(bool, actions);
    QFETCH(int, listHeight);
    show();
    // Starts from the chat layout so that the other two buttons have something to change.
    QTest::mouseClick(m_window->ibtnShowChat, Qt::LeftButton);
    QTest::mouseClick(m_window->findChild<QPushButton*>(button), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(m_window->pnlList()->height(), listHeight, 5000);
    QCOMPARE(m_window->pnlActions()->isVisible(), actions);
    // The list layout gives the chat no room.
    QCOMPARE(m_window->RmmData()->isVisible(), button != "ibtnShowList");
    QCOMPARE(m_window->edSayUserMsg()->isVisible(), button != "ibtnShowList");
}

void TestClubChat::controlsAreReachable_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<QString>("button");
    for (const char* site : {"quibbaduk", "quibeng"})
        for (const char* button : {"ibtnShowAll", "ibtnShowList", "ibtnShowChat"})
            QTest::addRow("%s %s", site, button) << site << button;
}

// At the window's own size every button and field that shows lies inside it
// and is what a click on its centre reaches: nothing lies over it.
void TestClubChat::controlsAreReachable()
{
    QFETCH(QString, site);
    QFETCH(QString, button);
    SiteName = site;
    // init() built its window for the first site name. The site is read anew by building another
    // one, and the community object must be given it at once because its old pointer is no longer
    // valid.
    m_window = std::make_unique<TfrmGroupChat>(m_state);
    m_community->SetGroupChat(m_window.get());
    show();
    // kim has chat state 0, so of the two state buttons fbtnDno stands and fbtnDyes is hidden, as
    // checked at the end.
    m_window->ShowMemberList(ListOf({Member("kim", 1, 0, 0, ""), Member("lee", 1, 0, 1, "")}));
    QTest::mouseClick(m_window->findChild<QPushButton*>(button), Qt::LeftButton);
    QCOMPARE(m_window->size(), QSize(565, 574));
    // The positions are measured only after the list has reached the height of the chosen layout.
    QTRY_VERIFY(m_window->pnlList()->height() == m_window->pnlList()->minimumHeight());
    QStringList checked;
    const QRect window = m_window->rect();
    for (QWidget* control : m_window->findChildren<QWidget*>()) {
        const bool input = qobject_cast<QAbstractButton*>(control) ||
                           qobject_cast<QLineEdit*>(control) || qobject_cast<QTextEdit*>(control) ||
                           qobject_cast<QComboBox*>(control);
        // Leaves out what cannot be clicked now, the buttons Qt puts inside a line edit, and
        // unnamed controls, which could not be reported by name.
        if (!input || !control->isVisible() || qobject_cast<QLineEdit*>(control->parent()) ||
            control->objectName().isEmpty())
            continue;
        const QRect place(control->mapTo(m_window.get(), QPoint(0, 0)), control->size());
        QVERIFY2(window.contains(place), qPrintable(control->objectName()));
        // childAt() gives the innermost widget, such as the viewport of a text edit or the field
        // of a combo box, so a child of the control counts as a hit too.
        QWidget* hit = m_window->childAt(place.center());
        QVERIFY2(hit == control || control->isAncestorOf(hit),
                 qPrintable(control->objectName() + " under " +
                            (hit ? hit->objectName() : QStringLiteral("nothing"))));
        checked << control->objectName();
    }
    const bool actions = button != "ibtnShowChat";
    // Hidden controls are skipped above, so a layout that wrongly hid a button would pass the
    // loop. Comparing the names closes that gap.
    for (const char* name : {"fbtnMemoChg", "fbtnAllMemo", "fbtnDno", "fbtnUserInfo", "fbtnGo"})
        QCOMPARE(checked.contains(name), actions);
    QVERIFY(!checked.contains("fbtnDyes"));
    QCOMPARE(checked.contains("edSayUserMsg"), button != "ibtnShowList");
    QCOMPARE(checked.contains("btnCh10"), button != "ibtnShowList");
}

void TestClubChat::rowColours_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QColor>("colour"); // invalid: the list's own
    QTest::newRow("operator") << "1" << QColor(128, 64, 0);
    QTest::newRow("member") << "2" << QColor(0, 96, 0);
    QTest::newRow("teaching member") << "7" << QColor(0, 96, 0);
    QTest::newRow("restricted") << "3" << QColor(Qt::black);
    QTest::newRow("other") << "5" << QColor();
}

void TestClubChat::rowColours()
{
    QFETCH(QString, type);
    QFETCH(QColor, colour);
    m_window->ShowMemberList(QStringLiteral("|0|x|1|") + Member("lee", 1, 0, 1, "", type));
    const QBrush brush = m_window->lvGroupList()->topLevelItem(0)->foreground(1);
    // An invalid colour in the table means that the row sets no brush at all and keeps the colours
    // of the list.
    if (colour.isValid())
        QCOMPARE(brush.color(), colour);
    else
        QCOMPARE(brush.style(), Qt::NoBrush);
}

// Shown from the saved place, the flag set while shown; closing saves the
// place and clears the flag.
void TestClubChat::openFlagAndPlace()
{
    {
        // Written before show(), because the place is read when the window is shown and not when
        // it is built.
        IniFile ini(MemberSettings::UserIniPath(m_state.ProgramDir));
        ini.writeInt("GROUPSAYWINDOW", "LEFT", 40);
        ini.writeInt("GROUPSAYWINDOW", "TOP", 60);
    }
    show();
    QVERIFY(Windows().IsOpen(WindowKind::ClubChat));
    QCOMPARE(m_window->pos(), QPoint(40, 60));
    QCOMPARE(m_window->size(), QSize(565, 574));
    m_window->move(70, 90);
    QTest::mouseClick(m_window->fbtnClose, Qt::LeftButton);
    QVERIFY(!m_window->isVisible());
    QVERIFY(!Windows().IsOpen(WindowKind::ClubChat));
    IniFile ini(MemberSettings::UserIniPath(m_state.ProgramDir));
    // Compared with the window's real position and not with 70 and 90, since the window system may
    // place it a little differently.
    QCOMPARE(ini.readInt("GROUPSAYWINDOW", "LEFT", 0), m_window->x());
    QCOMPARE(ini.readInt("GROUPSAYWINDOW", "TOP", 0), m_window->y());
}

void TestClubChat::noClub()
{
    // Set after the window was built: the club number is looked at when the window is shown.
    m_state.MyInfo.ClubNo = 0;
    show();
    QVERIFY(m_window->pnlError()->isVisible());
    QVERIFY(!m_window->pnlList()->isEnabled());
    QVERIFY(!m_window->pnlChat()->isEnabled());
    // The button on the error panel closes the whole window, not just the panel.
    QTest::mouseClick(m_window->fbtnErrClose, Qt::LeftButton);
    QVERIFY(!m_window->isVisible());
}

QTEST_MAIN(TestClubChat)
#include "tst_clubchat.moc"
