/*
 * Plays negotiations between two members against a test server, by clicking in their real dialogs.
 * In two of the tests a Script holds steps, each with a name, a member, a condition to wait for
 * and an action. The steps are added first, then the challenge is made and run() works through
 * them. Member a is kim, who makes the offer, and b is lee, who receives it. Both live in one
 * process, so Activate selects the member before code that depends on whose state is current.
 */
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
#include "TwoMembers.h"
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
#include "session/ClientState.h"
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

// QObject has to be the first base for moc. TwoMembersHall is a private base and supplies what the
// tests share, such as the two members, the hall and its log.
class TestNegotiationTwoClients : public QObject, TwoMembersHall
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void counterProposalWithFreeHandicapOpensTheRoom();
    void refusalClosesBothDialogs();
    void unansweredOfferTimesOut();

private:
    // One directory serves all tests of the run and is removed with the test object, so files
    // written by one test are still there for the next.
    QTemporaryDir m_dir;
};

// QTest calls this before each test. Flags left by the test before are cleared ahead of start, and
// if start fails the test itself is skipped.
void TestNegotiationTwoClients::init()
{
    m_state.ResetFlags();
    m_state.ProgramDir = m_dir.path() + QLatin1Char('/');
    QVERIFY(start(this));
}

void TestNegotiationTwoClients::cleanup()
{
    stop();
}

void TestNegotiationTwoClients::counterProposalWithFreeHandicapOpensTheRoom()
{
    Script s;
    // Row first, then column, while the placement text has the column first: {9, 3} becomes "dj".
    // The other two points lie on the diagonal, so this one shows whether the two were swapped.
    const QList<Point> stones{{2, 2}, {16, 16}, {9, 3}};
    s.add(
        "B accepts the offer", *b, [] { return TfrmMsgMatch::Current() != nullptr; },
        [] { Click(Child<QPushButton>(TfrmMsgMatch::Current(), "ibtnOK")); });
    // Waits for both dialogs and not just A's, because the action also reads the stage of B's.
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
            // Index 1 is the entry for three stones, as A's dialog shows in a later step.
            Choose(Child<QComboBox>(w, "cbxHandiCnt"), 1);
            Click(Child<QRadioButton>(w, "rbtnBlack"));
            Choose(Child<QComboBox>(w, "cbxSubClass"), 1);
            s.check(!Child<QPushButton>(w, "fbtnOk")->isEnabled(), "a change takes Accept away");
            // Opens a modal dialog, so this click returns only after the next step has placed the
            // stones and closed it. The script must therefore go on running inside the modal loop.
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
            // Starts with an empty board, so that the three clicks below make up the whole
            // placement.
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
    // Has no action: it keeps the script running until both clients have their room, since the
    // checks below dereference both records.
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
        // The room keeps each stone in brackets, so the "ccqqdj" of the negotiation appears here
        // as three separate points.
        QCOMPARE(info.HandicapStones, QString("[cc][qq][dj]"));
        QCOMPARE(info.MainTime, 1800);
        QCOMPARE(info.ByoCount, 3);
        QCOMPARE(info.ByoSeconds, 30);
        QCOMPARE(info.Komi, QString("0"));
        QCOMPARE(info.KomiGiven, QString("0"));
    }
    // The roles follow from the colours agreed on: A plays White and has 2, B plays Black and has
    // 1.
    QCOMPARE(a->RoomRecord()->OwnRole, 2);
    QCOMPARE(b->RoomRecord()->OwnRole, 1);
    const HallRoom* room = hall->findRoom(1, 1);
    QVERIFY(room);
    QCOMPARE(room->type, QString("111311"));
    // The room's game is played by the two, White first after the stones.
    const PreparedGame& game = HallGameOf(1, 1);
    QCOMPARE(game.blackId, QString("lee"));
    QCOMPARE(game.whiteId, QString("kim"));
    QCOMPARE(game.handicap, QString("[cc][qq][dj]"));
    // The handicap stones are kept apart from the moves, so a new game with three stones still has
    // none.
    QVERIFY(game.moves.isEmpty());
    // The state read below belongs to the member activated last, so A is chosen first.
    Activate(*a);
    QCOMPARE(m_state.MatchStage, 0);
    QVERIFY(!m_state.MatchBusy);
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
    hall->runCommand("challenge kim lee");
    QVERIFY2(s.run(), qPrintable(s.failures.join('\n')));
    QCOMPARE(b->Negotiation(), nullptr);
    // The one who proposed is told of the refusal by a message box; B, who refused, gets none.
    QVERIFY(a->Effects().contains("box 3/1/0,0/3s:" + MessageText2(86)));
    QVERIFY(b->Effects().filter("box").isEmpty());
    QCOMPARE(a->Room(), nullptr);
    // The server's log masks the room password of the conditions.
    QVERIFY(!log.filter("/5/11 ").isEmpty());
    QVERIFY(log.filter("secret").isEmpty());
}

void TestNegotiationTwoClients::unansweredOfferTimesOut()
{
    challenge();
    QVERIFY(QTest::qWaitFor([] { return TfrmMsgMatch::Current() != nullptr; }));
    Activate(*b);
    // The hall's clients run on tickers fired by hand, so the wait for an answer takes no real
    // time.
    auto* timer = static_cast<FakeTicker*>(TfrmMsgMatch::Current()->Timer());
    // The offered side acts on tick 19, as in offerTicks: after 18 the offer is still open, and
    // the single Fire below lets it run out.
    timer->Fire(18);
    QVERIFY(TfrmMsgMatch::Current()->isVisible());
    timer->Fire();
    // A is told that B did not answer.
    QVERIFY(QTest::qWaitFor([this] { return !a->Effects().filter("box 3/1/0,0/3s:").isEmpty(); }));
    QVERIFY(a->Effects().filter("box").first().contains(GetGradeText(35) + ")"));
    QCOMPARE(b->Effects().filter("lobby.AddChatLine").size(), 1);
}

// Creates a full QApplication, which the dialogs, the clicks and the modal loop need.
QTEST_MAIN(TestNegotiationTwoClients)
#include "tst_negotiation_twoclients.moc"
