#include "../core/HallMembers.h"
#include "Catalogue.h"
#include "Codec.h"
#include "FakeTicker.h"
#include "Fields.h"
#include "GameRooms.h"
#include "HallGames.h"
#include "HallServer.h"
#include "TPlomarc.h"
#include "TestServer.h"
#include "TfrmBadukRoom.h"
#include "TfrmHandiSelect.h"
#include "TfrmMatchBaduk.h"
#include "TfrmMsgMatch.h"
#include "dispatch/Dispatcher.h"
#include "net/Frame.h"
#include "net/FrameWriter.h"
#include "net/TComm.h"
#include "protocol/Builders.h"
#include "protocol/Protocol.h"
#include "records/GameRecordText.h"
#include "records/MenuInfo.h"
#include "records/Ranks.h"
#include "records/RoomTable.h"
#include "records/SharedGlobals.h"
#include "session/TMyInfo.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

namespace {

struct Member;
Member* active = nullptr;
void Activate(Member& m);

// The game subsystem as it is, keeping the room windows it makes, and with
// the member's values put back once his modal negotiation has returned.
class MemberGame : public GameRoomService
{
public:
    explicit MemberGame(Member& m) : member(m) {}
    RoomWindow* CreateGameRoom(const RoomOpening& r) override
    {
        RoomWindow* w = GameRoomService::CreateGameRoom(r);
        rooms.append(static_cast<TfrmBadukRoom*>(w));
        return w;
    }
    void RunNegotiation(const NegotiationSetup& setup) override
    {
        GameRoomService::RunNegotiation(setup);
        Activate(member);
    }
    Member& member;
    QList<QPointer<TfrmBadukRoom>> rooms;
};

struct Member : HallMember
{
    Member() : game(*this) {}
    MemberGame game;

    TfrmMatchBaduk* Negotiation() const
    {
        const qint32 handle = active == this ? NegotiationWindow : negotiationWindow;
        return qobject_cast<TfrmMatchBaduk*>(Windows().Window(handle));
    }
    QStringList Effects() const { return active == this ? ::Effects() : effects; }
    TfrmBadukRoom* Room() const { return game.rooms.isEmpty() ? nullptr : game.rooms.last(); }
    // The room record once the room's game header has given it a main time.
    const TCurRoomInfo* RoomRecord() const
    {
        const TfrmBadukRoom* room = Room();
        return room && room->Record().Info.MainTime != 0 ? &room->Record().Info : nullptr;
    }
};

void Activate(Member& m)
{
    if (active == &m)
        return;
    if (active)
        active->SaveValues();
    m.PutInPlace(m.game);
    active = &m;
}

// Steps run in order, each once its condition holds, from a polling timer,
// so a step may open a modal dialog and the next still runs inside it; a
// step's action runs with its member in place, and conditions read the
// members without changing who is in place. A
// step that fails, or a script that stalls, closes every dialog so the
// modal loops end and the test can report.
class Script : public QObject
{
public:
    struct Step
    {
        QString name;
        Member* member;
        std::function<bool()> ready;
        std::function<void()> act;
    };
    void add(const QString& name, Member& m, std::function<bool()> ready, std::function<void()> act)
    {
        m_steps.append({name, &m, std::move(ready), std::move(act)});
    }
    void check(bool ok, const QString& what)
    {
        if (!ok)
            failures << m_current + ": " + what;
    }
    bool run(int timeoutMs = 30000)
    {
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [this] { advance(); });
        poll.start(5);
        QTimer watchdog;
        watchdog.setSingleShot(true);
        connect(&watchdog, &QTimer::timeout, this, [this] {
            failures << "stalled before: " + nextName();
            abort();
        });
        watchdog.start(timeoutMs);
        if (!QTest::qWaitFor([this] { return m_done; }, timeoutMs + 5000))
            failures << "the dialogs did not end";
        return failures.isEmpty() && m_done;
    }
    QStringList failures;

private:
    QString nextName() const
    {
        return m_next < m_steps.size() ? m_steps[m_next].name : QStringLiteral("the end");
    }
    void advance()
    {
        if (m_done || m_busy)
            return;
        if (m_next >= m_steps.size()) {
            m_done = true;
            return;
        }
        Step& step = m_steps[m_next];
        if (!step.ready())
            return;
        ++m_next;
        m_current = step.name;
        m_busy = true;
        // Its own call, so a modal dialog it opens doesn't hold the polling.
        QTimer::singleShot(0, this, [this, step] {
            Activate(*step.member);
            m_busy = false;
            step.act();
            if (!failures.isEmpty())
                abort();
        });
    }
    void abort()
    {
        m_next = m_steps.size();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible())
                d->done(QDialog::Rejected);
        m_done = true;
    }
    QList<Step> m_steps;
    int m_next = 0;
    bool m_busy = false;
    bool m_done = false;
    QString m_current;
};

template <typename W> W* Child(QWidget* parent, const char* name)
{
    return parent ? parent->findChild<W*>(QString::fromLatin1(name)) : nullptr;
}

