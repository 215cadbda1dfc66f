/*
 * Drives the main window's login panel, its site-dependent buttons, its close question and its
 * bottom line through real widgets, with fakes standing behind them. A test builds the fake
 * services, then the window, shows it, acts on a widget, and compares the Effects() log, the
 * widgets or the ini file with what it expects. The client state and the temporary directory are
 * shared by the whole run, so init() resets the state and the log before each test and data row.
 * Files in the directory are not reset there.
 */
#include "../TestClientState.h"
#include "../core/Keyboard.h"
#include "Catalogue.h"
#include "DispatchFakes.h"
#include "FakeSecretStore.h"
#include "IniFile.h"
#include "Sites.h"
#include "TestServer.h"
#include "dispatch/Notices.h"
#include "net/TComm.h"
#include "records/MenuInfo.h"
#include "records/RoomTable.h"
#include "session/MemberSettings.h"
#include "session/SecretStore.h"
#include "session/TMyInfo.h"
#include "windows/TfrmMain.h"
#include "windows/TfrmMenu.h"

#include <QCheckBox>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Builds the log entry expected for a message box; box(3, 1, 3, "x") gives "box 3/1/0,0/3s:x". The
// text is filled in last, so a percent marker inside a message is not taken for a placeholder.
QString box(int kind, int buttons, int timeout, const QString& text)
{
    return QStringLiteral("box %1/%2/0,0/%3s:%4").arg(kind).arg(buttons).arg(timeout).arg(text);
}

} // namespace

// The main window's login panel and close query, driven through its widgets.
class TestLoginPanel : public QObject
{
    Q_OBJECT
    TestClientState m_state;
private slots:
    void init();
    void panelLogsIn();
    void firstShowShowsNoScreen();
    void siteLayout_data();
    void siteLayout();
    void closeQuery_data();
    void closeQuery();
    void bottomLine();

private:
    // Lives as long as the test object, so an ini file written by one test or row is still there
    // for the next.
    QTemporaryDir m_dir;
};

void TestLoginPanel::init()
{
    QVERIFY(m_dir.isValid());
    m_state.Fresh();
    Effects().clear();
}

void TestLoginPanel::panelLogsIn()
{
    TestServer server;
    QVERIFY(server.listen());
    FakeServices services{m_state};
    FakeSecretStore store;
    TfrmMain main(m_state);
    m_state.ProgramDir = m_dir.path() + QLatin1Char('/');
    {
        // The inner block closes the file, which flushes it to disk before the window is shown and
        // the login runs.
        QFile f(MemberSettings::UserIniPath(m_state.ProgramDir));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[USER]\r\nAddress=127.0.0.1\r\nPort=" + QByteArray::number(server.port()) +
                "\r\n");
    }
    main.Login().setSecretStore(&store);
    main.show();
    // Keeps the event loop turning until the panel appears, since it need not be visible as soon
    // as show() returns.
    QTRY_VERIFY(main.pnlLogin()->isVisible());
    QCOMPARE(m_state.LoginMode, QStringLiteral("client"));
    // On a platform where no window gets the focus there is nothing to check, so that case passes
    // too.
    QVERIFY(main.edUserID()->hasFocus() || !QApplication::focusWindow());

    // Enter with an empty id is refused with the panel's message.
    main.edPass()->setText(QStringLiteral("pw"));
    Effects().clear();
    Keyboard::Press(main.edPass(), Qt::Key_Return);
    QCOMPARE(Effects(), QStringList{box(3, 1, 3, MessageText2(19))});
    // Waits 100 ms to show that the refused login never reached the server.
    QVERIFY(!server.waitForConnection(100));

    Keyboard::Type(main.edUserID(), QStringLiteral("kim"));
    main.cbPass()->setChecked(true);
    QTest::mouseClick(main.fbtnOK(), Qt::LeftButton);
    QVERIFY(server.waitForFrames(1));
    QCOMPARE(server.frames().at(0).url.Body,
             QByteArray("|QUIBBADUK_VERSION_3.66|quibeng-3.66|kim|"));
    // The password goes to the secret store under a key derived from the id, while the ini file
    // keeps only the id and the save flag.
    QCOMPARE(store.entries.value(MemberSettings::SecretKey(QStringLiteral("kim"))),
             QStringLiteral("pw"));
    IniFile ini(MemberSettings::UserIniPath(m_state.ProgramDir));
    QCOMPARE(ini.readString("USER", "UserID"), QStringLiteral("kim"));
    QCOMPARE(ini.readInt("USER", "PassSave", 0), 1);
    QVERIFY(ini.readString("USER", "UserPass").isEmpty());
    m_state.CloseWithoutAsking = true;
}

