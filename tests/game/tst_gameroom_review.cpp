/*
 * Plays a shared game review through a room window while scripted clients speak the room protocol
 * on the same test server. Clicks in the window become numbered messages that the other clients
 * must receive, and messages from those clients must in turn move the window's board, buttons and
 * room state. A review takes the room from state 5 to state 7, and ending it brings the room back
 * to 5. The window shows its position only after it has been opened and its handshake finished, so
 * the tests do both before they read its record.
 */
#include "../TestClientState.h"
#include "RoomTestBed.h"
#include "TPlomarc.h"
#include "TfrmSelectUser.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace {

RoomOpening Room(int number)
{
    return RoomTestBed::Prepared(number, number == 30 ? "Prepared game" : "Handicap game");
}

// Each occupied point adds one, because the comparison yields true or false. The result can be
// compared with a move number only while no stone has been captured, which holds for the short
// positions used here.
int StonesOn(const TPlomarc* board)
{
    int n = 0;
    for (int row = 0; row < 19; ++row)
        for (int col = 0; col < 19; ++col)
            n += board->Position().At({row, col}) != Stone::Empty;
    return n;
}

using Member = RoomClient;

} // namespace

class TestGameRoomReview : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void hostStepsReachEveryWindowAndHandOver();
    void unansweredRequestCountsAsNo();
    void lateEntrantSeesTheSamePosition_data();
    void lateEntrantSeesTheSamePosition();

private:
    TfrmBadukRoom* open(int room);
    bool finishHandshake(TfrmBadukRoom* w);
    // Looks the button up in the window that is open now, so it must be called after open(). An
    // unknown name gives null, and the callers click the result directly.
    QPushButton* button(const char* name) const
    {
        return bed.window->findChild<QPushButton*>(QLatin1String(name));
    }
    // True only if every named button is enabled. A false result does not mean that all of them
    // are disabled, so the checks for disabled buttons loop over the names themselves.
    bool enabled(const QStringList& names) const;
    bool sentRoom(int minor, const QString& body) const;

    TestClientState m_state;
    // Takes a reference to m_state, so it has to be declared after it.
    RoomTestBed bed{m_state};
    AnsweringDialogs dialogs;
    // Held by pointer so that the raw pointers the tests keep stay valid when the vector grows.
    std::vector<std::unique_ptr<RoomClient>> members;
};

void TestGameRoomReview::initTestCase()
{
    QVERIFY(bed.start(this));
}

void TestGameRoomReview::init()
{
    bed.reset("quibeng");
    SetDialogService(&dialogs);
    // An answer left over from an earlier test would otherwise reply to a question that this one
    // expects to stay open.
    dialogs.roomAnswers.clear();
}

void TestGameRoomReview::cleanup()
{
    // The window is closed while the other clients and the bed still exist, then the clients go,
    // and the bed is closed last.
    bed.closeWindow();
    members.clear();
    bed.close();
}

TfrmBadukRoom* TestGameRoomReview::open(int room)
{
    return bed.enter(Room(room));
}

bool TestGameRoomReview::finishHandshake(TfrmBadukRoom* w)
{
    return FinishRoomHandshake(w);
}

bool TestGameRoomReview::enabled(const QStringList& names) const
{
    for (const QString& n : names)
        if (!bed.window->findChild<QPushButton*>(n)->isEnabled())
            return false;
    return true;
}

bool TestGameRoomReview::sentRoom(int minor, const QString& body) const
{
    return bed.waitSent(minor, body);
}