void Click(QWidget* w)
{
    if (qobject_cast<QRadioButton*>(w))
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, w->height() / 2));
    else
        QTest::mouseClick(w, Qt::LeftButton);
}

void Choose(QComboBox* box, int index)
{
    box->setCurrentIndex(index);
    emit box->activated(index);
}

bool Stage(const Member& m, NegotiationStage stage)
{
    const TfrmMatchBaduk* w = m.Negotiation();
    return w && w->isVisible() && w->State().Stage() == stage;
}

} // namespace

class TestNegotiationTwoClients : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void counterProposalWithFreeHandicapOpensTheRoom();
    void refusalClosesBothDialogs();
    void unansweredOfferTimesOut();

private:
    std::unique_ptr<Member> join(const QString& id);
    void challenge();
    std::unique_ptr<TestServer> m_server;
    std::unique_ptr<HallServer> m_hall;
    std::unique_ptr<Member> a, b;
    QTemporaryDir m_dir;
    QStringList m_log;
};

std::unique_ptr<Member> TestNegotiationTwoClients::join(const QString& id)
{
    return JoinHall<Member>(this, *m_server, *m_hall, id, Activate);
}

void TestNegotiationTwoClients::init()
{
    ResetSharedGlobals();
    ProgramDir = m_dir.path() + QLatin1Char('/');
    RoomInfo = TRoomInfo();
    NegotiationBetPoints = 0;
    active = nullptr;
    FakeTicker::Install();
    m_server = std::make_unique<TestServer>();
    QVERIFY(m_server->listen());
    m_hall = std::make_unique<HallServer>(m_server.get());
    m_log.clear();
    m_hall->setLogSink([this](const QString& line) { m_log << line; });
    a = join("kim");
    b = join("lee");
    QVERIFY(a && b);
}

void TestNegotiationTwoClients::cleanup()
{
    TfrmMsgMatch::CloseCurrent();
    for (Member* m : {a.get(), b.get()})
        if (m)
            for (TfrmBadukRoom* r : m->game.rooms)
                if (r) {
                    Activate(*m);
                    r->SetForcedClose();
                    delete r;
                }
    a.reset();
    b.reset();
    active = nullptr;
    Ticker::SetFactory({});
    Services::Reset();
    SetDialogService(nullptr);
    m_hall.reset();
    m_server.reset();
}

// A challenges B through the builder, as the lobby's member menu will.
void TestNegotiationTwoClients::challenge()
{
    Activate(*a);
    SendMatchRequest(2, 1, "lee", -1);
}

