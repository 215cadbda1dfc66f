/*
 * Loads one fixed game record into a new viewer for each test run and measures the widgets as they
 * stand on screen. open() builds, fills and shows the window, and m_viewer keeps hold of it until
 * cleanup() deletes it. One test checks sizes and positions of the board and buttons. The other
 * takes a value label by its object name and lets CaptionOf() find the caption purely by geometry,
 * so a caption that is hidden or on another row is not accepted.
 */
#include "../TestClientState.h"
#include "../core/DispatchFakes.h"
#include "../core/DrawnChecks.h"
#include "Catalogue.h"
#include "RecordMoves.h"
#include "Sites.h"
#include "TPlomarc.h"
#include "TfrmGiboData.h"
#include "session/ClientState.h"
#include "session/TMyInfo.h"

#include <QLabel>
#include <QScreen>
#include <QTest>

namespace {

const QString kRecord = QStringLiteral("(;FF[4]GM[1]SZ[19]PB[bee::35:Bee:KR]PW[wu::30:Wu:KR]"
                                       "RE[W+R]TM[1000]KM[6.5]") +
                        NonCapturingMoves(40, 1) + QStringLiteral(";)");

// The label a member reads as the caption of a value: the nearest shown
// label on the value's row, to its left.
const QLabel* CaptionOf(const QWidget* value)
{
    // Both rectangles are mapped to the top window, because labels with different parents have
    // positions that can't be compared directly.
    const QWidget* top = value->window();
    const QRect at(value->mapTo(top, QPoint(0, 0)), value->size());
    const QLabel* nearest = nullptr;
    // Starts at 1048576 pixels, wider than any real gap, so the first label that qualifies is
    // taken.
    int gap = 1 << 20;
    for (const QLabel* l : top->findChildren<QLabel*>()) {
        if (l == value || !l->isVisible())
            continue;
        const QRect r(l->mapTo(top, QPoint(0, 0)), l->size());
        // Sharing one pixel row is enough to count as the same row. QRect::right() is the last
        // pixel inside: a label at x 10, 50 wide, ends at 59, so a value starting at 64 gives a
        // gap of 5.
        if (r.right() >= at.left() || r.bottom() < at.top() || r.top() > at.bottom())
            continue;
        if (at.left() - r.right() < gap) {
            gap = at.left() - r.right();
            nearest = l;
        }
    }
    return nearest;
}

} // namespace

// The record viewer as it opens on a small screen: a board that takes the
// window's room and values that say whose they are.
class TestViewerLayout : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void boardTakesTheRoom();
    void valuesSayWhoseTheyAre_data();
    void valuesSayWhoseTheyAre();

private:
    TestClientState m_state;
    TfrmGiboData* open();
    // Turns null by itself if the viewer is destroyed elsewhere, so the delete in cleanup() can't
    // hit it twice.
    QPointer<TfrmGiboData> m_viewer;
};

void TestViewerLayout::init()
{
    m_state.ResetFlags();
    SiteName = QStringLiteral("quibeng");
}

void TestViewerLayout::cleanup()
{
    delete m_viewer;
}

// Returns null when the record is refused or the window is not exposed in time. Callers must check
// for that, and cleanup() still frees the viewer through m_viewer.
TfrmGiboData* TestViewerLayout::open()
{
    m_viewer = new TfrmGiboData(m_state, RoomEdition::Current());
    if (m_viewer->LoadGiboText(kRecord, 7) != RecordRefusal::None)
        return nullptr;
    m_viewer->show();
    if (!QTest::qWaitForWindowExposed(m_viewer))
        return nullptr;
    return m_viewer;
}

void TestViewerLayout::boardTakesTheRoom()
{
    TfrmGiboData* v = open();
    QVERIFY(v);
    const QRect screen = v->screen()->availableGeometry();
    QVERIFY(screen.contains(v->frameGeometry()));
    // Centred on the screen.
    QVERIFY(qAbs(v->frameGeometry().center().x() - screen.center().x()) <= 2);
    // Two pixels of slack on each axis absorb the rounding of odd sizes.
    QVERIFY(qAbs(v->frameGeometry().center().y() - screen.center().y()) <= 2);
    TPlomarc* board = v->bpnlMain;
    QCOMPARE(board->width(), board->height());
    // The board is as high as the window less its margins, and more than
    // half the window wide.
    QVERIFY2(board->height() >= v->height() - 40, qPrintable(QStringLiteral("board %1 in %2 x %3")
                                                                 .arg(board->height())
                                                                 .arg(v->width())
                                                                 .arg(v->height())));
    // Doubling the width avoids an integer division: in a window 1201 wide, a board of 600 fails
    // and one of 601 passes.
    QVERIFY2(board->width() * 2 > v->width(), qPrintable(QString::number(board->width())));
    for (const auto& [row, column] : {std::pair{0, 0}, {0, 18}, {18, 0}, {18, 18}})
        QVERIFY(DrawnChecks::HitAt(board, board->PointCentre(row, column)));
    // Names are gathered first, so one failure lists all the buttons that are cut off or covered.
    QStringList cut;
    for (QPushButton* b : v->findChildren<QPushButton*>())
        if (b->isVisible() && (!DrawnChecks::CaptionFits(b) || !DrawnChecks::HitAtCentre(b)))
            cut << b->objectName();
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
}

void TestViewerLayout::valuesSayWhoseTheyAre_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("caption");
    QTest::newRow("white's captures") << "lbWhiteDead" << MessageText(1613);
    QTest::newRow("black's captures") << "lbBlackDead" << MessageText(1612);
    QTest::newRow("white's time") << "lbWhiteTime" << MessageText(1610);
    // Both times carry the same caption, so text alone can't tell the players apart; the stone
    // check in the test does that.
    QTest::newRow("black's time") << "lbBlackTime" << MessageText(1610);
    QTest::newRow("move number") << "lbNo" << MessageText(1615);
}

void TestViewerLayout::valuesSayWhoseTheyAre()
{
    QFETCH(QString, value);
    QFETCH(QString, caption);
    TfrmGiboData* v = open();
    QVERIFY(v);
    auto* shown = v->findChild<QLabel*>(value);
    QVERIFY(shown && shown->isVisible() && !shown->text().isEmpty());
    const QLabel* beside = CaptionOf(shown);
    QVERIFY2(beside, qPrintable(value));
    QCOMPARE(beside->text(), caption);
    QVERIFY(DrawnChecks::CaptionFits(beside));
    // Whose the captures and the time are follows from the stone on the
    // player's row, which stands beside his name.
    for (QLabel* player : {v->lbWhiteID, v->lbBlackID}) {
        // CaptionOf() serves here too: the nearest label left of the name must hold a picture.
        const QLabel* stone = CaptionOf(player);
        QVERIFY2(stone && !stone->pixmap().isNull(), qPrintable(player->objectName()));
    }
}

QUIB_SMALL_SCREEN_MAIN(TestViewerLayout)

#include "tst_viewerlayout.moc"
