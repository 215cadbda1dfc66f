/*
 * Takes a game room window from the request to count through to the closing of the room and checks
 * what it sends, asks, shows and saves. open() seats kim and brings the game under way; feed()
 * then hands the window one message as if it had come from the server, and the room's answers
 * travel over a real connection to the test server, which records them. Message boxes are answered
 * by Boxes, and the result banner's timer is a fake one fired by hand. Server and connection last
 * for the whole run, while state, folder, fakes and window are made anew for each test.
 */
#include "../TestClientState.h"
#include "../core/DispatchFakes.h"
#include "BoardConstants.h"
#include "Catalogue.h"
#include "Codec.h"
#include "FakeTicker.h"
#include "RoomFrames.h"
#include "Sites.h"
#include "TPlomarc.h"
#include "TestServer.h"
#include "TfrmBadukRoom.h"
#include "TfrmDlgResult.h"
#include "dispatch/Dispatcher.h"
#include "dispatch/WindowRegistry.h"
#include "model/GameClock.h"
#include "net/Frame.h"
#include "net/TComm.h"
#include "records/MenuInfo.h"
#include "records/RoomTable.h"
#include "session/ClientState.h"
#include "session/MemberSettings.h"
#include "session/TMyInfo.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

namespace {

// sent() and waitSent() look at frames of this major alone; the last test, which needs others too,
// reads the server's list itself.
constexpr int kRoomMajor = 5;

// Every box is recorded by its text; questions answer from the list, then No.
class Boxes : public DialogService
{
public:
    bool ShowMessageDialog(int, const QString& msg, int, int, int, int) override
    {
        return answer(msg);
    }
    bool ShowRoomMessageDialog(int, const QString& msg, int, int, int, int) override
    {
        return answer(msg);
    }
    // Both kinds of box end here. Answers are used up in the order the boxes appear, so a box that
    // a test didn't expect takes the answer meant for the next one.
    bool answer(const QString& msg)
    {
        texts << msg;
        return answers.isEmpty() ? false : answers.takeFirst();
    }
    QStringList texts;
    QList<bool> answers;
};

// One frame the room sent, its body already decoded so that tests can compare plain text.
struct Sent
{
    int minor = 0;
    QString body;
};

} // namespace

namespace {

// The result banner that exists now, nullptr while none does: it is a window
// of its own over the game room.
TfrmDlgResult* ShownBanner()
{
    // Looks at the banner's real type among the top-level windows, so it needs neither a name nor
    // a link from the room. A test may delete what it gets.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* banner = dynamic_cast<TfrmDlgResult*>(w))
            return banner;
    return nullptr;
}

} // namespace

class TestGameRoomCounting : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void refusedCountRequestLeavesTheClockRunning();
    void firstFinisherSendsOnlyDeadStones_data();
    void firstFinisherSendsOnlyDeadStones();
    void secondFinisherSendsSekiBeforeDeadStones();
    void ownMarksOutliveTheOpponentsList_data();
    void ownMarksOutliveTheOpponentsList();
    void refusedResultMarksAgain();
    void engineCountProposal_data();
    void engineCountProposal();
    void refusedEngineCountAsksToPlayOn();
    void endOfGameShowsBannerOrJumpChance_data();
    void endOfGameShowsBannerOrJumpChance();
    void observerBannerClosesAfterFiveSeconds();
    void loserOffersRematch();
    void handicapRecordHoldsTheStonesTwice();
    void thankYouLinesByEdition_data();
    void thankYouLinesByEdition();
    void automaticSave_data();
    void automaticSave();
    void failedSaveIsReported();
    void twoGamesKeepTwoRecords();
    void engineCountOutcomeIsSaved();
    void countFiguresQuestion();
    void teachingRatingOnLeaving();
    void rankRecognition_data();
    void rankRecognition();
    void estimateRefusedDuringAMatch();
    void engineEditionsCloseAfterTheEnd_data();
    void engineEditionsCloseAfterTheEnd();

