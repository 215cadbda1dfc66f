/*
 * Drives the try-out board with real clicks and keys and checks what it shows, saves, prints and
 * estimates. Usually a test builds a setup with Setup, shows it through open, and then reads the
 * board's position, its replay and the recorded effects. Dialogs are answered by WhenShown
 * callbacks, which have to be registered before the click that brings the dialog up. An open board
 * is kept when another is asked for, so cleanup deletes what a test leaves behind. The last test
 * takes its moves from a game room instead.
 */
#include "../EstimateWindow.h"
#include "../TestClientState.h"
#include "../core/WhenShown.h"
#include "../game/EngineTestSupport.h"
#include "../game/PdfPrints.h"
#include "../game/RoomTestBed.h"
#include "ReviewWindows.h"
#include "TPlomarc.h"
#include "TfrmAlone.h"
#include "TfrmAutoReadGibo.h"
#include "TfrmDirectMove.h"
#include "TfrmResultView.h"
#include "engine/TAR.h"
#include "session/ClientState.h"
#include "system/DataFolder.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace {

// Moves on points that never touch, white first after the handicap.
TryOutBoardSetup Setup(int moves, int handicap = 0)
{
    TryOutBoardSetup setup;
    setup.left = 120;
    setup.top = 80;
    setup.width = 620;
    setup.height = 720;
    setup.caption = QStringLiteral("Room 30");
    setup.komi = QStringLiteral("6.5");
    setup.komiGiven = QStringLiteral("0.0");
    setup.handicap = handicap;
    // Columns and rows are both even, so no stone is ever captured: entry 12 has i = 11 and goes
    // to column 2, row 2. A hundred entries fit; entry 101 would land on row 20, off the board.
    for (int entry = 1; entry <= handicap + moves; ++entry) {
        const int i = entry - 1;
        // Without a handicap the odd entries are black. With handicap 2, entries 1 and 2 are
        // black, 3 is white because (3 - 2) % 2 is 1, and 4 is black again.
        const bool black = entry <= handicap || (entry - handicap) % 2 == (handicap ? 0 : 1);
        setup.moves.append(
            {black ? kSgfBlack : kSgfWhite, 2 * (i % 10), 2 * (i / 10), 200 + entry});
    }
    return setup;
}

int Stones(const TfrmAlone& board)
{
    return int(board.Board()->Position().History().size());
}

// Both are odd while Setup uses even lines, so this point is free however many moves are set up.
constexpr int kFreeRow = 17, kFreeColumn = 1;
// A saved file up to its first move. The komi is blank here although Setup gives 6.5, and the text
// is compared whole, spaces included.
const QString kRoot = QStringLiteral(
    "(;FF[4]GM[1]SZ[19]PB[ :: ::]PW[ :: ::]RE[ ]TM[0]OT[0:0]DT[00000000000000]KM[ ]DM[0.0]HA[0]");

QString Notice(int text2)
{
    return QStringLiteral("box 3/1/0,0/3s:") + MessageText2(text2);
}

} // namespace

// The try-out board as a member uses it: opened from the main menu or a game
// room, stepped, tried on, replayed, saved, printed and estimated, all by
// clicks and keys.
class TestTryOutBoard : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(bed.start(this)); }
    void init()
    {
        bed.reset("quibbaduk");
        Services::Install(&review);
    }
    void cleanup()
    {
        // Null when the test has closed the board itself, and deleting null does nothing. A board
        // left open would make the next test's setup go unused.
        delete review.TryOutBoard();
        // Closing may already delete the estimate; the QPointer then hands null to the delete
        // below instead of a dangling address.
        const QPointer<TfrmResultView> estimate = EstimateWindow();
        if (estimate)
            estimate->close();
        delete estimate.data();
        bed.close();
    }
    void menuBoardIsModalAndEmpty_data();
    void menuBoardIsModalAndEmpty();
    void stepsAndTriedStones();
    void goToMove_data();
    void goToMove();
    void automaticReplay();
    void saveWritesTheShownMovesAndTriedStones();
    void savingIsRefusedForMatchRecords();
    void printsAPdfPage();
    void estimateOfTheShownPosition();
    void gameRoomOpensItWithItsMoves();

