#include "Builders.h"
#include "Catalogue.h"
#include "FrameWriter.h"
#include "SharedGlobals.h"
#include "Sites.h"
#include "TComm.h"
#include "TestServer.h"

#include <QSignalSpy>
#include <QTest>
#include <functional>

namespace {

// A frame as it must arrive: the length is the byte count of the body as
// written here (Korean text spelled out in CP949 bytes).
QByteArray wire(qint64 route, int major, int minor, const QByteArray& body)
{
    return "\x1b\t" + QByteArray::number(route) + '/' + QByteArray::number(body.size()) + '/' +
           QByteArray::number(major) + '/' + QByteArray::number(minor) + "/1/" + body + "\x1b\n";
}

// What a row expects besides its frames.
enum class Shown
{
    Nothing,
    Notice,
    MembersOnly
};

struct Case
{
    const char* name;
    std::function<void()> send;
    QList<QByteArray> frames;
    Shown shown = Shown::Nothing;
};

const QString Korean = QString::fromUtf8("안녕");
const QByteArray KoreanBytes = "\xbe\xc8\xb3\xe7";
const QString Esc = QString(QChar(27));

QList<Case> connectionCases()
{
    return {
        {"version check",
         [] { SendVersionCheck("kim"); },
         {wire(0, 0, 1, "|QUIBBADUK_VERSION_3.66|quibbaduk-3.66|kim|")}},
        {"ftp info", [] { SendFtpInfoRequest(); }, {wire(0, 0, 2, "")}},
        {"keep-alive of the 120 s timer",
         [] { SendKeepAlive(KeepAliveSeconds(120000)); },
         {wire(0, 0, 3, "|140|")}},
        {"login", [] { SendLogin("kim", "pw"); }, {wire(0, 1, 1, "|kim|pw|")}},
        {"login with korean id",
         [] { SendLogin(Korean, "pw"); },
         {wire(0, 1, 1, "|" + KoreanBytes + "|pw|")}},
        {"force disconnect", [] { SendForceDisconnect("lee"); }, {wire(0, 1, 3, "|lee|")}},
        {"memo list", [] { SendMemoListRequest(3); }, {wire(0, 1, 4, "")}},
        {"memo list, restricted account on site 11",
         [] {
             SiteName = "quibjapan";
             SendMemoListRequest(3);
             SiteName = "quibbaduk";
         },
         {},
         Shown::MembersOnly},
        {"memo list, ordinary account on site 11",
         [] {
             SiteName = "quibjapan";
             SendMemoListRequest(1);
             SiteName = "quibbaduk";
         },
         {wire(0, 1, 4, "")}},
        {"memo", [] { SendMemo("lee", Korean); }, {wire(0, 1, 5, "|lee|" + KoreanBytes + "|")}},
        {"memo carrying ESC",
         [] { SendMemo("lee", "a" + Esc + "\n0/0/2/1/1/" + Esc + "b"); },
         {wire(0, 1, 5, "|lee|a\n0/0/2/1/1/b|")}},
        {"add friend, empty memo",
         [] { SendAddFriend("lee", 0, ""); },
         {wire(0, 1, 7, "|lee|0||")}},
        {"change friend", [] { SendChangeFriend("lee", 1, "go"); }, {wire(0, 1, 8, "|lee|1|go|")}},
        {"delete friend", [] { SendDeleteFriend("lee"); }, {wire(0, 1, 9, "|lee|")}},
        {"friend list", [] { SendFriendListRequest(); }, {wire(0, 1, 10, "")}},
        {"user search", [] { SendUserSearch("park"); }, {wire(0, 1, 12, "|park|")}},
        {"user message",
         [] { SendUserMessage("park", "1hello"); },
         {wire(0, 1, 13, "|park|1hello|")}},
        {"operator call from a room",
         [] { SendOperatorCall(3, 15, "pw", "krHelp\r\nwhy", 1); },
         {wire(0, 1, 15, "|3|15|pw|krHelp\r\nwhy|1|")}},
        {"operator call without a room",
         [] { SendOperatorCall(0, 0, "", "krwhy", 0); },
         {wire(0, 1, 15, "|0|0||krwhy|0|")}},
        {"operator call answer",
         [] { SendOperatorCallAnswer("wait", "kim"); },
         {wire(0, 1, 16, "|0|wait|kim|")}},
        {"user options", [] { SendUserOptions(5); }, {wire(0, 1, 17, "|5|")}},
        {"invitation",
         [] { SendInvitation(3, 15, "", "lee", "come", "111111"); },
         {wire(0, 1, 18, "|3|15||lee|come|111111|")}},
        {"invitation during a match game",
         [] {
             MatchGameFlag = 1;
             SendInvitation(3, 15, "", "lee", "come", "111111");
             MatchGameFlag = 0;
         },
         {},
         Shown::Notice},
        {"broadcast", [] { SendBroadcast("8khello"); }, {wire(0, 1, 27, "|8khello|")}},
        {"teaching masters", [] { SendUserSearchByMode(1); }, {wire(0, 1, 29, "|1|")}},
        {"search by english name",
         [] { SendUserSearchByMode(2, "Kim"); },
         {wire(0, 1, 29, "|2|Kim|")}},
        {"mail address", [] { SendMailAddressRequest("lee"); }, {wire(0, 1, 30, "|lee|")}},
        {"total users", [] { SendTotalUsersRequest(); }, {wire(0, 1, 31, "")}},
        {"club members", [] { SendClubMemberListRequest(12); }, {wire(0, 1, 35, "|12|")}},
        {"club status memo",
         [] { SendClubStatusMemo("kim", "busy"); },
         {wire(0, 1, 36, "|kim|busy|")}},
        {"club chat state", [] { SendClubChatState("kim", 0); }, {wire(0, 1, 37, "|kim|0|")}},
        {"club chat", [] { SendClubChat(12, "hi|there"); }, {wire(0, 1, 38, "|12|hi|there|")}},
        {"club memo to all", [] { SendClubMemoToAll(12, "meet"); }, {wire(0, 1, 39, "|12|meet|")}},
        {"group list", [] { SendGroupListRequest(); }, {wire(0, 1, 40, "")}},
        {"add blacklist",
         [] { SendAddBlackList("bad", 0, "rude"); },
         {wire(0, 1, 42, "|bad|0|rude|")}},
        {"change blacklist",
         [] { SendChangeBlackList("bad", 1, ""); },
         {wire(0, 1, 43, "|bad|1||")}},
        {"delete blacklist", [] { SendDeleteBlackList("bad"); }, {wire(0, 1, 44, "|bad|")}},
        {"blacklist", [] { SendBlackListRequest(); }, {wire(0, 1, 45, "")}},
        {"blacklist refusal", [] { SendBlackListRefusal("bad"); }, {wire(0, 1, 46, "|bad|1|")}},
        {"chat ban", [] { SendChatBan("bad", 30); }, {wire(0, 1, 48, "|bad|30|")}},
        {"chat ban list", [] { SendChatBanListRequest(1234, 2); }, {wire(1234, 1, 49, "|2|")}},
        {"one-line restriction",
         [] { SendOneLineRestriction("bad", 0); },
         {wire(0, 1, 50, "|bad|0|")}},
        {"point transfer", [] { SendPointTransfer("lee", 500); }, {wire(0, 1, 51, "|lee|500|")}},
        {"hall list", [] { SendHallListRequest(); }, {QByteArray("\x1b\t0/0/2/1/1/\x1b\n")}},
        {"join channel", [] { SendJoinChatChannel(503); }, {wire(0, 3, 1, "|503|")}},
        {"leave channel", [] { SendLeaveChatChannel(503); }, {wire(0, 3, 3, "|503|")}},
        {"channel chat with colour",
         [] { SendChannelChat(503, Korean + "|000080"); },
         {wire(0, 3, 5, "|503|" + KoreanBytes + "|000080|")}},
        {"channel one-line mode",
         [] { SendChannelOneLineMode(503, 10); },
         {wire(0, 3, 8, "|503|10|")}},
    };
}

const QList<Case>& cases()
{
    static const QList<Case> all = [] {
        QList<Case> list;
        list += connectionCases();
        return list;
    }();
    return all;
}

} // namespace

