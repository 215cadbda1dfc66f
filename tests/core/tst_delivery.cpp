/*
 * Checks how messages reach windows by handle: the registry behind Windows() hands out handles,
 * finds the open window of a kind and delivers to living windows that have a receiver.
 * RecordingWindow writes what it gets to the shared Effects() list, and the tests compare that
 * list, order included. Some tests send a frame from a local TestServer through TComm to the
 * Dispatcher, others call the registry or the Dispatcher's static functions directly. One
 * connection serves the whole class, so init refreshes the state and empties the list before each
 * test.
 */
#include "../TestClientState.h"
#include "DispatchFakes.h"
#include "Sites.h"
#include "TestServer.h"
#include "dispatch/Dispatcher.h"
#include "dispatch/Notices.h"
#include "net/TComm.h"
#include "records/RoomTable.h"

#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <memory>

class TestDelivery : public QObject
{
    Q_OBJECT
    TestClientState m_state;
private slots:
    void initTestCase();
    void init();
    void handles();
    void openWindowOfAKind();
    void nowhere_data();
    void nowhere();
    void eachRoomItsOwnMoveList();
    void closedDuringDelivery();
    void notice();

private:
    void receive(qint32 route, int major, int minor, const QByteArray& body);

    // Members are destroyed in reverse order: the dispatcher goes before the connection it is
    // bound to, and that before the server.
    TestServer m_server;
    TComm m_comm;
    Dispatcher m_dispatcher{m_state};
};

void TestDelivery::initTestCase()
{
    SiteName = "quibbaduk";
    QVERIFY(m_server.listen());
    // Bound before connecting, so the dispatcher already listens when the connection comes up.
    m_dispatcher.Bind(&m_comm);
    QVERIFY(m_server.connectClient(m_comm));
}

void TestDelivery::init()
{
    m_state.Fresh();
    Effects().clear();
}

// Sends one frame with status 1 and waits until TComm reports it, so the caller can look at
// Effects() right afterwards. When the wait fails, only this helper returns; the calling test goes
// on to its own comparison.
void TestDelivery::receive(qint32 route, int major, int minor, const QByteArray& body)
{
    // The spy must exist before the frame is sent, or its arrival could be missed.
    QSignalSpy arrived(&m_comm, &TComm::OnUrlRR);
    m_server.lastConnection()->sendFrame(route, major, minor, 1, body);
    QTRY_COMPARE(arrived.count(), 1);
}

void TestDelivery::handles()
{
    auto first = std::make_unique<RecordingWindow>("A");
    RecordingWindow second("B");
    QVERIFY(first->handle > 0);
    QVERIFY(second.handle > first->handle);
    // Registering the same window and receiver again gives back the handle it already has.
    QCOMPARE(Windows().Register(first.get(), first.get()), first->handle);
    QCOMPARE(Windows().HandleOf(&second), second.handle);
    // Copied now, as the window that holds it is deleted on the next line.
    const qint32 gone = first->handle;
    first.reset();
    QVERIFY(!Windows().IsAlive(gone));
    // A closed window's handle is never given to a new window.
    RecordingWindow third("C");
    QVERIFY(third.handle > second.handle);
    QVERIFY(third.handle != gone);
}

// A window of a kind is open while it lives and is shown; of several, the
// latest is found, and a window of another kind never.
void TestDelivery::openWindowOfAKind()
{
    // A new QWidget is hidden, so registering it under a kind doesn't yet make that kind open.
    auto first = std::make_unique<QWidget>();
    QVERIFY(Windows().Register(first.get(), WindowKind::Betting) > 0);
    QVERIFY(!Windows().IsOpen(WindowKind::Betting));
    first->show();
    QVERIFY(Windows().IsOpen(WindowKind::Betting));
    QCOMPARE(Windows().Find(WindowKind::Betting), first.get());
    QCOMPARE(Windows().HandleOf(WindowKind::Betting), Windows().HandleOf(first.get()));
    QVERIFY(!Windows().IsOpen(WindowKind::JumpChance));
    // Any is the kind of a window without a kind. It doesn't match windows of other kinds.
    QVERIFY(!Windows().IsOpen(WindowKind::Any));

    RecordingWindow second("B");
    // The window already had a handle from its own registration; this adds the kind, and the
    // handle stays.
    Windows().Register(&second, WindowKind::Betting);
    QCOMPARE(Windows().HandleOf(WindowKind::Betting), second.handle);
    // Giving the kind kept the receiver.
    QVERIFY(Windows().Deliver(second.handle, 5, 0, "x"));
    // An entry reads name, code, wparam and body: window B got code 5 with wparam 0 and body "x".
    QCOMPARE(Effects(), QStringList{"B<-5/0:x"});
    // Taking the kind away makes the older window the latest of its kind again.
    Windows().SetKind(&second, WindowKind::Any);
    QCOMPARE(Windows().Find(WindowKind::Betting), first.get());

    first->hide();
    QVERIFY(!Windows().IsOpen(WindowKind::Betting));
    first->show();
    // Read while the window lives, to show below that its handle leads nowhere once it is deleted.
    const qint32 firstHandle = Windows().HandleOf(first.get());
    first.reset();
    QVERIFY(!Windows().IsOpen(WindowKind::Betting));
    // A window without a receiver takes no replies.
    QVERIFY(!Windows().Deliver(firstHandle, 5, 0, "x"));
    QWidget plain;
    plain.show();
    const qint32 plainHandle = Windows().Register(&plain, WindowKind::SayWindow);
    QVERIFY(!Windows().Deliver(plainHandle, 5, 0, "x"));
    QVERIFY(!Windows().PostUserMessage(plainHandle));
    // Without a kind and with a null receiver nothing is registered, and the result is 0. The
    // object belongs to plain and is deleted with it.
    QCOMPARE(Windows().Register(new QObject(&plain), nullptr), 0);
}

