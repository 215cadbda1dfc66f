#include "../TestClientState.h"
#include "Catalogue.h"
#include "Codec.h"
#include "DispatchFakes.h"
#include "HallMembers.h"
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
#include "session/TMyInfo.h"

#include <QTest>
#include <memory>

namespace {

struct Member : HallMember
{
    using HallMember::HallMember;
    FakeGame game{state};
};

Member* active = nullptr;

void Activate(Member& m)
{
    SwitchMember(active, m);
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
    TestClientState m_state;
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
    return JoinHall<Member>(this, m_state, *m_server, *m_hall, id, Activate);
}

void TestMemberToMember::init()
{
    m_state.Fresh();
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
    QCOMPARE(m_state.MatchStage, 1);
    QVERIFY(m_state.MatchBusy);
    Effects().clear();
    // What the offer window sends on Yes.
    SendMatchAnswer(2, 1, "kim", 1, 0);
    QVERIFY(QTest::qWaitFor(
        [&] { return Has(*a, "game.RunNegotiation") && Has(*b, "game.RunNegotiation"); }));
    QVERIFY(Has(*a, "game.RunNegotiation stage 1 room -1"));
    QVERIFY(Has(*b, "game.RunNegotiation stage 2 room -1"));

    RecordingWindow negotiation("N");
    Activate(*b);
    Windows().SetKind(&negotiation, WindowKind::Negotiation);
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
    const QString refusal = "box 3/1/0,0/3s:" + MessageText(1419, {"lee", GetGradeText(35)});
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
