/*
 * Tests the window that replays a move list on a board, has GNU Go estimate the position and shows
 * who leads by how much. The tests open it through TfrmResultView::Open, which returns nullptr
 * while another such window is open. Two of them start a real engine; the others pass NoEngine
 * and, where an answer is needed, hand one to ShowResult themselves. Closing has two steps: the
 * window leaves the registry at once and is freed later, from the event loop. SiteName and the
 * open window outlive a single test, so init and cleanup reset them.
 */
#include "../EstimateWindow.h"
#include "../TestClientState.h"
#include "BoardConstants.h"
#include "BoardMoves.h"
#include "EngineTestSupport.h"
#include "Sites.h"
#include "TPlomarc.h"
#include "TfrmResultView.h"
#include "dispatch/WindowRegistry.h"
#include "engine/TAR.h"
#include "session/ClientState.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <cerrno>
#include <csignal>

namespace {

// A timer that runs only when the test fires it.
class FakeTimer : public SessionTimer
{
public:
    explicit FakeTimer(int ms) : m_ms(ms) {}
    void start() override { m_active = true; }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }
    int interval() const override { return m_ms; }
    // Marked inactive before the callback, as a single-shot timer that has run out would be.
    // Nothing here touches the object after onTimeout, which may close the window that owns it.
    void fire()
    {
        m_active = false;
        onTimeout();
    }

private:
    int m_ms;
    bool m_active = false;
};

// Slots in TMoveList count from 1, so moves[0] is stored as move 1.
TMoveList MoveListOf(const QList<TSgfMove>& moves)
{
    TMoveList list;
    for (int i = 0; i < moves.size(); ++i)
        list.Store(i + 1, moves[i].Column, moves[i].Row, moves[i].Colour);
    return list;
}

// White's corner stone is taken by black's two stones.
TMoveList CornerCapture()
{
    // White stands on column 0, row 0, and black's stones fill its only two liberties. Black plays
    // twice running, so the replay has to accept colours that do not alternate. Afterwards the
    // corner is empty and one white stone counts as taken, but the history still holds three
    // moves.
    QList<TSgfMove> moves;
    for (const TestMove& m : ParseTestMoves(QStringLiteral("W[aa]B[ba]B[ab]")))
        moves.append({m.colour == Stone::Black ? kSgfBlack : kSgfWhite, m.point.col, m.point.row});
    return MoveListOf(moves);
}

// With a program path that does not exist no engine answer can arrive, so a result on the window
// comes from the test's own ShowResult call.
ResultViewOptions NoEngine()
{
    ResultViewOptions options;
    options.Engine.Program = QStringLiteral("/nonexistent/games/gnugo");
    return options;
}

// One digit per board point: 0 for no owner, 1 for white, 2 for black. The argument is a switch
// and not a count: a nonzero value turns only the first digit into 2.
QString Digits(int blackAtFirst = 0)
{
    QString digits(kBoardPoints, QLatin1Char('0'));
    if (blackAtFirst)
        digits[0] = QLatin1Char('2');
    return digits;
}

} // namespace

class TestResultView : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void estimateAgreesWithFinalScore();
    void leaderLine_data();
    void leaderLine();
    void ownersMarkedColumnByColumn();
    void missingEngineKeepsReplayedBoard();
    void boardKeepsItsShape_data();
    void boardKeepsItsShape();
    void secondRequestIgnored();
    void closesAfterTwoMinutes_data();
    void closesAfterTwoMinutes();
    void closedBeforeResultTouchesNothing();

private:
    TestClientState m_state;
    // Becomes null by itself when the window is freed, which lets tests wait for that and keeps
    // cleanup from deleting it twice.
    QPointer<TfrmResultView> m_window;
};

// Runs before each data row as well, so a site set by leaderLine or boardKeepsItsShape does not
// leak into the next test.
void TestResultView::init()
{
    SiteName = QStringLiteral("quibeng");
}

// Runs after a failed test too. A window left open would make the next Open return nullptr, so it
// is deleted here directly, without waiting for the event loop; if it is already gone, the pointer
// is null and the delete does nothing.
void TestResultView::cleanup()
{
    delete m_window.data();
    QCOMPARE(EstimateWindow(), nullptr);
    QVERIFY(!Windows().IsOpen(WindowKind::Analysis));
}

