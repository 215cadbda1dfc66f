/*
 * Checks how the program starts and stops, from the edition's fixed values to the wiring of its
 * windows and the locks against a second copy. Most tests build the permanent windows in this
 * process, drive them with a frame, a room or a closed connection, and delete them again. The test
 * of the second copy runs the built program itself as separate processes. State, router and engine
 * are shared by the tests, so each one has to leave no room open and no changed setting behind for
 * the next.
 */
#include "../TestClientState.h"
#include "Catalogue.h"
#include "Codec.h"
#include "PermanentWindows.h"
#include "ReviewWindows.h"
#include "Sites.h"
#include "TestServer.h"
#include "TfrmGibo.h"
#include "TfrmWaitRoom.h"
#include "dispatch/Dispatcher.h"
#include "dispatch/WindowRegistry.h"
#include "engine/EngineHolder.h"
#include "model/RoomRouter.h"
#include "net/TComm.h"
#include "records/RoomTable.h"
#include "services/DialogService.h"
#include "services/LobbyHallInfo.h"
#include "services/RecordScreens.h"
#include "services/RoomOpening.h"
#include "services/Services.h"
#include "system/Editions.h"
#include "system/Sounds.h"
#include "system/StartUp.h"
#include "windows/RoomWindows.h"
#include "windows/TfrmMain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Whether every interface that impl gives is wired to it.
template <typename Impl, typename... T>
bool WiredToEach(const Impl* impl, Services::Provides<T...>*)
{
    // Compares addresses, one interface after another, and stops at the first that differs. The
    // cast to T is needed because an object with several bases has a different address for each of
    // them.
    return ((&Services::Get<T>() == static_cast<const T*>(impl)) && ...);
}
template <typename Impl> bool WiredTo(const Impl* impl)
{
    // The null pointer only carries the type list, so that the compiler can deduce T... from it;
    // it is never read.
    return WiredToEach(impl, static_cast<typename Impl::Provided*>(nullptr));
}

} // namespace

class TestStartUp : public QObject
{
    Q_OBJECT
    TestClientState m_state;
    RoomRouter m_router;
    // Router and engine are members and so outlive the windows, which each test deletes before it
    // ends.
    EngineHolder m_engine;
private slots:
    void applicationTitle();
    void permanentWindowsInOrder();
    void editionValues_data();
    void editionValues();
    void mainWindowKeepsItsMinimumSize();
    void lobbyAndRoomsAreWired();
    void serverCloseClosesTheRooms();
    void secondCopyIsRefused();
    void guardExemptEditions();
    void operatorFiles_data();
    void operatorFiles();

private:
    // Game room 7 of hall 1 as the lobby opens it; nullptr when none opened.
    QWidget* openRoom7();
    // The path is fixed when the test is compiled, so the program has to be built before the test
    // can start it.
    QString program() const { return QStringLiteral(QUIB_BINARY_DIR "/app/QuibBaduk"); }
};

QWidget* TestStartUp::openRoom7()
{
    RoomOpening room;
    room.hall = 1;
    room.kind = 2;
    room.room = 7;
    room.title = "t";
    RoomWindows::OpenGameRoom(m_state, room);
    // Exactly one room may be open afterwards, so the caller must start with none. With a room
    // left over the count would be 2 and the result nullptr.
    if (m_state.RoomInfo.Count != 1)
        return nullptr;
    // The room table counts from 1, so the only room is at Handle[1].
    return qobject_cast<QWidget*>(Windows().Window(m_state.RoomInfo.Handle[1]));
}

void TestStartUp::applicationTitle()
{
    InitializeApplication();
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("QuibBaduk"));
    // Without a display name of its own the captions stay as the edition sets them.
    QCoreApplication::setApplicationName(QStringLiteral("probe"));
    // Qt returns the application name as display name as long as none was set. Seeing "probe" here
    // therefore shows that InitializeApplication set none.
    QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("probe"));
}