// The column is an index into the routes array of nowhere(), since real handles exist only once
// the windows do: 3 picks the route -5.
void TestDelivery::nowhere_data()
{
    QTest::addColumn<int>("which");
    QTest::newRow("route 0") << 0;
    QTest::newRow("unknown handle") << 1;
    QTest::newRow("closed window") << 2;
    QTest::newRow("negative route") << 3;
}

void TestDelivery::nowhere()
{
    QFETCH(int, which);
    // A living window that must stay silent: an undeliverable frame may not fall through to some
    // other window.
    RecordingWindow bystander("B");
    auto closing = std::make_unique<RecordingWindow>("X");
    const qint32 closed = closing->handle;
    closing.reset();
    // Handles grow, and only one window was registered after the bystander, so its handle plus
    // 1000 belongs to nobody.
    const qint32 routes[] = {0, bystander.handle + 1000, closed, -5};
    receive(routes[which], 6, 1, "|page|");
    QVERIFY(Effects().isEmpty());
}

void TestDelivery::eachRoomItsOwnMoveList()
{
    RecordingWindow a("A"), b("B"), lobby("L");
    m_state.RoomInfo.AppendRoomWindow(a.handle, 7, 12, false, QString());
    m_state.RoomInfo.AppendRoomWindow(b.handle, 7, 13, false, QString());
    // The answers come in the opposite order to the rooms, so a single "current room" would mix
    // the two lists up. The route alone decides.
    receive(b.handle, 5, 21, "|7|13|B moves|");
    receive(a.handle, 5, 21, "|7|12|A moves|");
    receive(lobby.handle, 5, 6, "|rooms|");
    QCOMPARE(Effects(),
             (QStringList{"B<-21/0:|7|13|B moves|", "A<-21/0:|7|12|A moves|", "L<-6/0:|rooms|"}));
}

// A window closed by an earlier delivery gets nothing more, and nothing touches it.
void TestDelivery::closedDuringDelivery()
{
    struct SelfClosing : RecordingWindow
    {
        using RecordingWindow::RecordingWindow;
        // Recording comes first and the deletion last, since no member may be touched after it.
        // The object must therefore be made with new.
        void OnCopyData(int code, int wparam, const QByteArray& body) override
        {
            RecordingWindow::OnCopyData(code, wparam, body);
            delete this;
        }
    };
    auto* room = new SelfClosing("R");
    // Copied because room dangles after the first delivery.
    const qint32 handle = room->handle;
    m_state.RoomInfo.AppendRoomWindow(handle, 7, 12, true, QString());
    receive(handle, 5, 999, QByteArray()); // ignored minor: nothing happens
    // The first call delivers and deletes the window; the second finds the handle dead and adds
    // nothing.
    Dispatcher::SendRoomError(handle, 999, "1");
    Dispatcher::SendRoomError(handle, 999, "1");
    // Route 0, so this move looks for its window by hall 7 and room 12 instead of by handle, and
    // must not reach the deleted window that way either.
    receive(0, 5, 32, "|7|12|move|");
    QCOMPARE(Effects(), (QStringList{"R<-999/0:error"}));
}

void TestDelivery::notice()
{
    FakeServices fakes{m_state};
    RecordingWindow lobby("L"), room1("A"), room2("B");
    // The notice goes to the lobby too, and the fake lobby service has to know its window's handle
    // for that.
    fakes.lobby.lobbyWindow = lobby.handle;
    m_state.RoomInfo.AppendRoomWindow(room1.handle, 7, 12, true, QString());
    m_state.RoomInfo.AppendRoomWindow(room2.handle, 7, 13, false, QString());
    // The number is put in front of the text, so the body reads "5hello". The lobby comes first,
    // then the rooms in the order they were added.
    Notices::PostNotice(m_state.RoomInfo, 5, "hello");
    Dispatcher::SendRestoreRequest(room2.handle);
    // A close request uses code 999 like a room error; the body, "Close" or "error", tells them
    // apart.
    Dispatcher::SendCloseRequest(room1.handle);
    QCOMPARE(Effects(), (QStringList{"L<-777/0:5hello", "A<-777/0:5hello", "B<-777/0:5hello",
                                     "B<-911/0:WindowNormal", "A<-999/0:Close"}));
}

QTEST_MAIN(TestDelivery)
#include "tst_delivery.moc"
