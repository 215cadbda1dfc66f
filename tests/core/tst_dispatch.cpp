/*
 * Checks what the client does for frames from the server: which window gets the body, which
 * service is called, which box appears and what is sent back. The main test is table-driven: a row
 * gives a starting state, a frame and the complete list of effects, and frames() builds the state,
 * sends the frame over a local connection and compares. Fakes and recording windows write to the
 * shared Effects() list; changed state fields and the frames sent back are appended to a copy of
 * it. The smaller tests hand frames to a dispatcher of their own.
 */
#include "../TestClientState.h"
#include "Catalogue.h"
#include "Codec.h"
#include "DispatchFakes.h"
#include "LobbyHalls.h"
#include "MemberServices.h"
#include "Sites.h"
#include "TestServer.h"
#include "dispatch/Dispatcher.h"
#include "net/TComm.h"
#include "protocol/Builders.h"
#include "records/MenuInfo.h"
#include "records/Ranks.h"
#include "records/RoomTable.h"
#include "records/ServiceRecords.h"
#include "session/TMyInfo.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Conditions a row sets up before its frame arrives.
enum Setup
{
    // Each condition is one bit, so a row can join several: RoomOpen | MultiView is 16 + 64 = 80,
    // and frames() finds both bits set. A new condition needs the next free power of two.
    None = 0,
    InMatchGame = 1,
    AutoMatch = 2,
    Teaching = 4,
    Negotiating = 8,  // window B negotiates
    RoomOpen = 16,    // window A holds room 12 of hall 7
    Blacklisted = 32, // "bad" is on the blacklist
    MultiView = 64,   // the observation window C shows room 12 of hall 7
    WebMode = 128,
    LoggedInAlready = 256,
    ClassOne = 512,    // member class "12"
    ClassThree = 1024, // member class "31"
    Silent = 2048,     // the silent-room flag is set
};

// Routing values of a row: the handles of windows A and B.
constexpr int RouteA = -1;
// Handles are known only once the windows exist, so a row holds one of these negative numbers and
// frames() exchanges it for the real handle. Other values, such as 12 or 77, go out as they are.
constexpr int RouteB = -2;
constexpr int RouteC = -3;

// Builds the entry a message box leaves in Effects(), for a box at position 0,0: box(4, 2, 0, "x")
// gives "box 4/2/0,0/0s:x". The text is filled in last, so a percent sign followed by a digit
// inside it isn't taken for a placeholder.
QString box(int kind, int buttons, int timeout, const QString& text)
{
    return QStringLiteral("box %1/%2/0,0/%3s:%4").arg(kind).arg(buttons).arg(timeout).arg(text);
}

// The common case, kind 3 with one button: notice(3, "hi") gives "box 3/1/0,0/3s:hi". A timeout of
// 0 is used for boxes that stay.
QString notice(int timeout, const QString& text)
{
    return box(3, 1, timeout, text);
}

// The main window's frame, for boxes placed at its lower right.
const QRect MainFrame(100, 50, 800, 600);

// Gives the text expected for a server error, with its code in parentheses. For a code the client
// doesn't know, the server's own text remains, as in "(98765)t".
QString err(const QString& code, const QString& serverText)
{
    // A copy, because GetServerErrorText gets the server's text through this variable and may
    // replace it.
    QString text = serverText;
    GetServerErrorText(code, text);
    return "(" + code + ")" + text;
}

} // namespace

// The connection, dispatcher and subscriptions are made once for the class, while init sets the
// client state again before each row.
class TestDispatch : public QObject
{
    Q_OBJECT
    TestClientState m_state;
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void frames_data();
    void frames();
    void bindings();
    void operatorBusyOnce();
    void roomMinors_data();
    void roomMinors();

private:
    TestServer m_server;
    TComm m_comm;
    // Declared after the connection and so destroyed before it.
    Dispatcher m_dispatcher{m_state};
    // The lobby's halls take the hall frames.
    LobbyHalls m_halls{m_state};
    QWidget m_main;
    QTemporaryDir m_logDir;
};

void TestDispatch::initTestCase()
{
    SiteName = "quibbaduk";
    QVERIFY(m_server.listen());
    m_dispatcher.Bind(&m_comm);
    // The dispatcher's routes also take handlers from outside: the halls and the member services
    // join here once, for the whole table. The dispatchers made inside the smaller tests go
    // without them.
    m_halls.Subscribe(m_dispatcher.Routes());
    MemberServices::SubscribeReplies(m_state, m_dispatcher.Routes());
    // Fixed because the row "friend connected" calculates the place of its box from this
    // rectangle.
    m_main.setGeometry(MainFrame);
    // The toolbar's settings button, enabled after a login.
    (new QPushButton(&m_main))->setObjectName("fbtnSet");
    m_dispatcher.SetMainWindow(&m_main);
    // Connecting comes last, when the handlers are in place.
    QVERIFY(m_server.connectClient(m_comm));
}

// Ends the connection while the dispatcher and the state it works on still exist.
void TestDispatch::cleanupTestCase()
{
    m_comm.Disconnect();
}

// Runs before each row. A row may change site, login mode, rooms or member data, so these get
// their values again here and not in initTestCase.
void TestDispatch::init()
{
    m_state.Fresh();
    // The engine editions' log file goes to a folder of the test's own.
    m_state.ProgramDir = m_logDir.path() + QLatin1Char('/');
    m_state.RoomInfo = TRoomInfo();
    m_state.ViewBadukRoom.Clear();
    m_state.BadukRoom.Clear();
    m_state.GroupInfo = TGroupInfo();
    m_state.MyInfo = TMyInfo();
    // The id and password turn up in the expected login frame, "|kim|pw|". The id also decides
    // which avatar and which room entry count as the member's own.
    m_state.MyInfo.UserId = "kim";
    m_state.MyInfo.Password = "pw";
    SiteName = "quibbaduk";
    m_state.LoginMode = "client";
    // Hall 7 of kind 3 is listed and was entered last.
    m_state.MenuInfo = TMenuInfo();
    // The list starts at index 1. Frames that name hall 7 get its kind, 3, from here.
    m_state.MenuInfo.HallNo[1] = 7;
    m_state.MenuInfo.HallKind[1] = 3;
    // These three values explain the "7,3,1" in rows whose frame doesn't carry hall, kind and
    // class itself.
    m_state.MenuInfo.EnteredHall = 7;
    m_state.MenuInfo.EnteredKind = 3;
    m_state.MenuInfo.EnteredClass = 1;
    // Last, so that nothing above leaves an entry in the row's list.
    Effects().clear();
}