private:
    TestClientState m_state;
    TfrmBadukRoom* open(int role, const QString& type, int moves, const QString& sgf = {},
                        const QString& text1 = {});
    // Minor 0 stands for all of them, in the order in which the server got them.
    QList<Sent> sent(int minor = 0) const;
    // An empty body accepts any frame of that minor, so an empty body can't itself be waited for.
    bool waitSent(int minor, const QString& body = QString()) const;
    // The window handles the message before the call returns, so its state, boxes and banner can
    // be checked at once. Frames it sends still need waitSent().
    void feed(int code, const QString& body) { window->OnCopyData(code, 0, body.toUtf8()); }
    QPushButton* button(const char* name) const
    {
        return window->findChild<QPushButton*>(QLatin1String(name));
    }
    QStringList recordFiles(const QString& folder) const
    {
        return QDir(folder).entryList({"*.sgf"}, QDir::Files);
    }

    TestServer server;
    TComm comm;
    Dispatcher dispatcher{m_state};
    QTemporaryDir dir;
    std::unique_ptr<FakeServices> fakes;
    Boxes boxes;
    // The room's engine, which outlives the window.
    EngineHolder engine;
    // Declared last, so that it is destroyed first, while the engine, dispatcher and state it
    // works with still exist.
    std::unique_ptr<TfrmBadukRoom> window;
};

void TestGameRoomCounting::initTestCase()
{
    QVERIFY(server.listen());
    dispatcher.Bind(&comm);
    QVERIFY(server.connectClient(comm));
}

void TestGameRoomCounting::init()
{
    m_state.ResetFlags();
    // Removing the folder takes away the folder itself too, so it is made again. Tests count the
    // records in it and rely on "data" being absent unless they create it.
    QDir(dir.path()).removeRecursively();
    QDir().mkpath(dir.path());
    // The closing slash is needed, as file paths are formed by putting a relative name right
    // behind ProgramDir.
    m_state.ProgramDir = dir.path() + QLatin1Char('/');
    SiteName = "quibeng";
    m_state.RoomInfo = TRoomInfo();
    m_state.MyInfo = TMyInfo();
    m_state.MyInfo.UserId = "kim";
    m_state.LoggedIn = false;
    fakes = std::make_unique<FakeServices>(m_state);
    SetDialogService(&boxes);
    boxes.texts.clear();
    boxes.answers.clear();
    FakeTicker::Install();
    Effects().clear();
    server.clearFrames();
}

// A test that failed early may have no window. If there is one, it goes first, while the boxes,
// the fake timers and the fakes are still in place for anything it does on closing.
void TestGameRoomCounting::cleanup()
{
    if (window)
        window->SetForcedClose();
    window.reset();
    Ticker::SetFactory({});
    SetDialogService(nullptr);
    fakes.reset();
}

// A room of hall 1, number 30, in which kim sits at role (1 black, 2 white,
// 0 watching) opposite "sente" or "gote", the game under way.
TfrmBadukRoom* TestGameRoomCounting::open(int role, const QString& type, int moves,
                                          const QString& sgf, const QString& text1)
{
    window = ShownRoomWindow(m_state, engine, role);
    TfrmBadukRoom* w = window.get();
    const QString black = BlackOf(role);
    const QString white = WhiteOf(role);
    // A header given by the test must hold %1 for black's name and %2 for white's, as both are
    // filled in here.
    const QString header = sgf.isEmpty() ? PlainHeader(black, white) : sgf.arg(black, white);
    feed(20, Join({header, "500"}));
    feed(21, "||");
    // Stopped so that it can't fire in the middle of a test.
    w->findChild<QTimer*>("tmRoomInfoPause")->stop();
    // The opponent's entry brings the playing state before the room information.
    feed(8, OpponentEntry(role, 1));
    QStringList blackFields = Player(black, 2);
    // Gives black 34 in this field; rankRecognition() expects the same 34 in the frame it waits
    // for.
    blackFields[3] = "34";
    feed(22, RoomInformation(blackFields, Player(white, 5), type, moves, text1));
    // Lets the frames caused by the opening reach the server before they are cleared, so that a
    // test finds just what its own steps bring about. The boxes' texts are cleared for the same
    // reason.
    QTest::qWait(20);
    server.clearFrames();
    boxes.texts.clear();
    return w;
}

QList<Sent> TestGameRoomCounting::sent(int minor) const
{
    QList<Sent> out;
    for (const RecordedFrame& f : server.frames())
        if (f.url.Major == kRoomMajor && (minor == 0 || f.url.Minor == minor))
            out.append({f.url.Minor, Codec::Decode(f.url.Body)});
    return out;
}

bool TestGameRoomCounting::waitSent(int minor, const QString& body) const
{
    return QTest::qWaitFor([&] {
        for (const Sent& s : sent(minor))
            if (body.isEmpty() || s.body == body)
                return true;
        return false;
    });
}