// Compares the lead on the label with the one GnuGoBlackLead gets for the same record, and checks
// that the captures come from the replay.
void TestResultView::estimateAgreesWithFinalScore()
{
    REQUIRE_ENGINE();
    REQUIRE_RECORDS();
    const QString file = QStringLiteral("gnugo-kisei28_g7.sgf");
    TGameRecord header;
    const TMoveList moves = MoveListOf(RecordMoves(file, &header));
    // Guards against a record that was not read: an empty list would make the comparisons below
    // meaningless.
    QVERIFY(moves.Count > 100);

    ResultViewOptions options;
    options.Engine.Program = kGnuGo;
    options.Engine.Seed = 1;
    options.Engine.ExactAreaTimeoutMs = kWait;
    TCurViewInfo info;
    info.KomiText = header.Komi;
    info.BlackTaken = 99; // the opener's figures give way to the replay's
    info.WhiteTaken = 99;
    m_window =
        TfrmResultView::Open(m_state, RoomEdition::Current(), moves, info, false, nullptr, options);
    QVERIFY(m_window);
    QVERIFY(m_window->isVisible());
    // The replayed board is there before the engine answers.
    QCOMPARE(m_window->lbResultView->text(), QString());
    QCOMPARE(m_window->bpnlMain->Position().History().size(), size_t(moves.Count));

    const std::optional<double> blackLead = GnuGoBlackLead(file);
    QVERIFY(blackLead);
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->lbResultView->text().isEmpty(), kWait);
    // A draw has no leader and no number, so it would not match and the test would fail showing
    // the label's text.
    const QRegularExpressionMatch shown =
        QRegularExpression(QStringLiteral(R"((Black|White) leading ([0-9.]+)points$)"))
            .match(m_window->lbResultView->text());
    QVERIFY2(shown.hasMatch(), qPrintable(m_window->lbResultView->text()));
    // The label gives a leader and an unsigned margin, the reference a signed lead for black:
    // "White leading 6.5points" becomes -6.5.
    const double sign = shown.captured(1) == QLatin1String("Black") ? 1 : -1;
    QCOMPARE(sign * shown.captured(2).toDouble(), *blackLead);

    const BoardPosition& position = m_window->bpnlMain->Position();
    QCOMPARE(m_window->CurViewInfo.BlackTaken, position.StonesTaken(Stone::Black));
    QCOMPARE(m_window->CurViewInfo.WhiteTaken, position.StonesTaken(Stone::White));
    QCOMPARE(m_window->bpnlMain->GameMode(), BoardNumbers::kModeCountingMarks);
    QCOMPARE(m_window->lbResultViewMsg->text(),
             QStringLiteral("('estimate' might be not accurate in some condition.)"));
    // The estimate object may outlive the moment the label is filled, so its release is waited
    // for.
    QTRY_VERIFY(!m_window->PendingEstimate());
}