void TestLoginPanel::firstShowShowsNoScreen()
{
    FakeServices services{m_state};
    TfrmMain main(m_state);
    main.tmLogIn()->stop();
    TfrmMenu menu(m_state);
    // The lobby and record panels start as children of these windows and are reparented to main,
    // which then deletes them. These windows go first, being declared later, and no longer own the
    // panels.
    QWidget lobbyWindow, recordWindow;
    auto* lobbyPanel = new QWidget(&lobbyWindow);
    auto* recordPanel = new QWidget(&recordWindow);
    main.SetScreenWindows(&menu, lobbyPanel, recordPanel);
    // Starts from a nonzero screen, so the 0 found after show() proves that showing the window
    // reset it.
    m_state.MenuInfo.Screen = 4;
    Effects().clear();
    main.show();
    // The three panels moved into the main window, none of them shown.
    for (QWidget* panel : {menu.pnlmenu, lobbyPanel, recordPanel}) {
        QCOMPARE(panel->parentWidget(), &main);
        QVERIFY(!panel->isVisible());
    }
    QCOMPARE(m_state.MenuInfo.Screen, 0);
    QCOMPARE(Effects(), QStringList{"lobby.AfterMainShow"});
    main.ShowScreenPanel(2);
    QVERIFY(lobbyPanel->isVisible() && !menu.pnlmenu->isVisible() && !recordPanel->isVisible());
    // Beside the toolbar at the right edge, above the bottom line.
    QCOMPARE(lobbyPanel->geometry().topLeft(), QPoint(0, 0));
    const QWidget* bottomLine = main.findChild<QWidget*>(QStringLiteral("alMsg"));
    QVERIFY(bottomLine);
    // QRect::bottom() is the last row inside the rectangle: top 0 and height 100 give 99. Adding 1
    // gives the row where the next widget must start.
    QCOMPARE(lobbyPanel->geometry().bottom() + 1, bottomLine->geometry().top());
    QCOMPARE(bottomLine->geometry().bottom() + 1, main.height());
    QVERIFY(lobbyPanel->width() < main.width());
    m_state.CloseWithoutAsking = true;
}

void TestLoginPanel::siteLayout_data()
{
    QTest::addColumn<QString>("siteName");
    QTest::addColumn<bool>("aiClose");
    QTest::addColumn<bool>("join");
    QTest::newRow("English") << "quibeng" << false << true;
    QTest::newRow("engine") << "quibai" << true << true;
    QTest::newRow("engine English") << "quibaieng" << true << true;
    QTest::newRow("site 5 has no join button") << "grosteval" << false << false;
}

void TestLoginPanel::siteLayout()
{
    QFETCH(QString, siteName);
    QFETCH(bool, aiClose);
    QFETCH(bool, join);
    FakeServices services{m_state};
    TfrmMain main(m_state);
    main.tmLogIn()->stop();
    SiteName = siteName;
    main.SetupSiteLayout();
    // isHidden() is used because the window is not shown yet, and isVisible() would be false for
    // every button in it.
    QCOMPARE(!main.btnaiClose()->isHidden(), aiClose);
    QCOMPARE(!main.fbtnIn()->isHidden(), join);

    main.show();
    m_state.CloseWithoutAsking = true;
    if (aiClose) {
        QTest::mouseClick(main.btnaiClose(), Qt::LeftButton);
        QVERIFY(!main.isVisible());
    }
}