// Asking for the count stops kim's clock while the opponent decides. The answer 0 must start it
// again and leave the game in play, or the refusal would give kim free time.
void TestGameRoomCounting::refusedCountRequestLeavesTheClockRunning()
{
    TfrmBadukRoom* w = open(1, "002000", 30);
    QCOMPARE(w->Clock().Running(), 1);
    boxes.answers = {true};
    button("ibtnEnd")->click();
    QVERIFY(boxes.texts.contains(MessageText2(231)));
    QVERIFY(waitSent(37, "|1|30|"));
    QVERIFY(waitSent(10, "|1|30|25151|"));
    QCOMPARE(w->Clock().Running(), 0);
    feed(37, "|1|30|0|");
    QVERIFY(boxes.texts.contains(MessageText2(210)));
    QCOMPARE(w->Clock().Running(), 1);
    QCOMPARE(w->Record().Info.RoomState, RoomStates::Playing);
}

void TestGameRoomCounting::firstFinisherSendsOnlyDeadStones_data()
{
    QTest::addColumn<QList<int>>("marked"); // row, column pairs of dead white stones
    QTest::addColumn<QString>("body");
    QTest::newRow("nothing marked") << QList<int>{} << "|1|30|0||";
    // Points are written column first, with letters counting from a = 0: row 3, column 2 gives
    // "cd", and row 4, column 5 gives "fe". The number of points stands before the list.
    QTest::newRow("two stones") << QList<int>{3, 2, 4, 5} << "|1|30|2|cd|fe";
}

// Black finishes first: he sends the dead white stones he marked and no seki list. The stone
// marked at 10, 10 is black and must not turn up in the body.
void TestGameRoomCounting::firstFinisherSendsOnlyDeadStones()
{
    QFETCH(QList<int>, marked);
    QFETCH(QString, body);
    TfrmBadukRoom* w = open(1, "002000", 80);
    feed(37, "|1|30|1|");
    QCOMPARE(w->Record().Info.RoomState, RoomStates::Counting);
    auto* score = w->findChild<QTimer*>("tmScore");
    QVERIFY(score->isActive());
    // The players have one minute for marking; the timer must stop as soon as kim has finished.
    QCOMPARE(score->interval(), 60000);
    QVERIFY(boxes.texts.contains(MessageText2(252)));
    QVERIFY(waitSent(10, "|1|30|22|"));
    for (int i = 0; i + 1 < marked.size(); i += 2)
        w->Game().Board().MarkPoint(marked[i], marked[i + 1], BoardNumbers::kMarkDeadWhite);
    // The black player's own dead black stones are not his to mark.
    w->Game().Board().MarkPoint(10, 10, BoardNumbers::kMarkDeadBlack);
    server.clearFrames();
    button("ibtnScore")->click();
    QVERIFY(waitSent(50, body));
    QVERIFY(!score->isActive());
    QCOMPARE(w->Board()->CountingMode(), BoardNumbers::kCountingDisplay);
    // A second click while the opponent is still marking brings a box and no second list.
    button("ibtnScore")->click();
    QVERIFY(boxes.texts.contains(MessageText2(254)));
    QTest::qWait(50);
    QCOMPARE(sent(50).size(), 1);
    QVERIFY(sent(52).isEmpty());
}

// White finishes after black's list has come, so he also sends the seki points, on minor 52, and
// these must precede the dead stones on 50.
void TestGameRoomCounting::secondFinisherSendsSekiBeforeDeadStones()
{
    TfrmBadukRoom* w = open(2, "002000", 80);
    feed(37, "|1|30|1|");
    feed(51, "|1|30|W|1|dd|");
    QVERIFY(waitSent(51, "|1|30|1|"));
    QCOMPARE(w->Board()->Marks().DeadAt({3, 3}), Stone::White);
    w->Game().Board().MarkSeki(5, 6);
    w->Game().Board().MarkPoint(15, 15, BoardNumbers::kMarkDeadBlack);
    server.clearFrames();
    button("ibtnScore")->click();
    // Minor 50 is the later of the two frames on one connection, so when it has come the other one
    // must be there too.
    QVERIFY(waitSent(50));
    const QList<Sent> order = sent();
    QCOMPARE(order.size(), 2);
    QCOMPARE(order[0].minor, 52);
    // Row 5, column 6 becomes "gf": g is column 6 and f is row 5.
    QCOMPARE(order[0].body, QString("|1|30|1|gf"));
    QCOMPARE(order[1].minor, 50);
    QCOMPARE(order[1].body, QString("|1|30|1|pp"));
    QCOMPARE(w->Clock().Running(), 0);
}

