/*
 * Opens one lecture as lecturer and as listener and measures what is really drawn: whether boards
 * are whole and can be clicked, captions fit, the sponsor page covers nothing and the lecturer's
 * name stands out. Both windows are opened once at a fixed size and shared by the tests. Rows
 * marked as relayed first call relay, which brings a second board into both rooms through the
 * lecturer's own buttons. That happens once and is not undone, so whatever runs later sees the
 * rooms in that state.
 */
#include "../TestClientState.h"
#include "../core/DrawnChecks.h"
#include "../core/HallMembers.h"
#include "Catalogue.h"
#include "LectureMember.h"
#include "ScriptedLecturePlayer.h"
#include "TPlomarc.h"
#include "TfrmVoiceTeachRoom.h"
#include "services/RoomOpening.h"
#include "windows/RoomWindows.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTextBrowser>
#include <memory>

namespace {

constexpr int kHall = 120;
constexpr int kRoom = 50;
// The room whose game the lecturer relays, in the same hall as the lecture.
constexpr int kBotRoom = 51;

void Activate(LectureMember& m)
{
    static LectureMember* active = nullptr;
    SwitchMember(active, m);
}

LobbyRoomRow BotRow()
{
    // Twenty columns, empty but for five: the room number in 0, the two bots in 3 and 5, a
    // catalogue text in 7 and the type string in 17.
    QStringList items(20);
    items[0] = QString::number(kBotRoom);
    items[3] = QStringLiteral("bot51w");
    items[5] = QStringLiteral("bot51b");
    items[7] = MessageText(1580);
    items[17] = QStringLiteral("001000");
    return {QString(), items, 0};
}

// The square a board takes in its panel: as large as the panel less 8
// pixels allows, centred.
QRect SquareIn(const QWidget* panel)
{
    // A panel of 500 x 420 gives a side of 412, placed at 44,4. One smaller than 8 pixels gives 0
    // instead of a negative side.
    const int side = std::max(0, std::min(panel->width(), panel->height()) - 8);
    return {(panel->width() - side) / 2, (panel->height() - side) / 2, side, side};
}

QString Where(const QWidget* w)
{
    // Given in the coordinates of the top window, so the places of widgets with different parents
    // can be compared in a failure message.
    const QRect r(w->mapTo(w->window(), QPoint(0, 0)), w->size());
    return QStringLiteral("%1 at %2,%3 %4 x %5")
        .arg(w->objectName())
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height());
}

} // namespace

// The lecture room as its members see it at its opening size on a small
// screen: whole boards that take the clicks, nothing covered, captions whole.
class TestLectureLayout : public QObject
{
    Q_OBJECT
    // The state the members take turns in.
    TestClientState m_state;
private slots:
    void initTestCase();
    void boardsAreWholeAndTakeTheirClicks_data();
    void boardsAreWholeAndTakeTheirClicks();
    void captionsAreWhole_data();
    void captionsAreWhole();
    void sponsorPageLeavesTheLecturerInSight();
    void lecturerNameCanBeRead_data();
    void lecturerNameCanBeRead();
    void cleanupTestCase();

private:
    TfrmVoiceTeachRoom* open(LectureMember& m);
    void click(LectureMember& m, QPushButton* button);
    // Both rooms once the lecturer relays the bots' game.
    void relay();
    LectureMember* member(const QString& who) const
    {
        // The words come from the who column; one other than "lecturer" means the listener.
        return who == QLatin1String("lecturer") ? m_teacher.get() : m_listener.get();
    }

    std::unique_ptr<TestServer> m_server;
    std::unique_ptr<HallServer> m_hall;
    std::unique_ptr<LectureMember> m_teacher, m_listener;
    bool m_relayed = false;
};

