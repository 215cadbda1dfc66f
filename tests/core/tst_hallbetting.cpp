#include "Codec.h"
#include "Fields.h"
#include "HallServer.h"
#include "TestServer.h"
#include "net/Frame.h"
#include "net/TComm.h"

#include <QDeadlineTimer>
#include <QTest>
#include <memory>

namespace {

// A member of the hall server in room 12 of hall 1 and every frame it got.
struct Member
{
    std::unique_ptr<TComm> comm = std::make_unique<TComm>();
    QList<TRRUrl> got;

    void send(qint32 major, qint32 minor, const QString& body, qint32 route = 0)
    {
        comm->Send(Frame::Build(route, major, minor, 1, Codec::Encode(body)));
    }
    std::optional<TRRUrl> waitFor(qint32 major, qint32 minor)
    {
        QDeadlineTimer deadline(5000);
        while (!deadline.hasExpired()) {
            for (qsizetype i = 0; i < got.size(); ++i)
                if (got[i].Major == major && got[i].Minor == minor)
                    return got.takeAt(i);
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return std::nullopt;
    }
    QString body(const std::optional<TRRUrl>& url) const
    {
        return url ? Codec::Decode(url->Body) : QStringLiteral("(nothing)");
    }
};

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
    m_hall.reset();
    m_server.reset();
}

std::unique_ptr<Member> TestHallBetting::join(const QString& id)
{
    auto m = std::make_unique<Member>();
    Member* raw = m.get();
    connect(m->comm.get(), &TComm::OnUrlRR, this, [raw](PRRUrl url) { raw->got << *url; });
    if (!m_server->connectClient(*m->comm))
        return nullptr;
    m->send(1, 1, QStringLiteral("|%1|secret|").arg(id));
    m->send(RoomMajor, 1, QStringLiteral("|1|"));
    m->send(RoomMajor, 8, QStringLiteral("|1|12||"));
    if (!QTest::qWaitFor([&] {
            return m_hall->clientsInRoom(1, 12).size() > 0 && m_hall->client(id) &&
                   !m_hall->client(id)->rooms.isEmpty();
        }))
        return nullptr;
    m->got.clear();
    return m;
}

void TestHallBetting::betReachesTheRoomAndTheStatus()
{
    auto kim = join("kim");
    auto lee = join("lee");
    QVERIFY(kim && lee);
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
    QTest::newRow("two right, then wrong")
        << "SSF" << QList<int>{1, 2, 1}
        << QStringList{"|1|12|1|1|0|1000||", "|1|12|1|1|1|2000|O|", "|1|12|1|1|2|4000|OE|",
                       "|1|12|1|0|3|0|OEO|"};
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