void TestGameRoomCounting::ownMarksOutliveTheOpponentsList_data()
{
    QTest::addColumn<bool>("outcomeFirst");
    QTest::newRow("finished before the outcome") << false;
    QTest::newRow("finished after the outcome") << true;
}

// kim marks 15, 15 before the opponent's list arrives. The list has to be added to the board
// without wiping out his mark, and his own frame must then hold "pp" alone, not the "dd" he was
// sent.
void TestGameRoomCounting::ownMarksOutliveTheOpponentsList()
{
    QFETCH(bool, outcomeFirst);
    TfrmBadukRoom* w = open(2, "002000", 80);
    feed(37, "|1|30|1|");
    w->Game().Board().MarkPoint(15, 15, BoardNumbers::kMarkDeadBlack);
    feed(51, "|1|30|W|1|dd|");
    QVERIFY(waitSent(51, "|1|30|1|"));
    QCOMPARE(w->Board()->Marks().DeadAt({3, 3}), Stone::White);
    QCOMPARE(w->Board()->Marks().DeadAt({15, 15}), Stone::Black);
    // In the second case the outcome of the opponent's list arrives before kim has finished. It
    // must neither end his marking nor change what he sends.
    if (outcomeFirst)
        feed(50, "|1|30|1|W|1|dd|");
    server.clearFrames();
    button("ibtnScore")->click();
    QVERIFY(waitSent(50, "|1|30|1|pp"));
    QCOMPARE(w->Board()->Marks().DeadAt({3, 3}), Stone::White);
}

// The opponent's refusal of the result sets marking back to its start: a new minute, the marking
// display and no dead stones.
void TestGameRoomCounting::refusedResultMarksAgain()
{
    TfrmBadukRoom* w = open(1, "002000", 80);
    feed(37, "|1|30|1|");
    feed(51, "|1|30|B|1|dd|");
    button("ibtnScore")->click();
    auto* score = w->findChild<QTimer*>("tmScore");
    QVERIFY(!score->isActive());
    feed(55, "|1|30|0||");
    QVERIFY(boxes.texts.contains(MessageText2(217)));
    QVERIFY(score->isActive());
    QCOMPARE(score->interval(), 60000);
    QCOMPARE(w->Board()->CountingMode(), BoardNumbers::kCountingMarking);
    QCOMPARE(w->Board()->Marks().DeadAt({3, 3}), Stone::Empty);
    server.clearFrames();
    button("ibtnScore")->click();
    // The button works again, unlike after a normal finish, and the empty list proves that the old
    // marks are gone from the room and not just from the display.
    QVERIFY(waitSent(50, "|1|30|0||"));
}

void TestGameRoomCounting::engineCountProposal_data()
{
    QTest::addColumn<QString>("komi");
    QTest::addColumn<QString>("scores"); // white, black
    QTest::addColumn<QString>("result");
    // White's 50 and the komi of 6.5 make 56.5 against 50, so white is 6.5 ahead.
    QTest::newRow("equal totals, komi 6.5") << "6.5"
                                            << "50|50"
                                            << "RE[W+6.5]";
    // White's 50 and 7 equal black's 57, which is written as V and has no winner.
    QTest::newRow("equal after komi") << "7"
                                      << "50|57"
                                      << "RE[V]";
    // Black's 52 less white's 40 is 12; a whole number is written without a decimal point.
    QTest::newRow("black ahead, no komi") << "0.0"
                                          << "40|52"
                                          << "RE[B+12]";
}

void TestGameRoomCounting::engineCountProposal()
{
    QFETCH(QString, komi);
    QFETCH(QString, scores);
    QFETCH(QString, result);
    // The komi is joined on with + because %1 and %2 must stay in the text for open() to fill in.
    open(1, "002000", 80,
         QStringLiteral("(;PB[%1::20:%1:]PW[%2::18:%2:]TM[600]OT[3:30]KM[") + komi + "])");
    // One digit for each of the 19 x 19 = 361 points. In this message "2" is black's area, which
    // the last check confirms at the corner.
    const QString grid = QString(361, QLatin1Char('2'));
    boxes.answers = {true};
    feed(89, "|1|30|" + scores + "|" + grid + "|");
    QVERIFY(waitSent(89, "|1|30|1|" + result + "|" + grid + "|"));
    QVERIFY(!button("ibtnScore")->isVisible());
    QCOMPARE(window->Board()->Marks().AreaAt({0, 0}), Stone::Black);
}