// The window belongs to kim, who plays black, with gote as white and kibitz watching. Kim asks for
// a review, steps forward, lays a variation and takes it back, then hands the direction to gote,
// who steps once and ends the review. After each step the test checks both the messages the others
// get and the state of the window.
void TestGameRoomReview::hostStepsReachEveryWindowAndHandOver()
{
    auto* white = members.emplace_back(std::make_unique<RoomClient>()).get();
    auto* observer = members.emplace_back(std::make_unique<RoomClient>()).get();
    QVERIFY(white->join(bed.server, "gote"));
    QVERIFY(observer->join(bed.server, "kibitz"));
    // Both players are seated and the state is set before the window opens, so that kim enters as
    // a player, which OwnRole 1 confirms below.
    bed.hall->runCommand("@kim seat 30 black");
    bed.hall->runCommand("@gote seat 30 white");
    bed.hall->runCommand("state 30 5");
    TfrmBadukRoom* w = open(30);
    QVERIFY(w);
    QVERIFY(finishHandshake(w));
    QCOMPARE(w->Record().Info.OwnRole, 1);
    white->room(8, "|1|30||");
    observer->room(8, "|1|30||");
    QVERIFY(QTest::qWaitFor([&] { return w->IsObserverListed("kibitz"); }));
    QCOMPARE(w->Record().Info.RoomState, 5);

    // Queued before the click, because the click itself brings up the question that takes this
    // answer.
    dialogs.roomAnswers = {true};
    button("ibtnReplay")->click();
    QVERIFY(Effects().filter(QStringLiteral("roombox 4/2/")).filter(MessageText2(239)).size() == 1);
    QVERIFY(white->receives(61, "|1|30|"));
    // The opponent's 1 agrees to the request. Only then do both clients get message 60, which
    // names kim as host.
    white->room(61, "|1|30|1|");
    for (RoomClient* m : {white, observer})
        QVERIFY(m->receives(60, "|1|30|1|kim|kim||"));
    QVERIFY(QTest::qWaitFor([&] { return w->Record().Info.RoomState == 7; }));
    QCOMPARE(w->Review().HostId, QString("kim"));
    // The review opens on the first move, not on the end of the game, hence one stone.
    QCOMPARE(w->Record().Moves.Current, 1);
    QCOMPARE(StonesOn(w->Board()), 1);
    QVERIFY(w->findChild<QWidget*>("pnl4")->isVisible());
    const QStringList back{"ibtnPriv", "ibtnRedraw", "ibtnUser"};
    const QStringList forward{"ibtnFirst", "ibtnNext", "ibtnLast", "ibtnGo"};
    QVERIFY(enabled(back) && enabled(forward));

    button("ibtnNext")->click();
    button("ibtnNext")->click();
    for (RoomClient* m : {white, observer}) {
        // The messages carry the move reached: from move 1 the two clicks give 2 and then 3.
        QVERIFY(m->receives(62, "|1|30|2|"));
        QVERIFY(m->receives(62, "|1|30|3|"));
    }
    QVERIFY(QTest::qWaitFor([&] { return w->Record().Moves.Current == 3; }));
    QCOMPARE(StonesOn(w->Board()), 3);

    // The host's click on the board lays a variation stone numbered after the move.
    emit w->Board()->OnPosition(9, 9, 4);
    // Index 9 counted from zero is the letter j, so the point 9,9 is written jj. The stone is
    // white because move 4 follows black's move 3.
    QVERIFY(sentRoom(65, "|1|30|W[jj]|"));
    // The server puts the number of variation stones, here 1, in front of the stone when it passes
    // the message on.
    for (RoomClient* m : {white, observer})
        QVERIFY(m->receives(65, "|1|30|1|W[jj]|"));
    QVERIFY(QTest::qWaitFor([&] { return w->Review().VariationCount == 1; }));
    const auto& variations = w->Board()->Marks().Variations();
    QCOMPARE(variations.size(), size_t(1));
    QCOMPARE(variations[0].number, 4);
    // While a variation is on the board the host can go back but not forward along the game.
    QVERIFY(enabled(back));
    for (const QString& n : forward)
        QVERIFY2(!w->findChild<QPushButton*>(n)->isEnabled(), qPrintable(n));

    button("ibtnPriv")->click();
    QVERIFY(QTest::qWaitFor([&] { return w->Review().VariationCount == 0; }));
    QVERIFY(w->Board()->Marks().Variations().empty());
    QCOMPARE(StonesOn(w->Board()), 3);
    QVERIFY(enabled(back) && enabled(forward));

    // The picker offers the white player first; OK hands the direction over.
    QString firstSelected;
    // The picker has to be answered from inside the event loop that runs while it is up, because
    // firstSelected is compared right after the click that opens it. The timer therefore starts
    // before that click.
    QTimer poll;
    int polls = 0;
    poll.setInterval(20);
    connect(&poll, &QTimer::timeout, [&] {
        TfrmSelectUser* picker = w->findChild<TfrmSelectUser*>();
        if (!picker || !picker->isVisible())
            return;
        auto* list = picker->findChild<QTreeWidget*>("lvUser");
        if (list->selectedItems().isEmpty()) {
            // Counts only polls in which the visible picker has no selection. After 50 of them,
            // about one second at 20 ms, the rows are printed and the picker is rejected, so that
            // the test fails with a trace instead of hanging.
            if (++polls > 50) {
                poll.stop();
                for (int i = 0; i < list->topLevelItemCount(); ++i)
                    qWarning() << "row" << list->topLevelItem(i)->text(1) << picker->Selection();
                picker->reject();
            }
            return;
        }
        poll.stop();
        firstSelected = list->selectedItems().first()->text(3);
        picker->findChild<QPushButton*>("ibtnOK")->click();
    });
    poll.start();
    button("ibtnUser")->click();
    QCOMPARE(firstSelected, QString("gote"));
    // The handover takes two steps. Kim's message with 2 names gote and reaches white as a
    // question from kim; white's reply with 1 accepts it, and the observer then hears that gote is
    // the host.
    QVERIFY(sentRoom(67, "|1|30|2|gote|"));
    QVERIFY(white->receives(67, "|1|30|2|kim|kim||"));
    white->room(67, "|1|30|1|kim|");
    QVERIFY(observer->receives(67, "|1|30|1|gote|gote||"));
    QVERIFY(QTest::qWaitFor([&] { return w->Review().HostId == "gote"; }));
    QCOMPARE(w->findChild<QLabel*>("lbMsg1")->text(), MessageText(1023, {"gote"}));
    // With the direction gone, kim's window may no longer step either way, so each button is
    // checked on its own.
    for (const QString& n : back + forward)
        QVERIFY2(!w->findChild<QPushButton*>(n)->isEnabled(), qPrintable(n));
    QVERIFY(Effects().filter(MessageText2(223)).isEmpty());

    white->room(62, "|1|30|");
    QVERIFY(QTest::qWaitFor([&] { return w->Record().Moves.Current == 4; }));
    // Forgets the messages recorded so far, so that the 20 awaited below has to be sent after this
    // point.
    bed.server.clearFrames();
    white->room(68, "|1|30|");
    QVERIFY(QTest::qWaitFor([&] { return w->Record().Info.RoomState == 5; }));
    QVERIFY(sentRoom(20, "|1|30|"));
}

