#include "../TestClientState.h"
#include "../core/DispatchFakes.h"
#include "../core/OpenWatch.h"
#include "../game/RoomFrames.h"
#include "PermanentWindows.h"
#include "Sites.h"
#include "TestServer.h"
#include "dispatch/WindowRegistry.h"
#include "engine/EngineHolder.h"
#include "model/RoomRouter.h"
#include "net/TComm.h"
#include "records/RoomTable.h"
#include "services/RoomOpening.h"
#include "session/TMyInfo.h"
#include "windows/RoomWindows.h"
#include "windows/TfrmMain.h"

#include <QApplication>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QToolTip>
#include <climits>

namespace {

constexpr int Hall = 1;
constexpr int Room = 30;
constexpr qint32 FirstHandle = qint32(1) << 30;

} // namespace

// The whole client, as members run it, against a server that sends what no
// honest server sends: every frame is dispatched, the client keeps answering,
// and nothing the server names is opened.
class TestHostileServer : public QObject
{
    Q_OBJECT
    TestClientState m_state;
    RoomRouter m_router;
    EngineHolder m_engine;
private slots:
    void initTestCase();
    void cleanupTestCase();
    void unaskedRoomRepliesAreDropped_data();
    void unaskedRoomRepliesAreDropped();
    void textAndCountsEnd_data();
    void textAndCountsEnd();
    void markupShowsAsPlainText_data();
    void markupShowsAsPlainText();
    void tooltipsShowMarkupAsText();

private:
    // Sends one frame and waits until the client dispatched it and the
    // harmless frame behind it: the client is answering again.
    bool dispatched(qint32 route, int major, int minor, int status, const QString& body);
    // The watched room's window, when it is open.
    QWidget* room() const
    {
        return qobject_cast<QWidget*>(
            Windows().Window(m_state.RoomInfo.FindRoomWindow(Hall, Room)));
    }
    void openRoom();

    QTemporaryDir m_dir;
    QTemporaryDir m_probes;
    // Boxes are answered at once, so a refusal's box holds up no frame.
    ScriptedDialogs m_dialogs;
    TestServer m_server;
    QList<QWidget*> m_windows;
    TfrmMain* m_main = nullptr;
};

void TestHostileServer::initTestCase()
{
    QVERIFY(m_dir.isValid() && m_probes.isValid());
    // The file the server's markup names; opening it is the fault.
    QFile probe(m_probes.filePath(QStringLiteral("probe.png")));
    QVERIFY(probe.open(QIODevice::WriteOnly));
    probe.write("not a picture");
    probe.close();
    m_state.ProgramDir = m_dir.path() + QLatin1Char('/');
    InitializeApplication();
    SetDialogService(&m_dialogs);
    m_windows = CreatePermanentWindows(m_state, m_router, m_engine);
    m_main = qobject_cast<TfrmMain*>(m_windows.first());
    // The start-up names the default edition; the Korean one shows betting.
    SiteName = QStringLiteral("quibbaduk");
    m_main->tmLogIn()->stop();
    m_main->show();
    QVERIFY(m_server.listen());
    QVERIFY(m_server.connectClient(*m_main->ComMain()));
    m_state.LoggedIn = true;
    m_state.MyInfo.UserId = QStringLiteral("kim");
    m_state.MyInfo.NickName = QStringLiteral("kim");
    QVERIFY(dispatched(0, 2, 1, 1, QStringLiteral("|1|1||2|1|Free-Hall 1||A|1|1|")));
    QVERIFY(dispatched(0, 5, 1, 1, QStringLiteral("|1|")));
    openRoom();
}

void TestHostileServer::cleanupTestCase()
{
    RoomWindows::CloseAllRoomWindows(m_state, 0);
    qDeleteAll(m_windows);
    SetDialogService(nullptr);
}

void TestHostileServer::openRoom()
{
    if (room())
        return;
    RoomOpening opening;
    opening.hall = Hall;
    opening.kind = 2;
    opening.room = Room;
    opening.roomType = QStringLiteral("002000");
    opening.title = QStringLiteral("watched");
    RoomWindows::OpenGameRoom(m_state, opening);
    QVERIFY(room());
    QVERIFY(dispatched(0, 5, 8, 1, Entry("kim", 1, 1)));
}

bool TestHostileServer::dispatched(qint32 route, int major, int minor, int status,
                                   const QString& body)
{
    QSignalSpy arrived(m_main->ComMain(), &TComm::OnUrlRR);
    TestConnection* c = m_server.lastConnection();
    c->sendFrame(route, major, minor, status, body.toUtf8());
    c->sendFrame(0, 10, 0, 1, QByteArray());
    return QTest::qWaitFor([&] { return arrived.count() >= 2; }, 5000);
}

void TestHostileServer::unaskedRoomRepliesAreDropped_data()
{
    QTest::addColumn<qint32>("route");
    QTest::addColumn<int>("minor");
    QTest::addColumn<int>("status");
    QList<qint32> routes{0, -1, INT_MAX};
    for (qint32 r = 1; r <= 8; ++r)
        routes << r;
    for (qint32 r = FirstHandle; r < FirstHandle + 12; ++r)
        routes << r;
    for (int minor : {8, 20, 21, 22, 23})
        for (qint32 route : routes)
            for (int status : {1, 0})
                QTest::addRow("(5,%d) to %d, status %d", minor, route, status)
                    << route << minor << status;
}

