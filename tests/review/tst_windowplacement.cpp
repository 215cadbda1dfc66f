/*
 * Opens real windows through ReviewWindows or directly, waits until the window system shows them,
 * and then measures position, size and ownership. The last test paints a label off screen instead
 * and reads its pixels. The tests share one client state and one fake lobby, which are put back in
 * order before each of them. Windows are held in QPointers, so a test can see a window delete
 * itself after closing.
 */
#include "../TestClientState.h"
#include "../core/DispatchFakes.h"
#include "../core/DrawnChecks.h"
#include "../core/WhenShown.h"
#include "BarColours.h"
#include "RecordMoves.h"
#include "ReviewWindows.h"
#include "TfrmAlone.h"
#include "TfrmGiboData.h"
#include "TfrmViewBadukRoom.h"
#include "model/RoomRouter.h"
#include "services/DialogService.h"
#include "session/ClientState.h"
#include "windows/TfrmDlg.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>

namespace {

// Gives a failed check both rectangles as text: the outer frame with its position, then the inner
// size without the frame.
QString Frame(const QWidget* w)
{
    const QRect f = w->frameGeometry();
    return QStringLiteral("%1,%2 %3 x %4, inside %5 x %6")
        .arg(f.x())
        .arg(f.y())
        .arg(f.width())
        .arg(f.height())
        .arg(w->width())
        .arg(w->height());
}

bool CentredOnScreen(const QWidget* w)
{
    // The available geometry leaves out taskbars and the like, so centring is judged against the
    // space a window can really use.
    const QRect screen = w->screen()->availableGeometry();
    // Within the frame's own margins: a window not yet shown has no frame to measure.
    const QPoint off = w->frameGeometry().center() - screen.center();
    // Each axis may be off by 20 pixels. For an area that starts at 0 and is 1366 wide the centre
    // is x 682, so a window centre from 662 to 702 passes.
    return qAbs(off.x()) <= 20 && qAbs(off.y()) <= 20;
}

} // namespace

// Where the watching and record windows open on a 1366 x 768 screen, and
// that a notice stays above the window it speaks for.
class TestWindowPlacement : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void observationRoomOpensCentredAtItsSize();
    void recordViewerOpensCentredOnTheScreen();
    void noticeStaysAboveItsWindow();
    void tryOutBoardOpensOverItsRoom();
    void titleBarsCanBeRead_data();
    void titleBarsCanBeRead();

private:
    TestClientState m_state;
    FakeLobby m_lobby;
};

// Qt Test calls this before every test function and before every data row, so no test sees flags
// left by the one before.
void TestWindowPlacement::init()
{
    m_state.ResetFlags();
    Services::Install(&m_lobby);
}

void TestWindowPlacement::observationRoomOpensCentredAtItsSize()
{
    RoomRouter router;
    ReviewWindows review(m_state, nullptr, router);
    review.OpenObservationWindow();
    QPointer<TfrmViewBadukRoom> room = review.ObservationRoom();
    QVERIFY(room);
    QVERIFY(QTest::qWaitForWindowExposed(room));
    QCOMPARE(room->size(), QSize(981, 681));
    QVERIFY2(CentredOnScreen(room), qPrintable(Frame(room)));
    // Gathers every failing button before the check, so one run names them all. Hidden buttons are
    // passed over.
    QStringList cut;
    for (QPushButton* b : room->findChildren<QPushButton*>())
        if (b->isVisible() && (!DrawnChecks::CaptionFits(b) || !DrawnChecks::InsideWindow(b) ||
                               !DrawnChecks::HitAtCentre(b)))
            cut << b->objectName() + QLatin1Char(' ') + b->text();
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
    room->close();
    // Waits with the event loop running, because the deletion need not have happened when close()
    // returns. The pointer turns null only once the window is gone.
    QTRY_VERIFY(!room);
}

void TestWindowPlacement::recordViewerOpensCentredOnTheScreen()
{
    QPointer<TfrmGiboData> viewer = new TfrmGiboData(m_state, RoomEdition::Current());
    QCOMPARE(viewer->LoadGiboText(QStringLiteral("(;FF[4]GM[1]SZ[19]PB[bee]PW[wu]") +
                                      NonCapturingMoves(10, 1) + QStringLiteral(";)"),
                                  3),
             RecordRefusal::None);
    viewer->show();
    QVERIFY(QTest::qWaitForWindowExposed(viewer));
    QVERIFY2(CentredOnScreen(viewer), qPrintable(Frame(viewer)));
    delete viewer;
}