// With no answer prepared, the box gets No. The room then refuses with 0 and an empty result.
void TestGameRoomCounting::refusedEngineCountAsksToPlayOn()
{
    open(1, "002000", 80);
    feed(89, "|1|30|50|50|" + QString(361, QLatin1Char('0')) + "|");
    QVERIFY(waitSent(89, "|1|30|0||"));
    // The request on 47 must not come together with the refusal. It follows after a while by
    // itself, with no further message fed.
    QVERIFY(sent(47).isEmpty());
    QVERIFY(waitSent(47, "|1|30|"));
}

void TestGameRoomCounting::endOfGameShowsBannerOrJumpChance_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("moves");
    QTest::addColumn<QString>("ending"); // code:body
    QTest::addColumn<bool>("banner");
    QTest::addColumn<bool>("asked");
    // The limit lies between 20 and 21 moves: after 21 the question replaces the banner, while the
    // row with 20 gets the banner.
    QTest::newRow("rated, black won after 21 moves")
        << "002020" << 21 << "42:|1|30|2||" << false << true;
    // A draw in a rated game brings neither the banner nor the question.
    QTest::newRow("rated, judged a draw") << "002020" << 40 << "56:|1|30|3|" << false << false;
    QTest::newRow("rated, 20 moves") << "002020" << 20 << "42:|1|30|2||" << true << false;
    // With 3 as the third digit of the type the banner comes and no question is asked, whether the
    // game had 150 moves or 60.
    QTest::newRow("rated class 3, black won") << "003020" << 150 << "42:|1|30|2||" << true << false;
    QTest::newRow("rated class 3, short game") << "003020" << 60 << "42:|1|30|1||" << true << false;
    QTest::newRow("not rated") << "002000" << 80 << "42:|1|30|2||" << true << false;
}

void TestGameRoomCounting::endOfGameShowsBannerOrJumpChance()
{
    QFETCH(QString, type);
    QFETCH(int, moves);
    QFETCH(QString, ending);
    QFETCH(bool, banner);
    QFETCH(bool, asked);
    open(1, type, moves);
    // Splits at the first colon: before it the message code, after it the body.
    feed(ending.section(':', 0, 0).toInt(), ending.section(':', 1));
    QCOMPARE(ShownBanner() != nullptr, banner);
    QCOMPARE(boxes.texts.contains(MessageText2(337)), asked);
    // Boxes has no answer ready, so the question is answered No, and the room must report this
    // with 0.
    if (asked)
        QVERIFY(waitSent(94, "|1|30|0|"));
    QCOMPARE(window->Record().Info.RoomState, RoomStates::Over);
}

void TestGameRoomCounting::observerBannerClosesAfterFiveSeconds()
{
    open(0, "002000", 80);
    // The last number is the colour that resigned: 1 is black, so white wins.
    feed(42, "|1|30|1||");
    TfrmDlgResult* banner = ShownBanner();
    QVERIFY(banner);
    QVERIFY(!banner->findChild<QPushButton*>("ibtnRematch")->isVisible());
    QCOMPARE(banner->findChild<QLabel*>("lbMsg1")->text(), QString("W won by Resign"));
    QVERIFY(banner->findChild<QLabel*>("ImageW")->isVisible());
    QVERIFY(!banner->findChild<QLabel*>("ImageB")->isVisible());
    // The banner got its timer from the factory set in init(); the cast makes it possible to read
    // the interval and to fire it without five seconds of waiting.
    auto* timer = dynamic_cast<FakeTicker*>(banner->StartTimer());
    QVERIFY(timer && timer->running);
    QCOMPARE(timer->interval, 5000);
    // The banner deletes itself, perhaps not until the event loop runs, so a guarded pointer
    // watches for its end.
    QPointer<TfrmDlgResult> watched(banner);
    timer->Fire();
    QVERIFY(QTest::qWaitFor([&] { return watched.isNull(); }));
    QVERIFY(sent(30).isEmpty());
}