// A row reads: site, setup bits, answers to questions, then the frame as route, major, minor,
// status and body, and the expected effects in order. Status 1 is a normal reply; status 0 is an
// error whose body holds the code and the server's text. An empty list of effects demands that
// nothing at all happens.
void TestDispatch::frames_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<int>("setup");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<int>("route");
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("effects");

    const QString ko = "quibbaduk";
    // Serves rows without a question, but also rows whose question is answered no: with the list
    // empty, the fake dialog doesn't say yes.
    const QList<bool> no;
    const QList<bool> yes{true};

    // Connection.
    QTest::newRow("hello accepted logs in")
        << ko << 0 << no << 0 << 0 << 1 << 1 << QByteArray() << QStringList{"sent 1/1:|kim|pw|"};
    // Errors 99 and 109 are let through like an accepted hello, while error 1 below shows a box
    // and sends no login.
    QTest::newRow("hello error 99 still logs in")
        << ko << 0 << no << 0 << 0 << 1 << 0 << QByteArray("|99|x|")
        << QStringList{"sent 1/1:|kim|pw|"};
    QTest::newRow("hello error 109 still logs in")
        << ko << 0 << no << 0 << 0 << 1 << 0 << QByteArray("|109|x|")
        << QStringList{"sent 1/1:|kim|pw|"};
    QTest::newRow("hello error 1 is shown and stays")
        << ko << 0 << no << 0 << 0 << 1 << 0 << QByteArray("|1|bad version|")
        << QStringList{notice(0, err("1", "bad version"))};
    QTest::newRow("server notice is ignored")
        << ko << 0 << no << 0 << 0 << 4 << 1 << QByteArray("|hi|") << QStringList{};

    // Service.
    QTest::newRow("login reply") << ko << 0 << no << 0 << 1 << 1 << 1 << QByteArray("|a|b|")
                                 << QStringList{"login.HandleLoginReply |a|b|"};
    // The code arrives with blanks around it. They stay in the shown "( 203 )", yet the text for
    // 203 is found, so the code is compared without them.
    QTest::newRow("login error 203 with blanks")
        << ko << 0 << no << 0 << 1 << 1 << 0 << QByteArray("| 203 |x|")
        << QStringList{box(4, 1, 3, "( 203 )" + MessageText(1111))};
    // Yes sends 1/3 with the member's id. The reply to that, tested further down, sends the login
    // itself again.
    QTest::newRow("login error 204 answered yes")
        << ko << 0 << yes << 0 << 1 << 1 << 0 << QByteArray("|204|x|")
        << QStringList{box(4, 2, 0, err("204", "x")), "sent 1/3:|kim|"};
    QTest::newRow("login error 204 answered no")
        << ko << 0 << no << 0 << 1 << 1 << 0 << QByteArray("|204|x|")
        << QStringList{box(4, 2, 0, err("204", "x")), "login.Disconnect 2"};
    // In web mode the main window is closed as well, after the connection.
    QTest::newRow("login error 204 answered no in web mode")
        << ko << int(WebMode) << no << 0 << 1 << 1 << 0 << QByteArray("|204|x|")
        << QStringList{box(4, 2, 0, err("204", "x")), "login.Disconnect 2",
                       "login.CloseMainWindow"};
    QTest::newRow("other login error drops the connection")
        << ko << 0 << no << 0 << 1 << 1 << 0 << QByteArray("|98765|server text|")
        << QStringList{notice(0, "(98765)server text"), "login.Disconnect 2"};
    // The same error as in the row above but for minor 12: only a failed login, minor 1, ends the
    // connection.
    QTest::newRow("other service error only shows")
        << ko << 0 << no << 0 << 1 << 12 << 0 << QByteArray("|98765|server text|")
        << QStringList{notice(0, "(98765)server text")};
    QTest::newRow("memo sent") << ko << 0 << no << 0 << 1 << 5 << 1 << QByteArray()
                               << QStringList{notice(3, MessageText2(33))};
    // The reply carries no list, so the client asks for it with 1/10. Adding and deleting a friend
    // do the same, and changes to the blacklist ask with 1/45.
    QTest::newRow("friend changed asks for the list")
        << ko << 0 << no << 0 << 1 << 8 << 1 << QByteArray() << QStringList{"sent 1/10:"};
    // The memo list is requested with 1/4, and MemoRequest is set to 2. Name and id differ in the
    // body: the question shows "Lee", not "lee".
    QTest::newRow("memo arrived, read now")
        << ko << 0 << yes << 0 << 1 << 6 << 1 << QByteArray("|lee|Lee||k|")
        << QStringList{box(4, 2, 0, MessageText(1112, {"Lee"})), "memo request 2", "sent 1/4:"};
    // No question and no box: nothing may interrupt a match game.
    QTest::newRow("memo arrived during a match game")
        << ko << int(InMatchGame) << no << 0 << 1 << 6 << 1 << QByteArray("|lee|Lee||k|")
        << QStringList{};
    // A sender on the blacklist isn't shown to the member; the client answers with 1/46, the
    // sender's id and 1. The rows for one-to-one lines, invitations, negotiations and game offers
    // expect the same answer.
    QTest::newRow("memo from the blacklist is refused")
        << ko << int(Blacklisted) << no << 0 << 1 << 6 << 1 << QByteArray("|bad|B||k|")
        << QStringList{"sent 1/46:|bad|1|"};
    // The text arrives as "1hello" and is shown as "hello", so its first character isn't part of
    // the line. Of the two numbers at the end, the second, 6, is passed on.
    QTest::newRow("one-to-one line")
        << ko << 0 << no << 0 << 1 << 14 << 1 << QByteArray("|lee|Lee||1hello|5|6|")
        << QStringList{"community.PlaceSayWindow", "community.ShowSayWindow",
                       "community.AddSayChatLine lee,6,hello", "keep partner"};
    // The window stays closed, and the sender gets an automatic answer through 1/13. "keep
    // partner" shows that OneToOneMessageSeen is set in this case too.
    QTest::newRow("one-to-one line during a match game is answered")
        << ko << int(InMatchGame) << no << 0 << 1 << 14 << 1 << QByteArray("|lee|Lee||hello|5|6|")
        << QStringList{"keep partner", "sent 1/13:|lee|1" + MessageText2(140) + "|"};
    // This sender gets through during a match game and no automatic answer is sent; an operator's
    // id further down is treated alike.
    QTest::newRow("one-to-one line from master during a match game")
        << ko << int(InMatchGame) << no << 0 << 1 << 14 << 1
        << QByteArray("|master01|M||1hello|5|6|")
        << QStringList{"community.PlaceSayWindow", "community.ShowSayWindow",
                       "community.AddSayChatLine master01,6,hello", "keep partner"};
    QTest::newRow("one-to-one line from the blacklist")
        << ko << int(Blacklisted) << no << 0 << 1 << 14 << 1 << QByteArray("|bad|B||hi|5|6|")
        << QStringList{"sent 1/46:|bad|1|"};
    // The member isn't asked. The reply is the one that the row "invitation" also ends with, but
    // here without a call of AskInvitation.
    QTest::newRow("invitation during a match game is refused")
        << ko << int(InMatchGame) << no << 0 << 1 << 19 << 1 << QByteArray("|1|2|3|lee|")
        << QStringList{"sent 1/13:|lee|321|"};
    QTest::newRow("mail address opens mail")
        << ko << 0 << no << 0 << 1 << 30 << 1 << QByteArray("|lee|lee@example.org|")
        << QStringList{"open mailto:lee@example.org"};
    // In a mailto address a question mark starts header fields such as cc. An address that
    // contains one is dropped without a box, so the server's text can fill in nothing but the
    // recipient.
    QTest::newRow("mail address that could add headers opens nothing")
        << ko << 0 << no << 0 << 1 << 30 << 1 << QByteArray("|lee|a@b.org?cc=x@y.org|")
        << QStringList{};
    QTest::newRow("no mail address") << ko << 0 << no << 0 << 1 << 30 << 1 << QByteArray("|lee||")
                                     << QStringList{notice(3, MessageText2(36))};
    QTest::newRow("refuses to receive")
        << ko << 0 << no << 0 << 1 << 46 << 1 << QByteArray()
        << QStringList{notice(5, MessageText2(256)), "game.CloseMatchMessage"};
    // The frame's route is the handle of the asking window, and the minor becomes the code it
    // receives.
    QTest::newRow("chat-ban list goes to the window that asked")
        << ko << 0 << no << RouteA << 1 << 49 << 1 << QByteArray("|x|")
        << QStringList{"A<-49/0:|x|"};
    QTest::newRow("point transfer shows the whole body")
        << ko << 0 << no << 0 << 1 << 51 << 1 << QByteArray("|done|5|")
        << QStringList{notice(3, "|done|5|")};

    // Hall list, channels, records.
    QTest::newRow("hall list") << ko << 0 << no << 0 << 2 << 1 << 1 << QByteArray("|h|")
                               << QStringList{"lobby.SetHallMenuTabVisible 2 0",
                                              "lobby.SetHallMenuTabVisible 3 0",
                                              "lobby.ClearHallMenus",
                                              "main.ShowPlainMessage " +
                                                  LobbyHalls::NoDefaultHallText(),
                                              "lobby.EnterHall 0,0,0",
                                              "main.ShowScreenPanel 2"};
    QTest::newRow("hall list error") << ko << 0 << no << 0 << 2 << 1 << 0 << QByteArray("|98765|t|")
                                     << QStringList{notice(3, "(98765)t")};
    QTest::newRow("channel chat line") << ko << 0 << no << 0 << 3 << 6 << 1 << QByteArray("|507|c|")
                                       << QStringList{"lobby.HandleChannelMessage 3 |507|c|"};
    // Channel 990 is dropped, while 989, one below it, is still handed to the lobby in the row
    // "channel message 3".
    QTest::newRow("chat line of a channel outside the halls' channels")
        << ko << 0 << no << 0 << 3 << 6 << 1 << QByteArray("|990|c|") << QStringList{};
    QTest::newRow("record list to the window that asked")
        << ko << 0 << no << RouteA << 6 << 1 << 1 << QByteArray("|r|") << QStringList{"A<-1/0:|r|"};
    // Without a route there is no window that asked, and the list isn't given to another one.
    QTest::newRow("record list without a window goes nowhere")
        << ko << 0 << no << 0 << 6 << 1 << 1 << QByteArray("|r|") << QStringList{};
    QTest::newRow("unknown error code shows the server's text")
        << ko << 0 << no << 0 << 6 << 1 << 0 << QByteArray("|98765|no such record|")
        << QStringList{notice(3, "(98765)no such record")};

    // User information.
    QTest::newRow("avatar to the room that asked")
        << ko << 0 << no << RouteB << 7 << 4 << 1 << QByteArray("|lee|120|")
        << QStringList{"B<-4/0:|lee|120|"};
    QTest::newRow("point ranking page") << ko << 0 << no << RouteA << 7 << 10 << 1
                                        << QByteArray("|p|") << QStringList{"A<-10/0:|p|"};
    // After the box the client fetches the member's record again with 7/1, so that the reset
    // becomes visible.
    QTest::newRow("record reset asks for the own record")
        << ko << 0 << no << 0 << 7 << 13 << 1 << QByteArray()
        << QStringList{notice(3, MessageText2(258)), "sent 7/1:|kim|2|"};
    // Code 203 has a text of its own here, 1114. The login error with the same code uses 1111.
    QTest::newRow("user information error 203")
        << ko << 0 << no << 0 << 7 << 1 << 0 << QByteArray("|203|x|")
        << QStringList{notice(3, "(203)" + MessageText(1114))};

    // Rooms.
    QTest::newRow("room list to the lobby")
        << ko << 0 << no << RouteA << 5 << 6 << 1 << QByteArray("|p|") << QStringList{"A<-6/0:|p|"};
    // The route holds the room number 12, not a handle. The window is found by the hall and room
    // at the start of the body, "|7|12|", in the room table.
    QTest::newRow("move by room key")
        << ko << int(RoomOpen) << no << 12 << 5 << 32 << 1 << QByteArray("|7|12|2|3|4|")
        << QStringList{"A<-32/0:|7|12|2|3|4|"};
    // Window A holds the room as well, but only C gets the move: for these frames the observation
    // window comes before the room's own.
    QTest::newRow("move of a room shown in the observation window")
        << ko << int(RoomOpen | MultiView) << no << 12 << 5 << 32 << 1 << QByteArray("|7|12|2|3|4|")
        << QStringList{"C<-32/0:|7|12|2|3|4|"};
    // In teaching mode the move goes to the teaching window, although window A holds the room.
    QTest::newRow("move in teaching mode")
        << ko << int(RoomOpen | Teaching) << no << 12 << 4 << 32 << 1 << QByteArray("|7|12|")
        << QStringList{"T<-32/0:|7|12|"};
    QTest::newRow("move of a room without a window")
        << ko << 0 << no << 12 << 5 << 32 << 1 << QByteArray("|7|12|") << QStringList{};
    QTest::newRow("minor 45 is ignored")
        << ko << int(RoomOpen) << no << 0 << 5 << 45 << 1 << QByteArray("|7|12|") << QStringList{};
    QTest::newRow("minor 95 is ignored")
        << ko << int(RoomOpen) << no << 0 << 5 << 95 << 1 << QByteArray("|7|12|") << QStringList{};
    // The room window is told first, then the box is shown. Codes 405 and 901 are explained to the
    // member; another code, as in "entry error of another code", only reaches the window.
    QTest::newRow("entry error 405")
        << ko << int(RoomOpen) << no << RouteA << 4 << 8 << 0 << QByteArray("|405|x|")
        << QStringList{"A<-999/0:error", notice(3, MessageText2(22))};
    QTest::newRow("entry error 901")
        << ko << int(RoomOpen) << no << RouteA << 8 << 8 << 0 << QByteArray("|901|x|")
        << QStringList{"A<-999/0:error", notice(3, err("901", "x"))};
    // The error becomes an empty move list, so the window that asked gets an answer of the usual
    // kind.
    QTest::newRow("move list error gives an empty list")
        << ko << int(RoomOpen) << no << RouteA << 5 << 21 << 0 << QByteArray("|98765|x|")
        << QStringList{"A<-21/0:"};
    QTest::newRow("entry error to the observation window")
        << ko << 0 << no << RouteC << 5 << 8 << 0 << QByteArray("|98765|x|")
        << QStringList{"C<-999/0:error"};
    // B exists and takes messages, but it isn't in the room table and isn't the observation
    // window, so a room error isn't delivered to it.
    QTest::newRow("entry error to a window that is no room")
        << ko << int(RoomOpen | Negotiating) << no << RouteB << 5 << 8 << 0
        << QByteArray("|98765|x|") << QStringList{};
    QTest::newRow("leaving error shows nothing")
        << ko << 0 << no << RouteA << 5 << 9 << 0 << QByteArray("|98765|x|") << QStringList{};
    // During automatic matching this refusal is expected: no box, and the next game is requested
    // at once.
    QTest::newRow("game request error 414 during automatic matching")
        << ko << int(AutoMatch) << no << 0 << 5 << 14 << 0 << QByteArray("|414|x|")
        << QStringList{"game.CloseMatchMessage", "lobby.RequestNextAutoGame"};
    // The same code outside automatic matching: the member sees the text, and "B<-user" is the
    // user message that tells the negotiation window.
    QTest::newRow("game request error 414 without automatic matching")
        << ko << int(Negotiating) << no << 0 << 5 << 14 << 0 << QByteArray("|414|x|")
        << QStringList{"game.CloseMatchMessage", notice(3, err("414", "x")), "B<-user"};
    // Code 300 stops the matching instead of asking for the next game, so the hall menu comes back
    // and the reason is shown. Code 4 for a game offer does the same.
    QTest::newRow("game request error 300 ends automatic matching")
        << ko << int(AutoMatch) << no << 0 << 5 << 14 << 0 << QByteArray("|300|x|")
        << QStringList{"game.CloseMatchMessage", "lobby.ShowHallMenuPanel",
                       notice(3, err("300", "x"))};
    QTest::newRow("negotiation error 419")
        << ko << int(Negotiating) << no << 0 << 5 << 13 << 0 << QByteArray("|419|x|")
        << QStringList{notice(3, "(419)" + MessageText(1115)), "B<-user"};
    // Code 404 is silent for minor 3, while a failed proposal or game request with 404 shows a
    // text.
    QTest::newRow("other room error 404 is not shown")
        << ko << 0 << no << 0 << 5 << 3 << 0 << QByteArray("|404|x|") << QStringList{};
    // The negotiation window gets these frames under one code, 12, and wparam tells them apart: 1
    // for minors 11, 12, 25 and 26, and 2 for the answers 13 and 27.
    QTest::newRow("proposal to the negotiation window")
        << ko << int(Negotiating) << no << 0 << 5 << 11 << 1 << QByteArray("|7|12|")
        << QStringList{"B<-12/1:|7|12|"};
    QTest::newRow("answer to the negotiation window")
        << ko << int(Negotiating) << no << 0 << 5 << 27 << 1 << QByteArray("|7|12|")
        << QStringList{"B<-12/2:|7|12|"};
    // A proposal looks for a negotiation window first, then for the window that shows the room.
    // With neither, as here, the hall menu is shown and a game room opened for room 12 in the
    // entered hall, "7,3,1".
    QTest::newRow("proposal without a window opens the game")
        << ko << 0 << no << 0 << 5 << 25 << 1 << QByteArray("|7|12|")
        << QStringList{"lobby.ShowHallMenuPanel", "game.CreateGameRoom 7,3,1,,,,12"};
    QTest::newRow("proposal on an engine edition is ignored")
        << "quibai" << int(Negotiating) << no << 0 << 5 << 11 << 1 << QByteArray("|7|12|")
        << QStringList{};
    // Refused before anything else happens: window B gets nothing, and the negotiation flag isn't
    // cleared as it is in the row "negotiation opened".
    QTest::newRow("negotiation opened by the blacklist")
        << ko << int(Negotiating | Blacklisted) << no << 0 << 5 << 12 << 1 << QByteArray("|bad|12|")
        << QStringList{"sent 1/46:|bad|1|"};
    // The body gives hall 7, class 0, room 12, title, password and options; the kind 3 comes from
    // the hall list. "ab9def" here and "ab1def" below differ only in the third character, and that
    // makes one a chat room and the other a game room.
    QTest::newRow("created chat room")
        << ko << 0 << no << 0 << 5 << 7 << 1 << QByteArray("|7|0|12|title|pw|ab9def|")
        << QStringList{"community.CreateChatRoom 7,3,0,ab9def,title,pw,12"};
    QTest::newRow("created lecture room")
        << ko << 0 << no << 0 << 9 << 7 << 1 << QByteArray("|7|0|12|t||abrdef|")
        << QStringList{"review.CreateVoiceLectureRoom 7,3,0,abrdef,t,,12"};
    QTest::newRow("created game room")
        << ko << 0 << no << 0 << 5 << 7 << 1 << QByteArray("|7|0|12|t||ab1def|")
        << QStringList{"game.CreateGameRoom 7,3,0,ab1def,t,,12"};
    // The same options as the chat room's, but in teaching mode the teaching board opens and the
    // client sends 4/8 for the new room.
    QTest::newRow("created room in teaching mode")
        << ko << int(Teaching) << no << 0 << 5 << 7 << 1 << QByteArray("|7|0|12|t||ab9def|")
        << QStringList{"review.ShowTeachBoard 1", "sent 4/8:|7|12||"};
    // This body has no hall and room in it, so the room number is taken from the route.
    QTest::newRow("game header in teaching mode")
        << ko << int(Teaching) << no << 12 << 5 << 20 << 1 << QByteArray("|h|")
        << QStringList{"review.ReceiveTeachingGameHeader 12 |h|"};
    // B is named by the route, yet A gets the frame: a seat state is delivered by the hall and
    // room in the body.
    QTest::newRow("seat state by room key")
        << ko << int(RoomOpen) << no << RouteB << 9 << 23 << 1 << QByteArray("|7|12|s|")
        << QStringList{"A<-23/0:|7|12|s|"};
    // The last field decides: 0 only shows a box, 1 goes to the room window. There it arrives with
    // code 27, not with its own minor 31.
    QTest::newRow("rematch declined")
        << ko << int(RoomOpen) << no << 0 << 5 << 31 << 1 << QByteArray("|7|12|0|")
        << QStringList{notice(3, MessageText(1842))};
    QTest::newRow("rematch accepted") << ko << int(RoomOpen) << no << 0 << 5 << 31 << 1
                                      << QByteArray("|7|12|1|") << QStringList{"A<-27/0:|7|12|1|"};
    // With route 0 the frame goes to the lecture window; with a route it goes to the window that
    // asked.
    QTest::newRow("voice lecture without a route")
        << ko << 0 << no << 0 << 9 << 79 << 1 << QByteArray("|v|") << QStringList{"L<-79/0:|v|"};
    // The id in the body is the member's own, so an open game offer is closed before the room
    // window learns of the entry.
    QTest::newRow("entry of the member closes the game offer")
        << ko << int(RoomOpen) << no << 0 << 5 << 8 << 1 << QByteArray("|7|12|kim|")
        << QStringList{"game.CloseMatchMessage", "A<-8/0:|7|12|kim|"};

    // Service minors, each to its handler.
    QTest::newRow("forced login reply logs in again")
        << ko << 0 << no << 0 << 1 << 3 << 1 << QByteArray() << QStringList{"sent 1/1:|kim|pw|"};
    // Member class "12" sets the logged-in flag. "logged in" stands before the login frame only
    // because frames() appends sent frames last; the row doesn't prove which happened first.
    QTest::newRow("forced login reply, member class 1")
        << ko << int(ClassOne) << no << 0 << 1 << 3 << 1 << QByteArray()
        << QStringList{"logged in", "sent 1/1:|kim|pw|"};
    // Member class "31" on this site leaves the flag alone and sends the login.
    QTest::newRow("forced login reply on site 4, member class 3")
        << "quibeng" << int(ClassThree) << no << 0 << 1 << 3 << 1 << QByteArray()
        << QStringList{"sent 1/1:|kim|pw|"};
    // Already logged in, member class "31" has the flag cleared and no login sent.
    QTest::newRow("forced login reply when logged in, member class 3")
        << ko << int(LoggedInAlready | ClassThree) << no << 0 << 1 << 3 << 1 << QByteArray()
        << QStringList{"logged out"};
    // The operator edition sets the flag for the class that the site two rows above doesn't set it
    // for.
    QTest::newRow("forced login reply on an operator edition")
        << "admin" << int(ClassThree) << no << 0 << 1 << 3 << 1 << QByteArray()
        << QStringList{"logged in", "sent 1/1:|kim|pw|"};
    QTest::newRow("memo list") << ko << 0 << no << 0 << 1 << 4 << 1 << QByteArray("|1|m|")
                               << QStringList{"community.AddMemos 0,1 |1|m|",
                                              "community.ShowMemoList 600,120"};
    QTest::newRow("memo arrived, read later")
        << ko << 0 << no << 0 << 1 << 6 << 1 << QByteArray("|lee|Lee||k|")
        << QStringList{box(4, 2, 0, MessageText(1112, {"Lee"}))};
    QTest::newRow("friend added asks for the list")
        << ko << 0 << no << 0 << 1 << 7 << 1 << QByteArray() << QStringList{"sent 1/10:"};
    QTest::newRow("friend deleted asks for the list")
        << ko << 0 << no << 0 << 1 << 9 << 1 << QByteArray() << QStringList{"sent 1/10:"};
    QTest::newRow("friend list") << ko << 0 << no << 0 << 1 << 10 << 1 << QByteArray("|f|")
                                 << QStringList{"community.ShowFriendList |f|"};
    const QString connected = MessageText(1113, {"Lee"});
    // The box sits at the lower right of the main window: x = 100 + 800 - 270 = 630 and y = 50 +
    // 600 - 120 = 530. The chat line starts with the current time, which frames() replaces by a
    // fixed text.
    QTest::newRow("friend connected")
        << ko << 0 << no << 0 << 1 << 11 << 1 << QByteArray("|lee|Lee|k|")
        << QStringList{"lobby.AddChatLine (yyyy-mm-dd hh:mm) " + connected,
                       QStringLiteral("box 3/1/%1,%2/3s:")
                               .arg(MainFrame.left() + MainFrame.width() - 270)
                               .arg(MainFrame.top() + MainFrame.height() - 120) +
                           connected};
    // The line still goes to the lobby chat; only the box is left out.
    QTest::newRow("friend connected during a match game")
        << ko << int(InMatchGame) << no << 0 << 1 << 11 << 1 << QByteArray("|lee|Lee|k|")
        << QStringList{"lobby.AddChatLine (yyyy-mm-dd hh:mm) " + connected};
    QTest::newRow("user search result") << ko << 0 << no << 0 << 1 << 12 << 1 << QByteArray("|s|")
                                        << QStringList{"community.ShowSearchResults 1 |s|"};
    // The id isn't ASCII, so the body must be encoded as it is on the wire; a plain literal would
    // not match the client's decoding.
    QTest::newRow("one-to-one line from the operator during a match game")
        << ko << int(InMatchGame) << no << 0 << 1 << 14 << 1
        << Codec::Encode(QString::fromUtf8("|운영자01|O||1hello|5|6|"))
        << QStringList{"community.PlaceSayWindow", "community.ShowSayWindow",
                       QString::fromUtf8("community.AddSayChatLine 운영자01,6,hello"),
                       "keep partner"};
    // The first field 1 confirms the call. With 0 the second field is shown, and 0 with an empty
    // text is the busy case that operatorBusyOnce tests.
    QTest::newRow("operator call transmitted")
        << ko << 0 << no << 0 << 1 << 15 << 1 << QByteArray("|1||")
        << QStringList{notice(3, MessageText2(35))};
    QTest::newRow("operator call answered with a text")
        << ko << 0 << no << 0 << 1 << 15 << 1 << QByteArray("|0|call later|")
        << QStringList{notice(3, "call later")};
    QTest::newRow("operator call ignored without the member's consent")
        << ko << 0 << no << 0 << 1 << 16 << 1 << QByteArray("|c|") << QStringList{};
    QTest::newRow("invitation") << ko << 0 << no << 0 << 1 << 19 << 1 << QByteArray("|1|2|3|lee|")
                                << QStringList{"community.AskInvitation " + MessageText(1410) +
                                                   "/lee/" +
                                                   MessageText(1409, {"lee", GetGradeText(0)}) +
                                                   "~ ~/25000ms",
                                               "sent 1/13:|lee|321|"};
    // Both conditions hold, and the blacklist decides: the answer is 1/46 and not the 1/13 of the
    // match-game row.
    QTest::newRow("invitation from the blacklist")
        << ko << int(Blacklisted | InMatchGame) << no << 0 << 1 << 19 << 1
        << QByteArray("|1|2|3|bad|") << QStringList{"sent 1/46:|bad|1|"};
    // The box still appears, with an empty text: the single field "b" isn't the part that is
    // shown.
    QTest::newRow("broadcast") << ko << 0 << no << 0 << 1 << 28 << 1 << QByteArray("|b|")
                               << QStringList{notice(3, "")};
    // Minors 12 and 29 share one display function; the number in front of the body, 1 or 2, tells
    // it which search it was.
    QTest::newRow("search result by mode")
        << ko << 0 << no << 0 << 1 << 29 << 1 << QByteArray("|s|")
        << QStringList{"community.ShowSearchResults 2 |s|"};
    QTest::newRow("total users") << ko << 0 << no << 0 << 1 << 31 << 1 << QByteArray("|t|")
                                 << QStringList{"community.ShowTotalUsers t"};
    // "club list" means that ClubListReceived was set. The third field decides: 2 sets it, while 1
    // in the next row only shows the list.
    QTest::newRow("club member list of two")
        << ko << 0 << no << 0 << 1 << 35 << 1 << QByteArray("|c|x|2|")
        << QStringList{"community.ShowClubMemberList |c|x|2|", "club list"};
    QTest::newRow("club member list of one")
        << ko << 0 << no << 0 << 1 << 35 << 1 << QByteArray("|c|x|1|")
        << QStringList{"community.ShowClubMemberList |c|x|1|"};
    QTest::newRow("club chat line")
        << ko << 0 << no << 0 << 1 << 38 << 1 << QByteArray("|l|")
        << QStringList{"community.ShowClubChat", "community.AddClubChatLine |l|"};
    QTest::newRow("club memo sent") << ko << 0 << no << 0 << 1 << 39 << 1 << QByteArray()
                                    << QStringList{notice(3, MessageText2(37))};
    // The first field is the number of clubs, followed by number and name. The first club is
    // stored at index 1.
    QTest::newRow("club list") << ko << 0 << no << 0 << 1 << 40 << 1 << QByteArray("|1|44|S|")
                               << QStringList{"club 44 S"};
    QTest::newRow("total count") << ko << 0 << no << 0 << 1 << 41 << 1 << QByteArray("|n|")
                                 << QStringList{"lobby.ShowTotalLabel"};
    QTest::newRow("blacklist entry added asks for the list")
        << ko << 0 << no << 0 << 1 << 42 << 1 << QByteArray() << QStringList{"sent 1/45:"};
    QTest::newRow("blacklist entry deleted asks for the list")
        << ko << 0 << no << 0 << 1 << 44 << 1 << QByteArray() << QStringList{"sent 1/45:"};
    QTest::newRow("blacklist") << ko << 0 << no << 0 << 1 << 45 << 1 << QByteArray("|b|")
                               << QStringList{"community.ShowBlackList |b|"};
    QTest::newRow("service minor 2 is ignored")
        << ko << 0 << no << 0 << 1 << 2 << 1 << QByteArray("|x|") << QStringList{};

    // Channel minors.
    QTest::newRow("channel message 2") << ko << 0 << no << 0 << 3 << 2 << 1 << QByteArray("|500|c|")
                                       << QStringList{"lobby.HandleChannelMessage 1 |500|c|"};
    QTest::newRow("channel message 3") << ko << 0 << no << 0 << 3 << 3 << 1 << QByteArray("|989|c|")
                                       << QStringList{"lobby.HandleChannelMessage 4 |989|c|"};
    QTest::newRow("channel message 4") << ko << 0 << no << 0 << 3 << 4 << 1 << QByteArray("|600|c|")
                                       << QStringList{"lobby.HandleChannelMessage 2 |600|c|"};
    QTest::newRow("channel message 7 is ignored")
        << ko << 0 << no << 0 << 3 << 7 << 1 << QByteArray("|c|") << QStringList{};
    QTest::newRow("one-line mode") << ko << 0 << no << 0 << 3 << 8 << 1 << QByteArray("|507|1|")
                                   << QStringList{"lobby.SetOneLineMode |507|1|"};
    QTest::newRow("channel error") << ko << 0 << no << 0 << 3 << 6 << 0 << QByteArray("|98765|t|")
                                   << QStringList{notice(3, "(98765)t")};

    // Record minors.
    QTest::newRow("record search page")
        << ko << 0 << no << RouteA << 6 << 2 << 1 << QByteArray("|s|") << QStringList{"A<-2/0:|s|"};
    QTest::newRow("one record") << ko << 0 << no << RouteA << 6 << 3 << 1 << QByteArray("|g|")
                                << QStringList{"A<-3/0:|g|"};

    // User-information minors.
    QTest::newRow("user record") << ko << 0 << no << RouteA << 7 << 1 << 1 << QByteArray("|4|lee|")
                                 << QStringList{"A<-701/0:|4|lee|"};
    // Route 77 belongs to no window here, and the profile is still shown: the community service
    // takes it whatever the route.
    QTest::newRow("user profile") << ko << 0 << no << 77 << 7 << 2 << 1 << QByteArray("|p|")
                                  << QStringList{"community.ShowUserProfile |p|"};
    QTest::newRow("own information changed") << ko << 0 << no << 0 << 7 << 3 << 1 << QByteArray()
                                             << QStringList{notice(3, MessageText2(38))};
    // Route 0 and the member's own id: the number is kept in MyInfo and no window is told.
    QTest::newRow("own avatar of the login")
        << ko << 0 << no << 0 << 7 << 4 << 1 << QByteArray("|kim|120|")
        << QStringList{"own avatar 120"};
    QTest::newRow("ranking page") << ko << 0 << no << RouteA << 7 << 6 << 1 << QByteArray("|r|")
                                  << QStringList{"A<-6/0:|r|"};
    QTest::newRow("greeting macros") << ko << 0 << no << 0 << 7 << 9 << 1 << QByteArray("|g|")
                                     << QStringList{"greeting macro g"};
    QTest::newRow("betting status") << ko << 0 << no << RouteA << 7 << 11 << 1 << QByteArray("|b|")
                                    << QStringList{"A<-11/0:|b|"};
    QTest::newRow("chat macros") << ko << 0 << no << 0 << 7 << 16 << 1 << QByteArray("|c|")
                                 << QStringList{"chat macro c"};
    QTest::newRow("bettors of one side") << ko << 0 << no << RouteA << 7 << 17 << 1
                                         << QByteArray("|b|") << QStringList{"A<-17/0:|b|"};
    QTest::newRow("user information minor 8 is ignored")
        << ko << 0 << no << RouteA << 7 << 8 << 1 << QByteArray("|g|") << QStringList{};
    QTest::newRow("user information error")
        << ko << 0 << no << 0 << 7 << 6 << 0 << QByteArray("|98765|t|")
        << QStringList{notice(3, "(98765)t")};

    // Room minors with handlers of their own.
    QTest::newRow("hall entered") << ko << 0 << no << 0 << 5 << 1 << 1 << QByteArray("|7|")
                                  << QStringList{"lobby.RequestHallLists 7,3,1"};
    // The hall frames come with the room majors 4, 5 and 9 in this group; the minor picks the
    // handler.
    QTest::newRow("hall user list") << ko << 0 << no << 0 << 5 << 3 << 1 << QByteArray("|u|")
                                    << QStringList{"lobby.LoadUserListPage |u|"};
    QTest::newRow("hall user changed") << ko << 0 << no << 0 << 4 << 4 << 1 << QByteArray("|7|lee|")
                                       << QStringList{"lobby.UpdateUser |7|lee|"};
    QTest::newRow("hall user left") << ko << 0 << no << 0 << 4 << 5 << 1 << QByteArray("|7|lee|")
                                    << QStringList{"lobby.RemoveUser |7|lee|"};
    QTest::newRow("hall room changed") << ko << 0 << no << 0 << 5 << 76 << 1 << QByteArray("|r|")
                                       << QStringList{"lobby.UpdateRoom |r|"};
    QTest::newRow("hall room removed") << ko << 0 << no << 0 << 9 << 77 << 1 << QByteArray("|r|")
                                       << QStringList{"lobby.RemoveRoom |r|"};
    // The window is told, and then RoomInfo.Negotiating goes to 0. frames() sets it to 1
    // beforehand so that the change can be seen.
    QTest::newRow("negotiation opened")
        << ko << int(Negotiating) << no << 0 << 5 << 12 << 1 << QByteArray("|lee|12|")
        << QStringList{"B<-12/1:|lee|12|", "negotiation flag 0"};
    QTest::newRow("negotiation opened in a room")
        << ko << int(Negotiating) << no << 0 << 5 << 26 << 1 << QByteArray("|lee|12|")
        << QStringList{"B<-12/1:|lee|12|", "negotiation flag 0"};
    QTest::newRow("room proposal to the negotiation window")
        << ko << int(Negotiating) << no << 0 << 5 << 25 << 1 << QByteArray("|7|12|")
        << QStringList{"B<-12/1:|7|12|"};
    QTest::newRow("answer of a new game to the negotiation window")
        << ko << int(Negotiating) << no << 0 << 5 << 13 << 1 << QByteArray("|7|12|")
        << QStringList{"B<-12/2:|7|12|"};
    // No negotiation window, but the room is open: its window gets the proposal as code 27.
    QTest::newRow("proposal without a negotiation window to the room")
        << ko << int(RoomOpen) << no << 0 << 5 << 11 << 1 << QByteArray("|7|12|")
        << QStringList{"A<-27/0:|7|12|"};
    QTest::newRow("proposal without a negotiation window to the observation window")
        << ko << int(RoomOpen | MultiView) << no << 0 << 5 << 13 << 1 << QByteArray("|7|12|")
        << QStringList{"C<-27/0:|7|12|"};
    // A refusal that concerns another member causes neither a box nor a message.
    QTest::newRow("refusal of another member's game request")
        << ko << 0 << no << 0 << 5 << 14 << 1 << QByteArray("|12|lee|") << QStringList{};
    // Declined without asking the member: the answer repeats the 12 and the sender's id from the
    // offer and adds -1 and 0.
    QTest::newRow("game offer while not accepting games")
        << ko << 0 << no << 0 << 5 << 16 << 1 << QByteArray("|12|0|lee|")
        << QStringList{"sent 8/16:|12|lee|-1|0|"};
    // The blacklist is looked at before the question whether games are accepted, so the answer is
    // 1/46 and not 8/16.
    QTest::newRow("game offer from the blacklist")
        << ko << int(Blacklisted) << no << 0 << 5 << 16 << 1 << QByteArray("|7|0|bad|")
        << QStringList{"sent 1/46:|bad|1|"};
    QTest::newRow("thanks points are ignored") << ko << int(RoomOpen) << no << RouteA << 5 << 19
                                               << 1 << QByteArray("|7|12|") << QStringList{};
    QTest::newRow("game header to the room that asked")
        << ko << int(RoomOpen) << no << RouteA << 5 << 20 << 1 << QByteArray("|7|12|h|")
        << QStringList{"A<-20/0:|7|12|h|"};
    QTest::newRow("move list to the room that asked")
        << ko << int(RoomOpen) << no << RouteA << 5 << 21 << 1 << QByteArray("|7|12|m|")
        << QStringList{"A<-21/0:|7|12|m|"};
    // The body names room 12, which is open, but the route decides here, and B isn't a room. A
    // gets nothing either.
    QTest::newRow("game header to a window that is no room")
        << ko << int(RoomOpen) << no << RouteB << 5 << 20 << 1 << QByteArray("|7|12|h|")
        << QStringList{};
    QTest::newRow("move list to the observation window")
        << ko << 0 << no << RouteC << 5 << 21 << 1 << QByteArray("|7|12|m|")
        << QStringList{"C<-21/0:|7|12|m|"};
    QTest::newRow("move list in teaching mode")
        << ko << int(Teaching) << no << 12 << 5 << 21 << 1 << QByteArray("|m|")
        << QStringList{"review.ReceiveTeachingMoveList 12 |m|"};
    // The opposite of a game header: the route names B, but the hall and room in the body decide,
    // so A gets it.
    QTest::newRow("room information by room key")
        << ko << int(RoomOpen) << no << RouteB << 5 << 22 << 1 << QByteArray("|7|12|i|")
        << QStringList{"A<-22/0:|7|12|i|"};
    QTest::newRow("room information of a room shown in the observation window")
        << ko << int(RoomOpen | MultiView) << no << RouteB << 5 << 22 << 1 << QByteArray("|7|12|i|")
        << QStringList{"C<-22/0:|7|12|i|"};
    // In teaching mode the room information goes back to the window in the route, neither to the
    // room's window nor to the teaching window.
    QTest::newRow("room information in teaching mode to the window that asked")
        << ko << int(RoomOpen | Teaching) << no << RouteB << 5 << 22 << 1 << QByteArray("|7|12|i|")
        << QStringList{"B<-22/0:|7|12|i|"};
    // Unlike a move, a seat state goes to the room's own window even while the observation window
    // shows the room.
    QTest::newRow("seat state skips the observation window")
        << ko << int(RoomOpen | MultiView) << no << RouteB << 9 << 23 << 1 << QByteArray("|7|12|s|")
        << QStringList{"A<-23/0:|7|12|s|"};
    QTest::newRow("invitation list to the window that asked")
        << ko << 0 << no << RouteA << 5 << 24 << 1 << QByteArray("|i|")
        << QStringList{"A<-24/0:|i|"};
    // An earlier offer and the result banner are closed before the new offer appears. Room 12, the
    // id, the name and the 9 are taken from the body.
    QTest::newRow("rematch offer")
        << ko << 0 << no << 0 << 5 << 30 << 1 << QByteArray("|12|lee|Lee||0|k|9|")
        << QStringList{"game.CloseMatchMessage", "game.CloseResultBanner",
                       "game.ShowMatchOffer " + MessageText(1037) + "|" +
                           MessageText(1840, {"Lee", GetGradeText(0)}) + "|" + MessageText(1841) +
                           "|12,4,lee,9,Lee,0,,2"};
    // The room window gets the frame in each of these three rows. The third field also sets the
    // member's silent flag: 0 turns it on, 1 turns it off.
    QTest::newRow("room chat restricted")
        << ko << int(RoomOpen) << no << 0 << 5 << 58 << 1 << QByteArray("|7|12|0|")
        << QStringList{"A<-58/0:|7|12|0|", "silent on"};
    // The flag is set beforehand, since frames() reports it only when it changes.
    QTest::newRow("room chat allowed")
        << ko << int(RoomOpen | Silent) << no << 0 << 5 << 58 << 1 << QByteArray("|7|12|1|")
        << QStringList{"A<-58/0:|7|12|1|", "silent off"};
    // Neither 0 nor 1, so the flag stays as it was and no entry is expected for it.
    QTest::newRow("room chat restriction of another kind")
        << ko << int(RoomOpen | Silent) << no << 0 << 5 << 58 << 1 << QByteArray("|7|12|2|")
        << QStringList{"A<-58/0:|7|12|2|"};
    QTest::newRow("voice lecture to the window that asked")
        << ko << 0 << no << RouteA << 9 << 79 << 1 << QByteArray("|v|")
        << QStringList{"A<-79/0:|v|"};
    QTest::newRow("teaching rating is ignored") << ko << int(RoomOpen) << no << RouteA << 5 << 81
                                                << 1 << QByteArray("|7|12|") << QStringList{};
    QTest::newRow("rank-recognition result is ignored")
        << ko << int(RoomOpen) << no << RouteA << 5 << 82 << 1 << QByteArray("|7|12|")
        << QStringList{};
    // Only the room's own window gets it, although C shows the same room.
    QTest::newRow("rank recognition skips the observation window")
        << ko << int(RoomOpen | MultiView) << no << 0 << 5 << 84 << 1 << QByteArray("|7|12|")
        << QStringList{"A<-84/0:|7|12|"};
    QTest::newRow("rank recognition in teaching mode")
        << ko << int(RoomOpen | Teaching) << no << 0 << 5 << 84 << 1 << QByteArray("|7|12|")
        << QStringList{"T<-84/0:|7|12|"};

    // Room error replies by the failed minor.
    QTest::newRow("hall leaving error shows nothing")
        << ko << 0 << no << 0 << 5 << 5 << 0 << QByteArray("|98765|x|") << QStringList{};
    QTest::newRow("entry error of another code")
        << ko << int(RoomOpen) << no << RouteA << 5 << 8 << 0 << QByteArray("|98765|x|")
        << QStringList{"A<-999/0:error"};
    QTest::newRow("proposal error 404")
        << ko << int(Negotiating) << no << 0 << 5 << 11 << 0 << QByteArray("|404|x|")
        << QStringList{notice(3, "(404)" + MessageText(1115)), "B<-user"};
    // The box and the message to the negotiation window come first; then the matching goes on with
    // the next request.
    QTest::newRow("room proposal error 304 during automatic matching")
        << ko << int(Negotiating | AutoMatch) << no << 0 << 5 << 25 << 0 << QByteArray("|304|x|")
        << QStringList{notice(3, err("304", "x")), "B<-user", "lobby.RequestNextAutoGame"};
    // Automatic matching is on, yet no next game is requested: a failed rematch isn't part of it.
    QTest::newRow("rematch error")
        << ko << int(Negotiating | AutoMatch) << no << 0 << 5 << 31 << 0 << QByteArray("|98765|x|")
        << QStringList{notice(3, "(98765)x"), "B<-user"};
    QTest::newRow("game offer error 4 ends automatic matching")
        << ko << int(AutoMatch | Negotiating) << no << 0 << 5 << 16 << 0 << QByteArray("|4|x|")
        << QStringList{"game.CloseMatchMessage", "lobby.ShowHallMenuPanel",
                       notice(3, err("4", "x")), "B<-user"};
    QTest::newRow("game offer error 477 during automatic matching")
        << ko << int(AutoMatch) << no << 0 << 5 << 16 << 0 << QByteArray("|477|x|")
        << QStringList{"game.CloseMatchMessage", "lobby.RequestNextAutoGame"};
    QTest::newRow("game request error 404")
        << ko << 0 << no << 0 << 5 << 14 << 0 << QByteArray("|404|x|")
        << QStringList{"game.CloseMatchMessage", notice(3, "(404)" + MessageText(1115))};
    // A code without a rule of its own doesn't stop automatic matching: the member sees the text,
    // and the next request follows.
    QTest::newRow("other game request error during automatic matching")
        << ko << int(AutoMatch | Negotiating) << no << 0 << 5 << 14 << 0 << QByteArray("|98765|x|")
        << QStringList{"game.CloseMatchMessage", notice(3, "(98765)x"), "B<-user",
                       "lobby.RequestNextAutoGame"};
    // As for a room window, the failed move list becomes an empty one, here for the teaching
    // board.
    QTest::newRow("move list error in teaching mode")
        << ko << int(Teaching) << no << 12 << 5 << 21 << 0 << QByteArray("|98765|x|")
        << QStringList{"review.ReceiveTeachingMoveList 12 "};
    QTest::newRow("other room error")
        << ko << 0 << no << 0 << 5 << 6 << 0 << QByteArray("|98765|x|")
        << QStringList{notice(3, "(98765)x")};

    // Majors outside the protocol.
    QTest::newRow("major 10 is ignored")
        << ko << int(RoomOpen) << no << 0 << 10 << 32 << 1 << QByteArray("|7|12|") << QStringList{};
}