// Each side's total is its score plus the stones it took, shown in brackets. Black's lead is its
// total less white's and less the komi; without a komi the bonus is added instead, a negative one
// favouring white. With 9 and 10 points and one capture both totals are 10, so komi or bonus alone
// decides most of these rows.
void TestResultView::leaderLine_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<QString>("komi");
    QTest::addColumn<QString>("bonus");
    QTest::addColumn<int>("whiteScore");
    QTest::addColumn<int>("blackScore");
    QTest::addColumn<QString>("line");

    // Black took one white stone in the replay: black's total is one more.
    const QString en = QStringLiteral("quibeng");
    QTest::newRow("equal totals") << en << "0.0"
                                  << "0.0" << 10 << 9 << "Black 9(1)  White 10(0)     B(W) draw";
    QTest::newRow("komi 6.5") << en << "6.5"
                              << "0.0" << 10 << 9
                              << "Black 9(1)  White 10(0)     White leading 6.5points";
    QTest::newRow("no komi, white's bonus")
        << en << "0.0"
        << "-5" << 10 << 9 << "Black 9(1)  White 10(0)     White leading 5points";
    QTest::newRow("no komi, black's bonus")
        << en << "0.0"
        << "5" << 10 << 9 << "Black 9(1)  White 10(0)     Black leading 5points";
    QTest::newRow("komi set, bonus ignored")
        << en << "6.5"
        << "5" << 10 << 9 << "Black 9(1)  White 10(0)     White leading 6.5points";
    QTest::newRow("komi 0 is no komi")
        << en << "0"
        << "-2.5" << 10 << 9 << "Black 9(1)  White 10(0)     White leading 2.5points";
    QTest::newRow("blank komi is no komi")
        << en << " "
        << "5" << 10 << 9 << "Black 9(1)  White 10(0)     Black leading 5points";
    // 30 + 1 - 20 - 6.5 = 4.5 for black.
    QTest::newRow("black ahead") << en << "6.5"
                                 << "0.0" << 20 << 30
                                 << "Black 30(1)  White 20(0)     Black leading 4.5points";
    // The bonus of 5 is printed on black's side although the komi alone settles the lead.
    QTest::newRow("korean line shows komi and bonus")
        << QStringLiteral("quibbaduk") << "6.5"
        << "5" << 10 << 9
        << QStringLiteral("흑 9(1)집 공제(6.5) 덤(5)   백 10(0)집 덤()     백 6.5집 유리");
    // A negative bonus moves to white's side and loses its sign, leaving black's brackets empty.
    QTest::newRow("korean line, white's bonus")
        << QStringLiteral("quibbaduk") << "0.0"
        << "-5" << 10 << 9
        << QStringLiteral("흑 9(1)집 공제(0.0) 덤()   백 10(0)집 덤(5)     백 5집 유리");
}

void TestResultView::leaderLine()
{
    QFETCH(QString, site);
    QFETCH(QString, komi);
    QFETCH(QString, bonus);
    QFETCH(int, whiteScore);
    QFETCH(int, blackScore);
    QFETCH(QString, line);

    SiteName = site;
    TCurViewInfo info;
    info.KomiText = komi;
    info.BonusText = bonus;
    // A wrong figure on purpose: the replay has to replace it with the single stone really taken.
    info.WhiteTaken = 7;
    m_window = TfrmResultView::Open(m_state, RoomEdition::Current(), CornerCapture(), info, false,
                                    nullptr, NoEngine());
    QVERIFY(m_window);
    QCOMPARE(m_window->CurViewInfo.WhiteTaken, 1);
    // The answer carries white's score before black's, the reverse of the order on the label.
    m_window->ShowResult(
        QStringLiteral("|%1|%2|%3|").arg(whiteScore).arg(blackScore).arg(Digits()));
    QCOMPARE(m_window->lbResultView->text(), line);
}

void TestResultView::ownersMarkedColumnByColumn()
{
    m_window = TfrmResultView::Open(m_state, RoomEdition::Current(), CornerCapture(), {}, false,
                                    nullptr, NoEngine());
    QVERIFY(m_window);
    QString digits = Digits(1);
    // The grid runs down one column after another, so the column is multiplied by the board size.
    // Point takes the row first, which makes this Point{5, 3}; the mirrored Point{3, 5} must stay
    // empty, or the axes were swapped.
    digits[3 * kBoardSize + 5] = QLatin1Char('1'); // column 3, row 5
    m_window->ShowResult(QStringLiteral("|1|1|") + digits + QLatin1Char('|'));
    const BoardMarks& marks = m_window->bpnlMain->Marks();
    QCOMPARE(marks.AreaAt(Point{0, 0}), Stone::Black);
    QCOMPARE(marks.AreaAt(Point{5, 3}), Stone::White);
    QCOMPARE(marks.AreaAt(Point{3, 5}), Stone::Empty);

    // An answer that is not a full grid leaves what is shown.
    const QString before = m_window->lbResultView->text();
    // Only three digits, the first of them 0: if this grid were applied, black's mark in the
    // corner would disappear.
    m_window->ShowResult(QStringLiteral("|1|1|012|"));
    QCOMPARE(m_window->lbResultView->text(), before);
    QCOMPARE(marks.AreaAt(Point{0, 0}), Stone::Black);
}