// The loser's banner stays for a minute instead of an observer's five seconds and has the rematch
// button. A click sends the request, which names the opponent, and a chat line with the result.
void TestGameRoomCounting::loserOffersRematch()
{
    open(2, "002000", 80);
    feed(42, "|1|30|2||");
    TfrmDlgResult* banner = ShownBanner();
    QVERIFY(banner);
    auto* timer = dynamic_cast<FakeTicker*>(banner->StartTimer());
    QCOMPARE(timer->interval, 60000);
    QPushButton* rematch = banner->findChild<QPushButton*>("ibtnRematch");
    QVERIFY(rematch->isVisible());
    rematch->click();
    QVERIFY(waitSent(30, "|1|sente|30|"));
    QVERIFY(waitSent(10, "|1|30|91B won by Resign|"));
}

void TestGameRoomCounting::handicapRecordHoldsTheStonesTwice()
{
    TfrmBadukRoom* w =
        open(1, "002000", 80,
             "(;PB[%1::20:%1:]PW[%2::18:%2:]RE[?]TM[600]OT[3:30]KM[0.5]HA[2]AB[dp][pd])");
    const QString text = w->WriteGameRecord();
    // The two stones stand once as the setup in AB and once more as black's first moves with no
    // time used. No moves were fed, so the record ends right behind them.
    QVERIFY2(text.contains("HA[2]AB[dp][pd];B[dp]BL[0];B[pd]BL[0];)"), qPrintable(text));
}

void TestGameRoomCounting::thankYouLinesByEdition_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<int>("lines");
    QTest::newRow("korean edition") << "quibbaduk" << 2;
    QTest::newRow("english edition") << "quibeng" << 0;
}

// The line is counted in the room's chat after the end of the game: twice in the Korean edition,
// not at all in the English one.
void TestGameRoomCounting::thankYouLinesByEdition()
{
    QFETCH(QString, site);
    QFETCH(int, lines);
    SiteName = site;
    TfrmBadukRoom* w = open(1, "002000", 80);
    feed(4, "|kim|3|");
    feed(4, "|gote|5|");
    feed(42, "|1|30|2||");
    const QString chat = w->findChild<QTextEdit*>("mmChat")->toPlainText();
    QCOMPARE(chat.count(MessageText(1720)), lines);
}

void TestGameRoomCounting::automaticSave_data()
{
    QTest::addColumn<bool>("dataFolder");
    QTest::addColumn<bool>("autoSave");
    QTest::addColumn<int>("role");
    QTest::newRow("into data") << true << true << 1;
    QTest::newRow("no data folder") << false << true << 2;
    QTest::newRow("option off") << true << false << 1;
    QTest::newRow("observer") << true << true << 0;
}

// The record goes into "data" if that folder exists, otherwise into the program's own folder.
// Observers get no record even with the option on.
void TestGameRoomCounting::automaticSave()
{
    QFETCH(bool, dataFolder);
    QFETCH(bool, autoSave);
    QFETCH(int, role);
    const QString data = dir.filePath("data");
    if (dataFolder)
        QVERIFY(QDir().mkpath(data));
    m_state.MyInfo.AutoSave = autoSave;
    open(role, "002000", 80);
    feed(42, "|1|30|1||");
    const QString folder = dataFolder ? data : dir.path();
    const QStringList files = recordFiles(folder);
    const bool saves = autoSave && role != 0;
    QCOMPARE(files.size(), saves ? 1 : 0);
    if (!saves)
        return;
    const QString white = role == 2 ? "kim" : "gote";
    const QString black = role == 1 ? "kim" : "sente";
    // The name puts white before black, the reverse of the header, followed by 14 digits.
    QVERIFY2(QRegularExpression("^" + white + "_" + black + "_\\d{14}\\.sgf$")
                 .match(files.first())
                 .hasMatch(),
             qPrintable(files.first()));
    QFile file(QDir(folder).filePath(files.first()));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVERIFY(text.startsWith("(;FF[4]GM[1]SZ[19]PB[" + black.toUtf8()));
    // Message 42 with 1 means that black resigned, which the record holds as W+R.
    QVERIFY(text.contains("RE[W+R]"));
    QVERIFY(text.endsWith(";)\r\n"));
}

// The link to /proc passes for an existing folder, yet no file can be made there, not even by the
// superuser, whom a folder without write permission wouldn't stop.
void TestGameRoomCounting::failedSaveIsReported()
{
    // The record folder is one that nobody can write into.
    QVERIFY(QFile::link("/proc", dir.filePath("data")));
    m_state.MyInfo.AutoSave = true;
    open(1, "002000", 80);
    feed(42, "|1|30|1||");
    // The member is told in the room's chat; no box holds up the game's end.
    const QString chat = window->findChild<QTextEdit*>("mmChat")->toPlainText();
    QVERIFY2(chat.contains("The game record could not be saved: " + dir.filePath("data")),
             qPrintable(chat));
    for (const QString& text : std::as_const(boxes.texts))
        QVERIFY2(!text.contains("could not be saved"), qPrintable(text));
    // The failed save must not keep the rest of the game's end from taking place.
    QVERIFY(ShownBanner());
}