// Turns a row into client state, sends its frame from the server, waits until it has been handled
// and collects what happened: Effects() first, then state fields in a fixed order, then the frames
// the client sent. Expected lists have to follow this order of collecting, which isn't always the
// order of events.
void TestDispatch::frames()
{
    QFETCH(QString, site);
    QFETCH(int, setup);
    QFETCH(QList<bool>, answers);
    QFETCH(int, route);
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, effects);

    FakeServices fakes{m_state};
    // Answers for the questions that the row's frame raises.
    fakes.dialogs.answers = answers;
    // All five windows exist in each row, so a frame that goes to the wrong one shows up as an
    // extra entry.
    RecordingWindow a("A"), b("B"), c("C"), t("T"), l("L");
    SiteName = site;
    m_state.MatchGameFlag = setup & InMatchGame ? 1 : 0;
    m_state.AutoMatchRunning = setup & AutoMatch;
    fakes.review.teachingOpen = setup & Teaching;
    // B is there in any case; only its kind makes it the negotiation window.
    Windows().SetKind(&b, setup & Negotiating ? WindowKind::Negotiation : WindowKind::Any);
    if (setup & RoomOpen)
        m_state.RoomInfo.AppendRoomWindow(a.handle, 7, 12, true, QString());
    if (setup & Blacklisted)
        fakes.community.blacklist << "bad";
    if (setup & MultiView) {
        // The window C is open and its third slot, index 2, holds the room, so the lookup has to
        // go past the first slots to find it.
        fakes.review.observationOpen = true;
        m_state.ViewBadukRoom.Channel = 7;
        m_state.ViewBadukRoom.RoomNo[2] = 12;
    }
    if (setup & WebMode)
        m_state.LoginMode = "web";
    m_state.LoggedIn = setup & LoggedInAlready;
    // If a row set both class bits, ClassOne would win.
    m_state.MyInfo.MemberClass = setup & ClassOne ? "12" : setup & ClassThree ? "31" : "";
    m_state.MyInfo.SilentRoom = setup & Silent;
    // Starts at 1 so that a handler which clears it leaves a visible change.
    m_state.RoomInfo.Negotiating = 1;
    // The handles are set in each row. Whether observation and teaching count as open is decided
    // by the two flags above.
    fakes.review.observation = c.handle;
    fakes.review.teaching = t.handle;
    fakes.review.lecture = l.handle;
    // Only the three reserved numbers are exchanged; 0, 12 and 77 stay as the row has them.
    const qint32 wireRoute = route == RouteA   ? a.handle
                             : route == RouteB ? b.handle
                             : route == RouteC ? c.handle
                                               : route;

    // The row's frame, then an ignored one: when that arrives the row is done.
    QSignalSpy arrived(&m_comm, &TComm::OnUrlRR);
    m_state.MenuInfo.MemoRequest = 0;
    // Drops what the client sent in earlier rows, including their closing keep-alive.
    m_server.clearFrames();
    m_server.lastConnection()->sendFrame(wireRoute, major, minor, status, body);
    m_server.lastConnection()->sendFrame(0, 10, 0, 1, QByteArray());
    // Frames arrive in order on one connection, so the arrival of the second means that the row's
    // own frame came before it.
    QTRY_COMPARE(arrived.count(), 2);
    // What the client sent meanwhile, closed by a keep-alive of ours.
    SendKeepAlive(0);
    QVERIFY(m_server.waitForFrames(1));
    // The keep-alive, 0/3, was sent after the row's answers, and the connection keeps the order:
    // once it is the last frame at the server, the answers are there too.
    QTRY_VERIFY(!m_server.frames().isEmpty() && m_server.frames().last().url.Major == 0 &&
                m_server.frames().last().url.Minor == 3);
    // A copy, so that the entries added below don't get into the shared list.
    QStringList got = Effects();
    // The time of a lobby chat line is the row's own.
    got.replaceInStrings(
        QRegularExpression("^lobby\\.AddChatLine \\(\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d\\) "),
        "lobby.AddChatLine (yyyy-mm-dd hh:mm) ");
    // From here on, state that the fakes can't see is turned into entries, each only when it
    // differs from its starting value.
    if (m_state.MenuInfo.MemoRequest != 0)
        got << QStringLiteral("memo request %1").arg(m_state.MenuInfo.MemoRequest);
    // The cast is needed: LoggedInAlready is 256, and a true flag compared with 256 directly would
    // be 1 against 256, a difference that isn't one.
    if (m_state.LoggedIn != bool(setup & LoggedInAlready))
        got << (m_state.LoggedIn ? "logged in" : "logged out");
    if (m_state.MyInfo.SilentRoom != bool(setup & Silent))
        got << (m_state.MyInfo.SilentRoom ? "silent on" : "silent off");
    if (m_state.ClubListReceived)
        got << "club list";
    if (m_state.GroupInfo.Count > 0)
        got << QStringLiteral("club %1 ").arg(m_state.GroupInfo.ClubNo[1]) +
                   m_state.GroupInfo.ClubName[1];
    if (!m_state.MyInfo.GreetingMacros[1].isEmpty())
        got << "greeting macro " + m_state.MyInfo.GreetingMacros[1];
    if (!m_state.MyInfo.ChatMacros[1].isEmpty())
        got << "chat macro " + m_state.MyInfo.ChatMacros[1];
    if (m_state.OneToOneMessageSeen)
        got << "keep partner";
    if (!m_state.MyInfo.AvatarText.isEmpty())
        got << "own avatar " + m_state.MyInfo.AvatarText;
    if (m_state.RoomInfo.Negotiating == 0)
        got << "negotiation flag 0";
    const auto& sent = m_server.frames();
    // Stops one short of the end to leave out the keep-alive. A login appears as "sent
    // 1/1:|kim|pw|".
    for (int i = 0; i + 1 < sent.size(); ++i)
        got << QStringLiteral("sent %1/%2:").arg(sent[i].url.Major).arg(sent[i].url.Minor) +
                   Codec::Decode(sent[i].url.Body);
    QCOMPARE(got, effects);
}