void TestLectureLayout::initTestCase()
{
    m_server = std::make_unique<TestServer>();
    QVERIFY(m_server->listen());
    m_hall = std::make_unique<HallServer>(m_server.get());
    // Naming teach as white before anyone enters is what the roles below rest on: 1 for him and 2
    // for kim.
    m_hall->room(kHall, kRoom).white = QStringLiteral("teach");
    m_teacher = JoinHall<LectureMember>(this, m_state, *m_server, *m_hall, QStringLiteral("teach"),
                                        Activate);
    m_listener =
        JoinHall<LectureMember>(this, m_state, *m_server, *m_hall, QStringLiteral("kim"), Activate);
    QVERIFY(m_teacher && m_listener);
    ScriptedLecturePlayer::Install();
    ScriptedLecturePlayer::NextResults() = {{LecturePlayer::Initialise, 1}};
    ScriptedLectureMusic::Install();
    TfrmVoiceTeachRoom* teacher = open(*m_teacher);
    QVERIFY(teacher);
    QTRY_COMPARE_WITH_TIMEOUT(teacher->Room().Role, 1, 10000);
    TfrmVoiceTeachRoom* listener = open(*m_listener);
    QVERIFY(listener);
    QTRY_COMPARE_WITH_TIMEOUT(listener->Room().Role, 2, 10000);
    for (TfrmVoiceTeachRoom* w : {teacher, listener}) {
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // The measurements of the later tests hold for this size, so a window that opens larger or
        // smaller is reported here first.
        QCOMPARE(w->size(), QSize(1024, 740));
    }
}

void TestLectureLayout::cleanupTestCase()
{
    for (LectureMember* m : {m_teacher.get(), m_listener.get()}) {
        if (m && m->window()) {
            Activate(*m);
            // Turns null when the closed window is destroyed, which has to happen before the
            // member is released below.
            QPointer<TfrmVoiceTeachRoom> w = m->window();
            w->close();
            QTRY_VERIFY(!w);
        }
    }
    LecturePlayer::SetFactory({});
    LectureMusic::SetFactory({});
    Services::Reset();
    SetDialogService(nullptr);
    m_teacher.reset();
    m_listener.reset();
    m_hall.reset();
    m_server.reset();
}

TfrmVoiceTeachRoom* TestLectureLayout::open(LectureMember& m)
{
    Activate(m);
    RoomOpening opening;
    opening.hall = kHall;
    opening.kind = 2;
    opening.room = kRoom;
    opening.title = QStringLiteral("Voice lecture");
    opening.roomType = QStringLiteral("00r000");
    RoomWindows::OpenVoiceLectureRoom(m_state, opening);
    return m.window();
}

void TestLectureLayout::click(LectureMember& m, QPushButton* button)
{
    Activate(m);
    QVERIFY2(button->isVisible() && button->isEnabled(), qPrintable(button->objectName()));
    // Visible and enabled is not enough: QTest hands the click straight to the button, even with
    // another widget on top. The hit test makes a covered button fail.
    QVERIFY2(DrawnChecks::HitAtCentre(button), qPrintable(Where(button)));
    QTest::mouseClick(button, Qt::LeftButton);
}