void TestGameRoomCounting::twoGamesKeepTwoRecords()
{
    m_state.MyInfo.AutoSave = true;
    TfrmBadukRoom* w = open(1, "002000", 80);
    feed(42, "|1|30|1||");
    delete ShownBanner();
    // A new header in the same window starts the second game. The banner of the first was deleted
    // before it, as the room doesn't own the test's view of it.
    feed(20, Join({"(;PB[kim::20:kim:]PW[gote::18:gote:]TM[600]OT[3:30]KM[6.5])", "500"}));
    feed(42, "|1|30|2||");
    QVERIFY(w->Record().Info.Result == "RE[B+R]");
    // Both games have the same players and end moments apart, so the second record must not
    // replace the first.
    QCOMPARE(recordFiles(dir.path()).size(), 2);
}

void TestGameRoomCounting::engineCountOutcomeIsSaved()
{
    m_state.MyInfo.AutoSave = true;
    TfrmBadukRoom* w = open(1, "002000", 80);
    feed(88, "|1|30|1|RE[B+3]|" + QString(361, QLatin1Char('1')) + "|");
    QCOMPARE(w->Record().Info.RoomState, RoomStates::Over);
    QCOMPARE(w->Record().Info.Result, QString("RE[B+3]"));
    QVERIFY(!ShownBanner());
    QCOMPARE(recordFiles(dir.path()).size(), 1);
    // In message 88 the digit "1" is white's area; message 54 in the next test uses it for
    // black's.
    QCOMPARE(w->Board()->Marks().AreaAt({4, 4}), Stone::White);
}

void TestGameRoomCounting::countFiguresQuestion()
{
    TfrmBadukRoom* w = open(1, "002000", 80);
    boxes.answers = {true};
    feed(54, "|1|30|RE[B+3.5]|" + QString(361, QLatin1Char('1')) + "|70|50|10|20|6.5|0.0|");
    QVERIFY(waitSent(55, "|1|30|1|"));
    // Black has 70 + 10 = 80 and white 50 + 20 = 70. With the komi of 6.5 white comes to 76.5, so
    // black wins by 3.5.
    QVERIFY(boxes.texts.contains(MessageText(1018, {"80", "6.5", "70", "3.5"})));
    QCOMPARE(w->Record().Info.Result, QString("RE[B+3.5]"));
    QCOMPARE(w->Board()->Marks().AreaAt({0, 0}), Stone::Black);
    server.clearFrames();
    // kim's Yes has set the result, but the game isn't over until this message confirms that the
    // count is agreed.
    feed(55, "|1|30|1|RE[B+3.5]||");
    QCOMPARE(w->Record().Info.RoomState, RoomStates::Over);
    QVERIFY(ShownBanner());
}

void TestGameRoomCounting::teachingRatingOnLeaving()
{
    fakes->review.rating = 1;
    open(1, "003000", 80);
    feed(42, "|1|30|1||");
    delete ShownBanner();
    button("ibtnExit")->click();
    QVERIFY(Effects().contains("review.AskTeachingRating"));
    // The fake answers the question with 1, and the frame carries 4 beside the opponent's name:
    // the choice is not sent as it stands.
    QVERIFY(waitSent(81, "|gote|4|"));
}

void TestGameRoomCounting::rankRecognition_data()
{
    QTest::addColumn<QString>("text1");
    QTest::addColumn<int>("resigned");
    // An optional, because 0 is a grade that can be chosen; no value means that the dialog was
    // cancelled.
    QTest::addColumn<std::optional<int>>("chosen");
    QTest::addColumn<QString>("body"); // empty: nothing sent
    // Black won and has 34, so the next grade is 34 - 1 = 33. If black loses, as in the row below,
    // nothing is sent.
    QTest::newRow("next grade") << "100" << 2 << std::optional<int>() << "|1|30|7|sente|34|33|";
    QTest::newRow("next grade needs black to win")
        << "100" << 1 << std::optional<int>() << QString();
    // Here kim picks the grade himself, and the frame goes out although black lost.
    QTest::newRow("grade chosen") << "125" << 1 << std::optional<int>(0) << "|1|30|7|sente|34|31|";
    QTest::newRow("dialog cancelled") << "125" << 1 << std::optional<int>() << QString();
}