// Checks which service call each signal of the connection leads to, by emitting the signals on a
// TComm that isn't connected, then hands one frame straight to the dispatcher.
void TestDispatch::bindings()
{
    FakeServices fakes{m_state};
    TComm comm;
    Dispatcher dispatcher(m_state);
    dispatcher.Bind(&comm);
    emit comm.OnTimeOut();
    emit comm.OnError(QStringLiteral("refused"));
    emit comm.OnDisconnect();
    emit comm.OnService();
    // A timeout and an error end in the same call with an empty text; "refused" isn't passed on.
    // OnService starts the hello.
    QCOMPARE(Effects(), (QStringList{"login.HandleConnectionError ", "login.HandleConnectionError ",
                                     "login.HandleDisconnect", "login.SendHello"}));
    // The upload server's record is filled from its reply.
    TRRUrl ftp;
    // Frame 0/2 carries host, user, password and folder in this order. The comparisons cover the
    // first, third and fourth field.
    ftp.Major = 0;
    ftp.Minor = 2;
    ftp.Status = 1;
    ftp.Body = "|ftp.example.org|up|secret|data|";
    dispatcher.DispatchFrame(&ftp);
    QCOMPARE(m_state.FTPInfo.Host, QStringLiteral("ftp.example.org"));
    QCOMPARE(m_state.FTPInfo.Password, QStringLiteral("secret"));
    QCOMPARE(m_state.FTPInfo.Folder, QStringLiteral("data"));
}