private:
    TestClientState m_state;
    // Returns null both when no board came up and when it was not exposed in time, so the caller
    // has to check the result.
    TfrmAlone* open(const TryOutBoardSetup& setup)
    {
        review.ShowTryOutBoard(setup);
        TfrmAlone* board = review.TryOutBoard();
        if (board && !QTest::qWaitForWindowExposed(board))
            return nullptr;
        return board;
    }
    static void click(TfrmAlone& board, const char* name)
    {
        QTest::mouseClick(board.Button(QLatin1String(name)), Qt::LeftButton);
    }
    static void play(TfrmAlone& board, int row, int column)
    {
        QTest::mouseClick(board.Board(), Qt::LeftButton, {},
                          board.Board()->PointCentre(row, column));
    }

    // Members are built in declaration order: the bed needs m_state, and the review windows need
    // m_state and the bed's router, so this order must stay.
    RoomTestBed bed{m_state};
    ReviewWindows review{m_state, nullptr, bed.router};
};

void TestTryOutBoard::menuBoardIsModalAndEmpty_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<bool>("triedLook");
    QTest::newRow("stones of the game") << "quibbaduk" << false;
    QTest::newRow("TV edition: tried stones") << "vedidivuduz" << true;
}

void TestTryOutBoard::menuBoardIsModalAndEmpty()
{
    QFETCH(QString, site);
    QFETCH(bool, triedLook);
    SiteName = site;
    // RunTryOutBoard returns only when the board closes, so the checks run in the callback. A
    // failing check there leaves just the lambda; this flag then stays false. It is set before the
    // click that ends the modal run.
    bool checked = false;
    WhenShown<TfrmAlone>([&](TfrmAlone& board) {
        QVERIFY(board.isModal() || QApplication::activeModalWidget() == &board);
        QCOMPARE(board.windowTitle(), MessageText(502));
        QCOMPARE(board.geometry(), QRect(60, 90, 480, 560));
        QCOMPARE(Stones(board), 0);
        QCOMPARE(board.Button("ibtnSave")->isHidden(), triedLook);
        QWidget* menu = board.findChild<QWidget*>("pnlMenu");
        QCOMPARE(board.Button("ibtnCloseReplay")->geometry().right(), menu->width() - 6);
        QCOMPARE(board.Board()->width(), board.Board()->height());
        play(board, 3, 3);
        play(board, 15, 15);
        QCOMPARE(board.Board()->Position().At({3, 3}), Stone::Black);
        QCOMPARE(board.Board()->Position().At({15, 15}), Stone::White);
        QCOMPARE(board.Board()->Position().NumberAt({15, 15}), 2);
        // The TV edition marks stones on the empty board as tried; the other one counts them as
        // stones of the game. Either way there is no later move to step to.
        QCOMPARE(board.Board()->Shown().TriedPoints().size(), triedLook ? 2u : 0u);
        QVERIFY(!board.Button("ibtnNext")->isEnabled());
        click(board, "ibtnPriv");
        QCOMPARE(Stones(board), 1);
        checked = true;
        click(board, "ibtnCloseReplay");
    });
    review.RunTryOutBoard(60, 90, 480, 560);
    QVERIFY(checked);
    QVERIFY(!review.TryOutBoard());
}

