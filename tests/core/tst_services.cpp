/*
 * Drives the client's dispatcher with frames from a local test server and compares what the fakes,
 * the recording windows and the server saw with an expected list of strings. One connection, one
 * dispatcher and one client state serve the whole run, and state, fakes and site name are put back
 * before each row. A typical row sets its conditions, sends one frame, and compares the effects
 * log followed by the frames the client sent. Other tests call the client's entry points directly
 * and look at the same two logs.
 */
#include "../KindWindow.h"
#include "../TestClientState.h"
#include "Catalogue.h"
#include "Codec.h"
#include "DispatchFakes.h"
#include "IniFile.h"
#include "MemberServices.h"
#include "Sites.h"
#include "TestServer.h"
#include "dispatch/BottomLine.h"
#include "dispatch/Dispatcher.h"
#include "dispatch/Notices.h"
#include "dispatch/TeachingRouting.h"
#include "net/TComm.h"
#include "protocol/Builders.h"
#include "records/ChatText.h"
#include "records/MenuInfo.h"
#include "records/Ranks.h"
#include "records/RoomTable.h"
#include "records/ServiceRecords.h"
#include "session/TMyInfo.h"
#include "system/Sounds.h"
#include "system/StartUp.h"
#include "system/SystemHelpers.h"

#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using Action = std::function<void()>;
// Lets a test table carry a callable as a column, so that a row of entryPoints_data() can hold the
// very call it tests.
Q_DECLARE_METATYPE(Action)

namespace {

// Conditions a row sets up before its frame arrives.
enum Setup
{
    // The values are single bits, so a row can join conditions: Partner | Negotiating is 3, and
    // applySetup() finds both again by testing each bit.
    None = 0,
    Negotiating = 1,     // the match stage is 2
    Partner = 2,         // the one-to-one window asked for a partner's profile
    VoiceSearch = 4,     // the voice-chat menu searched the typed id
    ClubChatShown = 8,   // the club messenger is open
    RoomOpen = 16,       // window A holds room 12 of hall 7
    MemberAsked = 32,    // the member asked for the memo list
    MemoListShown = 64,  // the memo list exists
    Restricted = 128,    // the member's own type is 3
    SettingsOff = 256,   // the toolbar's settings button is disabled
    HallClosed = 512,    // the invitation's hall has status "0..."
    HallUnlisted = 1024, // the invitation's hall is not in the hall list
};

// Stands in a row for window A's handle. The rows are built before init() has made the window, so
// replies() puts in the real handle just before sending.
constexpr int RouteA = -1;

// Gives the log entry of a message box; notice(3, "hello") is "box 3/1/0,0/3s:hello". The text is
// put in last, so a percent sign with a digit inside it is not taken for a marker.
QString notice(int timeout, const QString& text)
{
    return QStringLiteral("box 3/1/0,0/%1s:%2").arg(timeout).arg(text);
}

// Used for the expected lists and by sentFrames() alike, so both sides have one form: sent(1, 12,
// "|lee|") is "sent 1/12:|lee|". The body is appended rather than passed to arg(), which keeps
// percent signs in it untouched.
QString sent(int major, int minor, const QString& body)
{
    return QStringLiteral("sent %1/%2:").arg(major).arg(minor) + body;
}

// A delivery as the recording window shows it: the body's bytes one by one.
QString delivered(const QString& window, int code, const QString& body)
{
    // Frames sent to the server are decoded before they are compared, but deliveries to a window
    // are not, so the expected text has to be encoded here.
    return window + QStringLiteral("<-%1/0:").arg(code) + QString::fromLatin1(Codec::Encode(body));
}

QString text2(int n)
{
    return MessageText2(n);
}

// A catalogue text with its parameters set first.
QString text(int n, const QString& p1, const QString& p2 = QString(), const QString& p3 = QString())
{
    return MessageText(n, {p1, p2, p3});
}

// The memo rows expect the list at 600,120, which is 500 to the right of and 70 below this
// rectangle's top left corner.
const QRect MainFrame(100, 50, 800, 600);

} // namespace

// Holds one connected client for all tests. m_state has to be declared before m_dispatcher and
// m_members, because both are constructed from it. The objects behind the unique pointers are
// dropped after each row, so no window or fake carries over to the next.
class TestServices : public QObject
{
    Q_OBJECT
    TestClientState m_state;
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void replies_data();
    void replies();
    void macros();
    void groupList_data();
    void groupList();
    void entryPoints_data();
    void entryPoints();
    void postNotice_data();
    void postNotice();
    void bottomLineEnd();
    void invitations_data();
    void invitations();
    void invitationDuringInvitation();
    void statisticsTimer_data();
    void statisticsTimer();
    void statisticsLog();
    void teachingBoards();
    void teachingBoardChecks();
    void teachingAndObservationWindows();
    void lateTeachingReply();

private:
    // The row's frame from the server, handled by the client; then what the
    // fakes did and what the client sent meanwhile.
    QStringList exchange(qint32 route, int major, int minor, const QByteArray& body);
    // What the client sent since the last look.
    QStringList sentFrames(QList<RecordedFrame>* frames = nullptr);
    void applySetup(int setup);

    TestServer m_server;
    TComm m_comm;
    Dispatcher m_dispatcher{m_state};
    QWidget m_main;
    // Owned by m_main as its child widget; this pointer is only for switching the button on and
    // off.
    QPushButton* m_settings = nullptr;
    // Serves as the program's directory, so the files that handlers write vanish with the run.
    // Between the tests of one run they stay.
    QTemporaryDir m_dir;
    // Built anew for each row, which also puts back the answers and open flags a test has changed
    // in the fakes.
    std::unique_ptr<FakeServices> m_fakes;
    MemberServices m_members{m_state};
    // The room window of most rows. Its log entries start with "A", and RoomOpen registers its
    // handle as room 12 of hall 7.
    std::unique_ptr<RecordingWindow> m_a;
    // Made by applySetup(), so it is null in tests that do not call it.
    std::unique_ptr<KindWindow> m_clubChat;
};

// Routes, reply handlers and the main window are in place before the client connects, so the first
// frame already finds its receivers.
void TestServices::initTestCase()
{
    QVERIFY(m_server.listen());
    m_dispatcher.Bind(&m_comm);
    MemberServices::SubscribeReplies(m_state, m_dispatcher.Routes());
    m_main.setGeometry(MainFrame);
    m_settings = new QPushButton(&m_main);
    // The dispatcher is given only m_main, so this object name is what marks the button among its
    // children.
    m_settings->setObjectName("fbtnSet");
    m_dispatcher.SetMainWindow(&m_main);
    QVERIFY(m_server.connectClient(m_comm));
}

void TestServices::cleanupTestCase()
{
    m_comm.Disconnect();
}