// No dialog answer is queued here, so the window of kim, who is white, must reply 0 to black's
// request by itself. Black then gets the refusal and the room stays in state 5.
void TestGameRoomReview::unansweredRequestCountsAsNo()
{
    auto* black = members.emplace_back(std::make_unique<RoomClient>()).get();
    QVERIFY(black->join(bed.server, "sente"));
    bed.hall->runCommand("@kim seat 30 white");
    bed.hall->runCommand("state 30 5");
    TfrmBadukRoom* w = open(30);
    QVERIFY(w);
    QVERIFY(finishHandshake(w));
    black->room(8, "|1|30||");
    QCOMPARE(w->Record().Info.RoomState, 5);

    black->room(60, "|1|30|sente|");
    QVERIFY(sentRoom(61, "|1|30|0|"));
    QCOMPARE(Effects().filter(QStringLiteral("roombox 4/2/")).filter(MessageText2(222)).size(), 1);
    QVERIFY(Effects().filter(MessageText2(222)).first().contains("/10s:"));
    QVERIFY(black->receives(60, "|1|30|0|sente|sente||"));
    QVERIFY(QTest::qWaitFor([] { return !Effects().filter(MessageText2(221)).isEmpty(); }));
    QVERIFY(Effects().filter(MessageText2(221)).first().contains("/3s:"));
    QCOMPARE(w->Record().Info.RoomState, 5);
}