void TestResultView::missingEngineKeepsReplayedBoard()
{
    m_window = TfrmResultView::Open(m_state, RoomEdition::Current(), CornerCapture(), {}, false,
                                    nullptr, NoEngine());
    QVERIFY(m_window);
    // The failed start is noticed while the event loop runs; the window has to survive it with
    // both labels still empty.
    QTRY_VERIFY(!m_window->PendingEstimate());
    QVERIFY(m_window->isVisible());
    QCOMPARE(m_window->lbResultView->text(), QString());
    QCOMPARE(m_window->lbResultViewMsg->text(), QString());
    QCOMPARE(m_window->bpnlMain->Position().At(Point{0, 1}), Stone::Black);
    QCOMPARE(m_window->bpnlMain->Position().At(Point{0, 0}), Stone::Empty);
    QCOMPARE(m_window->ibtnCloseReplay->text(), QStringLiteral("Close"));
    QVERIFY(m_window->ibtnOrder->isHidden());
}

// The board is centred in the space left over and keeps a shape slightly taller than wide. For 540
// x 640 the panel is 593 high; the width of 532 sets a height of 563, and (593 - 563) / 2 gives
// the top of 15.
void TestResultView::boardKeepsItsShape_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<QSize>("resizedTo");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QRect>("board");
    // The panel above the 47-pixel menu, less 4 pixels on each side.
    QTest::newRow("as opened") << "quibeng" << QSize() << QSize(540, 640) << QRect(4, 15, 532, 563);
    QTest::newRow("tv edition") << "vedidivuduz" << QSize() << QSize(500, 600)
                                << QRect(4, 16, 492, 521);
    // Here the height is the limit: 447 - 47 - 8 = 392, which allows a width of 370, and (900 -
    // 370) / 2 = 265.
    QTest::newRow("wide window") << "quibeng" << QSize(900, 447) << QSize(900, 447)
                                 << QRect(265, 4, 370, 392);
}

void TestResultView::boardKeepsItsShape()
{
    QFETCH(QString, site);
    QFETCH(QSize, resizedTo);
    QFETCH(QSize, window);
    QFETCH(QRect, board);
    SiteName = site;
    m_window = TfrmResultView::Open(m_state, RoomEdition::Current(), TMoveList{}, {}, false,
                                    nullptr, NoEngine());
    QVERIFY(m_window);
    // A default QSize is invalid and stands for the size the window opened with.
    if (resizedTo.isValid())
        m_window->resize(resizedTo);
    QCOMPARE(m_window->size(), window);
    QCOMPARE(m_window->pnlMenu->geometry(), QRect(0, window.height() - 47, window.width(), 47));
    QCOMPARE(m_window->bpnlMain->geometry(), board);
    // QRect::right() is the last pixel inside the rectangle, hence the extra 1; the gap to the
    // window's edge is 5 pixels.
    QCOMPARE(m_window->ibtnCloseReplay->geometry().right(), window.width() - 1 - 5);
}

void TestResultView::secondRequestIgnored()
{
    m_window = TfrmResultView::Open(m_state, RoomEdition::Current(), CornerCapture(), {}, false,
                                    nullptr, NoEngine());
    QVERIFY(m_window);
    QVERIFY(Windows().IsOpen(WindowKind::Analysis));
    QCOMPARE(EstimateWindow(), m_window.data());
    // Asking for a modal window makes no difference: the request is refused and the first window
    // keeps its three moves.
    QCOMPARE(TfrmResultView::Open(m_state, RoomEdition::Current(), TMoveList{}, {}, true, nullptr,
                                  NoEngine()),
             nullptr);
    QCOMPARE(EstimateWindow(), m_window.data());
    QCOMPARE(m_window->bpnlMain->Position().History().size(), size_t(3));

    // A new request right after the close, before the closed window is freed.
    QTest::mouseClick(m_window->ibtnCloseReplay, Qt::LeftButton);
    QVERIFY(!Windows().IsOpen(WindowKind::Analysis));
    // Keeps track of the old window, since m_window is about to point to the new one.
    const QPointer<TfrmResultView> closed = m_window;
    m_window = TfrmResultView::Open(m_state, RoomEdition::Current(), TMoveList{}, {}, false,
                                    nullptr, NoEngine());
    QVERIFY(m_window);
    // Once the old window is really freed, the new one must still be registered: a late destructor
    // must not clear its successor's entry.
    QTRY_VERIFY(!closed);
    QVERIFY(Windows().IsOpen(WindowKind::Analysis));
    QCOMPARE(EstimateWindow(), m_window.data());
    QCOMPARE(TfrmResultView::Open(m_state, RoomEdition::Current(), TMoveList{}, {}, false, nullptr,
                                  NoEngine()),
             nullptr);
}

