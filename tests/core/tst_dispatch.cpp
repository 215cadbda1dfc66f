#include "Builders.h"
#include "Catalogue.h"
#include "Codec.h"
#include "DispatchFakes.h"
#include "Dispatcher.h"
#include "RoomTable.h"
#include "ServiceRecords.h"
#include "SharedGlobals.h"
#include "Sites.h"
#include "TComm.h"
#include "TMyInfo.h"
#include "TestServer.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Conditions a row sets up before its frame arrives.
enum Setup
{
    None = 0,
    InMatchGame = 1,
    AutoMatch = 2,
    Teaching = 4,
    Negotiating = 8,  // window B negotiates
    RoomOpen = 16,    // window A holds room 12 of hall 7
    Blacklisted = 32, // "bad" is on the blacklist
    MultiView = 64,   // the observation window C shows room 12 of hall 7
    WebMode = 128,
};

// Routing values of a row: the handles of windows A and B.
constexpr int RouteA = -1;
constexpr int RouteB = -2;

QString box(int kind, int buttons, int timeout, const QString& text)
{
    return QStringLiteral("box %1/%2/0,0/%3s:%4").arg(kind).arg(buttons).arg(timeout).arg(text);
}

QString notice(int timeout, const QString& text)
{
    return box(3, 1, timeout, text);
}

QString err(const QString& code, const QString& serverText)
{
    QString text = serverText;
    GetServerErrorText(code, text);
    return "(" + code + ")" + text;
}

} // namespace

class TestDispatch : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void frames_data();
    void frames();
    void bindings();

private:
    TestServer m_server;
    TComm m_comm;
    Dispatcher m_dispatcher;
};

void TestDispatch::initTestCase()
{
    SiteName = "quibbaduk";
    QVERIFY(m_server.listen());
    m_dispatcher.Bind(&m_comm);
    QVERIFY(m_server.connectClient(m_comm));
}

void TestDispatch::cleanupTestCase()
{
    m_comm.Disconnect();
}

