/*
 * Checks the hall server from the client's side: the hall list, entering halls and rooms, creating
 * rooms, presence, chat and the operator's console commands. Each test logs members in through
 * login() or inHall(), sends frames or runs a console command, and then takes the expected frames
 * out of each member's queue with waitFor(). Where nothing should arrive, it calls settle() first
 * and then looks with has(). Server, hall and log are made anew for every test function.
 */
#include "HallServer.h"
#include "TestServer.h"
#include "net/Frame.h"
#include "net/TComm.h"

#include <QDeadlineTimer>
#include <QTest>
#include <memory>

namespace {

// One client of the hall server: its connection and every frame it got.
struct Member
{
    std::unique_ptr<TComm> comm = std::make_unique<TComm>();
    QList<TRRUrl> got;

    void send(qint32 major, qint32 minor, const QByteArray& body, qint32 route = 0)
    {
        comm->Send(Frame::Build(route, major, minor, 1, body));
    }
    // Waits for a frame with this code and returns it; its frames before it
    // are kept for later waits.
    std::optional<TRRUrl> waitFor(qint32 major, qint32 minor)
    {
        QDeadlineTimer deadline(5000);
        while (!deadline.hasExpired()) {
            // The scan runs from the oldest frame and takes the match out, so repeated waits for
            // one code return its frames in order of arrival.
            for (qsizetype i = 0; i < got.size(); ++i)
                if (got[i].Major == major && got[i].Minor == minor)
                    return got.takeAt(i);
            // Client and server share this thread's event loop, so frames move only while events
            // are being processed; a plain sleep would receive nothing.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return std::nullopt;
    }
    // Looks only at what has already arrived and takes nothing out, so a false result means
    // something only after settle().
    bool has(qint32 major, qint32 minor) const
    {
        for (const TRRUrl& u : got)
            if (u.Major == major && u.Minor == minor)
                return true;
        return false;
    }
};

} // namespace

class TestHallServer : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void hallListHasEveryTabAndAClosedHall();
    void enterHall_data();
    void enterHall();
    void presenceBetweenTwoMembers();
    void roomEntryPasswordAndLeave();
    void createdRoomIsListedAndRemovedWhenEmpty();
    void consoleSendsToAllOrToOne();
    void consoleOpensARoomInTheMembersHall();
    void chatRelaysBotsAndNotices();

private:
    std::unique_ptr<Member> login(const QString& id);
    // Logs in and enters hall 1 (kind 2, major 5).
    std::unique_ptr<Member> inHall(const QString& id);
    void settle();

    TestServer* server = nullptr;
    HallServer* hall = nullptr;
    QStringList log;
};

void TestHallServer::init()
{
    server = new TestServer;
    QVERIFY(server->listen());
    hall = new HallServer(server);
    // One test object serves all the test functions, so lines of the test before would still be
    // here.
    log.clear();
    hall->setLogSink([this](const QString& line) { log << line; });
}

void TestHallServer::cleanup()
{
    // The hall works on the server it was given, so it has to go first.
    delete hall;
    delete server;
}