// A 0 with an empty text means that the operator is busy. The second, equal frame must not bring
// up the box again.
void TestDispatch::operatorBusyOnce()
{
    FakeServices fakes{m_state};
    // A dispatcher of its own, so that OperatorBusyShown tells about these two frames and not
    // about an earlier row.
    Dispatcher dispatcher(m_state);
    TRRUrl busy;
    busy.Major = 1;
    busy.Minor = 15;
    busy.Status = 1;
    busy.Body = "|0||";
    dispatcher.DispatchFrame(&busy);
    dispatcher.DispatchFrame(&busy);
    QCOMPARE(Effects(), QStringList{notice(10, MessageText2(34))});
    QVERIFY(dispatcher.OperatorBusyShown());
}

void TestDispatch::roomMinors_data()
{
    QTest::addColumn<int>("minor");
    QTest::addColumn<bool>("routed");
    // These minors are passed on unchanged, the minor becoming the code. Minors in neither list,
    // such as 20 or 25, have handlers of their own and rows in frames_data.
    const QList<int> routed = {8,  9,  10, 18, 28, 29, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42,
                               43, 44, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 58, 59, 60, 61, 62,
                               63, 64, 65, 66, 67, 68, 69, 70, 72, 88, 89, 91, 92, 93, 94};
    // The list reaches past the highest routed minor, 94, with 95 and 200, so numbers beyond the
    // known range are covered as well.
    const QList<int> ignored = {0,  2,  15, 17, 19, 45, 46, 57, 71, 73, 74, 75,
                                78, 80, 81, 82, 83, 85, 86, 87, 90, 95, 200};
    for (int minor : routed)
        QTest::addRow("routed %d", minor) << minor << true;
    for (int minor : ignored)
        QTest::addRow("ignored %d", minor) << minor << false;
}