void TestLectureLayout::relay()
{
    if (m_relayed)
        return;
    // Set before the work starts, so a relay that fails half way is not tried again by the next
    // row.
    m_relayed = true;
    TfrmVoiceTeachRoom* teacher = m_teacher->window();
    TfrmVoiceTeachRoom* listener = m_listener->window();
    // The bots' game has to be running on the server before the lecturer picks its room.
    m_hall->runCommand(QStringLiteral("botgame"));
    // The list gets this single row, so selecting row 0 further down can only mean the bots' room.
    m_teacher->lobby.roomRows = {BotRow()};
    click(*m_teacher, teacher->fbtnTeachRead);
    QTRY_VERIFY(teacher->pnlRoomList->isVisible());
    teacher->lvRoomListView->selectRow(0);
    click(*m_teacher, teacher->ibtnRoomOK);
    // The second board has to show in both rooms before the lecturer can go on, since the button
    // clicked next becomes usable only during the relay.
    QTRY_VERIFY_WITH_TIMEOUT(listener->chpnlBadukCopy->isVisible(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(teacher->chpnlBadukCopy->isVisible(), 10000);
    QTRY_VERIFY(teacher->fbtnTeachView->isEnabled());
    click(*m_teacher, teacher->fbtnTeachView);
    // The last change to wait for; the callers measure the rooms as soon as this returns.
    QTRY_COMPARE_WITH_TIMEOUT(teacher->Room().BoardMode, 31, 10000);
}

void TestLectureLayout::boardsAreWholeAndTakeTheirClicks_data()
{
    QTest::addColumn<QString>("who");
    QTest::addColumn<bool>("relayed");
    // The rows without the relay stand first, because the rooms cannot go back to one board once a
    // relayed row has run.
    QTest::newRow("lecturer") << "lecturer" << false;
    QTest::newRow("listener") << "listener" << false;
    QTest::newRow("lecturer, relaying") << "lecturer" << true;
    QTest::newRow("listener, relayed") << "listener" << true;
}

void TestLectureLayout::boardsAreWholeAndTakeTheirClicks()
{
    QFETCH(QString, who);
    QFETCH(bool, relayed);
    if (relayed)
        relay();
    LectureMember* m = member(who);
    Activate(*m);
    TfrmVoiceTeachRoom* w = m->window();
    QList<TPlomarc*> boards{w->bpnlMain};
    if (relayed)
        boards << w->bpnlMainCopy;
    for (TPlomarc* board : boards) {
        QVERIFY(board->isVisible());
        // A widget's geometry is relative to its parent, as is the square from SquareIn, so the
        // two compare directly.
        QCOMPARE(board->geometry(), SquareIn(board->parentWidget()));
        // Only the main board has a least width. The copy merely has to fill its own panel.
        if (board == w->bpnlMain)
            QVERIFY2(board->width() >= 400, qPrintable(Where(board)));
        // Lying inside the window does not show that a board is uncovered, so five points are
        // tried as well: the corners from 0,0 to 18,18 and the middle at 9,9.
        QVERIFY2(DrawnChecks::InsideWindow(board), qPrintable(Where(board)));
        // Every corner point of the grid takes its click on the board.
        for (const auto& [row, column] : {std::pair{0, 0}, {0, 18}, {18, 0}, {18, 18}, {9, 9}})
            QVERIFY2(
                DrawnChecks::HitAt(board, board->PointCentre(row, column)),
                qPrintable(Where(board) + QStringLiteral(" point %1,%2").arg(row).arg(column)));
    }
    if (relayed) {
        // The two boards side by side, neither over the other.
        const QRect main(w->bpnlMain->mapTo(w, QPoint(0, 0)), w->bpnlMain->size());
        // The boards are placed relative to their own panels, so both are mapped to the window
        // before they can be tested for overlap.
        const QRect copy(w->bpnlMainCopy->mapTo(w, QPoint(0, 0)), w->bpnlMainCopy->size());
        QVERIFY(!main.intersects(copy));
    }
}

void TestLectureLayout::captionsAreWhole_data()
{
    QTest::addColumn<QString>("who");
    QTest::addColumn<bool>("relayed");
    QTest::newRow("lecturer") << "lecturer" << false;
    QTest::newRow("listener") << "listener" << false;
    QTest::newRow("lecturer, relaying") << "lecturer" << true;
    QTest::newRow("listener, relayed") << "listener" << true;
}

void TestLectureLayout::captionsAreWhole()
{
    QFETCH(QString, who);
    QFETCH(bool, relayed);
    if (relayed)
        relay();
    LectureMember* m = member(who);
    Activate(*m);
    TfrmVoiceTeachRoom* w = m->window();
    // Offending buttons are collected and reported together at the end, so one run names them all
    // instead of stopping at the first.
    QStringList cut;
    QStringList covered;
    for (QPushButton* b : w->findChildren<QPushButton*>()) {
        // Buttons in closed panels are passed over, as they have no place on the screen to be
        // judged.
        if (!b->isVisible())
            continue;
        if (!DrawnChecks::CaptionFits(b))
            cut << QStringLiteral("%1 \"%2\" needs %3, has %4")
                       .arg(b->objectName(), b->text())
                       .arg(b->fontMetrics().horizontalAdvance(b->text()))
                       .arg(DrawnChecks::CaptionRoom(b));
        // A button counts as covered when it reaches beyond the window or when a click at its
        // centre would land on something else.
        if (!DrawnChecks::InsideWindow(b) || !DrawnChecks::HitAtCentre(b))
            covered << Where(b);
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
    QVERIFY2(covered.isEmpty(), qPrintable(covered.join(QStringLiteral(", "))));
}

void TestLectureLayout::sponsorPageLeavesTheLecturerInSight()
{
    TfrmVoiceTeachRoom* w = m_listener->window();
    Activate(*m_listener);
    QVERIFY(w->pnlSponsor->isVisible());
    // The page itself stands in the panel, inside the room's window.
    QVERIFY(w->wbSponsor->isVisible());
    // The cast gives both sides the same type, which QCOMPARE needs, as window() returns a QWidget
    // pointer. A page in a window of its own would fail here.
    QCOMPARE(w->wbSponsor->window(), static_cast<QWidget*>(w));
    QCOMPARE(w->wbSponsor->size(), w->pnlSponsor->size());
    const QRect sponsor(w->pnlSponsor->mapTo(w, QPoint(0, 0)), w->pnlSponsor->size());
    for (QWidget* lecturer :
         std::initializer_list<QWidget*>{w->imgLecturer, w->lbLecturer, w->lbGrade}) {
        // The picture, the name and the grade are each mapped to the window like the sponsor
        // panel, so the overlap is judged in one set of coordinates.
        const QRect r(lecturer->mapTo(w, QPoint(0, 0)), lecturer->size());
        QVERIFY2(!sponsor.intersects(r),
                 qPrintable(Where(lecturer) + " under " + Where(w->pnlSponsor)));
    }
    QVERIFY2(DrawnChecks::InsideWindow(w->pnlSponsor), qPrintable(Where(w->pnlSponsor)));
    // The page stands where the lecturer's menu stands for him, below the board.
    const QRect board(w->bpnlMain->mapTo(w, QPoint(0, 0)), w->bpnlMain->size());
    QVERIFY2(!sponsor.intersects(board), qPrintable(Where(w->pnlSponsor)));
}

void TestLectureLayout::lecturerNameCanBeRead_data()
{
    QTest::addColumn<QString>("who");
    QTest::newRow("lecturer") << "lecturer";
    QTest::newRow("listener") << "listener";
}

void TestLectureLayout::lecturerNameCanBeRead()
{
    QFETCH(QString, who);
    LectureMember* m = member(who);
    Activate(*m);
    QLabel* name = m->window()->lbLecturer;
    // The name may arrive after the window has opened, so it is waited for before the label is
    // judged.
    QTRY_VERIFY(!name->text().isEmpty());
    QVERIFY(DrawnChecks::HitAtCentre(name));
    // The colour of the label's text against what is drawn behind it.
    const QImage drawn = m->window()->grab().toImage();
    // Taken from the palette and not from the picture, where smoothing blends the edges of the
    // letters with the background.
    const QColor text = name->palette().color(QPalette::WindowText);
    // One pixel in from the label's corner, where the background shows and not a letter. Window
    // positions serve as picture positions here, which holds at a device pixel ratio of 1.
    const QPoint corner = name->mapTo(m->window(), QPoint(1, 1));
    const QColor behind = drawn.pixelColor(corner);
    // The message gives both colours and the ratio reached, so a failure can be understood without
    // looking at the window.
    QVERIFY2(DrawnChecks::ContrastRatio(text, behind) >= 4.5,
             qPrintable(QStringLiteral("%1 on %2: %3")
                            .arg(text.name(), behind.name())
                            .arg(DrawnChecks::ContrastRatio(text, behind))));
}

// Stands in place of QTEST_MAIN because the 1024 x 740 expected in initTestCase depends on the
// screen the program starts with.
QUIB_SMALL_SCREEN_MAIN(TestLectureLayout)

#include "tst_lecturelayout.moc"