void TestHallServer::settle()
{
    // Lets frames in flight arrive, so a check that nothing came means something.
    QDeadlineTimer deadline(200);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

std::unique_ptr<Member> TestHallServer::login(const QString& id)
{
    auto m = std::make_unique<Member>();
    Member* raw = m.get();
    // The captured pointer stays good after the return, because moving the unique_ptr does not
    // move the Member it owns.
    connect(m->comm.get(), &TComm::OnUrlRR, this, [raw](PRRUrl url) { raw->got << *url; });
    // QVERIFY leaves a function without a value, so it cannot be used in this helper; a null
    // result tells the caller to fail instead.
    if (!server->connectClient(*m->comm))
        return nullptr;
    m->send(1, 1, QStringLiteral("|%1|secret|").arg(id).toUtf8());
    if (!m->waitFor(1, 1))
        return nullptr;
    return m;
}

std::unique_ptr<Member> TestHallServer::inHall(const QString& id)
{
    auto m = login(id);
    if (!m)
        return nullptr;
    m->send(5, 1, "|1|");
    const auto reply = m->waitFor(5, 1);
    // Refusals come under the same code as acceptances, so the status has to be checked too.
    if (!reply || reply->Status != 1)
        return nullptr;
    return m;
}

void TestHallServer::hallListHasEveryTabAndAClosedHall()
{
    auto m = login("alice");
    QVERIFY(m);
    m->send(2, 1, "|");
    const auto list = m->waitFor(2, 1);
    QVERIFY(list);
    const QString body = QString::fromUtf8(list->Body);
    const QStringList f = body.split('|');
    const int count = f.value(1).toInt();
    // Splitting at the bars gives an empty field in front, the count, nine fields for each hall
    // and an empty field at the end. With two halls that is 2 + 18 + 1 = 21.
    QCOMPARE(f.size(), 2 + count * 9 + 1);
    QSet<QString> letters, kinds;
    int defaults = 0, closed = 0;
    for (int j = 0; j < count; ++j) {
        // Row j starts after the empty field and the count: row 0 at index 2, row 1 at 11, so the
        // tab letter of row 1 is f[17].
        const int at = 2 + 9 * j;
        kinds << f[at + 2];
        letters << f[at + 6];
        // The condition adds 1 or 0; just one hall on tab A may carry the default mark.
        defaults += f[at + 7] == "1" && f[at + 6] == "A";
        closed += f[at + 8].startsWith('0');
    }
    QCOMPARE(letters, (QSet<QString>{"A", "B", "C"}));
    QCOMPARE(kinds, (QSet<QString>{"2", "3"}));
    QCOMPARE(defaults, 1);
    QCOMPARE(closed, 1);
}

void TestHallServer::enterHall_data()
{
    QTest::addColumn<int>("major");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("open hall of kind 2") << 5 << QByteArray("|1|") << true;
    QTest::newRow("open hall of kind 3") << 4 << QByteArray("|2|") << true;
    QTest::newRow("closed hall") << 5 << QByteArray("|140|") << false;
    QTest::newRow("unknown hall") << 5 << QByteArray("|0|") << false;
    // Hall 1 is the one the first row enters with major 5, so here only the major is wrong.
    QTest::newRow("major of another kind") << 4 << QByteArray("|1|") << false;
}

void TestHallServer::enterHall()
{
    QFETCH(int, major);
    QFETCH(QByteArray, body);
    QFETCH(bool, accepted);
    auto m = login("alice");
    QVERIFY(m);
    m->send(major, 1, body);
    const auto reply = m->waitFor(major, 1);
    QVERIFY(reply);
    QCOMPARE(reply->Status == 1, accepted);
    // The hall number is cut out of the request body: |2| loses its first bar, then its last, and
    // gives 2. After a refusal the member must still be in hall 0, that is, in none.
    QCOMPARE(hall->client("alice")->hall, accepted ? body.mid(1).chopped(1).toInt() : 0);
}

void TestHallServer::presenceBetweenTwoMembers()
{
    auto alice = inHall("alice");
    auto bob = inHall("bob");
    QVERIFY(alice && bob);

    alice->send(5, 4, "|1|Yes-hello||");
    // The member who made the change is told of it as well as the other one.
    for (Member* m : {alice.get(), bob.get()}) {
        const auto change = m->waitFor(5, 4);
        QVERIFY(change);
        QVERIFY(change->Body.startsWith("|1|alice|alice|"));
        QVERIFY(change->Body.contains("|Yes-hello|"));
    }
    // The route of a request comes back on its reply, here 42.
    bob->send(5, 3, "|1|50|", 42);
    const auto page = bob->waitFor(5, 3);
    QVERIFY(page);
    QCOMPARE(page->Route, 42);
    QVERIFY(page->Body.startsWith("|1|1|1|alice|"));

    // No leave frame is sent: the closed connection alone must make the server tell bob and drop
    // alice from its clients.
    alice->comm->Close();
    const auto left = bob->waitFor(5, 5);
    QVERIFY(left);
    QCOMPARE(left->Body, QByteArray("|1|alice|"));
    QCOMPARE(hall->clients().size(), 1);
}

void TestHallServer::roomEntryPasswordAndLeave()
{
    auto alice = inHall("alice");
    auto bob = inHall("bob");
    QVERIFY(alice && bob);

    alice->send(5, 8, "|1|7||", 11);
    auto entry = alice->waitFor(5, 8);
    QVERIFY(entry);
    QVERIFY(entry->Body.startsWith("|1|7|alice|"));
    QCOMPARE(entry->Status, 1);

    // A newcomer first gets an entry for the member already there, then his own, while alice gets
    // bob's. Both of bob's frames have the code 5/8, so the order of the waits is part of the
    // check.
    bob->send(5, 8, "|1|7||", 12);
    entry = bob->waitFor(5, 8);
    QVERIFY(entry && entry->Body.startsWith("|1|7|alice|"));
    entry = bob->waitFor(5, 8);
    QVERIFY(entry && entry->Body.startsWith("|1|7|bob|"));
    entry = alice->waitFor(5, 8);
    QVERIFY(entry && entry->Body.startsWith("|1|7|bob|"));

    hall->runCommand("lock 8 pw");
    bob->send(5, 8, "|1|8|wrong|", 13);
    const auto refused = bob->waitFor(5, 8);
    QVERIFY(refused);
    // A refusal keeps the code and route of the request but has another status, and its body
    // starts with an error number in place of hall and room.
    QVERIFY(refused->Status != 1);
    QCOMPARE(refused->Route, 13);
    QVERIFY(refused->Body.startsWith("|405|"));
    bob->send(5, 8, "|1|8|pw|", 13);
    entry = bob->waitFor(5, 8);
    QVERIFY(entry && entry->Status == 1 && entry->Body.startsWith("|1|8|bob|"));

    bob->send(5, 9, "|1|7|");
    const auto gone = alice->waitFor(5, 9);
    QVERIFY(gone);
    QVERIFY(gone->Body.startsWith("|1|7|bob|"));
    // The log names a frame by route, major and minor; send() used its default route 0, hence
    // 0/5/9.
    QVERIFY(log.contains("frame bob 0/5/9 |1|7|"));
    // The password of an entry never reaches the log.
    QVERIFY(log.filter("pw|").isEmpty());

    alice->comm->Close();
    // The close takes effect only as events are processed, so the room is looked up after the
    // client count has dropped. Bob left room 7 before, so alice was its last member.
    QTRY_COMPARE(hall->clients().size(), 1);
    QVERIFY(!hall->findRoom(1, 7));
}

void TestHallServer::createdRoomIsListedAndRemovedWhenEmpty()
{
    auto alice = inHall("alice");
    auto bob = inHall("bob");
    auto carol = login("carol");
    QVERIFY(alice && bob && carol);

    alice->send(5, 7, "|1|5|Fun|pw|213111|-300|");
    const auto created = alice->waitFor(5, 7);
    QVERIFY(created);
    QCOMPARE(created->Status, 1);
    // The reply repeats the request with the new room's number, 1, put in after the major.
    QCOMPARE(created->Body, QByteArray("|1|5|1|Fun|pw|213111|"));
    for (Member* m : {alice.get(), bob.get()}) {
        const auto listed = m->waitFor(5, 76);
        QVERIFY(listed);
        const QStringList f = QString::fromUtf8(listed->Body).split('|');
        // One field comes before the room's own 34, with an empty field at either end: 37 in all.
        // The room's fields are thus at 2 to 35, and its type at 35 is the last of them.
        QCOMPARE(f.size(), 1 + 1 + 34 + 1);
        QCOMPARE(f.mid(1, 3), (QStringList{"1", "1", "Fun"}));
        QCOMPARE(f.at(31), QStringLiteral("2")); // locked
        QCOMPARE(f.at(34), QStringLiteral("-300"));
        QCOMPARE(f.at(35), QStringLiteral("213111"));
    }

    // The next room of the hall takes the next number.
    bob->send(5, 7, "|1|5|||212111|0|");
    const auto second = bob->waitFor(5, 7);
    QVERIFY(second);
    // The request left the name empty, so the server made one from the room number.
    QCOMPARE(second->Body, QByteArray("|1|5|2|Room 2||212111|"));

    bob->send(5, 8, "|1|1|wrong|", 3);
    const auto refused = bob->waitFor(5, 8);
    QVERIFY(refused && refused->Status != 1 && refused->Body.startsWith("|405|"));
    // Creating the room did not bring an entry frame into this check, so alice enters with the
    // password and leaves again; her leaving empties the room. Bob is told of the removal though
    // he never got in.
    alice->send(5, 8, "|1|1|pw|", 4);
    QVERIFY(alice->waitFor(5, 8));
    alice->send(5, 9, "|1|1|");
    for (Member* m : {alice.get(), bob.get()}) {
        const auto removed = m->waitFor(5, 77);
        QVERIFY(removed);
        QCOMPARE(removed->Body, QByteArray("|1|1|"));
    }
    QVERIFY(!hall->findRoom(1, 1));
    // Carol is in no hall: she neither lists nor removes its rooms, nor creates one.
    settle();
    QVERIFY(!carol->has(5, 76) && !carol->has(5, 77));
    carol->send(5, 7, "|1|5|x||212111|0|");
    const auto refusedCreate = carol->waitFor(5, 7);
    QVERIFY(refusedCreate && refusedCreate->Status != 1);
    // Both the creation and the entry carried the password between bars, so either body would show
    // up here if it were logged as sent.
    QVERIFY(log.filter("|pw|").isEmpty());
}

void TestHallServer::consoleSendsToAllOrToOne()
{
    auto alice = login("alice");
    auto bob = login("bob");
    QVERIFY(alice && bob);

    // Everything after the two codes is the body, and its inner blanks must survive. The @ prefix
    // limits the command to one member.
    hall->runCommand("@bob send 1 41 |5| two words |");
    const auto one = bob->waitFor(1, 41);
    QVERIFY(one);
    QCOMPARE(one->Body, QByteArray("|5| two words |"));
    settle();
    QVERIFY(!alice->has(1, 41));

    hall->runCommand("send 1 41 |6|");
    QVERIFY(alice->waitFor(1, 41));
    QVERIFY(bob->waitFor(1, 41));

    // Neither command sends a frame: an unknown member and a misspelt command each leave just a
    // log line.
    hall->runCommand("@carol send 1 41 |7|");
    hall->runCommand("sned 1 41");
    QVERIFY(log.contains("no client carol"));
    QVERIFY(log.contains("unknown command sned (try help)"));
}

void TestHallServer::consoleOpensARoomInTheMembersHall()
{
    auto alice = inHall("alice");
    auto bob = login("bob");
    QVERIFY(alice && bob);
    // Without an @ prefix the command runs for both members. Alice gets the room for her own hall,
    // and all the words after the type make up its name; bob only causes a log line.
    hall->runCommand("open 7 009000 Chat with friends");
    const auto open = alice->waitFor(5, 7);
    QVERIFY(open);
    QCOMPARE(open->Body, QByteArray("|1|5|7|Chat with friends||009000|"));
    QVERIFY(log.contains("bob is in no hall"));
    settle();
    QVERIFY(!bob->has(5, 7));
}

void TestHallServer::chatRelaysBotsAndNotices()
{
    auto alice = inHall("alice");
    auto bob = inHall("bob");
    QVERIFY(alice && bob);
    alice->send(3, 5, "|501|hi :)|FF0000|");
    const auto line = bob->waitFor(3, 6);
    QVERIFY(line);
    QCOMPARE(line->Body, QByteArray("|501|alice|alice|35||hi :)|FF0000|"));
    // A line for another hall's channel is not relayed.
    alice->send(3, 5, "|502|elsewhere|");
    settle();
    // Bob's copy of the first line was taken out by waitFor, so both queues must be without 3/6
    // now. For alice this also shows that her own line is not sent back to her.
    QVERIFY(!alice->has(3, 6));
    QVERIFY(!bob->has(3, 6));

    hall->runCommand("@alice botchat");
    // The four bot lines are taken off one by one, because one left in the queue would be returned
    // by the wait for the notice.
    for (int i = 0; i < 4; ++i)
        QVERIFY(bob->waitFor(3, 6));
    hall->runCommand("@bob notice 4 9");
    const auto notice = bob->waitFor(3, 6);
    QVERIFY(notice);
    QVERIFY(notice->Body.startsWith("|501|operator|"));
    // The two numbers of the command, 4 and 9, come first in the notice text.
    QVERIFY(notice->Body.contains("|-_+4,9,bot_kim,bot_lee,31,131|"));
    hall->runCommand("@bob oneline 10");
    const auto mode = bob->waitFor(3, 8);
    QVERIFY(mode);
    QCOMPARE(mode->Body, QByteArray("|501|10|"));
}

QTEST_MAIN(TestHallServer)
#include "tst_hallserver.moc"