void TestResultView::closesAfterTwoMinutes_data()
{
    QTest::addColumn<bool>("modal");
    QTest::newRow("modeless") << false;
    QTest::newRow("modal") << true;
}

void TestResultView::closesAfterTwoMinutes()
{
    QFETCH(bool, modal);
    FakeTimer* timer = nullptr;
    bool singleShot = false;
    ResultViewOptions options = NoEngine();
    // The window owns the timer it gets from this factory; the test keeps a bare pointer, to be
    // used only while the window lives.
    options.Timers = [&](int ms, bool once) {
        singleShot = once;
        auto t = std::make_unique<FakeTimer>(ms);
        timer = t.get();
        return t;
    };
    m_window = TfrmResultView::Open(m_state, RoomEdition::Current(), CornerCapture(), {}, modal,
                                    nullptr, options);
    QVERIFY(m_window);
    QVERIFY(timer);
    QCOMPARE(timer->interval(), 120000);
    QVERIFY(singleShot);
    QVERIFY(timer->isActive());
    QCOMPARE(m_window->isModal(), modal);

    // Stands in for the two minutes. The registry entry goes during the call, the window itself
    // only when the event loop runs.
    timer->fire();
    QVERIFY(!Windows().IsOpen(WindowKind::Analysis));
    QTRY_VERIFY(!m_window);
    QCOMPARE(EstimateWindow(), nullptr);
}

// Closing during a count has to end the engine process too, not just hide the window.
void TestResultView::closedBeforeResultTouchesNothing()
{
    REQUIRE_ENGINE();
    REQUIRE_RECORDS();
    const TMoveList moves = MoveListOf(RecordMoves(QStringLiteral("katrain-ogs.sgf")));
    QVERIFY(moves.Count > 50);
    ResultViewOptions options;
    options.Engine.Program = kGnuGo;
    // A count of a game in the middle takes GNU Go long: the window closes first.
    options.Engine.ExactAreaTimeoutMs = kWait;
    m_window =
        TfrmResultView::Open(m_state, RoomEdition::Current(), moves, {}, false, nullptr, options);
    QVERIFY(m_window);
    const QPointer<TAR> estimate = m_window->PendingEstimate();
    QVERIFY(estimate);
    // The process starts asynchronously, and the estimate could vanish while waiting, so the
    // pointer is tested on each try. The id is saved next because the engine object is gone after
    // the close.
    QTRY_VERIFY_WITH_TIMEOUT(estimate && estimate->Engine()->ProcessId() > 0, kWait);
    const qint64 pid = estimate->Engine()->ProcessId();

    QTest::mouseClick(m_window->ibtnCloseReplay, Qt::LeftButton);
    QVERIFY(!estimate);
    // Cleared so that an old ESRCH cannot pass the check. Signal 0 sends nothing and only asks
    // whether the process exists; ESRCH means it has ended and been reaped, as a zombie would
    // still be found.
    errno = 0;
    QCOMPARE(::kill(pid_t(pid), 0), -1);
    QCOMPARE(errno, ESRCH);
    QVERIFY(!Windows().IsOpen(WindowKind::Analysis));
    QTRY_VERIFY(!m_window);

    // The next window shows only its own answer.
    m_window = TfrmResultView::Open(m_state, RoomEdition::Current(), CornerCapture(), {}, false,
                                    nullptr, NoEngine());
    QVERIFY(m_window);
    QTRY_VERIFY(!m_window->PendingEstimate());
    QCOMPARE(m_window->lbResultView->text(), QString());
}

QTEST_MAIN(TestResultView)
#include "tst_resultview.moc"
