/*
 * Builds the permanent windows for one edition, puts a newly made lobby into the main window,
 * feeds it a list of halls and then measures the controls that can be seen. The measuring goes in
 * three passes: captions and cover, overlapping neighbours, and the member's own record filled
 * with long values. Each pass adds to one list of faults, which is judged only at the end, so a
 * single run names everything that is wrong. The steps depend on their order, since hidden
 * controls are skipped and would pass unmeasured.
 */
#include "../TestClientState.h"
#include "../core/DrawnChecks.h"
#include "MyInfoPanel.h"
#include "PermanentWindows.h"
#include "Sites.h"
#include "TfrmGibo.h"
#include "TfrmWaitRoom.h"
#include "dispatch/Dispatcher.h"
#include "engine/EngineHolder.h"
#include "model/RoomRouter.h"
#include "services/Services.h"
#include "windows/TfrmMain.h"
#include "windows/TfrmMenu.h"

#include <QAbstractScrollArea>
#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// A control in a scrolled area is meant to run past what is in sight.
bool Scrolled(const QWidget* w)
{
    // Climbs from the parent of w upwards and looks for a widget that is the viewport of the
    // scroll area above it. A control in the content is found this way, while a scroll bar of the
    // same area is not, because it does not lie inside the viewport.
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget());
            area && area->viewport() == p)
            return true;
    return false;
}

} // namespace

// The lobby as a member meets it in the main window's first size on a small
// screen, in the English and the Korean edition: every caption whole, no
// control covered or cut at the window's edge.
class TestLobbyLayout : public QObject
{
    Q_OBJECT
    TestClientState m_state;
    RoomRouter m_router;
    EngineHolder m_engine;
private slots:
    void captionsWholeAndInSight_data();
    void captionsWholeAndInSight();
};

void TestLobbyLayout::captionsWholeAndInSight_data()
{
    QTest::addColumn<QString>("site");
    QTest::newRow("English") << "quibeng";
    QTest::newRow("Korean") << "quibbaduk";
}