void TestStartUp::permanentWindowsInOrder()
{
    const QList<QWidget*> windows = CreatePermanentWindows(m_state, m_router, m_engine);
    auto* mainWindow = qobject_cast<TfrmMain*>(windows.first());
    QStringList classes;
    for (QWidget* w : windows)
        classes << w->metaObject()->className();
    // The order is a contract, as callers pick windows by position: the main window is 0, the menu
    // 2, the lobby 3 and the record library 12.
    const QStringList expected = {"TfrmMain",     "TfrmDebugAI", "TfrmMenu",      "TfrmWaitRoom",
                                  "TfrmUserInfo", "TfrmSayUser", "TfrmBlackList", "TfrmGroupChat",
                                  "TfrmAllMsg3",  "TfrmAllMsg",  "TfrmAllMsg1",   "TfrmAllMsg2",
                                  "TfrmGibo",     "TfrmFriend",  "TfrmDebug"};
    QCOMPARE(classes, expected);
    // Creating the windows sets the site name itself, so a test that wants another edition has to
    // set it again afterwards.
    QCOMPARE(SiteName, DefaultSiteName());
    QCOMPARE(mainWindow->windowTitle(), QStringLiteral("QuibBaduk 3.66"));
    QCOMPARE(m_state.VersionKey, QStringLiteral("QUIBBADUK_VERSION_3.66"));
    QCOMPARE(m_state.ProductCode, QStringLiteral("divezedi"));
    QCOMPARE(m_state.BoardLanguage, 2);
    QCOMPARE(m_state.LoginMode, QStringLiteral("web"));
    QCOMPARE(mainWindow->tmLogIn()->interval(), 100);
    QVERIFY(mainWindow->tmLogIn()->isSingleShot());
    // The timer is already running, but this test processes no events, so it cannot fire before
    // the windows are deleted.
    QVERIFY(mainWindow->tmLogIn()->isActive());
    QCOMPARE(mainWindow->ComMain()->TimeOut, 30);
    // The edition's sound set is compiled into the program.
    QVERIFY(!mainWindow->SoundLib.isEmpty());
    QVERIFY(!Sounds::Find("wavalarm").isEmpty());
    // The review services are the review subsystem's, with the record library.
    const auto* review = dynamic_cast<const ReviewWindows*>(&Services::Get<RecordScreens>());
    QVERIFY(review != nullptr);
    // The cast above proved one interface only; this covers every other one that the class lists
    // as provided.
    QVERIFY(WiredTo(review));
    QCOMPARE(static_cast<QWidget*>(review->RecordLibrary()), windows.at(12));
    qDeleteAll(windows);
}

void TestStartUp::editionValues_data()
{
    QTest::addColumn<QString>("siteName");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("program");
    QTest::newRow("main Korean") << "quibbaduk"
                                 << "3.66"
                                 << "quibbaduk"
                                 << "퀴브바둑 3.66"
                                 << "qov";
    QTest::newRow("Korean tester") << "quibtesterkor"
                                   << "3.0"
                                   << "quibtesterkor"
                                   << "퀴브바둑 테스터"
                                   << "qov";
    // An edition may have no version and still have a caption: its 2.6 is part of the caption,
    // while the version stays empty.
    QTest::newRow("no version: designed caption") << "nermat"
                                                  << ""
                                                  << ""
                                                  << "퀴브바둑 2.6"
                                                  << "qnbaduk";
    QTest::newRow("Japanese tester") << "quibtesterjapan"
                                     << "3.65"
                                     << "quibtesterjapan"
                                     << "Quib IGO Tester(Japan)"
                                     << "qovjapan";
    QTest::newRow("engine English") << "quibaieng"
                                    << "3.31"
                                    << "quibaieng"
                                    << "퀴브바둑(인공지능-영문) 3.31"
                                    << "qovaieng";
    // The version is empty, but the blank at the end of the caption belongs to the expected text.
    QTest::newRow("operator") << "adminu"
                              << ""
                              << ""
                              << "퀴브바둑(총사용자 체크) "
                              << "admin";
    // A name that is in no table yields empty values and the plain caption, not an error.
    QTest::newRow("unknown site") << "nosuch"
                                  << ""
                                  << ""
                                  << "퀴브바둑 2.6"
                                  << "";
}