// Runs before each row, but after the row's data function has built the whole table. Whatever a
// data function reads from m_state is therefore not yet what is set here.
void TestServices::init()
{
    m_state.Fresh();
    m_state.BadukRoom.Clear();
    m_state.ViewBadukRoom.Clear();
    m_state.GroupInfo = TGroupInfo();
    m_state.MenuInfo = TMenuInfo();
    // The member sits in hall 7 of kind 3.
    m_state.MenuInfo.EnteredHall = 7;
    m_state.MenuInfo.EnteredKind = 3;
    m_state.MyInfo = TMyInfo();
    m_state.MyInfo.UserId = "kim";
    m_state.MyInfo.AiLevel = "3";
    // File names are appended directly, as in ProgramDir + "kim.ini", so the path has to end in a
    // slash.
    m_state.ProgramDir = m_dir.path() + QLatin1Char('/');
    SiteName = "quibbaduk";
    m_state.LoginMode = "client";
    MainBottomLine().Clear();
    // Sounds become entries in the effects log, which lets a row check them by name and in order
    // with the other effects.
    Sounds::SetPlayer([](const QString& name) { Record("sound " + name); });
    m_settings->setEnabled(true);
    m_fakes = std::make_unique<FakeServices>(m_state);
    // Comes after the fakes are built. A later installation replaces an earlier one, so the real
    // member services answer for every interface they provide.
    Services::Install(&m_members);
    m_a = std::make_unique<RecordingWindow>("A");
    // There is no lobby window by default. That is why a broadcast meant for the lobby and the
    // rooms shows only a delivery to A in replies(); postNotice() sets a lobby window of its own.
    m_fakes->lobby.lobbyWindow = 0;
    // Both logs are emptied last, so nothing that happened while setting up counts as an effect of
    // the row.
    Effects().clear();
    m_server.clearFrames();
}

// Also runs after a failed row, so windows and fakes are gone before init() builds the next ones.
void TestServices::cleanup()
{
    m_a.reset();
    m_clubChat.reset();
    m_fakes.reset();
    Sounds::SetPlayer(nullptr);
    // The clock set by statisticsLog() reads a local variable of that test, so it must not stay
    // installed after it.
    Notices::SetClock(nullptr);
}

// Sends a keep-alive, which reaches the server as 0/3, and waits until it is the last frame there.
// One connection keeps its order, so everything the client sent before has arrived by then, and an
// empty result really means that nothing was sent. The keep-alive is left out of the result.
QStringList TestServices::sentFrames(QList<RecordedFrame>* frames)
{
    SendKeepAlive(0);
    // On failure QTRY_VERIFY leaves the enclosing function with a plain return, which a function
    // returning a list cannot have. The lambda takes that return; after a timeout the code below
    // goes on with whatever has arrived.
    [&] {
        QTRY_VERIFY(!m_server.frames().isEmpty() && m_server.frames().last().url.Major == 0 &&
                    m_server.frames().last().url.Minor == 3);
    }();
    QStringList got;
    const auto& all = m_server.frames();
    // Stops one short of the closing keep-alive: of three frames, 0 and 1 are taken. With no frame
    // at all the test is 1 < 0, so the loop is skipped.
    for (int i = 0; i + 1 < all.size(); ++i) {
        got << sent(all[i].url.Major, all[i].url.Minor, Codec::Decode(all[i].url.Body));
        // Callers that need more than the text, such as the route in teachingBoardChecks(), get
        // the whole frame here.
        if (frames)
            frames->append(all[i]);
    }
    // The next call then starts after this keep-alive.
    m_server.clearFrames();
    return got;
}

// Sends the row's frame and then an empty 10/0 frame as an end mark. OnUrlRR counts the frames the
// client has taken in, so two signals show that the row's frame arrived even if it had no effect
// at all, as many rows expect.
QStringList TestServices::exchange(qint32 route, int major, int minor, const QByteArray& body)
{
    QSignalSpy arrived(&m_comm, &TComm::OnUrlRR);
    m_server.lastConnection()->sendFrame(route, major, minor, 1, body);
    m_server.lastConnection()->sendFrame(0, 10, 0, 1, QByteArray());
    // A handler's modal loop may take in the closing frame as well.
    [&] { QTRY_VERIFY(arrived.count() >= 2); }();
    // Effects come first and sent frames after them, whatever their order in time. Expected lists
    // have to be written the same way.
    QStringList got = Effects();
    got << sentFrames();
    Effects().clear();
    // Chat lines carry the current time, which no row can know beforehand. A stamp such as
    // "(2024-03-05 15:00) " becomes "(yyyy-mm-dd hh:mm) ", the form the invitation rows expect.
    got.replaceInStrings(QRegularExpression("\\(\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d\\) "),
                         "(yyyy-mm-dd hh:mm) ");
    return got;
}

// Turns a row's bits into client state and has to run before the frame is sent. An absent bit
// mostly writes the opposite value, so the row's state does not depend on what init() left.
void TestServices::applySetup(int setup)
{
    m_state.MatchStage = setup & Negotiating ? 2 : 0;
    m_state.PartnerRequest = setup & Partner;
    m_state.VoiceSearchRequest = setup & VoiceSearch;
    // The messenger's window is made for every row; only whether it counts as open depends on the
    // bit.
    m_clubChat = std::make_unique<KindWindow>(WindowKind::ClubChat, setup & ClubChatShown);
    // Without this bit no room window is registered, so notices meant for the rooms have no
    // receiver.
    if (setup & RoomOpen)
        m_state.RoomInfo.AppendRoomWindow(m_a->handle, 7, 12, true, QString());
    m_fakes->community.memoList = setup & MemoListShown;
    // Type 2 is the unrestricted member of these rows, type 3 the restricted one.
    m_state.MyInfo.MemberType = setup & Restricted ? 3 : 2;
    m_settings->setEnabled(!(setup & SettingsOff));
    // Replaces the whole record, so the hall and kind entered in init() are dropped with it. Tests
    // that need hall 7 do not call this method.
    m_state.MenuInfo = TMenuInfo();
    // An unlisted hall has no status, so HallClosed counts only when HallUnlisted is absent. With
    // neither bit the hall is listed with "1", the status in which an accepted invitation goes on
    // to create the room.
    if (!(setup & HallUnlisted))
        ListHall12(m_state.MenuInfo,
                   setup & HallClosed ? QStringLiteral("0") : QStringLiteral("1"));
    // Has to follow the new MenuInfo, which would wipe it. With 2 an empty memo list is still
    // opened, with 1 it is not.
    m_state.MenuInfo.MemoRequest = setup & MemberAsked ? 2 : 1;
}