void TestLoginPanel::closeQuery_data()
{
    // SiteName is global and siteLayout's rows change it, so the default is put back before these
    // rows run.
    SiteName = DefaultSiteName();
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<int>("seat");
    QTest::addColumn<bool>("chatRoom");
    QTest::addColumn<bool>("withoutAsking");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QStringList>("boxes");
    const QString refused = box(1, 1, 3, MessageText2(3));
    const QString question = box(4, 2, 0, MessageText2(4));
    // A logged-in player is refused even with the without-asking flag set and a yes waiting. The
    // rows below lift the refusal by logging out or by an active chat room, which leaves the plain
    // question.
    QTest::newRow("playing") << true << 1 << false << true << true << false << QStringList{refused};
    QTest::newRow("watching, yes")
        << true << 0 << false << false << true << true << QStringList{question};
    QTest::newRow("watching, no") << true << 0 << false << false << false << false
                                  << QStringList{question};
    QTest::newRow("seat while logged out")
        << false << 1 << false << false << true << true << QStringList{question};
    QTest::newRow("seat while a chat room is active")
        << true << 1 << true << false << true << true << QStringList{question};
    QTest::newRow("without asking")
        << false << 0 << false << true << false << true << QStringList();
}

void TestLoginPanel::closeQuery()
{
    QFETCH(bool, loggedIn);
    QFETCH(int, seat);
    QFETCH(bool, chatRoom);
    QFETCH(bool, withoutAsking);
    QFETCH(bool, answer);
    QFETCH(bool, closes);
    QFETCH(QStringList, boxes);
    FakeServices services{m_state};
    TfrmMain main(m_state);
    m_state.ProgramDir = m_dir.path() + QLatin1Char('/');
    // The final check looks for a saved window width. Without this removal, the entry left by
    // "watching, yes" would make "watching, no" fail.
    QFile::remove(MemberSettings::UserIniPath(m_state.ProgramDir));
    main.tmLogIn()->stop();
    main.show();
    QVERIFY(m_state.RoomInfo.AppendRoomWindow(5, 1, 12, seat == 1, QString()));
    m_state.LoggedIn = loggedIn;
    m_state.ChatRoomActive = chatRoom;
    m_state.CloseWithoutAsking = withoutAsking;
    services.dialogs.answers = {answer};
    Effects().clear();
    // close() returns whether the window accepted the close event, so false means it stayed open.
    QCOMPARE(main.close(), closes);
    QStringList shown;
    // Only message boxes matter here; other logged effects are skipped.
    for (const QString& e : Effects())
        if (e.startsWith(QLatin1String("box")))
            shown << e;
    QCOMPARE(shown, boxes);
    // Closing keeps the window's place for the next start.
    QCOMPARE(
        IniFile(MemberSettings::UserIniPath(m_state.ProgramDir)).valueExists("WINDOW", "WIDTH"),
        closes);
    m_state.CloseWithoutAsking = true;
}

// A promotion notice blinks on the main window's bottom line, shown as plain
// text; its end leaves one blank.
void TestLoginPanel::bottomLine()
{
    FakeServices services{m_state};
    TfrmMain main(m_state);
    main.show();
    QVERIFY(main.alMsg()->textFormat() == Qt::PlainText);
    // The tags must survive as literal text, and the carriage return and line feed each become a
    // space, hence the two spaces expected below.
    Notices::PostNotice(m_state.RoomInfo, 3, QStringLiteral("<b>Lee</b>\r\npromoted"));
    QCOMPARE(main.alMsg()->text(), QStringLiteral("<b>Lee</b>  promoted"));
    QVERIFY(main.alMsg()->alignment() & Qt::AlignHCenter);
    QCOMPARE(main.alMsg()->geometry().bottom(), main.rect().bottom());
    Notices::alMsgEnd();
    QCOMPARE(main.alMsg()->text(), QStringLiteral(" "));
    QVERIFY(!main.Timer1()->isActive());
    m_state.CloseWithoutAsking = true;
}

// Creates the application object and runs the slots in the order they are declared. The moc file
// is included because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestLoginPanel)
#include "tst_login_panel.moc"