// The room majors hand these minors to the room window of the room key, or drop them.
void TestDispatch::roomMinors()
{
    QFETCH(int, minor);
    QFETCH(bool, routed);
    FakeServices fakes{m_state};
    RecordingWindow room("A");
    m_state.RoomInfo.AppendRoomWindow(room.handle, 7, 12, true, QString());
    Dispatcher dispatcher(m_state);
    // The four room majors must treat a minor alike, so each row runs through all of them.
    for (int major : {4, 5, 8, 9}) {
        // Emptied for each major, since the loop stays within one row and init doesn't run in
        // between.
        Effects().clear();
        TRRUrl url;
        url.Route = room.handle;
        url.Major = major;
        url.Minor = minor;
        url.Status = 1;
        // The id "lee" isn't the member's own. With "kim", minor 8 would also close the game offer
        // and add a second entry.
        url.Body = "|7|12|lee|";
        dispatcher.DispatchFrame(&url);
        // For minor 32 this is "A<-32/0:|7|12|lee|": the body arrives whole, hall and room
        // included.
        const QStringList expected =
            routed ? QStringList{QStringLiteral("A<-%1/0:|7|12|lee|").arg(minor)} : QStringList{};
        QCOMPARE(Effects(), expected);
    }
}

QTEST_MAIN(TestDispatch)
#include "tst_dispatch.moc"