// Expected names and texts are worked out while the table is built, with the display key m_state
// holds at that moment. They match the handlers' output only as long as no test changes that key.
void TestServices::replies_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<int>("setup");
    QTest::addColumn<int>("route");
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("effects");

    const QString ko = "quibbaduk";
    const QString op = "admin";
    // Rows that put a count in front cut the first bar with mid(1), since the count brings its
    // own: "|1|" + memo.mid(1) starts with "|1|20240305101112|".
    const QByteArray memo = "|20240305101112|lee|Lee||key|a|b|c|d|e|f|hello|";

    // Memos.
    QTest::newRow("empty memo list of the login's request")
        << ko << 0 << 0 << 1 << 4 << QByteArray("|0|") << QStringList{};
    QTest::newRow("empty memo list the member asked for opens it")
        << ko << int(MemberAsked) << 0 << 1 << 4 << QByteArray("|0|")
        << QStringList{"community.AddMemos 0,1 |0|", "community.ShowMemoList 600,120"};
    // The frame announces three memos but carries one, so 1 is passed on, not 3.
    QTest::newRow("memo list reads only the memos that came")
        << ko << 0 << 0 << 1 << 4 << "|3|" + memo.mid(1)
        << QStringList{"community.AddMemos 1,1 |3|" + QString::fromLatin1(memo.mid(1)),
                       "community.ShowMemoList 600,120"};
    // The second number is 2 instead of 1 when the list exists already, which is how the list
    // learns that it is added to.
    QTest::newRow("memo list adds to the open one")
        << ko << int(MemoListShown) << 0 << 1 << 4 << "|1|" + memo.mid(1)
        << QStringList{"community.AddMemos 1,2 |1|" + QString::fromLatin1(memo.mid(1)),
                       "community.ShowMemoList 600,120"};

    // User records by purpose.
    QTest::newRow("own data refresh") << ko << 0 << 0 << 7 << 1 << QByteArray("|2|kim|")
                                      << QStringList{"lobby.ShowMyInfo |2|kim|"};
    QTest::newRow("lobby chat pop-up") << ko << 0 << 0 << 7 << 1 << QByteArray("|3|lee|")
                                       << QStringList{"lobby.ShowChatUserMenu |3|lee|"};
    // Here the route decides: the frame names window A, and A gets the body unchanged while the
    // lobby shows nothing.
    QTest::newRow("chat room name pop-up")
        << ko << 0 << RouteA << 7 << 1 << QByteArray("|4|lee|") << QStringList{"A<-701/0:|4|lee|"};
    // The sixth field is the member's type, 1 for the operator here and 5 for the teaching master
    // in the next row. The same type 1 does open the window on "admin", and also when the record
    // is the member's own, kim.
    QTest::newRow("operator's record on site 1 shows nothing")
        << ko << 0 << 0 << 7 << 1 << QByteArray("|1|op|x|x|x|1|") << QStringList{};
    QTest::newRow("teaching master's record on site 1 shows nothing")
        << ko << 0 << 0 << 7 << 1 << QByteArray("|1|tm|x|x|x|5|") << QStringList{};
    QTest::newRow("operator's record on site 91 opens the user window")
        << op << 0 << 0 << 7 << 1 << QByteArray("|1|op|x|x|x|1|")
        << QStringList{"community.ShowUserRecord |1|op|x|x|x|1|"};
    QTest::newRow("own record of an operator")
        << ko << 0 << 0 << 7 << 1 << QByteArray("|1|kim|x|x|x|1|")
        << QStringList{"community.ShowUserRecord |1|kim|x|x|x|1|"};
    // During a negotiation the same kind of frame goes to the game side instead of the user
    // window.
    QTest::newRow("record while negotiating")
        << ko << int(Negotiating) << 0 << 7 << 1 << QByteArray("|1|lee|x|x|x|2|")
        << QStringList{"game.ShowOpponentRecord |1|lee|x|x|x|2|"};

    // Profiles.
    QTest::newRow("profile for the one-to-one partner")
        << ko << int(Partner | Negotiating) << 0 << 7 << 2 << QByteArray("|lee|Lee|x|x|5|0|x|k|")
        << QStringList{"community.SelectPartner " +
                       GetDisplayName(m_state.MyInfo.DisplayKey, "lee", "Lee", "k")};
    // Type 5 and the match stage are the same as in the row before, which still selects a partner.
    // Only the missing partner request differs, so that request has to be looked at before the
    // type and the stage.
    QTest::newRow("master's profile while negotiating is silent")
        << ko << int(Negotiating) << 0 << 7 << 2 << QByteArray("|tm|T|x|x|5|0|x|k|")
        << QStringList{};
    // In a profile the type is the fifth field. Types 1, 4 and 5 are each answered with a text of
    // their own, 16, 17 and 18, and no profile window.
    QTest::newRow("operator's profile")
        << ko << 0 << 0 << 7 << 2 << QByteArray("|op|O|x|x|1|0|x|k|")
        << QStringList{notice(3, text2(16))};
    QTest::newRow("professional's profile")
        << ko << 0 << 0 << 7 << 2 << QByteArray("|pro|P|x|x|4|0|x|k|")
        << QStringList{notice(3, text2(17))};
    QTest::newRow("teaching master's profile")
        << ko << 0 << 0 << 7 << 2 << QByteArray("|tm|T|x|x|5|0|x|k|")
        << QStringList{notice(3, text2(18))};
    // The body is that of the row above; only the site differs, and here the profile is shown.
    QTest::newRow("teaching master's profile on an operator edition")
        << op << 0 << 0 << 7 << 2 << QByteArray("|tm|T|x|x|5|0|x|k|")
        << QStringList{"community.ShowUserProfile |tm|T|x|x|5|0|x|k|"};
    QTest::newRow("member's profile while negotiating")
        << ko << int(Negotiating) << 0 << 7 << 2 << QByteArray("|lee|L|x|x|2|0|x|k|")
        << QStringList{"game.ShowOpponentProfile |lee|L|x|x|2|0|x|k|"};

    // Searches and clubs.
    QTest::newRow("voice partner found")
        << ko << int(VoiceSearch) << 0 << 1 << 12
        << QByteArray("|lee|Lee|3|4|5|6|k|8|9|10|0|")
        // The offer itself is the voice glue's; here the audio set-up is not usable.
        << QStringList{"box 3/0/0,0/3s:<text2 6>"};
    // Differs from the row above only in the last field, 1 instead of 0. Nothing is shown, but
    // replies() still checks that the search request is used up.
    QTest::newRow("voice partner busy")
        << ko << int(VoiceSearch) << 0 << 1 << 12 << QByteArray("|lee|Lee|3|4|5|6|k|8|9|10|1|")
        << QStringList{};
    // With the messenger closed, the line itself is not shown: room A gets a kind 1 notice with a
    // fixed text. In the next row the room is open as well, yet the line goes to the open
    // messenger and the room hears nothing.
    QTest::newRow("club line while a room is open becomes a notice")
        << ko << int(RoomOpen) << 0 << 1 << 38 << QByteArray("|lee|Lee|k|hi|")
        << QStringList{delivered("A", 777, "1" + text2(113))};
    QTest::newRow("club line while the messenger is open")
        << ko << int(RoomOpen | ClubChatShown) << 0 << 1 << 38 << QByteArray("|lee|Lee|k|hi|")
        << QStringList{"community.ShowClubChat", "community.AddClubChatLine |lee|Lee|k|hi|"};
    QTest::newRow("empty club line opens the messenger only")
        << ko << 0 << 0 << 1 << 38 << QByteArray() << QStringList{"community.ShowClubChat"};

    // Total users.
    QTest::newRow("total users asked from the menu")
        << op << 0 << 0 << 1 << 31 << QByteArray("|321|")
        << QStringList{"community.ShowTotalUsers 321"};
    // The disabled settings button stands for the time before the login is done; the total is then
    // taken in without a dialog.
    QTest::newRow("total users before the login")
        << ko << int(SettingsOff) << 0 << 1 << 31 << QByteArray("|321|") << QStringList{};

    // Broadcasts.
    const QString grade35 = GetGradeText(35);
    // Text 1411 joins name and grade, and its result becomes the first parameter of the outer
    // text. Grade 35 leads to the dan text 1413, grade 120 to the kyu text 1412. The name is empty
    // here because the frame for kim has none either.
    const QString danLine =
        text(1413, text(1411, GetDisplayName(m_state.MyInfo.DisplayKey, "kim", "", "k"), grade35),
             grade35);
    const QString kyuLine = text(
        1412,
        text(1411, GetDisplayName(m_state.MyInfo.DisplayKey, "lee", "Lee", "k"), GetGradeText(120)),
        GetGradeText(120));
    // The first character of the body is the kind and is cut off. Commas are plain text in this
    // kind, while kinds 3 and 4 use them to separate fields.
    QTest::newRow("broadcast 1 in a box") << ko << 0 << 0 << 1 << 28 << QByteArray("|1hello, all|")
                                          << QStringList{notice(3, "hello, all")};
    // The first character is dropped even where it is no digit, so "xhello" is shown as "hello".
    QTest::newRow("broadcast without a kind digit in a box")
        << ko << 0 << 0 << 1 << 28 << QByteArray("|xhello|") << QStringList{notice(3, "hello")};
    // Carriage return and line feed each become a space, hence the two spaces in the result.
    QTest::newRow("broadcast 2 to the lobby and the rooms")
        << ko << int(RoomOpen) << 0 << 1 << 28 << QByteArray("|2up\r\nnow|")
        << QStringList{"A<-777/0:2up  now"};
    // The room's delivery comes from the log. The "bottom" entry is added by replies() afterwards,
    // so it stands last.
    QTest::newRow("broadcast 3 of a dan promotion")
        << ko << int(RoomOpen) << 0 << 1 << 28 << QByteArray("|3,kim,,k,35|")
        << QStringList{delivered("A", 777, "3" + danLine), "bottom " + danLine};
    QTest::newRow("broadcast 3 of a kyu promotion")
        << ko << 0 << 0 << 1 << 28 << QByteArray("|3,lee,Lee,k,120|")
        << QStringList{"bottom " + kyuLine};
    // The body gives the grades as 20 and 19, while the texts are those of 120 and 119, so 100 has
    // to be added to each.
    QTest::newRow("broadcast 4 after a recognition game")
        << ko << int(RoomOpen) << 0 << 1 << 28 << QByteArray("|4,lee,Lee,k,20,19|")
        << QStringList{delivered(
               "A", 777,
               "4" + text(1414, GetDisplayName(m_state.MyInfo.DisplayKey, "lee", "Lee", "k"),
                          GetGradeText(120), GetGradeText(119)))};
    // The kind in the frame is not the one windows get: 5 is delivered as 7 here, and further down
    // 7 as 6 and 9 as 5. The separator after the kind is dropped, and the line break stays.
    QTest::newRow("broadcast 5 becomes a lobby chat line")
        << ko << int(RoomOpen) << 0 << 1 << 28 << QByteArray("|5:line\r\n|")
        << QStringList{"A<-777/0:7line\r\n"};
    QTest::newRow("broadcast 6 is dropped")
        << ko << int(RoomOpen) << 0 << 1 << 28 << QByteArray("|6:x|") << QStringList{};
    QTest::newRow("broadcast 7 only to the rooms")
        << ko << int(RoomOpen) << 0 << 1 << 28 << QByteArray("|7:rooms|")
        << QStringList{"A<-777/0:6rooms"};
    // The letter after the 8 names the language. The "j" fits this site and is cut off with the
    // kind; the "k" of the next row does not, and nothing is shown.
    QTest::newRow("broadcast 8 in the edition's language")
        << "quibjapan" << 0 << 0 << 1 << 28 << QByteArray("|8jnotice|")
        << QStringList{notice(3, "notice")};
    QTest::newRow("broadcast 8 in another language")
        << "quibjapan" << 0 << 0 << 1 << 28 << QByteArray("|8knotice|") << QStringList{};
    // With no room window to show the notice, the alarm sound takes its place.
    QTest::newRow("broadcast 9 on site 1 with no room sounds")
        << ko << 0 << 0 << 1 << 28 << QByteArray("|9knotice|") << QStringList{"sound wavalarm"};
    QTest::newRow("broadcast 9 on site 1 with a room")
        << ko << int(RoomOpen) << 0 << 1 << 28 << QByteArray("|9knotice|")
        << QStringList{"A<-777/0:5notice"};
    QTest::newRow("broadcast 9 in Korean on site 11 is dropped")
        << "quibjapan" << int(RoomOpen) << 0 << 1 << 28 << QByteArray("|9knotice|")
        << QStringList{};
    QTest::newRow("broadcast 0 is dropped")
        << ko << int(RoomOpen) << 0 << 1 << 28 << QByteArray("|0x|") << QStringList{};
}

