/*
 * Runs TComm against a local TestServer over real sockets and watches its signals with QSignalSpy.
 * A test normally calls connectComm first, then sends frames or raw bytes from one side and waits
 * for them on the other. Signals that depend on the network arrive only while the event loop runs,
 * so the checks wait with a time limit. The tests cover connecting, framing, damaged and oversized
 * input, drops and time-outs.
 */
#include "TestServer.h"
#include "net/Frame.h"
#include "net/TComm.h"

#include <QDialog>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

// A socket whose connect never completes, for the connect time-out.
class StalledSocket : public QTcpSocket
{
public:
    using QTcpSocket::QTcpSocket;
    // Stops in the connecting state without emitting anything, so the time-out is the one thing
    // that can end the attempt. A real local connect would succeed or be refused at once.
    void connectToHost(const QString&, quint16, OpenMode, NetworkLayerProtocol) override
    {
        setSocketState(QAbstractSocket::ConnectingState);
    }
};

class TestComm : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void openNeedsAddressPortAndUser_data();
    void openNeedsAddressPortAndUser();
    void connectsAndSendsWholeFrames();
    void readsInChunksOf255();
    void disconnectWhenServerCloses();
    void errorOnRefusedPort();
    void timeOut();
    void nothingWhileNotConnected();
    void sendAfterDropStillReportsWholeFrame();
    void framesKeepFlowingInsideModalLoop();
    void malformedFrameDoesNotStopTheNext();
    void strayStartMarkBeforeValidFrame();
    void oversizedFrameIsDropped();
    void burstIsDeliveredInOrder();
    void answerTimeOut_data();
    void answerTimeOut();

private:
    bool connectComm();

    // Both objects are made in init and deleted in cleanup, so they are valid only while a test
    // row runs.
    TestServer* server = nullptr;
    TComm* comm = nullptr;
};

// The server must listen before its port is read. UserID is not set here, so the connecting tests
// rely on TComm starting with one that is not empty.
void TestComm::init()
{
    server = new TestServer;
    QVERIFY(server->listen());
    comm = new TComm;
    comm->Address = "127.0.0.1";
    comm->Port = QString::number(server->port());
}

void TestComm::cleanup()
{
    delete comm;
    delete server;
    comm = nullptr;
    server = nullptr;
}

// The spy is made before Open, so the signal cannot be missed. The client may see the connection
// before the server has accepted it, so both sides are awaited; after that lastConnection can be
// used.
bool TestComm::connectComm()
{
    QSignalSpy service(comm, &TComm::OnService);
    comm->Open();
    return service.wait(3000) && server->waitForConnection();
}

void TestComm::openNeedsAddressPortAndUser_data()
{
    QTest::addColumn<QString>("field");
    QTest::newRow("address") << "address";
    QTest::newRow("port") << "port";
    QTest::newRow("user") << "user";
}

void TestComm::openNeedsAddressPortAndUser()
{
    QFETCH(QString, field);
    // One field is cleared and the other two stay valid, so a missing signal can be put down to
    // that field alone.
    if (field == "address")
        comm->Address.clear();
    else if (field == "port")
        comm->Port.clear();
    else
        comm->UserID.clear();
    QSignalSpy open(comm, &TComm::OnOpen);
    QSignalSpy service(comm, &TComm::OnService);
    QSignalSpy error(comm, &TComm::OnError);
    comm->Open();
    // Gives a wrong signal time to arrive; counting straight after Open would prove little. Even
    // OnError must stay silent.
    QTest::qWait(100);
    QCOMPARE(open.count(), 0);
    QCOMPARE(service.count(), 0);
    QCOMPARE(error.count(), 0);
    QVERIFY(!comm->Connected());
}

