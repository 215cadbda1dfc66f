/*
 * Sends reply frames from a local test server over a real socket and checks what the client does
 * with them. A row of the data table is one frame: receive() sends it and waits for its arrival,
 * then seen() turns effects, changed member state and outgoing frames into one list of strings to
 * compare. Routes and connection are set up once for the run, while init() renews state, fakes and
 * records for each row. receive() has to come before seen(), which takes whatever went out ahead
 * of its own keep-alive as the client's answer.
 */
#include "../TestClientState.h"
#include "../core/DispatchFakes.h"
#include "Catalogue.h"
#include "Codec.h"
#include "MemberServices.h"
#include "Sites.h"
#include "TestServer.h"
#include "dispatch/Dispatcher.h"
#include "net/TComm.h"
#include "protocol/Builders.h"
#include "session/ClientState.h"
#include "session/TMyInfo.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The member services' replies come off the socket, pass the dispatcher's
// common steps and reach the community's handlers through the routes the
// application subscribes.
class TestMemberReplies : public QObject
{
    Q_OBJECT

    TestClientState m_state;
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void repliesReachTheCommunity_data();
    void repliesReachTheCommunity();

private:
    // The frame from the server, handled by the client.
    void receive(int major, int minor, int status, const QByteArray& body);
    // What the member's state and the fakes show of the replies, then what
    // the client sent.
    QStringList seen();

    QTemporaryDir m_dir;
    TestServer m_server;
    TComm m_comm;
    Dispatcher m_dispatcher{m_state};
    std::unique_ptr<FakeServices> m_fakes;
};

void TestMemberReplies::initTestCase()
{
    MemberServices::SubscribeReplies(m_state, m_dispatcher.Routes());
    QVERIFY(m_server.listen());
    m_dispatcher.Bind(&m_comm);
    QVERIFY(m_server.connectClient(m_comm));
}

void TestMemberReplies::cleanupTestCase()
{
    m_comm.Disconnect();
}

void TestMemberReplies::init()
{
    m_state.Fresh();
    SiteName = "quibbaduk";
    m_state.ProgramDir = m_dir.path() + QLatin1Char('/');
    m_state.MyInfo.UserId = "kim";
    m_fakes = std::make_unique<FakeServices>(m_state);
    Effects().clear();
    // The keep-alive of the row before is still recorded here. If it stayed, the wait in seen()
    // could end at once, before this row's frames have arrived.
    m_server.clearFrames();
}

void TestMemberReplies::cleanup()
{
    m_fakes.reset();
}

void TestMemberReplies::receive(int major, int minor, int status, const QByteArray& body)
{
    // The spy is set up before the frame goes out, so the arrival cannot slip past it. A failed
    // wait leaves only this helper, and the test still goes on to compare what seen() finds.
    QSignalSpy arrived(&m_comm, &TComm::OnUrlRR);
    m_server.lastConnection()->sendFrame(0, major, minor, status, Codec::Encode(body));
    QVERIFY(arrived.wait());
}

QStringList TestMemberReplies::seen()
{
    // The order built up here is the order the data rows expect: logged effects, then state, then
    // frames. The club member list row therefore names its service call before "club list
    // received".
    QStringList got = Effects();
    // Clubs are counted from 1, so the entry at Count is the last one: a reply with two clubs is
    // read at ClubName[2], "Tigers".
    if (m_state.GroupInfo.Count > 0)
        got << QStringLiteral("clubs %1, last %2")
                   .arg(m_state.GroupInfo.Count)
                   .arg(m_state.GroupInfo.ClubName[m_state.GroupInfo.Count]);
    if (!m_state.MyInfo.GreetingMacros[12].isEmpty())
        got << "greeting " + m_state.MyInfo.GreetingMacros[1] + ".." +
                   m_state.MyInfo.GreetingMacros[12];
    if (!m_state.MyInfo.ChatMacros[12].isEmpty())
        got << "chat " + m_state.MyInfo.ChatMacros[1] + ".." + m_state.MyInfo.ChatMacros[12];
    if (m_state.ClubListReceived)
        got << QStringLiteral("club list received");
    // Goes out behind the client's own frames on the same connection, so once the server has it as
    // the last frame, the earlier ones are there too.
    SendKeepAlive(0);
    // A failing QTRY_VERIFY returns without a value, which seen() itself could not do; the lambda
    // takes that return.
    [&] {
        QTRY_VERIFY(!m_server.frames().isEmpty() && m_server.frames().last().url.Major == 0 &&
                    m_server.frames().last().url.Minor == 3);
    }();
    const auto& sent = m_server.frames();
    for (int i = 0; i + 1 < sent.size(); ++i)
        got << QStringLiteral("sent %1/%2:").arg(sent[i].url.Major).arg(sent[i].url.Minor) +
                   Codec::Decode(sent[i].url.Body);
    return got;
}

void TestMemberReplies::repliesReachTheCommunity_data()
{
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("effects");

    QByteArray macros = "|";
    for (int i = 1; i <= 12; ++i)
        macros += "m" + QByteArray::number(i) + "|";

    QTest::newRow("group list") << 1 << 40 << 1 << QByteArray("|2|44|Stones|45|Tigers|")
                                << QStringList{"clubs 2, last Tigers"};
    QTest::newRow("club member list")
        << 1 << 35 << 1 << QByteArray("|9|Stones|2|")
        << QStringList{"community.ShowClubMemberList |9|Stones|2|", "club list received"};
    QTest::newRow("friend list") << 1 << 10 << 1 << QByteArray("|0|")
                                 << QStringList{"community.ShowFriendList |0|"};
    QTest::newRow("search by mode") << 1 << 29 << 1 << QByteArray("|lee|Lee|")
                                    << QStringList{"community.ShowSearchResults 2 |lee|Lee|"};
    QTest::newRow("own record") << 7 << 1 << 1 << QByteArray("|2|kim|")
                                << QStringList{"lobby.ShowMyInfo |2|kim|"};
    QTest::newRow("greeting macros") << 7 << 9 << 1 << macros << QStringList{"greeting m1..m12"};
    QTest::newRow("chat macros") << 7 << 16 << 1 << macros << QStringList{"chat m1..m12"};
    // Here and in the next row the client answers with a request of its own that has an empty
    // body. The 1/10 sent here has the same numbers as the reply in the friend list row.
    QTest::newRow("friend added") << 1 << 7 << 1 << QByteArray("|lee|")
                                  << QStringList{"sent 1/10:"};
    QTest::newRow("blacklist changed")
        << 1 << 43 << 1 << QByteArray("|lee|") << QStringList{"sent 1/45:"};
    // The message is filled with the second field, "Lee", and not with the id in the first.
    QTest::newRow("memo arrived") << 1 << 6 << 1 << QByteArray("|lee|Lee||kr|")
                                  << QStringList{"box 4/2/0,0/0s:" + MessageText(1112, {"Lee"})};
    QTest::newRow("point transfer result")
        << 1 << 51 << 1 << QByteArray("|moved|") << QStringList{"box 3/1/0,0/3s:|moved|"};
    // An error reply stops at the dispatcher's common step: its message.
    QTest::newRow("refused group list") << 1 << 40 << 0 << QByteArray("|999|no clubs|")
                                        << QStringList{QStringLiteral("box 3/1/0,0/0s:") +
                                                       Dispatcher::ErrorMessage("|999|no clubs|")};
}

void TestMemberReplies::repliesReachTheCommunity()
{
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, effects);
    receive(major, minor, status, body);
    QCOMPARE(seen(), effects);
}

QTEST_MAIN(TestMemberReplies)
#include "tst_memberreplies.moc"