void TestDispatch::init()
{
    ResetSharedGlobals();
    RoomInfo = TRoomInfo();
    ViewBadukRoom.Clear();
    MyInfo = TMyInfo();
    MyInfo.UserId = "kim";
    MyInfo.Password = "pw";
    SiteName = "quibbaduk";
    LoginMode = "client";
    Effects().clear();
}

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
    const QList<bool> no;
    const QList<bool> yes{true};

    // Connection.
    QTest::newRow("hello accepted logs in")
        << ko << 0 << no << 0 << 0 << 1 << 1 << QByteArray() << QStringList{"sent 1/1:|kim|pw|"};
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
    QTest::newRow("login error 203 with blanks")
        << ko << 0 << no << 0 << 1 << 1 << 0 << QByteArray("| 203 |x|")
        << QStringList{box(4, 1, 3, "( 203 )" + MessageText(1111))};
    QTest::newRow("login error 204 answered yes")
        << ko << 0 << yes << 0 << 1 << 1 << 0 << QByteArray("|204|x|")
        << QStringList{box(4, 2, 0, err("204", "x")), "sent 1/3:|kim|"};
    QTest::newRow("login error 204 answered no")
        << ko << 0 << no << 0 << 1 << 1 << 0 << QByteArray("|204|x|")
        << QStringList{box(4, 2, 0, err("204", "x")), "login.Disconnect 2"};
    QTest::newRow("login error 204 answered no in web mode")
        << ko << int(WebMode) << no << 0 << 1 << 1 << 0 << QByteArray("|204|x|")
        << QStringList{box(4, 2, 0, err("204", "x")), "login.Disconnect 2",
                       "login.CloseMainWindow"};
    QTest::newRow("other login error drops the connection")
        << ko << 0 << no << 0 << 1 << 1 << 0 << QByteArray("|98765|server text|")
        << QStringList{notice(0, "(98765)server text"), "login.Disconnect 2"};
    QTest::newRow("other service error only shows")
        << ko << 0 << no << 0 << 1 << 12 << 0 << QByteArray("|98765|server text|")
        << QStringList{notice(0, "(98765)server text")};
    QTest::newRow("memo sent") << ko << 0 << no << 0 << 1 << 5 << 1 << QByteArray()
                               << QStringList{notice(3, MessageText2(33))};
    QTest::newRow("friend changed asks for the list")
        << ko << 0 << no << 0 << 1 << 8 << 1 << QByteArray() << QStringList{"sent 1/10:"};
    QTest::newRow("memo arrived, read now")
        << ko << 0 << yes << 0 << 1 << 6 << 1 << QByteArray("|lee|Lee||k|")
        << QStringList{box(4, 2, 0, (MsgParam1 = "Lee", MessageText(1112))), "memo request 2",
                       "sent 1/4:"};
    QTest::newRow("memo arrived during a match game")
        << ko << int(InMatchGame) << no << 0 << 1 << 6 << 1 << QByteArray("|lee|Lee||k|")
        << QStringList{};
    QTest::newRow("memo from the blacklist is refused")
        << ko << int(Blacklisted) << no << 0 << 1 << 6 << 1 << QByteArray("|bad|B||k|")
        << QStringList{"sent 1/46:|bad|1|"};
    QTest::newRow("one-to-one line")
        << ko << 0 << no << 0 << 1 << 14 << 1 << QByteArray("|lee|Lee||hello|5|6|")
        << QStringList{"community.HandleUserMessage lee,6,hello"};
    QTest::newRow("one-to-one line during a match game is answered")
        << ko << int(InMatchGame) << no << 0 << 1 << 14 << 1 << QByteArray("|lee|Lee||hello|5|6|")
        << QStringList{"sent 1/13:|lee|1" + MessageText2(140) + "|"};
    QTest::newRow("one-to-one line from master during a match game")
        << ko << int(InMatchGame) << no << 0 << 1 << 14 << 1
        << QByteArray("|master01|M||hello|5|6|")
        << QStringList{"community.HandleUserMessage master01,6,hello"};
    QTest::newRow("one-to-one line from the blacklist")
        << ko << int(Blacklisted) << no << 0 << 1 << 14 << 1 << QByteArray("|bad|B||hi|5|6|")
        << QStringList{"sent 1/46:|bad|1|"};
    QTest::newRow("invitation during a match game is refused")
        << ko << int(InMatchGame) << no << 0 << 1 << 19 << 1 << QByteArray("|1|2|3|lee|")
        << QStringList{"sent 1/13:|lee|321|"};
    QTest::newRow("mail address opens mail")
        << ko << 0 << no << 0 << 1 << 30 << 1 << QByteArray("|lee|lee@example.org|")
        << QStringList{"open mailto:lee@example.org"};
    QTest::newRow("mail address that could add headers opens nothing")
        << ko << 0 << no << 0 << 1 << 30 << 1 << QByteArray("|lee|a@b.org?cc=x@y.org|")
        << QStringList{};
    QTest::newRow("no mail address") << ko << 0 << no << 0 << 1 << 30 << 1 << QByteArray("|lee||")
                                     << QStringList{notice(3, MessageText2(36))};
    QTest::newRow("refuses to receive")
        << ko << 0 << no << 0 << 1 << 46 << 1 << QByteArray()
        << QStringList{notice(5, MessageText2(256)), "game.CloseMatchMessage"};
    QTest::newRow("chat-ban list goes to the window that asked")
        << ko << 0 << no << RouteA << 1 << 49 << 1 << QByteArray("|x|")
        << QStringList{"A<-49/0:|x|"};
    QTest::newRow("point transfer shows the whole body")
        << ko << 0 << no << 0 << 1 << 51 << 1 << QByteArray("|done|5|")
        << QStringList{notice(3, "|done|5|")};

    // Hall list, channels, records.
    QTest::newRow("hall list") << ko << 0 << no << 0 << 2 << 1 << 1 << QByteArray("|h|")
                               << QStringList{"lobby.HandleHallList |h|"};
    QTest::newRow("hall list error") << ko << 0 << no << 0 << 2 << 1 << 0 << QByteArray("|98765|t|")
                                     << QStringList{notice(3, "(98765)t")};
    QTest::newRow("channel chat line") << ko << 0 << no << 0 << 3 << 6 << 1 << QByteArray("|c|")
                                       << QStringList{"lobby.HandleChannelMessage 3 |c|"};
    QTest::newRow("record list to the window that asked")
        << ko << 0 << no << RouteA << 6 << 1 << 1 << QByteArray("|r|") << QStringList{"A<-1/0:|r|"};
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
    QTest::newRow("record reset asks for the own record")
        << ko << 0 << no << 0 << 7 << 13 << 1 << QByteArray()
        << QStringList{notice(3, MessageText2(258)), "sent 7/1:|kim|2|"};
    QTest::newRow("user information error 203")
        << ko << 0 << no << 0 << 7 << 1 << 0 << QByteArray("|203|x|")
        << QStringList{notice(3, "(203)" + MessageText(1114))};

    // Rooms.
    QTest::newRow("room list to the lobby")
        << ko << 0 << no << RouteA << 5 << 6 << 1 << QByteArray("|p|") << QStringList{"A<-6/0:|p|"};
    QTest::newRow("move by room key")
        << ko << int(RoomOpen) << no << 12 << 5 << 32 << 1 << QByteArray("|7|12|2|3|4|")
        << QStringList{"A<-32/0:|7|12|2|3|4|"};
    QTest::newRow("move of a room shown in the observation window")
        << ko << int(RoomOpen | MultiView) << no << 12 << 5 << 32 << 1 << QByteArray("|7|12|2|3|4|")
        << QStringList{"C<-32/0:|7|12|2|3|4|"};
    QTest::newRow("move in teaching mode")
        << ko << int(RoomOpen | Teaching) << no << 12 << 4 << 32 << 1 << QByteArray("|7|12|")
        << QStringList{"T<-32/0:|7|12|"};
    QTest::newRow("move of a room without a window")
        << ko << 0 << no << 12 << 5 << 32 << 1 << QByteArray("|7|12|") << QStringList{};
    QTest::newRow("minor 45 is ignored")
        << ko << int(RoomOpen) << no << 0 << 5 << 45 << 1 << QByteArray("|7|12|") << QStringList{};
    QTest::newRow("minor 95 is ignored")
        << ko << int(RoomOpen) << no << 0 << 5 << 95 << 1 << QByteArray("|7|12|") << QStringList{};
    QTest::newRow("entry error 405")
        << ko << 0 << no << RouteA << 4 << 8 << 0 << QByteArray("|405|x|")
        << QStringList{"A<-999/0:error", notice(3, MessageText2(22))};
    QTest::newRow("entry error 901")
        << ko << 0 << no << RouteA << 8 << 8 << 0 << QByteArray("|901|x|")
        << QStringList{"A<-999/0:error", notice(3, err("901", "x"))};
    QTest::newRow("move list error gives an empty list")
        << ko << 0 << no << RouteA << 5 << 21 << 0 << QByteArray("|98765|x|")
        << QStringList{"A<-21/0:"};
    QTest::newRow("leaving error shows nothing")
        << ko << 0 << no << RouteA << 5 << 9 << 0 << QByteArray("|98765|x|") << QStringList{};
    QTest::newRow("game request error 414 during automatic matching")
        << ko << int(AutoMatch) << no << 0 << 5 << 14 << 0 << QByteArray("|414|x|")
        << QStringList{"game.CloseMatchMessage", "lobby.RequestNextAutoGame"};
    QTest::newRow("game request error 414 without automatic matching")
        << ko << int(Negotiating) << no << 0 << 5 << 14 << 0 << QByteArray("|414|x|")
        << QStringList{"game.CloseMatchMessage", notice(3, err("414", "x")), "B<-user"};
    QTest::newRow("game request error 300 ends automatic matching")
        << ko << int(AutoMatch) << no << 0 << 5 << 14 << 0 << QByteArray("|300|x|")
        << QStringList{"game.CloseMatchMessage", "lobby.ShowHallMenuPanel",
                       notice(3, err("300", "x"))};
    QTest::newRow("negotiation error 419")
        << ko << int(Negotiating) << no << 0 << 5 << 13 << 0 << QByteArray("|419|x|")
        << QStringList{notice(3, "(419)" + MessageText(1115)), "B<-user"};
    QTest::newRow("other room error 404 is not shown")
        << ko << 0 << no << 0 << 5 << 3 << 0 << QByteArray("|404|x|") << QStringList{};
    QTest::newRow("proposal to the negotiation window")
        << ko << int(Negotiating) << no << 0 << 5 << 11 << 1 << QByteArray("|7|12|")
        << QStringList{"B<-12/1:|7|12|"};
    QTest::newRow("answer to the negotiation window")
        << ko << int(Negotiating) << no << 0 << 5 << 27 << 1 << QByteArray("|7|12|")
        << QStringList{"B<-12/2:|7|12|"};
    QTest::newRow("proposal without a window opens the game")
        << ko << 0 << no << 0 << 5 << 25 << 1 << QByteArray("|7|12|")
        << QStringList{"lobby.ShowHallMenuPanel", "game.OpenGameRoom 7,3,1,,,,12"};
    QTest::newRow("proposal on an engine edition is ignored")
        << "quibai" << int(Negotiating) << no << 0 << 5 << 11 << 1 << QByteArray("|7|12|")
        << QStringList{};
    QTest::newRow("negotiation opened by the blacklist")
        << ko << int(Negotiating | Blacklisted) << no << 0 << 5 << 12 << 1 << QByteArray("|bad|12|")
        << QStringList{"sent 1/46:|bad|1|"};
    QTest::newRow("created chat room")
        << ko << 0 << no << 0 << 5 << 7 << 1 << QByteArray("|7|0|12|title|pw|ab9def|")
        << QStringList{"community.OpenChatRoom 7,3,0,ab9def,title,pw,12"};
    QTest::newRow("created lecture room")
        << ko << 0 << no << 0 << 9 << 7 << 1 << QByteArray("|7|0|12|t||abrdef|")
        << QStringList{"review.OpenVoiceLectureRoom 7,3,0,abrdef,t,,12"};
    QTest::newRow("created game room")
        << ko << 0 << no << 0 << 5 << 7 << 1 << QByteArray("|7|0|12|t||ab1def|")
        << QStringList{"game.OpenGameRoom 7,3,0,ab1def,t,,12"};
    QTest::newRow("created room in teaching mode")
        << ko << int(Teaching) << no << 0 << 5 << 7 << 1 << QByteArray("|7|0|12|t||ab9def|")
        << QStringList{"review.OpenTeachingBoard 7,3,0,ab9def,t,,12"};
    QTest::newRow("game header in teaching mode")
        << ko << int(Teaching) << no << 12 << 5 << 20 << 1 << QByteArray("|h|")
        << QStringList{"review.ReceiveTeachingGameHeader 12 |h|"};
    QTest::newRow("seat state by room key")
        << ko << int(RoomOpen) << no << RouteB << 9 << 23 << 1 << QByteArray("|7|12|s|")
        << QStringList{"A<-23/0:|7|12|s|"};
    QTest::newRow("rematch declined")
        << ko << int(RoomOpen) << no << 0 << 5 << 31 << 1 << QByteArray("|7|12|0|")
        << QStringList{notice(0, MessageText(1842))};
    QTest::newRow("rematch accepted") << ko << int(RoomOpen) << no << 0 << 5 << 31 << 1
                                      << QByteArray("|7|12|1|") << QStringList{"A<-27/0:|7|12|1|"};
    QTest::newRow("voice lecture without a route")
        << ko << 0 << no << 0 << 9 << 79 << 1 << QByteArray("|v|") << QStringList{"L<-79/0:|v|"};
    QTest::newRow("entry of the member closes the game offer")
        << ko << int(RoomOpen) << no << 0 << 5 << 8 << 1 << QByteArray("|7|12|kim|")
        << QStringList{"game.CloseMatchMessage", "A<-8/0:|7|12|kim|"};

    // Majors outside the protocol.
    QTest::newRow("major 10 is ignored")
        << ko << int(RoomOpen) << no << 0 << 10 << 32 << 1 << QByteArray("|7|12|") << QStringList{};
}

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

    FakeServices fakes;
    fakes.dialogs.answers = answers;
    RecordingWindow a("A"), b("B"), c("C"), t("T"), l("L");
    SiteName = site;
    MatchGameFlag = setup & InMatchGame ? 1 : 0;
    AutoMatchRunning = setup & AutoMatch;
    TeachingMode = setup & Teaching;
    NegotiationWindow = setup & Negotiating ? b.handle : 0;
    if (setup & RoomOpen)
        RoomInfo.AppendRoomWindow(a.handle, 7, 12, true, QString());
    if (setup & Blacklisted)
        fakes.community.blacklist.insert("bad");
    if (setup & MultiView) {
        MultiViewFlag = true;
        ViewBadukRoom.Channel = 7;
        ViewBadukRoom.RoomNo[2] = 12;
    }
    if (setup & WebMode)
        LoginMode = "web";
    fakes.review.observation = c.handle;
    fakes.review.teaching = t.handle;
    fakes.review.lecture = l.handle;
    const qint32 wireRoute = route == RouteA ? a.handle : route == RouteB ? b.handle : route;

    // The row's frame, then an ignored one: when that arrives the row is done.
    QSignalSpy arrived(&m_comm, &TComm::OnUrlRR);
    MenuInfo.MemoRequest = 0;
    m_server.clearFrames();
    m_server.lastConnection()->sendFrame(wireRoute, major, minor, status, body);
    m_server.lastConnection()->sendFrame(0, 10, 0, 1, QByteArray());
    QTRY_COMPARE(arrived.count(), 2);
    // What the client sent meanwhile, closed by a keep-alive of ours.
    SendKeepAlive(0);
    QVERIFY(m_server.waitForFrames(1));
    QTRY_VERIFY(!m_server.frames().isEmpty() && m_server.frames().last().url.Major == 0 &&
                m_server.frames().last().url.Minor == 3);
    QStringList got = Effects();
    if (MenuInfo.MemoRequest != 0)
        got << QStringLiteral("memo request %1").arg(MenuInfo.MemoRequest);
    const auto& sent = m_server.frames();
    for (int i = 0; i + 1 < sent.size(); ++i)
        got << QStringLiteral("sent %1/%2:").arg(sent[i].url.Major).arg(sent[i].url.Minor) +
                   Codec::Decode(sent[i].url.Body);
    QCOMPARE(got, effects);
}

void TestDispatch::bindings()
{
    FakeServices fakes;
    TComm comm;
    Dispatcher dispatcher;
    dispatcher.Bind(&comm);
    emit comm.OnTimeOut();
    emit comm.OnError(QStringLiteral("refused"));
    emit comm.OnDisconnect();
    emit comm.OnService();
    QCOMPARE(Effects(), (QStringList{"login.HandleConnectionError ", "login.HandleConnectionError ",
                                     "login.HandleDisconnect", "login.SendHello"}));
    // The upload server's record is filled from its reply.
    TRRUrl ftp;
    ftp.Major = 0;
    ftp.Minor = 2;
    ftp.Status = 1;
    ftp.Body = "|ftp.example.org|up|secret|data|";
    dispatcher.DispatchFrame(&ftp);
    QCOMPARE(FTPInfo.Host, QStringLiteral("ftp.example.org"));
    QCOMPARE(FTPInfo.Password, QStringLiteral("secret"));
    QCOMPARE(FTPInfo.Folder, QStringLiteral("data"));
}

QTEST_MAIN(TestDispatch)
#include "tst_dispatch.moc"
