#include "Catalogue.h"
#include "Codec.h"
#include "DispatchFakes.h"
#include "HallServer.h"
#include "Sites.h"
#include "TestServer.h"
#include "dispatch/Dispatcher.h"
#include "dispatch/VoiceChat.h"
#include "net/Frame.h"
#include "net/FrameWriter.h"
#include "net/TComm.h"
#include "protocol/Builders.h"
#include "records/MenuInfo.h"
#include "records/Ranks.h"
#include "records/RoomTable.h"
#include "records/SharedGlobals.h"
#include "session/TMyInfo.h"

#include <QTest>
#include <memory>

namespace {

// One client in this process: its connection, its dispatcher, its windows'
// fakes and the process-wide values it runs with. Frames are dispatched with
// the receiving member's values in place, so two members share one process.
struct Member
{
    QString id;
    TComm comm;
    Dispatcher dispatcher;
    FakeLobby lobby;
    FakeGame game;
    FakeCommunity community;
    FakeReview review;
    FakeLogin login;
    ScriptedDialogs dialogs;

    TMyInfo info;
    bool matchBusy = false;
    int matchStage = 0;
    qint32 negotiationWindow = 0;
    bool sayShown = false;
    QStringList effects;
};

Member* active = nullptr;

void Activate(Member& m)
{
    if (active == &m)
        return;
    if (active) {
        active->info = MyInfo;
        active->matchBusy = MatchBusy;
        active->matchStage = MatchStage;
        active->negotiationWindow = NegotiationWindow;
        active->sayShown = SayWindowShown;
        active->effects = Effects();
    }
    MyInfo = m.info;
    MatchBusy = m.matchBusy;
    MatchStage = m.matchStage;
    NegotiationWindow = m.negotiationWindow;
    SayWindowShown = m.sayShown;
    Effects() = m.effects;
    // Hall 1 of the hall server is of kind 2.
    MenuInfo.HallNo[1] = 1;
    MenuInfo.HallKind[1] = 2;
    Services::SetLobby(&m.lobby);
    Services::SetGame(&m.game);
    Services::SetCommunity(&m.community);
    Services::SetReview(&m.review);
    Services::SetLogin(&m.login);
    SetDialogService(&m.dialogs);
    MainFrameWriter().attach(&m.comm);
    active = &m;
}

// What the member's windows did, as far as it has happened.
QStringList EffectsOf(Member& m)
{
    return active == &m ? Effects() : m.effects;
}

bool Has(Member& m, const QString& prefix)
{
    for (const QString& e : EffectsOf(m))
        if (e.startsWith(prefix))
            return true;
    return false;
}

} // namespace

class TestMemberToMember : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void challengeAcceptedOpensBothNegotiations();
    void refusalIsShownToTheChallenger();
    void lineAndBlacklist();

private:
    std::unique_ptr<Member> join(const QString& id);
    std::unique_ptr<TestServer> m_server;
    std::unique_ptr<HallServer> m_hall;
    std::unique_ptr<Member> a, b;
};

std::unique_ptr<Member> TestMemberToMember::join(const QString& id)
{
    auto m = std::make_unique<Member>();
    m->id = id;
    m->info.UserId = id;
    m->info.NickName = id;
    m->info.AcceptGames = true;
    Member* raw = m.get();
    connect(&m->comm, &TComm::OnUrlRR, this, [raw](PRRUrl url) {
        Activate(*raw);
        raw->dispatcher.DispatchFrame(url);
    });
    if (!m_server->connectClient(m->comm))
        return nullptr;
    m->comm.Send(Frame::Build(0, 1, 1, 1, Codec::Encode("|" + id + "|pw|")));
    m->comm.Send(Frame::Build(0, 5, 1, 1, "|1|"));
    if (!QTest::qWaitFor([&] { return m_hall->client(id) && m_hall->client(id)->hall == 1; }))
        return nullptr;
    return m;
}