void TestLobbyLayout::captionsWholeAndInSight()
{
    QFETCH(QString, site);
    QTemporaryDir dir;
    // The state is a member shared by both data rows, so the second site must not start with what
    // the first one left.
    m_state.Fresh();
    m_state.ProgramDir = dir.path() + QLatin1Char('/');
    SiteName = site;
    QList<QWidget*> windows = CreatePermanentWindows(m_state, m_router, m_engine);
    auto* mainWindow = qobject_cast<TfrmMain*>(windows.first());
    // Creating the windows starts the log-in timer; stopped here, it cannot fire once events are
    // processed below.
    mainWindow->tmLogIn()->stop();
    // The main window takes the build's edition; the lobby is made again in the one asked for.
    SiteName = site;
    auto* lobby = new TfrmWaitRoom(m_state);
    windows << lobby;
    // From here the services lead to this lobby and no longer to the one made with the permanent
    // windows.
    Services::Install(lobby);
    TfrmGibo* gibo = nullptr;
    for (QWidget* w : windows)
        if (auto* g = qobject_cast<TfrmGibo*>(w))
            gibo = g;
    QVERIFY(gibo);
    // The menu is taken by its position, so this relies on the order in which
    // CreatePermanentWindows lists the windows.
    mainWindow->SetScreenWindows(qobject_cast<TfrmMenu*>(windows.at(2)), lobby->ContentPanel(),
                                 gibo->pnlGibo);
    mainWindow->LoadWindowPlacement();
    mainWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow));
    TRRUrl halls;
    halls.Major = 2;
    halls.Minor = 1;
    halls.Status = 1;
    // Carries two halls, Free-Hall 1 and School-Hall 120. The frame is dispatched directly, so no
    // server is needed to bring up the lobby.
    halls.Body = "|2|1||2|1|Free-Hall 1||A|1|1|120||3|1|School-Hall 120||B|0|1|";
    mainWindow->Dispatch().DispatchFrame(&halls);
    // Without this check a hidden lobby would pass, as the loops below skip every invisible
    // control.
    QVERIFY(lobby->pnlWaitRoom->isVisible());
    QStringList faults;
    for (QWidget* w : lobby->pnlWaitRoom->findChildren<QWidget*>()) {
        // findChildren also returns children that are windows of their own, and those are not part
        // of this layout.
        if (!w->isVisible() || w->window() != mainWindow)
            continue;
        const bool captioned = (qobject_cast<QPushButton*>(w) || qobject_cast<QLabel*>(w));
        if (!captioned)
            continue;
        if (!DrawnChecks::CaptionFits(w))
            faults << QStringLiteral("cut caption %1 \"%2\"")
                          .arg(w->objectName(), w->property("text").toString());
        // A control gets one position fault at most: a button outside the window is not also
        // reported as covered. The cover test is for buttons, which have to take the click at
        // their centre.
        if (!DrawnChecks::InsideWindow(w) && !Scrolled(w))
            faults << QStringLiteral("outside %1").arg(w->objectName());
        else if (qobject_cast<QPushButton*>(w) && !Scrolled(w) && !DrawnChecks::HitAtCentre(w))
            faults << QStringLiteral("covered %1").arg(w->objectName());
    }
    // Siblings side by side in a row must not lie over one another.
    for (QWidget* w : lobby->pnlWaitRoom->findChildren<QWidget*>()) {
        if (!w->isVisible() || !qobject_cast<QPushButton*>(w))
            continue;
        for (QObject* o : w->parentWidget()->children()) {
            auto* other = qobject_cast<QWidget*>(o);
            // A child that is a window has its geometry in screen coordinates, so it cannot be
            // compared with that of its siblings.
            if (!other || other == w || !other->isVisible() || other->isWindow())
                continue;
            // Touching is allowed: a button 100 wide at x 0 covers 0 to 99 and does not intersect
            // a neighbour that starts at 100.
            if (w->geometry().intersects(other->geometry()) && w < other)
                faults << QStringLiteral("%1 over %2").arg(w->objectName(), other->objectName());
        }
    }
    // The member's own record, filled, stays inside its column.
    QStringList record(33, QStringLiteral("0"));
    // The indexes count from the field after the first bar, which is field 0. Fields that are not
    // set here stay "0".
    record[1] = QStringLiteral("leesedolfan");
    record[2] = QStringLiteral("leesedolfan");
    record[4] = QStringLiteral("35");
    record[12] = QStringLiteral("123456789");
    for (int i = 13; i <= 21; ++i)
        record[i] = QStringLiteral("12345");
    record[25] = QStringLiteral("2345");
    // The day is passed in as a fixed value, so the test does not use the date on which it runs.
    lobby->pnlMenuUser->ShowMyInfo(
        QLatin1Char('|') + record.join(QLatin1Char('|')) + QLatin1Char('|'), QDate(2026, 12, 28));
    // A tab widget shows only its current page, and the loop below skips what is not visible.
    lobby->pgcMenuInfo->setCurrentIndex(1);
    QCoreApplication::processEvents();
    const QWidget* column = lobby->pgcMenuInfo;
    for (QWidget* w : lobby->pnlMenuUser->findChildren<QWidget*>()) {
        if (!w->isVisible())
            continue;
        // This point is one past the last pixel. In a column 200 wide, a control at x 150 with
        // width 50 gives 200 and passes; with width 51 it gives 201 and is a fault.
        const QPoint right = w->mapTo(column, QPoint(w->width(), 0));
        if (right.x() > column->width())
            faults << QStringLiteral("own record %1 ends at %2 of %3")
                          .arg(w->objectName())
                          .arg(right.x())
                          .arg(column->width());
        if (!DrawnChecks::CaptionFits(w))
            faults << QStringLiteral("own record %1 cut").arg(w->objectName());
    }
    // The windows are deleted before the verdict because a failing QVERIFY2 leaves the function at
    // once.
    qDeleteAll(windows);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

QUIB_SMALL_SCREEN_MAIN(TestLobbyLayout)

#include "tst_lobbylayout.moc"