void TestComm::connectsAndSendsWholeFrames()
{
    QSignalSpy open(comm, &TComm::OnOpen);
    QVERIFY(connectComm());
    QCOMPARE(open.count(), 1);
    QVERIFY(comm->Connected());
    QSignalSpy sent(comm, &TComm::OnSend);
    const QByteArray f1 = Frame::Build(0, 0, 1, 1, "|QUIBBADUK_VERSION_3.66|quibeng-3.66|me|");
    const QByteArray f2 = Frame::Build(12, 5, 32, 1, "|1|2|");
    comm->Send(f1);
    comm->Send(f2);
    // TCP may deliver both sends in one piece, so the server has to split them again and each
    // frame must match byte for byte.
    QVERIFY(server->waitForFrames(2));
    QCOMPARE(server->frames().at(0).raw, f1);
    QCOMPARE(server->frames().at(1).raw, f2);
    QCOMPARE(server->frames().at(1).url.Route, 12);
    QCOMPARE(sent.count(), 2);
    QCOMPARE(sent.at(0).at(0).toByteArray(), f1);
}

void TestComm::readsInChunksOf255()
{
    QVERIFY(connectComm());
    QSignalSpy chunks(comm, &TComm::OnReadRR);
    QSignalSpy frames(comm, &TComm::OnUrlRR);
    // The body has 691 bytes: two outer bars and the numbers 0 to 199 with bars between them. That
    // is more than two chunks of 255.
    QByteArray body = "|";
    for (int i = 0; i < 200; ++i)
        body += QByteArray::number(i) + '|';
    const QByteArray f = Frame::Build(3, 6, 7, 1, body);
    server->lastConnection()->sendRaw(f);
    QTRY_COMPARE_WITH_TIMEOUT(frames.count(), 1, 3000);
    QByteArray joined;
    // OnReadRR passes on the raw bytes as they are read. Joined in order, the pieces must give
    // back the whole frame, with nothing lost or repeated at the seams.
    for (const auto& args : chunks) {
        const QByteArray c = args.at(0).toByteArray();
        QVERIFY(c.size() <= TComm::ChunkSize);
        joined += c;
    }
    QCOMPARE(joined, f);
    // The division rounds down, so this is a lower bound. There may be more chunks, since a read
    // can return less than a full one.
    QVERIFY(chunks.count() >= f.size() / TComm::ChunkSize);
}

void TestComm::disconnectWhenServerCloses()
{
    QVERIFY(connectComm());
    QSignalSpy dropped(comm, &TComm::OnDisconnect);
    QSignalSpy closed(comm, &TComm::OnClose);
    server->lastConnection()->close();
    QVERIFY(dropped.wait(3000));
    QCOMPARE(dropped.count(), 1);
    // A drop by the other side is reported through OnDisconnect alone, not through OnClose.
    QCOMPARE(closed.count(), 0);
    QVERIFY(!comm->Connected());
}

void TestComm::errorOnRefusedPort()
{
    // The client keeps the port number read in init, so its connect goes to a closed port and is
    // refused.
    server->stop(); // nothing listens there now
    QSignalSpy error(comm, &TComm::OnError);
    QSignalSpy service(comm, &TComm::OnService);
    comm->Open();
    QVERIFY(error.wait(3000));
    QVERIFY(!error.at(0).at(0).toString().isEmpty());
    QCOMPARE(service.count(), 0);
    QVERIFY(!comm->Connected());
}

void TestComm::timeOut()
{
    // The factory must be set before Open, which then works with the stalled socket. Expiry is
    // reported by OnTimeOut, without an OnError.
    comm->setSocketFactory([](QObject* parent) { return new StalledSocket(parent); });
    comm->setTimeOutMs(50);
    QSignalSpy timedOut(comm, &TComm::OnTimeOut);
    QSignalSpy error(comm, &TComm::OnError);
    comm->Open();
    QVERIFY(timedOut.wait(3000));
    QCOMPARE(timedOut.count(), 1);
    QCOMPARE(error.count(), 0);
    QVERIFY(!comm->Connected());
}

void TestComm::nothingWhileNotConnected()
{
    QSignalSpy sent(comm, &TComm::OnSend);
    QSignalSpy closed(comm, &TComm::OnClose);
    // Without a connection, Send and Close do nothing: no signal, no frame kept for later.
    comm->Send(Frame::Build(0, 0, 3, 1, ""));
    comm->Close();
    QTest::qWait(50);
    QCOMPARE(sent.count(), 0);
    QCOMPARE(closed.count(), 0);
    QCOMPARE(server->frames().size(), 0);
}