void TestMemberToMember::init()
{
    ResetSharedGlobals();
    RoomInfo = TRoomInfo();
    SiteName = "quibbaduk";
    active = nullptr;
    m_server = std::make_unique<TestServer>();
    QVERIFY(m_server->listen());
    m_hall = std::make_unique<HallServer>(m_server.get());
    m_hall->setLogSink([](const QString&) {});
    a = join("kim");
    b = join("lee");
    QVERIFY(a && b);
}

void TestMemberToMember::cleanup()
{
    a.reset();
    b.reset();
    active = nullptr;
    Services::Reset();
    SetDialogService(nullptr);
    m_hall.reset();
    m_server.reset();
}

// A challenges B through the builder; B's offer window appears and B
// accepts; both get the negotiation window, A as the one who asked, and a
// proposal of A reaches B's negotiation window.
void TestMemberToMember::challengeAcceptedOpensBothNegotiations()
{
    Activate(*a);
    SendMatchRequest(2, 1, "lee", -1);
    QVERIFY(QTest::qWaitFor([&] { return Has(*b, "game.ShowMatchOffer"); }));
    Activate(*b);
    QCOMPARE(MatchStage, 1);
    QVERIFY(MatchBusy);
    Effects().clear();
    // What the offer window sends on Yes.
    SendMatchAnswer(2, 1, "kim", 1, 0);
    QVERIFY(QTest::qWaitFor(
        [&] { return Has(*a, "game.RunNegotiation") && Has(*b, "game.RunNegotiation"); }));
    QVERIFY(Has(*a, "game.RunNegotiation stage 1 room -1"));
    QVERIFY(Has(*b, "game.RunNegotiation stage 2 room -1"));

    RecordingWindow negotiation("N");
    Activate(*b);
    NegotiationWindow = negotiation.handle;
    Activate(*a);
    MatchConditions c;
    c.hall = 1;
    c.opponentId = "lee";
    c.colour = 2;
    SendMatchConditions(2, c);
    // The first proposal comes as the minor that opens the negotiation, with its sender first.
    QVERIFY(QTest::qWaitFor([&] { return Has(*b, "N<-12/1:|kim|kim|kim|2|"); }));
}

void TestMemberToMember::refusalIsShownToTheChallenger()
{
    Activate(*a);
    SendMatchRequest(2, 1, "lee", -1);
    QVERIFY(QTest::qWaitFor([&] { return Has(*b, "game.ShowMatchOffer"); }));
    Activate(*b);
    SendMatchAnswer(2, 1, "kim", 0, 0);
    MsgParam1 = "lee";
    MsgParam2 = GetGradeText(35);
    const QString refusal = "box 3/1/0,0/3s:" + MessageText(1419);
    QVERIFY(QTest::qWaitFor([&] { return EffectsOf(*a).contains(refusal); }));
    QVERIFY(!Has(*b, "box"));
}

// A line from A opens B's one-to-one window; once A is on B's blacklist his
// line is refused.
void TestMemberToMember::lineAndBlacklist()
{
    Activate(*a);
    SendUserMessage("lee", "1hello <b>there</b>");
    QVERIFY(QTest::qWaitFor([&] {
        return EffectsOf(*b).contains("community.AddSayChatLine kim,1,hello <b>there</b>");
    }));
    QVERIFY(Has(*b, "community.ShowSayWindow"));

    Activate(*b);
    b->community.blacklist << "kim";
    m_server->clearFrames();
    Activate(*a);
    SendUserMessage("lee", "1again");
    QVERIFY(QTest::qWaitFor([&] {
        for (const RecordedFrame& f : m_server->frames())
            if (f.url.Major == 1 && f.url.Minor == 46 && f.url.Body == "|kim|1|")
                return true;
        return false;
    }));
    QVERIFY(!EffectsOf(*b).contains("community.AddSayChatLine kim,1,again"));
}

QTEST_MAIN(TestMemberToMember)
#include "tst_membertomember.moc"