// Room 31 holds the handicap game that Room() names, with two stones placed before the first move.
void TestGameRoomReview::lateEntrantSeesTheSamePosition_data()
{
    QTest::addColumn<int>("room");
    QTest::addColumn<int>("handicap");
    QTest::newRow("even game") << 30 << 0;
    QTest::newRow("two handicap stones") << 31 << 2;
}

// The review is already under way, with a variation laid, before the window opens, so the whole
// position has to reach it on entry. It starts at the first move after the handicap and goes three
// steps on: move 4 in room 30 and move 6 in room 31. The two variation stones are numbered on from
// there, 5 and 6 or 7 and 8.
void TestGameRoomReview::lateEntrantSeesTheSamePosition()
{
    QFETCH(int, room);
    QFETCH(int, handicap);
    const QString key = QStringLiteral("|1|%1|").arg(room);
    auto* black = members.emplace_back(std::make_unique<RoomClient>()).get();
    auto* white = members.emplace_back(std::make_unique<RoomClient>()).get();
    QVERIFY(black->join(bed.server, "sente"));
    QVERIFY(white->join(bed.server, "gote"));
    for (RoomClient* m : {black, white})
        m->room(8, key);
    // Both clients must be in the room before the state is set and the request goes out.
    QVERIFY(QTest::qWaitFor([&] { return bed.hall->clientsInRoom(1, room).size() == 2; }));
    bed.hall->runCommand(QStringLiteral("state %1 5").arg(room));
    black->room(60, key + "sente|");
    QVERIFY(white->receives(61, key));
    white->room(61, key + "1|");
    QVERIFY(black->receives(60, key + "1|sente|sente||"));
    for (int i = 0; i < 3; ++i)
        black->room(62, key);
    black->room(65, key + "W[jj]|");
    black->room(65, key + "B[kk]|");
    // Once the second variation stone has come back, the server has handled the earlier steps, so
    // the window enters a settled position.
    QVERIFY(black->receives(65, key + "2|B[kk]|"));

    TfrmBadukRoom* w = open(room);
    QVERIFY(w);
    QVERIFY(finishHandshake(w));
    QVERIFY(QTest::qWaitFor([&] { return w->Review().VariationCount == 2; }));
    QCOMPARE(w->Record().Info.RoomState, 7);
    QCOMPARE(w->Record().Moves.HandicapCount, handicap);
    QCOMPARE(w->Record().Moves.Current, handicap + 4);
    QCOMPARE(StonesOn(w->Board()), handicap + 4);
    const auto& variations = w->Board()->Marks().Variations();
    QCOMPARE(variations.size(), size_t(2));
    QCOMPARE(variations[0].number, handicap + 5);
    QCOMPARE(variations[1].number, handicap + 6);
    QCOMPARE(w->Review().HostId, QString("sente"));
    QVERIFY(w->findChild<QWidget*>("pnl4")->isVisible());
    QVERIFY(!button("ibtnNext")->isEnabled());

    // Previous takes the variation back, then stops at the first move as for the host.
    for (int i = 0; i < 8; ++i)
        black->room(63, key);
    // Eight steps back are more than the two variation stones and three moves need, so the review
    // rests on the first move and this step leads to the second. The message says 2 in both rooms,
    // while the window's own count includes the handicap: 2 in room 30, 4 in room 31.
    black->room(62, key);
    QVERIFY(black->receives(62, key + "2|"));
    QVERIFY(QTest::qWaitFor([&] { return w->Record().Moves.Current == handicap + 2; }));
    QCOMPARE(StonesOn(w->Board()), handicap + 2);
    QVERIFY(w->Board()->Marks().Variations().empty());
    black->room(68, key);
    QVERIFY(QTest::qWaitFor([&] { return w->Record().Info.RoomState == 5; }));
}

QTEST_MAIN(TestGameRoomReview)
#include "tst_gameroom_review.moc"