void TestTryOutBoard::stepsAndTriedStones()
{
    bed.recordSounds();
    m_state.MyInfo.StoneSound = true;
    TfrmAlone* board = open(Setup(30));
    QVERIFY(board);
    QCOMPARE(board->windowTitle(), QString("Room 30"));
    QCOMPARE(board->Replay().Moves().Current, 30);
    click(*board, "ibtnPriv");
    click(*board, "ibtnPriv");
    QCOMPARE(Stones(*board), 28);
    // Move 28 was white's: the tried stone is black's and numbered 29.
    play(*board, kFreeRow, kFreeColumn);
    QCOMPARE(board->Board()->Position().At({kFreeRow, kFreeColumn}), Stone::Black);
    QCOMPARE(board->Board()->Position().NumberAt({kFreeRow, kFreeColumn}), 29);
    QCOMPARE(board->Board()->Shown().TriedPoints().size(), 1u);
    // One sound so far: the two steps back were silent, the tried stone was not.
    QCOMPARE(bed.sounds, QStringList{"wavstone"});
    // A tried stone locks the jumps and the step forward, so the click on ibtnNext below changes
    // nothing and the count stays 29.
    for (const char* name : {"ibtnGo", "ibtnFirst", "ibtnNext", "ibtnEnd"})
        QVERIFY2(!board->Button(name)->isEnabled(), name);
    click(*board, "ibtnNext");
    QCOMPARE(Stones(*board), 29);
    // Dropping the tried stone restores the position it was tried on, move 28, and the game's own
    // move 29 can follow.
    click(*board, "ibtnRedraw");
    QCOMPARE(Stones(*board), 28);
    QVERIFY(board->Button("ibtnNext")->isEnabled());
    click(*board, "ibtnNext");
    QCOMPARE(board->Replay().Moves().Current, 29);
    // The first position is the one after move 1, and a step back stays there. An empty board is
    // reached through the go-to dialog.
    click(*board, "ibtnFirst");
    QCOMPARE(Stones(*board), 1);
    click(*board, "ibtnPriv");
    QCOMPARE(Stones(*board), 1);
    click(*board, "ibtnEnd");
    QCOMPARE(Stones(*board), 30);
    // A step past the last move raises notice 77. The one-entry list also proves that the earlier
    // clicks on ibtnNext raised none.
    click(*board, "ibtnNext");
    QCOMPARE(Effects().filter(MessageText2(77)), QStringList{Notice(77)});

    // The order button toggles the 0x1000 bit. ibtnRedraw must leave it alone, and the second
    // click has to restore exactly the mode read here.
    const int mode = board->Board()->GameMode();
    click(*board, "ibtnOrder");
    QCOMPARE(board->Board()->GameMode(), mode | 0x1000);
    click(*board, "ibtnRedraw");
    QCOMPARE(board->Board()->GameMode(), mode | 0x1000);
    click(*board, "ibtnOrder");
    QCOMPARE(board->Board()->GameMode(), mode);

    // A second opening from the room keeps the open board.
    review.ShowTryOutBoard(Setup(5));
    QCOMPARE(review.TryOutBoard(), board);
    QCOMPARE(board->Replay().Moves().Count, 30);
}

void TestTryOutBoard::goToMove_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("stones");
    QTest::newRow("a move") << "12" << int(Qt::Key_Return) << 12;
    QTest::newRow("above the count") << "400" << int(Qt::Key_Return) << 30;
    QTest::newRow("0 empties the board") << "0" << int(Qt::Key_Return) << 0;
    QTest::newRow("Escape changes nothing") << "12" << int(Qt::Key_Escape) << 30;
}