void TestGameRoomCounting::rankRecognition()
{
    QFETCH(QString, text1);
    QFETCH(int, resigned);
    QFETCH(std::optional<int>, chosen);
    QFETCH(QString, body);
    fakes->review.grade = chosen;
    open(2, "003000", 80, {}, text1);
    feed(42, QStringLiteral("|1|30|%1||").arg(resigned));
    // Set after the end of the game has been handled, so that a box shown there can't use up the
    // answer.
    boxes.answers = {true};
    feed(84, "|1|30|7|");
    if (body.isEmpty()) {
        QTest::qWait(50);
        QVERIFY(sent(82).isEmpty());
        return;
    }
    QVERIFY(boxes.texts.contains(MessageText2(89, {"sente"})));
    QVERIFY(waitSent(82, body));
}

// The button must end in a box, and no analysis window may open while the match is being played.
void TestGameRoomCounting::estimateRefusedDuringAMatch()
{
    SiteName = "quibbaduk";
    open(1, "001000", 30);
    window->findChild<QPushButton*>("fBtnResultView")->click();
    QVERIFY(boxes.texts.contains(MessageText2(129)));
    QVERIFY(!Windows().IsOpen(WindowKind::Analysis));
}

void TestGameRoomCounting::engineEditionsCloseAfterTheEnd_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("farewell"); // the "10" line with the tenth macro
    const QString grid = QString(361, QLatin1Char('1'));
    QTest::newRow("lost on time") << 41 << "|1|30|2|" << true;
    QTest::newRow("won by absence") << 49 << "|1|30|1|1|" << true;
    QTest::newRow("engine count agreed") << 88 << "|1|30|1|RE[B+3]|" + grid + "|" << true;
    QTest::newRow("count figures agreed") << 55 << "|1|30|1|RE[B+3.5]|" + grid + "|" << false;
}

// In this edition the room closes by itself after the end, whichever message brought it. Before
// that it says goodbye with the tenth macro, except when the count figures were agreed.
void TestGameRoomCounting::engineEditionsCloseAfterTheEnd()
{
    QFETCH(int, code);
    QFETCH(QString, body);
    QFETCH(bool, farewell);
    SiteName = "quibaieng";
    m_state.LoggedIn = true;
    m_state.MenuInfo.Screen = 2;
    m_state.MyInfo.WaitMemo = "memo";
    m_state.MyInfo.GreetingMacros[10] = "bye";
    TfrmBadukRoom* w = open(1, "002000", 80);
    server.clearFrames();
    feed(code, body);
    // The window is hidden by the close but still owned by the test, so the pointer can be asked
    // safely until cleanup().
    QTRY_VERIFY_WITH_TIMEOUT(!w->isVisible(), 20000);
    // The banner is a window of its own and may outlive the room's closing. If there was none,
    // deleting a null pointer does nothing.
    delete ShownBanner();
    // A frame of major 7 is the last step of the close, so the list is complete when it has
    // arrived.
    QTRY_VERIFY(!server.frames().isEmpty() && server.frames().last().url.Major == 7);
    QStringList frames;
    for (const RecordedFrame& f : server.frames())
        frames << QStringLiteral("%1/%2:%3")
                      .arg(f.url.Major)
                      .arg(f.url.Minor)
                      .arg(Codec::Decode(f.url.Body));
    QCOMPARE(frames.contains("5/10:|1|30|10bye|"), farewell);
    // The close tells the lobby the member is free again, then asks for his record.
    // The fake lobby's hall is of kind 3, whose room major is 4.
    const QStringList close{
        "5/9:|1|30|", "4/4:|" + QString::number(fakes->lobby.hall) + "|Yes-memo||", "7/1:|kim|2|"};
    // The last three frames are compared as a block, because their order matters as well as their
    // presence; whatever the game's end sent before them is left out.
    QVERIFY2(frames.size() >= 3 && frames.mid(frames.size() - 3) == close,
             qPrintable(frames.join('\n')));
    QVERIFY(Effects().contains("lobby.SendMyStatus 1"));
}

QTEST_MAIN(TestGameRoomCounting)
#include "tst_gameroom_counting.moc"
