/*
 * Checks window positions on a small simulated screen. The file's own main describes that screen
 * to Qt's offscreen platform before the application object exists. CentredOn is then checked on
 * plain rectangles, while the negotiation dialog and the main window are really shown and their
 * frames measured. The last test looks at the flags and size limits of a dialog of fixed size.
 */
#include "../TestClientState.h"
#include "../core/DispatchFakes.h"
#include "IniFile.h"
#include "TfrmMatchBaduk.h"
#include "dispatch/DispatchHelpers.h"
#include "services/MatchWindows.h"
#include "session/ClientState.h"
#include "session/MemberSettings.h"
#include "windows/Placement.h"
#include "windows/TfrmMain.h"

#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

// Where windows open on a screen of 1366 x 768 with window frames, the
// smallest screen members still use.
class TestPlacement : public QObject
{
    Q_OBJECT
private slots:
    void centredOn_data();
    void centredOn();
    void negotiationDialogCentredOnTheMainWindow();
    void mainWindowFrameAtLeftAndTop();
    void fixedDialogHasNoMaximiseButton();

private:
    TestClientState m_state;
};

void TestPlacement::centredOn_data()
{
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QRect>("over");
    QTest::addColumn<QPoint>("topLeft");
    const QRect main(200, 100, 970, 640);
    // Centred on the rectangle: 200 + (970 - 500) / 2 = 435 across and 100 + (640 - 400) / 2 = 220
    // down.
    QTest::newRow("fits centred") << QSize(500, 400) << main << QPoint(435, 220);
    // Centring gives a top of 70 and a bottom at 770, two pixels past 768, so the top moves up to
    // 68.
    QTest::newRow("pushed up above the screen's bottom")
        << QSize(600, 700) << main << QPoint(385, 68);
    // Centring gives a left of 1100 and a right edge at 1500, so the left becomes 1366 - 400 =
    // 966.
    QTest::newRow("pushed left off the right edge")
        << QSize(400, 300) << QRect(1100, 100, 400, 300) << QPoint(966, 100);
    // Centring gives -300 + (200 - 400) / 2 = -400, which is raised to 0.
    QTest::newRow("kept right of the left edge")
        << QSize(400, 300) << QRect(-300, 100, 200, 300) << QPoint(0, 100);
    // Such a frame cannot keep to both sides of the screen; the left and top edges win over the
    // right and bottom ones.
    QTest::newRow("larger than the screen: its top left shows")
        << QSize(1500, 900) << main << QPoint(0, 0);
}

void TestPlacement::centredOn()
{
    QFETCH(QSize, frame);
    QFETCH(QRect, over);
    QFETCH(QPoint, topLeft);
    QCOMPARE(Placement::CentredOn(frame, over, QRect(0, 0, 1366, 768)), topLeft);
}

void TestPlacement::negotiationDialogCentredOnTheMainWindow()
{
    QWidget main;
    main.resize(900, 560);
    main.move(200, 100);
    main.show();
    // Frame geometry includes the title bar and borders, which are dependable only once the window
    // is on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    // CentreOnMainWindow is given just the dialog, so the window to centre on has to be registered
    // first.
    DispatchHelpers::SetMainWindow(&main);
    NegotiationSetup setup;
    setup.hall = 1;
    setup.hallKind = 2;
    setup.requester.Id = setup.requester.DisplayName = QStringLiteral("kim");
    setup.requested.Id = setup.requested.DisplayName = QStringLiteral("lee");
    setup.roomTypeCode = QString(10, QLatin1Char(' '));
    TfrmMatchBaduk dialog(m_state, setup, RoomEdition::Current(), &main);
    dialog.SetupStage(1);
    Placement::CentreOnMainWindow(&dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QRect frame = dialog.frameGeometry();
    const QRect screen = main.screen()->availableGeometry();
    QVERIFY2(screen.contains(frame), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                    .arg(frame.x())
                                                    .arg(frame.y())
                                                    .arg(frame.width())
                                                    .arg(frame.height())));
    // Halving odd widths and heights rounds, hence the tolerance of one pixel.
    const QPoint offset = frame.center() - main.frameGeometry().center();
    QVERIFY2(qAbs(offset.x()) <= 1, qPrintable(QString::number(offset.x())));
    // A tall dialog may be pushed up to stay on the screen, so vertical centring is demanded only
    // if its whole height fits between the main window's centre and the screen's bottom.
    if (frame.height() <= screen.bottom() - main.frameGeometry().center().y())
        QVERIFY2(qAbs(offset.y()) <= 1, qPrintable(QString::number(offset.y())));
    DispatchHelpers::SetMainWindow(nullptr);
}

void TestPlacement::mainWindowFrameAtLeftAndTop()
{
    m_state.ResetFlags();
    FakeServices services{m_state};
    TfrmMain main(m_state);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    m_state.ProgramDir = dir.path() + QLatin1Char('/');
    {
        // The inner block closes the file, so its text is written out before LoadWindowPlacement
        // reads it.
        QFile f(MemberSettings::UserIniPath(m_state.ProgramDir));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[WINDOW]\r\nLEFT=0\r\nTOP=0\r\nWIDTH=970\r\nHEIGHT=710\r\nMAXI=0\r\n");
    }
    main.LoadWindowPlacement();
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    // LEFT and TOP mean the frame's corner, not the client area's: the frame sits at 0,0 and the
    // contents start below the title bar. The position may settle a little after exposure, so the
    // check is repeated for a while.
    QTRY_COMPARE(main.frameGeometry().topLeft(), QPoint(0, 0));
    QVERIFY(main.geometry().top() > 0);
}

void TestPlacement::fixedDialogHasNoMaximiseButton()
{
    QDialog dialog;
    Placement::FixSize(&dialog, QSize(300, 100));
    QVERIFY(!(dialog.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
}

// QTEST_MAIN would create the application at once, but Qt chooses its platform while QApplication
// is constructed, so the variable must be set before that.
int main(int argc, char** argv)
{
    // One screen of 1366 x 768 whose windows have frames.
    QTemporaryDir dir;
    const QString config = dir.path() + QStringLiteral("/screen.json");
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write(R"({"windowFrameMargins": true, "screens": [{"name": "small", "x": 0, "y": 0,
               "width": 1366, "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    // Closed here so that the description is on disk when the platform reads it.
    file.close();
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + config.toLocal8Bit());
    QApplication app(argc, argv);
    TestPlacement test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_placement.moc"