void TestStartUp::editionValues()
{
    QFETCH(QString, siteName);
    QFETCH(QString, version);
    QFETCH(QString, product);
    QFETCH(QString, caption);
    QFETCH(QString, program);
    QCOMPARE(Editions::VersionFor(siteName), version);
    QCOMPARE(Editions::ProductCodeFor(siteName), product);
    // The caption is built from the expected version, not from the one returned above, so each
    // comparison stands by itself.
    QCOMPARE(Editions::CaptionFor(siteName, version), caption);
    // The program name is looked up by site number, so this also covers the step from name to
    // number.
    QCOMPARE(Editions::ProgramName(GetSiteNumber(siteName)), program);
}

void TestStartUp::mainWindowKeepsItsMinimumSize()
{
    TfrmMain main(m_state);
    main.show();
    // Smaller than the minimum in both directions: Qt raises the size to the minimum instead of
    // refusing the call.
    main.resize(500, 400);
    QCoreApplication::processEvents();
    QVERIFY(main.width() >= 800);
    QVERIFY(main.height() >= 600);
    main.resize(1000, 700);
    // The panel is moved in answer to the resize, so events have to run before its place is read.
    QCoreApplication::processEvents();
    const QRect panel = main.pnlLogin()->geometry();
    // One pixel is allowed for rounding. A panel 300 wide at x 350 ends at 649, and its centre
    // comes out as 499, while half of the width of 1000 is 500.
    QVERIFY(qAbs(panel.center().x() - main.width() / 2) <= 1);
    QVERIFY(qAbs(panel.center().y() - main.height() / 2) <= 1);
}

void TestStartUp::lobbyAndRoomsAreWired()
{
    const QList<QWidget*> windows = CreatePermanentWindows(m_state, m_router, m_engine);
    auto* mainWindow = qobject_cast<TfrmMain*>(windows.first());
    // The log-in must not start while the test feeds the window its own frames.
    mainWindow->tmLogIn()->stop();
    auto* lobby = qobject_cast<TfrmWaitRoom*>(windows.at(3));
    QVERIFY(lobby);
    QVERIFY(WiredTo(lobby));
    mainWindow->show();
    // The lobby's panel is shown inside the main window, not in the lobby's own window.
    QCOMPARE(lobby->pnlWaitRoom->parentWidget(), mainWindow);
    // Being in the main window is not enough: the panel stays hidden until the list of halls has
    // come.
    QVERIFY(!lobby->pnlWaitRoom->isVisible());

    TRRUrl halls;
    halls.Major = 2;
    halls.Minor = 1;
    halls.Status = 1;
    halls.Body = "|2|1||2|1|Free-Hall 1||A|1|1|120||3|1|School-Hall 120||B|0|1|";
    mainWindow->Dispatch().DispatchFrame(&halls);
    QVERIFY(lobby->pnlWaitRoom->isVisible());
    // The hall list also decides which tabs can be seen, so both a shown and a hidden one are
    // checked.
    QVERIFY(lobby->pgcMenu->isTabVisible(1));
    QVERIFY(!lobby->pgcMenu->isTabVisible(2));

    QWidget* window = openRoom7();
    QVERIFY(window && window->isVisible());
    // Opening the room tells the lobby too, which puts the room number on its first view button.
    QCOMPARE(lobby->btnView1->text(), QStringLiteral("No.7"));
    window->close();
    // Closing the window has to undo both entries: the one in the room table and the one on the
    // lobby's button.
    QCOMPARE(m_state.RoomInfo.Count, 0);
    QCOMPARE(TfrmWaitRoom::Tag(lobby->btnView1), 0);
    qDeleteAll(windows);
    // A deleted lobby must have been taken out of the services, or later callers would reach a
    // window that is gone.
    QCOMPARE(&Services::Get<LobbyHallInfo>() == static_cast<LobbyHallInfo*>(lobby), false);
}