void TestComm::sendAfterDropStillReportsWholeFrame()
{
    QVERIFY(connectComm());
    QSignalSpy sent(comm, &TComm::OnSend);
    QSignalSpy closed(comm, &TComm::OnClose);
    const QByteArray big = Frame::Build(0, 6, 3, 1, QByteArray(4 * 1024 * 1024, 'x'));
    server->lastConnection()->close();
    comm->Send(big); // the drop may not have reached the client yet
    // No event loop has run since Send, so OnSend must come from within the call and report the
    // full size of the 4 MiB frame, whether or not the bytes got out.
    QCOMPARE(sent.count(), 1);
    QCOMPARE(sent.at(0).at(0).toByteArray().size(), big.size());
    QTRY_VERIFY_WITH_TIMEOUT(!comm->Connected(), 3000);
    comm->Close();
    // The drop has already ended the connection, so this Close has nothing to close and stays
    // silent.
    QCOMPARE(closed.count(), 0);
}

void TestComm::framesKeepFlowingInsideModalLoop()
{
    QVERIFY(connectComm());
    QList<qint32> seenInsideBox;
    bool boxOpen = false;
    QDialog* box = nullptr;
    // The first frame's handler stays inside exec until the third frame closes the box. If TComm
    // waited for a handler to return before delivering the next frame, the box would never close
    // and the test would hang.
    connect(comm, &TComm::OnUrlRR, this, [&](PRRUrl url) {
        if (url->Minor == 1) {
            QDialog dialog;
            box = &dialog;
            boxOpen = true;
            dialog.exec(); // a message box opened by a frame handler
            boxOpen = false;
            box = nullptr;
        } else if (boxOpen) {
            seenInsideBox.append(url->Minor);
            if (url->Minor == 3)
                box->accept();
        }
    });
    server->lastConnection()->sendFrame(0, 1, 1, 1, "|open a box|");
    server->lastConnection()->sendFrame(0, 1, 2, 1, "|second|");
    server->lastConnection()->sendFrame(0, 1, 3, 1, "|third closes it|");
    QTRY_COMPARE_WITH_TIMEOUT(seenInsideBox, (QList<qint32>{2, 3}), 3000);
    QTRY_VERIFY_WITH_TIMEOUT(!boxOpen, 3000);
}

void TestComm::malformedFrameDoesNotStopTheNext()
{
    QVERIFY(connectComm());
    QSignalSpy frames(comm, &TComm::OnUrlRR);
    // The first frame is complete, but "A" stands where a number belongs. It must be skipped
    // without OnUrlRR, and the good frame right behind it must still arrive.
    server->lastConnection()->sendRaw(QByteArray("\x1b\tA/1/1/1/1/|x|\x1b\n") +
                                      Frame::Build(4, 1, 9, 1, "|good|"));
    QTRY_COMPARE_WITH_TIMEOUT(frames.count(), 1, 3000);
    // Leaves time for a late second frame, which would show that the damaged one was delivered
    // after all.
    QTest::qWait(50);
    QCOMPARE(frames.count(), 1);
}

void TestComm::strayStartMarkBeforeValidFrame()
{
    QVERIFY(connectComm());
    QList<TRRUrl> frames;
    connect(comm, &TComm::OnUrlRR, this, [&frames](PRRUrl url) { frames.append(*url); });
    // The header announces 30 bytes, but only 8 follow before the next start mark. Going by the
    // length alone would swallow the beginning of the valid frame, so reading has to start again
    // at the new mark.
    server->lastConnection()->sendRaw(QByteArray("\x1b\t0/30/1/1/1/|cut off") +
                                      Frame::Build(4, 1, 9, 1, "|good|"));
    QTRY_COMPARE_WITH_TIMEOUT(frames.size(), 1, 3000);
    QCOMPARE(frames.at(0).Route, 4);
    QCOMPARE(frames.at(0).Minor, 9);
    QCOMPARE(frames.at(0).Body, QByteArray("|good|"));
}