void TestWindowPlacement::noticeStaysAboveItsWindow()
{
    // The viewer stays on top of other windows; its notice must not go under it.
    SetDialogService(nullptr);
    QPointer<TfrmGiboData> viewer = new TfrmGiboData(m_state, RoomEdition::Current());
    QCOMPARE(viewer->LoadGiboText(QStringLiteral("(;FF[4]GM[1]SZ[19]PB[bee]PW[wu]") +
                                      NonCapturingMoves(2, 1) + QStringLiteral(";)"),
                                  3),
             RecordRefusal::None);
    viewer->show();
    viewer->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(viewer));
    QWindow* transient = nullptr;
    bool seen = false;
    // Has to be set up before the clicks: the check of seen follows them without any wait, so the
    // box must have appeared and been ended by the time the second click returns.
    WhenShown<TfrmDlg>([&](TfrmDlg& box) {
        seen = true;
        // The transient parent is what keeps a box above its owner. It is read while the box still
        // exists; without a native window it stays null and the comparison below fails.
        transient = box.windowHandle() ? box.windowHandle()->transientParent() : nullptr;
        box.done(QDialog::Accepted);
    });
    // Stepping past the last move tells the member so in a box.
    viewer->ibtnEnd->click();
    viewer->ibtnNext->click();
    QVERIFY(seen);
    QCOMPARE(transient, viewer->windowHandle());
    delete viewer;
}

// A room hands the try-out board its place: 20 pixels into the room's frame.
void TestWindowPlacement::tryOutBoardOpensOverItsRoom()
{
    RoomRouter router;
    ReviewWindows review(m_state, nullptr, router);
    TryOutBoardSetup setup;
    setup.left = 220;
    setup.top = 120;
    setup.width = 700;
    setup.height = 560;
    setup.caption = QStringLiteral("No.7");
    review.ShowTryOutBoard(setup);
    QPointer<TfrmAlone> board = review.TryOutBoard();
    QVERIFY(board);
    QVERIFY(QTest::qWaitForWindowExposed(board));
    // geometry() leaves out the window frame, so the setup's left and top are where the board's
    // content begins, not its title bar.
    QCOMPARE(board->geometry(), QRect(220, 120, 700, 560));
    board->close();
    QTRY_VERIFY(!board);
}

void TestWindowPlacement::titleBarsCanBeRead_data()
{
    QTest::addColumn<QColor>("bar");
    QTest::newRow("a board's title") << QColor(214, 211, 163);
    QTest::newRow("a board that asks for attention") << QColor(0, 128, 128);
}

// A board's title as drawn on its bar, the darkest or lightest pixel of the
// text against the bar.
void TestWindowPlacement::titleBarsCanBeRead()
{
    QFETCH(QColor, bar);
    QLabel title(QStringLiteral("12 kim(3d) : lee(2d)"));
    // Without this a plain label leaves its background to whatever lies behind it, and the bar
    // colour would not be in the grabbed image.
    title.setAutoFillBackground(true);
    title.resize(200, 25);
    SetBarColour(&title, bar);
    const QImage drawn = title.grab().toImage();
    // Column 199 is the last of the 200, well clear of the left-aligned text, so this pixel shows
    // the bare bar. It proves the fill before the contrast is measured against it.
    QCOMPARE(drawn.pixelColor(199, 1), bar);
    // A contrast ratio of 1 means equal colours, the lowest there is. Edge pixels of smoothed
    // letters are blends, so only the strongest pixel stands for the text colour.
    double best = 1;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            best = std::max(best, DrawnChecks::ContrastRatio(drawn.pixelColor(x, y), bar));
    // 4.5 to 1 is the WCAG minimum for text of normal size.
    QVERIFY2(best >= 4.5, qPrintable(QString::number(best, 'f', 2)));
}

QUIB_SMALL_SCREEN_MAIN(TestWindowPlacement)

#include "tst_windowplacement.moc"