// Boxes answered at once, so that the test waits on none.
class SilentDialogs : public DialogService
{
public:
    bool ShowMessageDialog(int, const QString&, int, int, int, int) override { return false; }
    bool ShowRoomMessageDialog(int, const QString&, int, int, int, int) override { return false; }
};

// The program ends when the server closes the connection: an open room
// window must not keep it running.
void TestStartUp::serverCloseClosesTheRooms()
{
    SilentDialogs dialogs;
    // The service is a local object, so it is taken out again at the end, before it goes out of
    // scope.
    SetDialogService(&dialogs);
    TestServer server;
    QVERIFY(server.listen());
    const QList<QWidget*> windows = CreatePermanentWindows(m_state, m_router, m_engine);
    auto* mainWindow = qobject_cast<TfrmMain*>(windows.first());
    mainWindow->tmLogIn()->stop();
    mainWindow->show();
    QVERIFY(server.connectClient(*mainWindow->ComMain()));
    // No log-in takes place in this test, so the state is set by hand to that of a member who is
    // in.
    m_state.LoggedIn = true;
    // A QPointer, because the room window may delete itself on closing; the pointer then turns
    // null instead of dangling.
    QPointer<QWidget> window = openRoom7();
    QVERIFY(window && window->isVisible());

    server.lastConnection()->close();
    // The close arrives through the event loop, so the test waits for its effects and does not
    // check them at once.
    QTRY_VERIFY(!mainWindow->isVisible());
    QTRY_VERIFY(!window || !window->isVisible());
    QCOMPARE(m_state.RoomInfo.Count, 0);
    // Qt ends a program by default when its last visible window closes, so one window left in
    // sight would keep it running.
    for (QWidget* w : QApplication::topLevelWidgets())
        QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
    qDeleteAll(windows);
    SetDialogService(nullptr);
}