void TestNegotiationTwoClients::counterProposalWithFreeHandicapOpensTheRoom()
{
    Script s;
    const QList<Point> stones{{2, 2}, {16, 16}, {9, 3}};
    s.add(
        "B accepts the offer", *b, [] { return TfrmMsgMatch::Current() != nullptr; },
        [] { Click(Child<QPushButton>(TfrmMsgMatch::Current(), "ibtnOK")); });
    s.add(
        "A proposes black", *a,
        [this] { return Stage(*a, NegotiationStage::OwnProposal) && b->Negotiation(); },
        [&] {
            TfrmMatchBaduk* w = a->Negotiation();
            s.check(b->Negotiation()->State().Stage() == NegotiationStage::Waiting, "B waits");
            Click(Child<QRadioButton>(w, "rbtnBlack"));
            Click(Child<QPushButton>(w, "fbtnSend"));
            s.check(w->State().Stage() == NegotiationStage::Sent, "A has sent");
        });
    s.add(
        "B counters: three stones placed freely, B black", *b,
        [this] { return Stage(*b, NegotiationStage::Received); },
        [&] {
            TfrmMatchBaduk* w = b->Negotiation();
            s.check(Child<QRadioButton>(w, "rbtnWhite")->isChecked(), "A's black shows B white");
            s.check(Child<QPushButton>(w, "fbtnOk")->isEnabled(), "B may accept");
            Click(Child<QRadioButton>(w, "rbtnType3"));
            Choose(Child<QComboBox>(w, "cbxHandiCnt"), 1);
            Click(Child<QRadioButton>(w, "rbtnBlack"));
            Choose(Child<QComboBox>(w, "cbxSubClass"), 1);
            s.check(!Child<QPushButton>(w, "fbtnOk")->isEnabled(), "a change takes Accept away");
            Click(Child<QPushButton>(w, "fbtnSelHandi"));
            // Frames of the other member may have been handled in the modal loop.
            Activate(*b);
            s.check(w->Placement() == "ccqqdj", "the placement is the clicked one");
            Click(Child<QPushButton>(w, "fbtnSend"));
        });
    s.add(
        "B places the stones", *b,
        [] { return qobject_cast<TfrmHandiSelect*>(QApplication::activeModalWidget()); },
        [&] {
            auto* h = qobject_cast<TfrmHandiSelect*>(QApplication::activeModalWidget());
            Click(Child<QPushButton>(h, "fbtnNew"));
            for (const Point& p : stones)
                QTest::mouseClick(h->Board(), Qt::LeftButton, {},
                                  h->Board()->PointCentre(p.row, p.col));
            Click(Child<QPushButton>(h, "fbtnOk"));
        });
    s.add(
        "A accepts", *a, [this] { return Stage(*a, NegotiationStage::Received); },
        [&] {
            TfrmMatchBaduk* w = a->Negotiation();
            s.check(Child<QRadioButton>(w, "rbtnWhite")->isChecked(), "B's black shows A white");
            s.check(Child<QRadioButton>(w, "rbtnType3")->isChecked(), "a handicap game");
            s.check(Child<QComboBox>(w, "cbxHandiCnt")->currentText() == "3", "of three stones");
            s.check(w->Placement() == "ccqqdj", "on B's points");
            Click(Child<QPushButton>(w, "fbtnOk"));
        });
    s.add(
        "both rooms have their record", *a, [this] { return a->RoomRecord() && b->RoomRecord(); },
        [] {});
    challenge();
    QVERIFY2(s.run(), qPrintable(s.failures.join('\n')));

    for (Member* m : {a.get(), b.get()}) {
        QCOMPARE(m->Negotiation(), nullptr);
        const TCurRoomInfo& info = *m->RoomRecord();
        QCOMPARE(info.RoomNo, 1);
        QCOMPARE(info.Black.Id, QString("lee"));
        QCOMPARE(info.White.Id, QString("kim"));
        QCOMPARE(info.Handicap, 3);
        QCOMPARE(info.HandicapStones, QString("[cc][qq][dj]"));
        QCOMPARE(info.MainTime, 1800);
        QCOMPARE(info.ByoCount, 3);
        QCOMPARE(info.ByoSeconds, 30);
        QCOMPARE(info.Komi, QString("0"));
        QCOMPARE(info.KomiGiven, QString("0"));
    }
    QCOMPARE(a->RoomRecord()->OwnRole, 2);
    QCOMPARE(b->RoomRecord()->OwnRole, 1);
    const HallRoom* room = m_hall->findRoom(1, 1);
    QVERIFY(room);
    QCOMPARE(room->type, QString("111311"));
    // The room's game is played by the two, White first after the stones.
    const PreparedGame& game = HallGameOf(1, 1);
    QCOMPARE(game.blackId, QString("lee"));
    QCOMPARE(game.whiteId, QString("kim"));
    QCOMPARE(game.handicap, QString("[cc][qq][dj]"));
    QVERIFY(game.moves.isEmpty());
    Activate(*a);
    QCOMPARE(MatchStage, 0);
    QVERIFY(!MatchBusy);
}

void TestNegotiationTwoClients::refusalClosesBothDialogs()
{
    Script s;
    s.add(
        "B accepts the offer", *b, [] { return TfrmMsgMatch::Current() != nullptr; },
        [] { Click(Child<QPushButton>(TfrmMsgMatch::Current(), "ibtnOK")); });
    s.add(
        "A proposes", *a,
        [this] { return Stage(*a, NegotiationStage::OwnProposal) && b->Negotiation(); },
        [this] { Click(Child<QPushButton>(a->Negotiation(), "fbtnSend")); });
    s.add(
        "B refuses", *b, [this] { return Stage(*b, NegotiationStage::Received); },
        [this] { Click(Child<QPushButton>(b->Negotiation(), "fbtnCancel")); });
    s.add(
        "A's dialog closes", *a, [this] { return a->Negotiation() == nullptr; }, [] {});
    // The console's stand-in for A's request.
    m_hall->runCommand("challenge kim lee");
    QVERIFY2(s.run(), qPrintable(s.failures.join('\n')));
    QCOMPARE(b->Negotiation(), nullptr);
    QVERIFY(a->Effects().contains("box 3/1/0,0/3s:" + MessageText2(86)));
    QVERIFY(b->Effects().filter("box").isEmpty());
    QCOMPARE(a->Room(), nullptr);
    // The server's log masks the room password of the conditions.
    QVERIFY(!m_log.filter("/5/11 ").isEmpty());
    QVERIFY(m_log.filter("secret").isEmpty());
}

void TestNegotiationTwoClients::unansweredOfferTimesOut()
{
    challenge();
    QVERIFY(QTest::qWaitFor([] { return TfrmMsgMatch::Current() != nullptr; }));
    Activate(*b);
    auto* timer = static_cast<FakeTicker*>(TfrmMsgMatch::Current()->Timer());
    timer->Fire(18);
    QVERIFY(TfrmMsgMatch::Current()->isVisible());
    timer->Fire();
    // A is told that B did not answer.
    QVERIFY(QTest::qWaitFor([this] { return !a->Effects().filter("box 3/1/0,0/3s:").isEmpty(); }));
    QVERIFY(a->Effects().filter("box").first().contains(GetGradeText(35) + ")"));
    QCOMPARE(b->Effects().filter("lobby.AddChatLine").size(), 1);
}

QTEST_MAIN(TestNegotiationTwoClients)
#include "tst_negotiation_twoclients.moc"