class TestBuilders : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void builders_data();
    void builders();
    void notConnected();

private:
    // Each row is followed by this frame, so a row that must send nothing
    // is seen to have sent nothing.
    void sendMarker() { SendKeepAlive(0); }
    const QByteArray marker = wire(0, 0, 3, "|0|");

    TestServer m_server;
    TComm m_comm;
    QStringList m_shown;
};

void TestBuilders::initTestCase()
{
    SiteName = "quibbaduk";
    VersionKey = "QUIBBADUK_VERSION_3.66";
    VersionNumber = "3.66";
    QVERIFY(m_server.listen());
    m_comm.Address = "127.0.0.1";
    m_comm.Port = QString::number(m_server.port());
    QSignalSpy up(&m_comm, &TComm::OnService);
    m_comm.Open();
    QVERIFY(up.wait(5000));
    MainFrameWriter().attach(&m_comm);
    MainFrameWriter().setNoticeHandler([this](const QString& text) { m_shown << text; });
    MainFrameWriter().setMembersOnlyHandler([this] { m_shown << "members only"; });
}

void TestBuilders::cleanupTestCase()
{
    MainFrameWriter().attach(nullptr);
    MainFrameWriter().setNoticeHandler({});
    MainFrameWriter().setMembersOnlyHandler({});
    m_comm.Disconnect();
}

void TestBuilders::builders_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < cases().size(); ++i)
        QTest::newRow(cases()[i].name) << i;
}

void TestBuilders::builders()
{
    QFETCH(int, index);
    const Case& c = cases()[index];
    const int before = int(m_server.frames().size());
    m_shown.clear();

    c.send();
    sendMarker();

    const int expected = int(c.frames.size()) + 1;
    QVERIFY(m_server.waitForFrames(before + expected));
    QCOMPARE(int(m_server.frames().size()), before + expected);
    for (int i = 0; i < c.frames.size(); ++i)
        QCOMPARE(m_server.frames()[before + i].raw, c.frames[i]);
    QCOMPARE(m_server.frames().last().raw, marker);

    switch (c.shown) {
    case Shown::Nothing:
        QVERIFY(m_shown.isEmpty());
        break;
    case Shown::Notice:
        QCOMPARE(m_shown, QStringList{MessageText2(133)});
        break;
    case Shown::MembersOnly:
        QCOMPARE(m_shown, QStringList{"members only"});
        break;
    }
}

void TestBuilders::notConnected()
{
    const int before = int(m_server.frames().size());
    TComm idle;
    MainFrameWriter().attach(&idle);
    SendLogin("kim", "pw");
    SendHallListRequest();
    MainFrameWriter().attach(nullptr);
    SendLogin("kim", "pw");
    MainFrameWriter().attach(&m_comm);
    sendMarker();
    QVERIFY(m_server.waitForFrames(before + 1));
    QCOMPARE(int(m_server.frames().size()), before + 1);
    QCOMPARE(m_server.frames().last().raw, marker);
}

QTEST_GUILESS_MAIN(TestBuilders)
#include "tst_builders.moc"