void TestStartUp::secondCopyIsRefused()
{
    QTemporaryDir tmp;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // On Unix, Qt takes its temporary folder from TMPDIR. A folder of its own keeps the locks
    // apart from those of a copy that already runs on this machine.
    env.insert("TMPDIR", tmp.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");

    auto start = [&](QProcess& p) {
        p.setProcessEnvironment(env);
        // This calls the member function that gives the path; the local variable of the same name
        // is declared only further down.
        p.setProgram(program());
        p.start();
        QVERIFY(p.waitForStarted());
    };
    QProcess first;
    start(first);
    // The first copy holds its guards once the last lock file is there.
    const QString program = Editions::ProgramName(GetSiteNumber(DefaultSiteName()));
    // The name is worked out just as the program does it, from the default site by way of its
    // number, so that the test waits for the right file.
    const QString lastLock =
        QDir(tmp.path()).filePath(Editions::GuardNames(program).last() + ".lock");
    // Starting the second copy any earlier would be a race, as the first might not hold all its
    // guards yet.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(lastLock), 20000);
    QCOMPARE(first.state(), QProcess::Running);

    QProcess second;
    start(second);
    // The refused copy has to end by itself, and to say why on its error output.
    QVERIFY(second.waitForFinished(10000));
    QVERIFY(QString::fromUtf8(second.readAllStandardError()).contains(MessageText2(1)));

    // A copy that was killed leaves its locks behind; the next start takes them over.
    first.kill();
    // The process must be gone before the third start, or its locks would still belong to a living
    // copy.
    QVERIFY(first.waitForFinished(5000));
    QProcess third;
    start(third);
    // A refused copy ends quickly, so still running after two seconds counts as accepted.
    QVERIFY(!third.waitForFinished(2000));
    QCOMPARE(third.state(), QProcess::Running);
    third.kill();
    third.waitForFinished(5000);
}

void TestStartUp::guardExemptEditions()
{
    for (const char* name : {"quibtesterkor", "quibai", "quibaieng", "vedidivuduz", "admin",
                             "admina", "adminu", "quibtestereng"})
        QVERIFY2(Editions::SkipsSingleInstanceGuard(name), name);
    for (const char* name : {"quibbaduk", "quibeng", "quibjapan", "tulvaq", "quibcha"})
        QVERIFY2(!Editions::SkipsSingleInstanceGuard(name), name);
    // Each program name gives four guards, two as written and two in capitals. The last,
    // QOVENGDIRECT.EXE, is the kind of name whose lock file shows that the whole set is held.
    QCOMPARE(Editions::GuardNames("qoveng"),
             (QStringList{"qoveng.exe", "qovengdirect.exe", "QOVENG.EXE", "QOVENGDIRECT.EXE"}));
}

void TestStartUp::operatorFiles_data()
{
    QTest::addColumn<QString>("siteName");
    QTest::addColumn<QStringList>("files");
    QTest::newRow("main edition") << "quibbaduk" << QStringList();
    QTest::newRow("operators") << "admina" << QStringList{"judgment.txt"};
    // Listed in the order in which the folder is read back, by character code: the dot comes
    // before 1, and capital T before small j.
    QTest::newRow("user totals") << "adminu"
                                 << QStringList{"TotalBang.txt", "TotalBang1.txt", "TotalUser.txt",
                                                "judgment.txt"};
}

void TestStartUp::operatorFiles()
{
    QFETCH(QString, siteName);
    QFETCH(QStringList, files);
    QTemporaryDir dir;
    QTemporaryDir current;
    const QString before = QDir::currentPath();
    // The working folder is an empty one apart from the program folder, so a file written to a
    // relative path would show up there.
    QVERIFY(QDir::setCurrent(current.path()));
    m_state.ProgramDir = dir.path() + QLatin1Char('/');
    // The operators' own lines stay as they are.
    {
        QFile kept(dir.filePath("TotalBang1.txt"));
        // Made beforehand only for the edition that expects this file; in the other rows it would
        // appear as one file too many.
        if (siteName == QLatin1String("adminu")) {
            QVERIFY(kept.open(QIODevice::WriteOnly));
            kept.write("250\r\n");
        }
    }
    StartUp::CreateOperatorFiles(m_state.ProgramDir, siteName);
    // State and working folder are put back before the first comparison, because a failing one
    // returns at once and later tests would inherit them.
    m_state.ProgramDir.clear();
    QDir::setCurrent(before);
    QCOMPARE(QDir(current.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList());
    const QStringList made = QDir(dir.path()).entryList(QDir::Files, QDir::Name);
    auto bytes = [&dir](const char* name) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        // A file that cannot be opened reads as empty, so a missing one shows up as a failed
        // comparison.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray judgment = bytes("judgment.txt");
    const QByteArray totalUser = bytes("TotalUser.txt");
    const QByteArray totalBang = bytes("TotalBang.txt");
    const QByteArray kept = bytes("TotalBang1.txt");
    QCOMPARE(made, files);
    // An edition without files has nothing more to compare, and its folder has just been found
    // empty.
    if (files.isEmpty())
        return;
    // The heading is compared as encoded bytes, with both line ends written out as carriage return
    // and line feed.
    QCOMPARE(
        judgment,
        Codec::Encode(QStringLiteral("    일  자           백대국자     흑대국자      결과"), 1) +
            "\r\n" + QByteArray(53, '=') + "\r\n");
    if (siteName != QLatin1String("adminu"))
        return;
    QCOMPARE(totalUser,
             Codec::Encode(QStringLiteral("  Date     Time     총인원  대국실  대기자"), 1) +
                 "\r\n" + QByteArray(44, '=') + "\r\n");
    // Nearly the twin of the file above, but the total comes last here and the rule is 43
    // characters long instead of 44.
    QCOMPARE(totalBang,
             Codec::Encode(QStringLiteral("  Date     Time     대국실  대기자  총인원"), 1) +
                 "\r\n" + QByteArray(43, '=') + "\r\n");
    // Exactly the five bytes written before the call: the existing file was neither emptied nor
    // given a heading.
    QCOMPARE(kept, QByteArray("250\r\n"));
}

QTEST_MAIN(TestStartUp)
#include "tst_startup.moc"