void TestComm::oversizedFrameIsDropped()
{
    QVERIFY(connectComm());
    QCOMPARE(comm->MaxFrameBytes(), qsizetype(32 * 1024 * 1024));
    QSignalSpy dropped(comm, &TComm::OnFrameDropped);
    QList<TRRUrl> frames;
    connect(comm, &TComm::OnUrlRR, this, [&frames](PRRUrl url) { frames.append(*url); });
    qsizetype mostBuffered = 0;
    // Samples the buffer at each chunk to find its peak. The limit checked below allows one chunk
    // on top, as a chunk can be added before the excess is noticed.
    connect(comm, &TComm::OnReadRR, this,
            [&] { mostBuffered = std::max(mostBuffered, comm->Buffered()); });
    // The announced 67108864 bytes are 64 MiB, twice the limit, and no end mark follows. The data
    // must be thrown away as it comes in, not collected first.
    QByteArray huge("\x1b\t0/67108864/6/3/1/");
    huge.append(QByteArray(64 * 1024 * 1024, 'x'));
    server->lastConnection()->sendRaw(huge + Frame::Build(4, 1, 9, 1, "|after|"));
    huge.clear();
    // The long limit is needed because 64 MiB in chunks of 255 bytes takes about 263,000 reads.
    QTRY_COMPARE_WITH_TIMEOUT(frames.size(), 1, 120000);
    QCOMPARE(frames.at(0).Body, QByteArray("|after|"));
    // The whole oversized frame counts as one drop, however many chunks it came in.
    QCOMPARE(dropped.count(), 1);
    QVERIFY(mostBuffered <= comm->MaxFrameBytes() + TComm::ChunkSize);
    // Still connected and answering.
    QVERIFY(comm->Connected());
    comm->Send(Frame::Build(0, 0, 3, 1, "|140|"));
    QVERIFY(server->waitForFrames(1));
}

void TestComm::burstIsDeliveredInOrder()
{
    QVERIFY(connectComm());
    QList<qint32> routes;
    connect(comm, &TComm::OnUrlRR, this, [&routes](PRRUrl url) { routes.append(url->Route); });
    QByteArray burst;
    QList<qint32> expected;
    // The route serves as a running number, so a lost, repeated or swapped frame shows up in the
    // comparison. Sent as one block, many frames are cut by chunk borders.
    for (int i = 1; i <= 5000; ++i) {
        burst += Frame::Build(i, 1, 4, 2, "|501|busy|");
        expected << i;
    }
    server->lastConnection()->sendRaw(burst);
    QTRY_COMPARE_WITH_TIMEOUT(routes.size(), 5000, 30000);
    QCOMPARE(routes, expected);
    // Once the last frame is out, no leftover bytes may stay in the buffer.
    QCOMPARE(comm->Buffered(), 0);
}

void TestComm::answerTimeOut_data()
{
    QTest::addColumn<bool>("answered");
    QTest::newRow("never answered") << false;
    QTest::newRow("answered") << true;
}

void TestComm::answerTimeOut()
{
    QFETCH(bool, answered);
    // The same time limit applies to the connect and to the wait for an answer, so connectComm
    // must also finish within 200 ms.
    comm->setTimeOutMs(200);
    QVERIFY(connectComm());
    QVERIFY(!comm->AwaitingAnswer()); // the connect's time-out ended with the connect
    QSignalSpy timedOut(comm, &TComm::OnTimeOut);
    QSignalSpy error(comm, &TComm::OnError);
    QSignalSpy dropped(comm, &TComm::OnDisconnect);
    comm->AwaitAnswer();
    QVERIFY(comm->AwaitingAnswer());
    if (answered) {
        comm->AnswerArrived();
        QVERIFY(!comm->AwaitingAnswer());
        QVERIFY(comm->Connected());
        return;
    }
    // Without an answer TComm reports OnTimeOut once and closes the connection itself, which
    // counts neither as an error nor as a drop by the server.
    QVERIFY(timedOut.wait(3000));
    QCOMPARE(timedOut.count(), 1);
    QCOMPARE(error.count(), 0);
    QCOMPARE(dropped.count(), 0);
    QVERIFY(!comm->Connected());
    // The server learns of the close only when its own socket is served by the event loop, so this
    // has to be waited for.
    QTRY_VERIFY_WITH_TIMEOUT(!server->lastConnection()->isOpen(), 3000);
}

QTEST_MAIN(TestComm)
#include "tst_comm.moc"