// Runs one row of the table. The site name is set before the frame is sent, because handlers
// choose by it.
void TestServices::replies()
{
    QFETCH(QString, site);
    QFETCH(int, setup);
    QFETCH(int, route);
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, effects);
    SiteName = site;
    // The row was built before its site name was set, so this text is looked up only now.
    for (QString& effect : effects)
        effect.replace(QStringLiteral("<text2 6>"), MessageText2(6));
    applySetup(setup);
    QStringList got = exchange(route == RouteA ? m_a->handle : route, major, minor, body);
    const BottomLine& line = MainBottomLine();
    // The bottom line keeps a state and writes no log entry, so it is read once the exchange is
    // over and appended to the list. Of these rows, those for broadcast 3 expect it.
    if (line.Active()) {
        QVERIFY(line.Centred() && line.Blinking());
        QCOMPARE(line.Steps(), 9);
        QCOMPARE(line.SpeedMs(), 1000);
        got << "bottom " + line.Text();
    }
    QCOMPARE(got, effects);
    // The flags that ask for one reply are used up by it.
    QVERIFY(!m_state.PartnerRequest);
    QVERIFY(!m_state.VoiceSearchRequest);
}

// Frame 7/9 brings twelve greeting macros and 7/16 twelve chat macros. All twelve are kept in
// memory, counted from 1, but only the first ten go to the member's ini file, named after the id
// kim.
void TestServices::macros()
{
    QByteArray body = "|";
    for (int i = 1; i <= 12; ++i)
        body += "hello " + QByteArray::number(i) + "|";
    exchange(0, 7, 9, body);
    // replace() changes body in place, so the second frame holds "chat 1" to "chat 12".
    exchange(0, 7, 16, body.replace("hello", "chat"));
    QCOMPARE(m_state.MyInfo.GreetingMacros[12], QStringLiteral("hello 12"));
    QCOMPARE(m_state.MyInfo.ChatMacros[12], QStringLiteral("chat 12"));

    IniFile ini(m_state.ProgramDir + "kim.ini");
    // This object only reads what the handlers wrote, so it is kept from saving the file when it
    // goes out of scope.
    ini.setSaveOnDestroy(false);
    for (int i = 1; i <= 10; ++i) {
        QCOMPARE(ini.readString("USER", QStringLiteral("MACRO%1").arg(i)),
                 QStringLiteral("hello %1").arg(i));
        QCOMPARE(ini.readString("CHAT", QStringLiteral("MACRO%1").arg(i)),
                 QStringLiteral("chat %1").arg(i));
    }
    // The level comes from MyInfo.AiLevel, set to "3" in init(). It belongs to the USER section
    // alone; the last check makes sure CHAT has none.
    QCOMPARE(ini.readString("USER", "AILEVEL"), QStringLiteral("3"));
    // The default "none" comes back only if the key is absent, which tells a missing macro from an
    // empty one.
    for (const char* section : {"USER", "CHAT"}) {
        QCOMPARE(ini.readString(section, "MACRO11", "none"), QStringLiteral("none"));
        QCOMPARE(ini.readString(section, "MACRO12", "none"), QStringLiteral("none"));
    }
    QCOMPARE(ini.readString("CHAT", "AILEVEL", "none"), QStringLiteral("none"));
}

