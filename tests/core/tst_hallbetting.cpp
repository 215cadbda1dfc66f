/*
 * Lets raw members bet and guess in room 12 of a hall server and compares the answers field by
 * field. Every test gets a new server and hall from init(), seats its members with join() and then
 * sends a request and waits for its reply. The point figures build on each other, so the order of
 * the messages matters.
 */
#include "Fields.h"
#include "RawHallMember.h"

#include <QTest>
#include <memory>

namespace {

using Member = RawHallMember;

constexpr qint32 RoomMajor = 5;

} // namespace

// The hall mode's betting and jump chance.
class TestHallBetting : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void betReachesTheRoomAndTheStatus();
    void bettorListOfOneSide();
    void jumpSeries_data();
    void jumpSeries();

private:
    std::unique_ptr<Member> join(const QString& id);

    std::unique_ptr<TestServer> m_server;
    std::unique_ptr<HallServer> m_hall;
};

void TestHallBetting::init()
{
    m_server = std::make_unique<TestServer>();
    QVERIFY(m_server->listen());
    m_hall = std::make_unique<HallServer>(m_server.get());
    m_hall->setLogSink([](const QString&) {});
}

void TestHallBetting::cleanup()
{
    // The hall was given a plain pointer to the server, so it has to go first.
    m_hall.reset();
    m_server.reset();
}

std::unique_ptr<Member> TestHallBetting::join(const QString& id)
{
    // Can come back null, so the tests check the member before using it.
    return JoinHallRoom(this, *m_server, *m_hall, id, 12);
}

void TestHallBetting::betReachesTheRoomAndTheStatus()
{
    auto kim = join("kim");
    auto lee = join("lee");
    QVERIFY(kim && lee);
    // Of these 5000 points the bet takes 1000, which is why the status below reports 4000.
    m_hall->runCommand("@kim points 5000");
    kim->send(RoomMajor, 70, "|1|12|2|1000|", 12);
    const auto figures = lee->waitFor(RoomMajor, 70);
    QCOMPARE(lee->body(figures),
             QString("|1|12|0.0|100.0|0|1000|0|0.96|0|1|1-12|100.0|0.0|1|0|1|0|0|1|"));
    QCOMPARE(figures->Route, 12);

    kim->send(7, 11, "|park|kim|1-12|", 777);
    const auto status = kim->waitFor(7, 11);
    QCOMPARE(kim->body(status), QString("|3|1|2|2|4000|50|2|1000|"));
    QCOMPARE(status->Route, 777);

    // One bet per game.
    kim->got.clear();
    // Clearing got first removes the room's message about the first bet, which would otherwise
    // pass for this answer.
    kim->send(RoomMajor, 70, "|1|12|1|100|", 12);
    const auto refused = kim->waitFor(RoomMajor, 70);
    QVERIFY(refused);
    QCOMPARE(refused->Status, 0);
}

void TestHallBetting::bettorListOfOneSide()
{
    auto kim = join("kim");
    auto lee = join("lee");
    QVERIFY(kim && lee);
    kim->send(RoomMajor, 70, "|1|12|1|300|", 12);
    lee->send(RoomMajor, 70, "|1|12|2|500|", 12);
    // Two waits, one for each bet: the list is requested only once both have been handled.
    QVERIFY(kim->waitFor(RoomMajor, 70));
    QVERIFY(kim->waitFor(RoomMajor, 70));
    lee->send(7, 17, "|1-12|1|", 555);
    const auto list = lee->waitFor(7, 17);
    QCOMPARE(lee->body(list), QString("|1-12|1|1|kim|kim||35||300|"));
    QCOMPARE(list->Route, 555);
}

void TestHallBetting::jumpSeries_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QList<int>>("choices");
    QTest::addColumn<QStringList>("results");
    // S makes a guess right and F wrong: 1000 doubles to 2000 and 4000, then falls to 0. Choices 1
    // and 2 are logged as O and E. There is one result more than choices, for the opening request.
    QTest::newRow("two right, then wrong")
        << "SSF" << QList<int>{1, 2, 1}
        << QStringList{"|1|12|1|1|0|1000||", "|1|12|1|1|1|2000|O|", "|1|12|1|1|2|4000|OE|",
                       "|1|12|1|0|3|0|OEO|"};
    // Choice 0 ends the series and keeps the 2000 points.
    QTest::newRow("stopped") << "" << QList<int>{1, 0}
                             << QStringList{"|1|12|1|1|0|1000||", "|1|12|1|1|1|2000|O|",
                                            "|1|12|0|1|1|2000|O|"};
}

void TestHallBetting::jumpSeries()
{
    QFETCH(QString, script);
    QFETCH(QList<int>, choices);
    QFETCH(QStringList, results);
    auto kim = join("kim");
    QVERIFY(kim);
    // The script has to be in place before the opening request.
    if (!script.isEmpty())
        m_hall->runCommand("jump 1 12 " + script + " 1000");
    QStringList got;
    kim->send(RoomMajor, 94, "|1|12|1|", 12);
    got << kim->body(kim->waitFor(RoomMajor, 94));
    for (int choice : choices) {
        kim->send(RoomMajor, 94, QStringLiteral("|1|12|%1|").arg(choice), 12);
        got << kim->body(kim->waitFor(RoomMajor, 94));
    }
    QCOMPARE(got, results);
}

QTEST_MAIN(TestHallBetting)
#include "tst_hallbetting.moc"