void TestTryOutBoard::goToMove()
{
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(int, stones);
    TfrmAlone* board = open(Setup(30));
    QVERIFY(board);
    QRect dialogAt;
    // Ctrl+A selects the preset number so that the typed one replaces it. The frame is read here
    // because the dialog is gone by the time it is compared.
    WhenShown<TfrmDirectMove>([&](TfrmDirectMove& d) {
        dialogAt = d.frameGeometry();
        QTest::keyClick(d.Spin(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(d.Spin(), typed);
        QTest::keyClick(d.Spin(), Qt::Key(key));
    });
    click(*board, "ibtnGo");
    // A default QRect is null, so this proves that the dialog was shown; in the Escape row the
    // unchanged 30 stones alone would not.
    QTRY_VERIFY(!dialogAt.isNull());
    QTRY_COMPARE(Stones(*board), stones);
    QCOMPARE(board->Replay().Moves().Current, stones);
    QVERIFY(qAbs(dialogAt.center().x() - board->frameGeometry().center().x()) <= 1);
}

void TestTryOutBoard::automaticReplay()
{
    TfrmAlone* board = open(Setup(4));
    QVERIFY(board);
    click(*board, "ibtnFirst");
    QCOMPARE(Stones(*board), 1);
    WhenShown<TfrmAutoReadGibo>(
        [](TfrmAutoReadGibo& d) { QTest::keyClick(d.List(), Qt::Key_Return); });
    click(*board, "ibtnAuto");
    auto* timer = board->findChild<QTimer*>("tmAuto");
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 500);
    // Three moves are left, about one and a half seconds at 500 ms each; the limit leaves room for
    // a slow machine.
    QTRY_COMPARE_WITH_TIMEOUT(Stones(*board), 4, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!timer->isActive(), 20000);
    QCOMPARE(Effects().filter(MessageText2(77)), QStringList{Notice(77)});

    click(*board, "ibtnFirst");
    WhenShown<TfrmAutoReadGibo>([](TfrmAutoReadGibo& d) {
        QTest::keyClick(d.List(), Qt::Key_Down);
        QTest::keyClick(d.List(), Qt::Key_Down);
        QTest::keyClick(d.List(), Qt::Key_Return);
    });
    click(*board, "ibtnAuto");
    // Two rows further down the list the pace is 2000 ms. The stop comes before the first tick, so
    // the board is still on move 1.
    QCOMPARE(timer->interval(), 2000);
    click(*board, "ibtnAutoStop");
    QVERIFY(!timer->isActive());
    QCOMPARE(Stones(*board), 1);
}

void TestTryOutBoard::saveWritesTheShownMovesAndTriedStones()
{
    TfrmAlone* board = open(Setup(30));
    QVERIFY(board);
    WhenShown<TfrmDirectMove>([](TfrmDirectMove& d) {
        QTest::keyClick(d.Spin(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(d.Spin(), "10");
        QTest::keyClick(d.Spin(), Qt::Key_Return);
    });
    click(*board, "ibtnGo");
    QTRY_COMPARE(Stones(*board), 10);
    play(*board, kFreeRow, kFreeColumn);
    play(*board, kFreeRow, kFreeColumn + 2);
    const QString path = bed.dir.filePath("tried.sgf");
    bed.fakes->files.answers = {path};
    click(*board, "ibtnSave");
    QCOMPARE(bed.fakes->files.asked.size(), 1);
    const ScriptedFiles::Asked asked = bed.fakes->files.asked[0];
    QVERIFY(asked.save);
    QCOMPARE(asked.folder, RecordFolder(DataFolder::Path(m_state.ProgramDir)));
    QVERIFY2(QRegularExpression("^\\d{14}$").match(asked.proposedName).hasMatch(),
             qPrintable(asked.proposedName));
    QCOMPARE(asked.suffix, QString("sgf"));
    QCOMPARE(asked.filter, QString("BadukFile(*.sgf)"));

    // Rebuilt with Setup's formula, column letter first: entry 1 is ;B[aa]BL[201], and entry 10,
    // with i = 9, is ;W[sa]WL[210]. Moves 11 to 30 are not shown and must not be saved.
    QString moves;
    for (int entry = 1; entry <= 10; ++entry) {
        const int i = entry - 1;
        const QString point = QString(QChar('a' + 2 * (i % 10))) + QChar('a' + 2 * (i / 10));
        moves += entry % 2 ? QStringLiteral(";B[%1]BL[%2]").arg(point).arg(200 + entry)
                           : QStringLiteral(";W[%1]WL[%2]").arg(point).arg(200 + entry);
    }
    // Tried stones follow as ordinary moves with a time of 0. Column 1, row 17 is written br.
    moves += ";B[br]BL[0];W[dr]WL[0]";
    QCOMPARE(LoadGameRecordFile(path), kRoot + moves + ";)");

    // An empty board saves the root alone.
    bed.fakes->files.answers = {path};
    WhenShown<TfrmDirectMove>([](TfrmDirectMove& d) { QTest::keyClick(d.Spin(), Qt::Key_Return); });
    // The tried stones have to go first, since ibtnGo is disabled while one stands.
    click(*board, "ibtnRedraw");
    click(*board, "ibtnGo");
    QTRY_COMPARE(Stones(*board), 0);
    click(*board, "ibtnSave");
    QCOMPARE(LoadGameRecordFile(path), kRoot + ";)");
}

void TestTryOutBoard::savingIsRefusedForMatchRecords()
{
    TryOutBoardSetup setup = Setup(8);
    setup.noRecord = true;
    TfrmAlone* board = open(setup);
    QVERIFY(board);
    QVERIFY(!board->Button("ibtnSave")->isEnabled());
    QVERIFY(!board->Button("ibtnPrint")->isEnabled());
    // An open board would be kept, so it has to go before the second setup can be shown.
    delete board;
    // Unlike the setup's flag, which disables the buttons, this one lets the click through and
    // answers it with notice 247 before any file is asked for.
    m_state.NoRecordFlag = true;
    board = open(Setup(8));
    QVERIFY(board);
    click(*board, "ibtnSave");
    QCOMPARE(Effects(), QStringList{Notice(247)});
    QVERIFY(bed.fakes->files.asked.isEmpty());
}

void TestTryOutBoard::printsAPdfPage()
{
    PdfPrints prints(bed.dir.path());
    TfrmAlone* board = open(Setup(12));
    QVERIFY(board);
    // With no tried stone on the board, printing is refused with notice 78.
    click(*board, "ibtnPrint");
    QCOMPARE(Effects(), QStringList{Notice(78)});
    QCOMPARE(prints.count, 0);
    play(*board, kFreeRow, kFreeColumn);
    click(*board, "ibtnPrint");
    QCOMPARE(prints.count, 1);
    QFile pdf(prints.last);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    QVERIFY(bytes.startsWith("%PDF"));
    // The character after the name is part of each pattern so that the page tree's /Type /Pages is
    // not counted as a page.
    QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") +
                 bytes.count("/Type /Page "),
             1);
}

void TestTryOutBoard::estimateOfTheShownPosition()
{
    REQUIRE_ENGINE();
    TfrmAlone* board = open(Setup(20));
    QVERIFY(board);
    m_state.MyInfo.MemberType = 3;
    click(*board, "fBtnResultView");
    QVERIFY(!EstimateWindow());
    QCOMPARE(Effects().size(), 1);
    m_state.MyInfo.MemberType = 2;
    // One step back leaves 19 moves, the last one black's, so the tried stone is white's and the
    // estimate holds 20.
    click(*board, "ibtnPriv");
    play(*board, kFreeRow, kFreeColumn);
    click(*board, "fBtnResultView");
    QVERIFY(EstimateWindow());
    QCOMPARE(EstimateWindow()->windowTitle(), board->windowTitle());
    QCOMPARE(EstimateWindow()->windowModality(), Qt::ApplicationModal);
    QCOMPARE(EstimateWindow()->CurViewInfo.KomiText, QString("6.5"));
    QCOMPARE(int(EstimateWindow()->bpnlMain->Position().History().size()), 20);
    QCOMPARE(EstimateWindow()->bpnlMain->Position().At({kFreeRow, kFreeColumn}), Stone::White);
    QTRY_VERIFY_WITH_TIMEOUT(!EstimateWindow()->lbResultView->text().isEmpty(), kWait);
    // One estimate at a time.
    TfrmResultView* first = EstimateWindow();
    click(*board, "fBtnResultView");
    QCOMPARE(EstimateWindow(), first);
}

// The room's try-out button opens the board on the room's own moves, and
// its estimate comes from them.
void TestTryOutBoard::gameRoomOpensItWithItsMoves()
{
    REQUIRE_ENGINE();
    TfrmBadukRoom* room = bed.open();
    QVERIFY(room);
    room->findChild<QPushButton*>("fbtnDraw")->click();
    TfrmAlone* board = review.TryOutBoard();
    QVERIFY(board);
    QVERIFY(QTest::qWaitForWindowExposed(board));
    const TMoveList& moves = room->Record().Moves;
    // With an empty record the comparisons below would hold without proving anything.
    QVERIFY(moves.Count > 0);
    QCOMPARE(board->Replay().Moves().Count, moves.Count);
    QCOMPARE(Stones(*board), moves.Count);
    // Colours and numbers are compared point by point, since equal counts alone would not show a
    // misplaced stone.
    for (int i = 0; i < kBoardPoints; ++i) {
        const Point p = PointFromIndex(i);
        QCOMPARE(board->Board()->Position().At(p), room->Board()->Position().At(p));
        QCOMPARE(board->Board()->Position().NumberAt(p), room->Board()->Position().NumberAt(p));
    }
    QCOMPARE(board->windowTitle(), room->windowTitle());
    QCOMPARE(board->KomiText, room->Record().Info.Komi);
    QVERIFY(!board->isModal());
    click(*board, "fBtnResultView");
    QVERIFY(EstimateWindow());
    QCOMPARE(int(EstimateWindow()->bpnlMain->Position().History().size()), moves.Count);
    QTRY_VERIFY_WITH_TIMEOUT(!EstimateWindow()->lbResultView->text().isEmpty(), kWait);
    EstimateWindow()->close();
    click(*board, "ibtnCloseReplay");
    QTRY_VERIFY(!review.TryOutBoard());
}

QTEST_MAIN(TestTryOutBoard)
#include "tst_tryoutboard.moc"