void TestServices::groupList_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("last");

    // groupList() fills the table with the one club "Old" before the frame is sent, so a count of
    // 1 and that name mean it was left alone.
    QTest::newRow("count 0 keeps the table") << QByteArray("|0|") << 1 << "Old";
    QTest::newRow("negative count keeps the table") << QByteArray("|-4|9|X|") << 1 << "Old";
    QTest::newRow("two clubs") << QByteArray("|2|44|Stones|45|Tigers|") << 2 << "Tigers";
    // Nine clubs are announced but two pairs come, so the table ends at 2 and has no empty
    // entries.
    QTest::newRow("count beyond the pairs that came")
        << QByteArray("|9|44|Stones|45|Tigers|") << 2 << "Tigers";
    // All 101 pairs are really sent, so the limit of 100 is what ends the list: the last name is
    // "club100", not "club101".
    QByteArray many = "|101|";
    for (int i = 1; i <= 101; ++i)
        many += QByteArray::number(i) + "|club" + QByteArray::number(i) + "|";
    QTest::newRow("a hundred clubs at most") << many << 100 << "club100";
}

// The table counts from 1, so the entry at the index Count is the last club.
void TestServices::groupList()
{
    QFETCH(QByteArray, body);
    QFETCH(int, count);
    QFETCH(QString, last);
    m_state.GroupInfo.Count = 1;
    m_state.GroupInfo.ClubNo[1] = 7;
    m_state.GroupInfo.ClubName[1] = "Old";
    // A club list changes only the stored table; no window is told and nothing is sent.
    QCOMPARE(exchange(0, 1, 40, body), QStringList());
    QCOMPARE(m_state.GroupInfo.Count, count);
    QCOMPARE(m_state.GroupInfo.ClubName[count], last);
    // Looks the name up by club number as well: with two clubs ClubNo[2] is 45, which has to give
    // "Tigers".
    QCOMPARE(m_state.GroupInfo.GroupName(m_state.GroupInfo.ClubNo[count]), last);
}

void TestServices::entryPoints_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<int>("setup");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QStringList>("effects");

    const QString ko = "quibbaduk";
    const QString ja = "quibjapan";
    // init() builds new fakes for each row after this table is made, so a reference taken now
    // would be dead by then. The actions call this lambda when they run and get the current fake.
    auto community = [this]() -> FakeCommunity& { return m_fakes->community; };
    const QString kr = GetCountryName("kr");
    // Written by the handler that entryPoints() installs, not by a fake.
    const QString membersOnly = "members only";

    // The window is opened first and the list is then asked for with an empty 1/10.
    QTest::newRow("friend list") << ko << 0
                                 << Action([] { Services::Get<MemberActions>().OpenFriendList(); })
                                 << QStringList{"community.ShowFriendWindow", sent(1, 10, "")};
    QTest::newRow("friend list of a restricted account on site 11")
        << ja << int(Restricted) << Action([] { Services::Get<MemberActions>().OpenFriendList(); })
        << QStringList{membersOnly};
    // The blacklist stays open to an account that is refused the friend list on the same site.
    QTest::newRow("blacklist of a restricted account")
        << ja << int(Restricted) << Action([] { Services::Get<MemberActions>().OpenBlackList(); })
        << QStringList{"community.ShowBlackListWindow", sent(1, 45, "")};
    // A typed id goes straight to the server; only an empty one opens the search dialog, as the
    // next row shows.
    QTest::newRow("search for a typed id")
        << ko << 0 << Action([] { Services::Get<MemberActions>().SearchUser("lee"); })
        << QStringList{sent(1, 12, "|lee|")};
    // The fake holds no choice unless a row sets one, which acts as a cancelled dialog: it was
    // asked, but nothing is sent.
    QTest::newRow("search dialog cancelled")
        << ko << 0 << Action([] { Services::Get<MemberActions>().SearchUser(QString()); })
        << QStringList{"community.AskUserSearch"};
    QTest::newRow("search dialog by id") << ko << 0 << Action([=] {
        community().searchChoice = UserSearchChoice{UserSearchChoice::ById, "park"};
        Services::Get<MemberActions>().SearchUser(QString());
    }) << QStringList{"community.AskUserSearch", sent(1, 12, "|park|")};
    // The id typed in the dialog is not used for this choice: only "|1|" goes out, while a search
    // by English name sends "|2|Park|".
    QTest::newRow("search dialog for teaching masters") << ko << 0 << Action([=] {
        community().searchChoice = UserSearchChoice{UserSearchChoice::Masters, "park"};
        Services::Get<MemberActions>().SearchUser(QString());
    }) << QStringList{"community.AskUserSearch", sent(1, 29, "|1|")};
    QTest::newRow("search dialog by English name") << ko << 0 << Action([=] {
        community().searchChoice = UserSearchChoice{UserSearchChoice::EnglishName, "Park"};
        Services::Get<MemberActions>().SearchUser(QString());
    }) << QStringList{"community.AskUserSearch", sent(1, 29, "|2|Park|")};
    QTest::newRow("search by a restricted account on site 11")
        << ja << int(Restricted) << Action([] { Services::Get<MemberActions>().SearchUser("lee"); })
        << QStringList{membersOnly};

    // The id and the amount sent are those chosen in the dialog. Without a choice, as in the next
    // row, the dialog is asked and no frame follows.
    QTest::newRow("points to a paying member") << ko << 0 << Action([=] {
        community().pointChoice = PointTransferChoice{"lee", 500};
        Services::Get<MemberActions>().TransferPoints("lee", kr, 2);
    }) << QStringList{"community.AskPointTransfer kim,lee,2,2", sent(1, 51, "|lee|500|")};
    QTest::newRow("points dialog cancelled")
        << ko << 0 << Action([=] { Services::Get<MemberActions>().TransferPoints("lee", kr, 2); })
        << QStringList{"community.AskPointTransfer kim,lee,2,2"};
    // A transfer to oneself or to a member abroad ends silently before the dialog, while a
    // receiver of type 6 is answered with a notice.
    QTest::newRow("points to oneself")
        << ko << 0 << Action([=] { Services::Get<MemberActions>().TransferPoints("kim", kr, 2); })
        << QStringList{};
    QTest::newRow("points to a member abroad") << ko << 0 << Action([] {
        Services::Get<MemberActions>().TransferPoints("lee", GetCountryName("jp"), 2);
    }) << QStringList{};
    QTest::newRow("points to a member of type 6")
        << ko << 0 << Action([=] { Services::Get<MemberActions>().TransferPoints("lee", kr, 6); })
        << QStringList{notice(3, text2(344))};
    QTest::newRow("points from a restricted account") << ko << int(Restricted) << Action([=] {
        Services::Get<MemberActions>().TransferPoints("lee", kr, 2);
    }) << QStringList{membersOnly};

    QTest::newRow("record library")
        << ko << 0 << Action([] { Services::Get<RecordScreens>().ShowRecordLibrary(); })
        << QStringList{"review.ShowRecordLibrary"};
    // A restricted account may still open its own records; with another member's id the next row
    // is refused.
    QTest::newRow("own records of a restricted account") << ko << int(Restricted) << Action([] {
        Services::Get<MemberActions>().ShowUserRecords("kim");
    }) << QStringList{"review.ShowUserGibo kim"};
    QTest::newRow("other records of a restricted account") << ko << int(Restricted) << Action([] {
        Services::Get<MemberActions>().ShowUserRecords("lee");
    }) << QStringList{membersOnly};
    // On this site the same account may open another member's records, although it is refused the
    // friend list and the search there.
    QTest::newRow("other records of a restricted account on site 11")
        << ja << int(Restricted)
        << Action([] { Services::Get<MemberActions>().ShowUserRecords("lee"); })
        << QStringList{"review.ShowUserGibo lee"};
}