// Replies and entries for room 77, which the member never asked to enter,
// reach no window: the watched room stays open as it was.
void TestHostileServer::unaskedRoomRepliesAreDropped()
{
    QFETCH(qint32, route);
    QFETCH(int, minor);
    QFETCH(int, status);
    openRoom();
    const int rooms = m_state.RoomInfo.Count;
    const QString body = status == 1 ? QStringLiteral("|1|77|lee|lee||20|0|2|0|0|KR||lee|0|1|3||t|")
                                     : QStringLiteral("|405|Wrong password.|");
    QVERIFY(dispatched(route, 5, minor, status, body));
    QVERIFY(room());
    QCOMPARE(m_state.RoomInfo.Count, rooms);
    QCOMPARE(m_state.RoomInfo.FindRoomWindow(Hall, 77), 0);
}

void TestHostileServer::textAndCountsEnd_data()
{
    QTest::addColumn<int>("minor");
    QTest::addColumn<QString>("body");
    QTest::newRow("move list without a later ';'") << 21 << "|0abcd|";
    QTest::newRow("move list with text after a move") << 21 << "|B[dd]xxxx|";
    QTest::newRow("count marks: 2^31-1 said, two points") << 18 << "|1|30|B|1|2147483647|aa|bb|";
    QTest::newRow("count marks: a million said, 100,000 points")
        << 18 << "|1|30|B|1|1000000|" + QString("cc|").repeated(100000);
}

// Text and counts of the server's that a loop reads: the client is answering
// again as soon as they are read.
void TestHostileServer::textAndCountsEnd()
{
    QFETCH(int, minor);
    QFETCH(QString, body);
    openRoom();
    QVERIFY(dispatched(m_state.RoomInfo.FindRoomWindow(Hall, Room), 5, minor, 1, body));
    QVERIFY(room());
}

void TestHostileServer::markupShowsAsPlainText_data()
{
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    // %1 is the markup.
    QTest::addColumn<QString>("body");
    QStringList black = Player("lee", 0);
    black[1] = "%1";
    QTest::newRow("nick in the room information")
        << 5 << 22 << RoomInformation(black, Player("gote", 0), "002000", 0);
    QTest::newRow("nick in an entry")
        << 5 << 8 << QStringLiteral("|1|30|lee|%1||20|0|2|0|0|KR||lee|0|1|3||t|");
    QTest::newRow("review host") << 5 << 67 << QStringLiteral("|1|30|1|%1|%1|%1|");
    QTest::newRow("broadcast notice") << 1 << 28 << QStringLiteral("|2%1|");
    QTest::newRow("own record") << 7 << 1 << QStringLiteral("|2|kim|%1||30|7|44||kr||gold|");
    QTest::newRow("betting odds") << 5 << 70
                                  << QStringLiteral("|1|30|50|50|1000|1000|%1|%1|3|4|key|||");
}

// An <img src> naming a file would make a label read it; every label shows
// the text as it came, and the file is never opened.
void TestHostileServer::markupShowsAsPlainText()
{
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(QString, body);
    openRoom();
    const QString probe = m_probes.filePath(QStringLiteral("probe.png"));
    OpenWatch watch(m_probes.path());
    QVERIFY(watch.watching());
    const QString markup = QStringLiteral("<img src=\"%1\">%2")
                               .arg(probe, QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(dispatched(0, major, minor, 1, body.arg(markup)));

    const auto labelsShowing = [&] {
        QList<QLabel*> labels;
        for (QWidget* w : QApplication::allWidgets())
            if (auto* label = qobject_cast<QLabel*>(w); label && label->text().contains(markup))
                labels << label;
        return labels;
    };
    QTRY_VERIFY(!labelsShowing().isEmpty());
    // Laid out and painted, as a member sees them.
    for (QLabel* label : labelsShowing()) {
        label->adjustSize();
        label->repaint();
    }
    QCOMPARE(watch.opened(), QStringList());
    for (QLabel* label : labelsShowing())
        QVERIFY2(label->textFormat() == Qt::PlainText, qPrintable(label->objectName()));
}

// The member's greeting macros come from the server and are the room's
// macro buttons' tooltips: hovering one shows the text as it came.
void TestHostileServer::tooltipsShowMarkupAsText()
{
    OpenWatch watch(m_probes.path());
    QVERIFY(watch.watching());
    const QString markup =
        QStringLiteral("<img src=\"%1\">macro").arg(m_probes.filePath("probe.png"));
    QVERIFY(dispatched(0, 7, 9, 1, QLatin1Char('|') + markup + QLatin1Char('|')));
    // The room reads the macros when it opens.
    if (QWidget* w = room())
        w->close();
    QTRY_VERIFY(!room());
    openRoom();
    QPushButton* button = nullptr;
    for (auto* b : room()->findChildren<QPushButton*>())
        if (b->toolTip() == markup)
            button = b;
    QVERIFY(button);
    button->window()->activateWindow();
    QHelpEvent hover(QEvent::ToolTip, QPoint(2, 2), button->mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(button, &hover);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), Qt::convertFromPlainText(markup));
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->inherits("QTipLabel"))
            w->repaint();
    QCOMPARE(watch.opened(), QStringList());
    QToolTip::hideText();
}

QTEST_MAIN(TestHostileServer)
#include "tst_hostileserver.moc"