// Runs one row by calling the client directly instead of sending it a frame; the effects and the
// frames sent are then compared as one list.
void TestServices::entryPoints()
{
    QFETCH(QString, site);
    QFETCH(int, setup);
    QFETCH(Action, action);
    QFETCH(QStringList, effects);
    SiteName = site;
    applySetup(setup);
    MainFrameWriter().setMembersOnlyHandler([] { Record("members only"); });
    action();
    // Taken out before the comparison, because a failed QCOMPARE returns at once and would leave
    // the handler installed for later tests.
    MainFrameWriter().setMembersOnlyHandler(nullptr);
    QCOMPARE(Effects() + sentFrames(), effects);
}

// "L" is a lobby window and "A" a room; where both get a notice, the lobby comes first. The text
// is always "a", a line break and "b".
void TestServices::postNotice_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("room");
    QTest::addColumn<QStringList>("effects");

    const QString ko = "quibbaduk";
    // Kinds 1, 3 and 5 turn the two characters of the line break into two spaces, while 6 and 7
    // pass them on.
    QTest::newRow("kind 1") << ko << 1 << true << QStringList{"L<-777/0:1a  b", "A<-777/0:1a  b"};
    QTest::newRow("kind 3 blinks on the bottom line")
        << ko << 3 << true << QStringList{"L<-777/0:3a  b", "A<-777/0:3a  b", "bottom a  b"};
    QTest::newRow("kind 5 with a room")
        << ko << 5 << true << QStringList{"L<-777/0:5a  b", "A<-777/0:5a  b"};
    // The sound is added to the lobby's notice and does not replace it; it stands for the missing
    // room.
    QTest::newRow("kind 5 without a room sounds")
        << ko << 5 << false << QStringList{"sound wavalarm", "L<-777/0:5a  b"};
    QTest::newRow("kind 6 keeps its line breaks, rooms only")
        << ko << 6 << true << QStringList{"A<-777/0:6a\r\nb"};
    QTest::newRow("kind 7 keeps its line breaks")
        << ko << 7 << true << QStringList{"L<-777/0:7a\r\nb", "A<-777/0:7a\r\nb"};
    // A lobby and a room are both open here, so it is the site alone that keeps the notice back.
    for (const char* site : {"grosteval", "falmudrine", "quibai", "quibaieng"})
        QTest::addRow("nothing on %s", site) << site << 2 << true << QStringList{};
}

void TestServices::postNotice()
{
    QFETCH(QString, site);
    QFETCH(int, kind);
    QFETCH(bool, room);
    QFETCH(QStringList, effects);
    SiteName = site;
    RecordingWindow lobby("L");
    m_fakes->lobby.lobbyWindow = lobby.handle;
    if (room)
        m_state.RoomInfo.AppendRoomWindow(m_a->handle, 7, 12, true, QString());
    // Gives the line something to lose: the check at the end finds it empty only if PostNotice()
    // removed this text. Kind 3 is left out there, since it puts its own text on the line.
    MainBottomLine().SetText("old");
    Notices::PostNotice(m_state.RoomInfo, kind, "a\r\nb");
    if (MainBottomLine().Active())
        Record("bottom " + MainBottomLine().Text());
    QCOMPARE(Effects(), effects);
    // Every notice that is shown starts from an empty bottom line.
    if (!effects.isEmpty() && kind != 3)
        QCOMPARE(MainBottomLine().Text(), QString());
}

// Lets a short blinking message run out and checks what stays behind: the line is no longer
// active, but its text is shown and is a single space, not an empty string.
void TestServices::bottomLineEnd()
{
    BottomLine& line = MainBottomLine();
    QSignalSpy ended(&line, &BottomLine::End);
    QObject::connect(&line, &BottomLine::End, &m_main, [] { Notices::alMsgEnd(); });
    // The small numbers make the blinking end almost at once, so the wait below is short.
    line.Blink("well done", 2, 1);
    QTRY_COMPARE(ended.count(), 1);
    QVERIFY(!line.Active());
    QVERIFY(line.TextShown());
    QCOMPARE(line.Text(), QStringLiteral(" "));
    // The bottom line is shared by the whole program and m_main lives as long as the test class,
    // so this connection would go on acting in later tests.
    QObject::disconnect(&line, &BottomLine::End, &m_main, nullptr);
}

void TestServices::invitations_data()
{
    QTest::addColumn<int>("setup");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("roomType");
    QTest::addColumn<QStringList>("effects");

    const int ok = int(InvitationAnswer::Accepted);
    const int cancel = int(InvitationAnswer::Refused);
    const int late = int(InvitationAnswer::TimedOut);
    // The time is written in the form exchange() puts in its place. The text is escaped because a
    // chat line is shown as HTML, where a name or grade could otherwise be read as markup.
    const QString missed =
        "lobby.AddChatLine (yyyy-mm-dd hh:mm) " +
        MessageText(
            1846, {GetDisplayName(m_state.MyInfo.DisplayKey, "lee", "Lee", "k"), GetGradeText(35)})
            .toHtmlEscaped();

    // The third character of the room type decides who creates the room: 1 the game side, 9 the
    // community side, r the review side. Hall 12, room 33 and the password pw are taken from the
    // invitation's frame.
    QTest::newRow("accepted game room")
        << 0 << ok << "ab1def" << QStringList{"game.CreateGameRoom 12,4,0,ab1def,,pw,33"};
    QTest::newRow("accepted chat room")
        << 0 << ok << "ab9def" << QStringList{"community.CreateChatRoom 12,4,0,ab9def,,pw,33"};
    QTest::newRow("accepted lecture room")
        << 0 << ok << "abrdef" << QStringList{"review.CreateVoiceLectureRoom 12,4,0,abrdef,,pw,33"};
    // With no type there is no third character to look at, and a game room is created.
    QTest::newRow("accepted without a room type")
        << 0 << ok << "" << QStringList{"game.CreateGameRoom 12,4,0,,,pw,33"};
    // A closed hall and an unlisted one end the same way: a notice, no room, and no frame to the
    // inviter.
    QTest::newRow("accepted into a closed hall")
        << int(HallClosed) << ok << "ab1def" << QStringList{notice(3, text2(15))};
    QTest::newRow("accepted into an unlisted hall")
        << int(HallUnlisted) << ok << "ab1def" << QStringList{notice(3, text2(15))};
    // A refusal goes back to the inviter as 1/13. Letting the question run out sends the same
    // frame and leaves a line about the missed invitation in the lobby chat.
    QTest::newRow("cancelled") << 0 << cancel << "ab1def" << QStringList{sent(1, 13, "|lee|321|")};
    QTest::newRow("left for 25 seconds")
        << 0 << late << "ab1def" << QStringList{missed, sent(1, 13, "|lee|321|")};
}

// Each row gets the same invitation from lee; only the answer, the room type and the state of the
// hall differ.
void TestServices::invitations()
{
    QFETCH(int, setup);
    QFETCH(int, answer);
    QFETCH(QString, roomType);
    QFETCH(QStringList, effects);
    applySetup(setup);
    m_fakes->community.invitationAnswers = {InvitationAnswer(answer)};
    const QString name = GetDisplayName(m_state.MyInfo.DisplayKey, "lee", "Lee", "k");
    const QString question = text(1409, name, GetGradeText(35));
    QStringList got = exchange(
        0, 1, 19, Codec::Encode("|12|33|pw|lee|Lee||35|k|come & see <b>|" + roomType + "|"));
    // The question is the first effect in every row, so it is checked once here and taken off, and
    // the rest is compared with the row. The inviter's text keeps its "&" and "<b>" unchanged, and
    // the limit of 25000 ms is the 25 seconds named in the table.
    QCOMPARE(got.takeFirst(), "community.AskInvitation " + MessageText(1410) + "/" + name + "/" +
                                  question + "~ ~come & see <b>/25000ms");
    QCOMPARE(got, effects);
}

// A second invitation arrives while the first one's question is open: it is
// refused without a question of its own, and the first is answered as usual.
void TestServices::invitationDuringInvitation()
{
    FakeCommunity& community = m_fakes->community;
    // The second answer is there only in case the second invitation does ask; the count of one
    // question below would then fail.
    community.invitationAnswers = {InvitationAnswer::TimedOut, InvitationAnswer::Refused};
    // Runs inside the first question, while the handler of the first invitation has not yet
    // returned. Waiting with qWaitFor() runs the event loop, so the client takes in the second
    // frame right there.
    community.whileAsked = [this] {
        m_server.lastConnection()->sendFrame(0, 1, 19, 1, "|12|34||park|Park||20|k|two|ab1|");
        // Waits for the refusal itself, a 1/13 to park, so the first question stays open until the
        // second invitation is dealt with.
        QVERIFY(QTest::qWaitFor([&] {
            return std::any_of(m_server.frames().cbegin(), m_server.frames().cend(),
                               [](const RecordedFrame& f) {
                                   return f.url.Minor == 13 && f.url.Body.startsWith("|park|");
                               });
        }));
    };
    const QStringList got = exchange(0, 1, 19, "|12|33||lee|Lee||35|k|one|ab1|");
    QCOMPARE(got.filter("community.AskInvitation").size(), 1);
    // Park's refusal went out while lee's question was still open, so it has to come first.
    QCOMPARE(got.filter("sent"),
             (QStringList{sent(1, 13, "|park|321|"), sent(1, 13, "|lee|321|")}));
    // Only the question that ran out leaves a missed line, and the name in it has to be lee's.
    QCOMPARE(got.filter("lobby.AddChatLine").size(), 1);
    QVERIFY(got.filter("lobby.AddChatLine")
                .first()
                .contains(GetDisplayName(m_state.MyInfo.DisplayKey, "lee", "Lee", "k")));
}

// The rows fit two rules. From 15:00 to midnight each minute asks, so 15:01 and 23:59 do as well.
// At other times only the quarter hours ask: 09:15 and 14:45 do, 09:16 and 14:59 do not.
void TestServices::statisticsTimer_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<bool>("asks");
    QTest::newRow("14:59") << QTime(14, 59) << false;
    QTest::newRow("15:00") << QTime(15, 0) << true;
    QTest::newRow("15:01") << QTime(15, 1) << true;
    QTest::newRow("23:59") << QTime(23, 59) << true;
    QTest::newRow("00:00") << QTime(0, 0) << true;
    QTest::newRow("09:15") << QTime(9, 15) << true;
    QTest::newRow("09:16") << QTime(9, 16) << false;
    QTest::newRow("14:45") << QTime(14, 45) << true;
}

void TestServices::statisticsTimer()
{
    QFETCH(QTime, time);
    QFETCH(bool, asks);
    SiteName = "adminu";
    // A fixed date and time make the row independent of when the test runs.
    Notices::SetClock([time] { return QDateTime(QDate(2024, 3, 5), time); });
    Notices::Timer1Timer(m_state);
    // The phase becomes 1 at each tick tested, also at one that asks for nothing.
    QCOMPARE(m_state.StatisticsPhase, 1);
    QCOMPARE(sentFrames(), asks ? QStringList{sent(1, 31, "")} : QStringList{});
}

// Follows one total from the timer to the operator's log: a tick asks for it, the reply adds a
// line to the file and ends the phase, and a later reply goes to the dialog.
void TestServices::statisticsLog()
{
    SiteName = "adminu";
    StartUp::CreateOperatorFiles(m_state.ProgramDir, SiteName);
    // split() yields one piece more than there are line feeds, so two ended lines give three
    // pieces and the result 2. A file that cannot be opened gives -1, which no expected count
    // equals.
    auto lines = [this] {
        QFile file(Notices::TotalUsersFile(m_state.ProgramDir));
        return file.open(QIODevice::ReadOnly) ? file.readAll().split('\n').size() - 1 : -1;
    };
    QCOMPARE(Notices::TotalUsersFile(m_state.ProgramDir), m_state.ProgramDir + "TotalUser.txt");
    QCOMPARE(lines(), 2);
    m_fakes->lobby.rooms = 4;
    m_fakes->lobby.waiting = 9;
    QDateTime now(QDate(2024, 3, 5), QTime(14, 59));
    // The clock reads the variable by reference, so moving now by 60 seconds below takes the timer
    // from 14:59, where it is silent, to 15:00, where it asks.
    Notices::SetClock([&now] { return now; });

    Notices::Timer1Timer(m_state);
    QCOMPARE(sentFrames(), QStringList());
    now = now.addSecs(60);
    Notices::Timer1Timer(m_state);
    QCOMPARE(sentFrames(), QStringList{sent(1, 31, "")});
    QCOMPARE(exchange(0, 1, 31, "|321|"), QStringList());
    // Back at 0, the phase no longer claims the next total for the log, which is why 322 opens the
    // dialog.
    QCOMPARE(m_state.StatisticsPhase, 0);
    QFile file(Notices::TotalUsersFile(m_state.ProgramDir));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Piece 2 is the first line after the two the file began with. It holds the total 321 from the
    // reply and the fake lobby's 4 rooms and 9 waiting. Lines end in carriage return and line
    // feed, and splitting at the line feed leaves the "\r".
    QCOMPARE(file.readAll().split('\n').value(2),
             QByteArray("2024-03-05 15:00     321     4     9\r"));
    // A total asked for from the menu meanwhile shows the dialog instead.
    QCOMPARE(exchange(0, 1, 31, "|322|"), QStringList{"community.ShowTotalUsers 322"});
    // Still three lines: the total shown in the dialog was not logged.
    QCOMPARE(lines(), 3);
}

// Offers seven rooms, 21 to 27, to a teaching window with six boards. Boards fill in the order the
// rooms come, so board 1 gets room 21 and board 6 room 26, and the seventh room is dropped.
void TestServices::teachingBoards()
{
    m_fakes->review.teachingOpen = true;
    RecordingWindow teaching("T");
    m_fakes->review.teaching = teaching.handle;
    for (int room = 21; room <= 27; ++room)
        exchange(0, 5, 7, QStringLiteral("|7|0|%1|t||ab9def|").arg(room).toLatin1());
    QCOMPARE(m_state.BadukRoom.Count, 6);
    for (int board = 1; board <= 6; ++board) {
        QCOMPARE(m_state.BadukRoom.RoomNo[board], 20 + board);
        // The frame names no players, so a new board shows this text as black's id and has no
        // grade.
        QCOMPARE(m_state.BadukRoom.BlackId[board], MessageText(1430));
        QCOMPARE(m_state.BadukRoom.BlackGrade[board], QString());
    }
    // Boards count from 1, which leaves 0 free to say that no board holds the room.
    QCOMPARE(m_state.BadukRoom.FindTeachBoard(27), 0);
}

void TestServices::teachingBoardChecks()
{
    m_fakes->review.teachingOpen = true;
    RecordingWindow teaching("T");
    m_fakes->review.teaching = teaching.handle;
    QList<RecordedFrame> frames;
    QStringList got;
    for (int room = 21; room <= 27; ++room)
        got << exchange(0, 5, 7, QStringLiteral("|7|0|%1|t|pw|ab9def|").arg(room).toLatin1());
    QStringList expected;
    // Each of the six boards is shown and then entered with a 4/8 carrying hall, room and
    // password. Room 27 finds no free board and adds nothing.
    for (int board = 1; board <= 6; ++board)
        expected << QStringLiteral("review.ShowTeachBoard %1").arg(board)
                 << sent(4, 8, QStringLiteral("|7|%1|pw|").arg(20 + board));
    QCOMPARE(got, expected);

    // The entry goes out with the teaching window's handle as its route.
    m_state.BadukRoom.Clear();
    // The third value tells an observer, 0, from a player, 1, and the last one is the room, 30
    // here. It takes board 1 and keeps it through the steps below.
    Teaching::OpenTeachingBoard(m_state, {7, 3, 0, "ab1", "t", "", 30});
    sentFrames(&frames);
    QCOMPARE(frames.size(), 1);
    QCOMPARE(frames.first().url.Route, teaching.handle);

    // An observer's board obeys the watch limit and skips a room already open.
    Effects().clear();
    m_state.RoomInfo.AppendRoomWindow(m_a->handle, 7, 12, false, QString());
    // Room 12 is already open in window A, so this call leaves no trace in the expected list.
    Teaching::OpenTeachingBoard(m_state, {7, 3, 0, "ab1", "t", "", 12});
    m_state.RoomInfo.AppendRoomWindow(m_a->handle, 7, 13, false, QString());
    // With rooms 12 and 13 both registered the limit is reached, and room 14 gets only the notice.
    Teaching::OpenTeachingBoard(m_state, {7, 3, 0, "ab1", "t", "", 14});
    // A player's board closes every room window first.
    Teaching::OpenTeachingBoard(m_state, {7, 3, 1, "ab1", "t", "", 15});
    // Room 15 gets board 2, since room 30 still holds board 1.
    QCOMPARE(Effects() + sentFrames(),
             (QStringList{notice(3, text2(28)), "login.CloseAllRoomWindows 0",
                          "review.ShowTeachBoard 2", sent(4, 8, "|7|15||")}));
}

void TestServices::teachingAndObservationWindows()
{
    Teaching::OpenTeachingRoom();
    Teaching::OpenMultiView();
    QVERIFY(m_fakes->review.observationOpen);
    // Marks the observation window as closed, so the second call has to open it again; the log
    // therefore holds that entry twice.
    m_fakes->review.observationOpen = false;
    Teaching::OpenMultiView();
    QVERIFY(m_fakes->review.observationOpen);
    // Only one 4/5 goes out for the three calls, with the hall 7 that init() entered.
    QCOMPARE(Effects() + sentFrames(),
             (QStringList{"review.OpenTeachingWindow", "review.OpenObservationWindow",
                          "review.OpenObservationWindow", sent(4, 5, "|7|")}));
}

// Teaching replies name a board by its room number; once teaching is over a
// late one must reach no window, whatever windows are open.
void TestServices::lateTeachingReply()
{
    std::vector<std::unique_ptr<RecordingWindow>> windows;
    for (int i = 0; i < 40; ++i) {
        windows.push_back(std::make_unique<RecordingWindow>(QString::number(i)));
        // Handles start at 1073741824, so a room number from 1 to 40 used as a route can never
        // equal a window's handle.
        QVERIFY(windows.back()->handle >= (1 << 30));
    }
    m_fakes->review.teachingOpen = true;
    m_fakes->review.teaching = windows.front()->handle;
    // While teaching is open, a frame with route 12 reaches the teaching window, which is the one
    // named "0", and not a window picked by that number.
    QCOMPARE(exchange(12, 5, 32, "|9|99|move|"), QStringList{"0<-32/0:|9|99|move|"});
    m_fakes->review.teachingOpen = false;
    // Tries each room number from 1 to 40 as a route for both kinds of late reply; all forty
    // windows have to stay silent.
    for (int room = 1; room <= 40; ++room) {
        QCOMPARE(exchange(room, 5, 20, "|7|12|header|"), QStringList());
        QCOMPARE(exchange(room, 5, 21, "|7|12|moves|"), QStringList());
    }
}

// The windows of this test are widgets, so it needs the full application object that this macro
// creates.
QTEST_MAIN(TestServices)
#include "tst_services.moc"
