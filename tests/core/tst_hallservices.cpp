/*
 * Checks the member services of the hall server: searches, profiles, memos, friend and black
 * lists, and the frames an operator pushes from the console. Simple request and reply pairs are
 * rows of replies_data(), pushes are rows of consolePushes_data(), and services that keep
 * something between requests have tests of their own. Those send a change first and then read it
 * back through another request, often as another member. Every test function gets a new server and
 * hall, so nothing stored carries over.
 */
#include "HallServer.h"
#include "TestServer.h"
#include "net/Frame.h"
#include "net/TComm.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <memory>

namespace {

// A member of the hall server and every frame it got.
struct Member
{
    std::unique_ptr<TComm> comm = std::make_unique<TComm>();
    QList<TRRUrl> got;

    void send(qint32 major, qint32 minor, const QByteArray& body)
    {
        comm->Send(Frame::Build(0, major, minor, 1, body));
    }
    std::optional<TRRUrl> waitFor(qint32 major, qint32 minor)
    {
        QDeadlineTimer deadline(5000);
        while (!deadline.hasExpired()) {
            // Taking out the oldest match lets a test wait for the same code again and get the
            // next frame.
            for (qsizetype i = 0; i < got.size(); ++i)
                if (got[i].Major == major && got[i].Minor == minor)
                    return got.takeAt(i);
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return std::nullopt;
    }
};

} // namespace

// The hall mode's member services: scripted replies and console pushes.
class TestHallServices : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void replies_data();
    void replies();
    void memoReachesItsRecipient();
    void friendListsAreKeptPerMember();
    void blackListRefusalReachesTheRefused();
    void searchSaysWhereTheMemberIs();
    void ownDataComesBackInTheProfile();
    void consolePushes_data();
    void consolePushes();
    void teachingSeries();

private:
    std::unique_ptr<Member> login(const QString& id);
    // The body of the answer to a service request; "lost" when none came.
    QByteArray answer(Member& m, qint32 minor, const QByteArray& body);

    std::unique_ptr<TestServer> m_server;
    std::unique_ptr<HallServer> m_hall;
    QStringList m_log;
};

void TestHallServices::init()
{
    m_server = std::make_unique<TestServer>();
    QVERIFY(m_server->listen());
    m_hall = std::make_unique<HallServer>(m_server.get());
    // The log belongs to the test object, which outlives each test, so it is emptied by hand.
    m_log.clear();
    m_hall->setLogSink([this](const QString& line) { m_log << line; });
}

void TestHallServices::cleanup()
{
    // The hall goes before the server whose pointer it was given.
    m_hall.reset();
    m_server.reset();
}

std::unique_ptr<Member> TestHallServices::login(const QString& id)
{
    auto m = std::make_unique<Member>();
    Member* raw = m.get();
    connect(m->comm.get(), &TComm::OnUrlRR, this, [raw](PRRUrl url) { raw->got << *url; });
    // A QVERIFY cannot leave a function that returns a value, so failures are passed on as null.
    if (!m_server->connectClient(*m->comm))
        return nullptr;
    m->send(1, 1, QStringLiteral("|%1|secret|").arg(id).toUtf8());
    if (!m->waitFor(1, 1))
        return nullptr;
    return m;
}

QByteArray TestHallServices::answer(Member& m, qint32 minor, const QByteArray& body)
{
    m.send(1, minor, body);
    const auto got = m.waitFor(1, minor);
    // Several services answer success with an empty body, so a missing answer needs a text of its
    // own. The status is not passed on; tests that need it send and wait themselves.
    return got ? got->Body : QByteArray("lost");
}

void TestHallServices::replies_data()
{
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("reply");

    QTest::newRow("search finds a connected member")
        << 1 << 12 << QByteArray("|bob|") << 1 << QByteArray("|bob|bob|35|2|0|0|kr||||0|0|");
    // A failed search has status 0, and its body holds an error number and a text in place of the
    // member.
    QTest::newRow("search for an absent member")
        << 1 << 12 << QByteArray("|carol|") << 0 << QByteArray("|203|no such member|");
    // The second field is the number of rows: 2 here, the asker included, and 1 in the search by
    // name below.
    QTest::newRow("search for teaching masters lists everyone")
        << 1 << 29 << QByteArray("|1|") << 1
        << QByteArray("|0|2|alice|alice|35|2|0|0|kr||||0|0|bob|bob|35|2|0|0|kr||||0|0|");
    // BO finds bob, so part of the name is enough and the case of the letters does not matter.
    QTest::newRow("search by English name")
        << 1 << 29 << QByteArray("|2|BO|") << 1 << QByteArray("|0|1|bob|bob|35|2|0|0|kr||||0|0|");
    // Two, because replies() logs in both alice and bob before it asks.
    QTest::newRow("total users") << 1 << 31 << QByteArray() << 1 << QByteArray("|2|");
    QTest::newRow("point transfer")
        << 1 << 51 << QByteArray("|bob|500|") << 1 << QByteArray("500 points sent to bob");
    QTest::newRow("profile")
        << 7 << 2 << QByteArray("|bob|") << 1
        << QByteArray("|bob|bob|Member bob|35|2|0|kr|kr|0|k||12345||bob@quib.test||04001|"
                      "02-000-0000||Seoul||123|");
    // The 3 from the end of the request comes back as the first field of the record.
    QTest::newRow("chat-name record of a member here")
        << 7 << 1 << QByteArray("|bob|3|") << 1
        << QByteArray("|3|bob|bob||35|2|0||kr||||12345|3|1|2|1|0|4|5|0|1|9|1|7|1500|00030001 "
                      "002,2||20261201093000|||305|");
    QTest::newRow("record of an absent member")
        << 7 << 1 << QByteArray("|carol|1|") << 0 << QByteArray("|203|no such member|");
    QTest::newRow("own information changed")
        << 7 << 3 << QByteArray("|alice||pw1234|||||||") << 1 << QByteArray();
    QTest::newRow("record reset") << 7 << 13 << QByteArray() << 1 << QByteArray();
    QTest::newRow("friend added") << 1 << 7 << QByteArray("|bob|1||") << 1 << QByteArray();
    QTest::newRow("blacklist entry deleted") << 1 << 44 << QByteArray("|bob|") << 1 << QByteArray();
}

void TestHallServices::replies()
{
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QFETCH(QByteArray, reply);
    auto alice = login("alice");
    auto bob = login("bob");
    QVERIFY(alice && bob);
    alice->send(major, minor, body);
    const auto got = alice->waitFor(major, minor);
    QVERIFY(got);
    QCOMPARE(got->Status, status);
    QCOMPARE(got->Body, reply);
}

void TestHallServices::searchSaysWhereTheMemberIs()
{
    auto alice = login("alice");
    auto bob = login("bob");
    QVERIFY(alice && bob);
    // The major of hall frames depends on the hall, so it is asked for and not written in.
    const qint32 major = m_hall->majorOfHall(1);
    bob->send(major, 1, "|1|");
    QVERIFY(bob->waitFor(major, 1));
    bob->send(major, 8, "|1|30||");
    QVERIFY(bob->waitFor(major, 8));
    alice->send(1, 12, "|bob|");
    const auto got = alice->waitFor(1, 12);
    QVERIFY(got);
    // The last two fields are hall and room: 1 and 30 here, but 0 and 0 in the replies table,
    // where bob has entered nothing.
    QCOMPARE(got->Body, QByteArray("|bob|bob|35|2|0|0|kr||||1|30|"));
}

// The changed data is the next profile's; the log never shows the password.
void TestHallServices::ownDataComesBackInTheProfile()
{
    auto alice = login("alice");
    QVERIFY(alice);
    alice->send(7, 3, "|alice|Alice Kim|pw1234|02-1|04002|Busan|a@k||4|");
    QVERIFY(alice->waitFor(7, 3));
    alice->send(7, 2, "|alice|");
    const auto got = alice->waitFor(7, 2);
    QVERIFY(got);
    // The reply has its own field order: the password and mail address come before 04002 and 02-1,
    // though they were sent around them. Fields the request does not carry, such as 35 and kr,
    // keep their former values.
    QCOMPARE(got->Body, QByteArray("|alice|alice|Alice Kim|35|2|0|kr|kr|0|k||12345|pw1234|a@k||"
                                   "04002|02-1||Busan||123|"));
    // The lines are joined so that one search covers the whole log; the change itself must still
    // be recorded, without its value.
    QVERIFY(!m_log.join('\n').contains("pw1234"));
    QVERIFY(m_log.join('\n').contains("alice changed the data and password of alice"));
}

void TestHallServices::memoReachesItsRecipient()
{
    auto alice = login("alice");
    auto bob = login("bob");
    QVERIFY(alice && bob);
    alice->send(1, 5, "|bob|hello|");
    QVERIFY(alice->waitFor(1, 5));
    const auto arrived = bob->waitFor(1, 6);
    QVERIFY(arrived);
    // The notice names the sender but has no text; the text comes only with the memo box.
    QCOMPARE(arrived->Body, QByteArray("|alice|alice|||"));

    // A memo to a member who is not here waits for him too.
    bob->send(1, 5, "|carol|later|");
    QVERIFY(bob->waitFor(1, 5));
    // The memo box delivers what waits, once.
    bob->send(1, 4, "");
    const auto list = bob->waitFor(1, 4);
    QVERIFY(list);
    const QStringList fields = QString::fromUtf8(list->Body).split('|');
    // An empty field, the count, twelve fields for the one memo and an empty field at the end make
    // 15.
    QCOMPARE(fields.size(), 1 + 1 + 12 + 1);
    QCOMPARE(fields.at(1), QString("1"));
    QVERIFY2(QRegularExpression("^\\d{14}$").match(fields.at(2)).hasMatch(), list->Body);
    // Field 2 is the 14-digit time, checked by shape above. These twelve are the memo's other
    // eleven fields, from the sender to the text, and the empty one after the last bar.
    QCOMPARE(fields.mid(3, 12),
             QStringList({"alice", "", "alice", "", "", "", "alice", "", "", "", "hello", ""}));
    bob->send(1, 4, "");
    // The first request emptied the box, so the same request now finds nothing.
    QCOMPARE(bob->waitFor(1, 4)->Body, QByteArray("|0|"));
    auto carol = login("carol");
    QVERIFY(carol);
    carol->send(1, 4, "");
    // Carol logs in only now, so the memo must have been kept for her since bob sent it.
    QVERIFY(carol->waitFor(1, 4)->Body.endsWith("|bob||bob||||bob||||later|"));
}

// alice lists bob with the alarm on and sees where he is; bob's own list
// stays empty, and alice hears of bob's next connection.
void TestHallServices::friendListsAreKeptPerMember()
{
    auto alice = login("alice");
    auto bob = login("bob");
    QVERIFY(alice && bob);
    bob->send(5, 1, "|1|");
    QVERIFY(bob->waitFor(5, 1));
    QCOMPARE(answer(*alice, 7, "|bob|1|go partner|"), QByteArray());
    // The group 1|1|1|0 starts with the alarm and ends with hall 1 and room 0, as bob has entered
    // the hall but no room.
    QCOMPARE(answer(*alice, 10, ""), QByteArray("|1|bob|bob|35||||kr||||1|1|1|0||go partner|"));
    // 1/8 changes the entry already there: the alarm goes from 1 to 0 and the note is replaced,
    // while the list still has one row.
    QCOMPARE(answer(*alice, 8, "|bob|0|rival|"), QByteArray());
    QCOMPARE(answer(*alice, 10, ""), QByteArray("|1|bob|bob|35||||kr||||0|1|1|0||rival|"));
    QCOMPARE(answer(*bob, 10, ""), QByteArray("|0|"));

    // The alarm goes on again, since the notice awaited below depends on it.
    answer(*alice, 8, "|bob|1|rival|");
    bob.reset();
    // The server has to drop the old connection first; otherwise the new login would meet a bob
    // who is still there.
    QTRY_VERIFY_WITH_TIMEOUT(!m_hall->client("bob"), 5000);
    auto again = login("bob");
    QVERIFY(again);
    // The list request after the new login is what sets off the notice to alice, so its own answer
    // is not checked.
    answer(*again, 10, "");
    const auto notice = alice->waitFor(1, 11);
    QVERIFY(notice);
    QCOMPARE(notice->Body, QByteArray("|bob|bob|kr|"));
    // A second list request of the same connection tells no one again; a
    // notice would come before the reply to a later request of alice's.
    answer(*again, 10, "");
    answer(*alice, 31, "");
    // The first notice was taken out by waitFor, so one found here would be a second.
    QVERIFY(std::none_of(alice->got.cbegin(), alice->got.cend(),
                         [](const TRRUrl& url) { return url.Minor == 11; }));

    QCOMPARE(answer(*alice, 9, "|bob|"), QByteArray());
    QCOMPARE(answer(*alice, 10, ""), QByteArray("|0|"));
    // Carol was never added, so there is no entry to change. The status is read here, which
    // answer() would not give.
    alice->send(1, 8, "|carol|0||");
    const auto refused = alice->waitFor(1, 8);
    QVERIFY(refused);
    QCOMPARE(refused->Status, 0);
}

void TestHallServices::blackListRefusalReachesTheRefused()
{
    auto alice = login("alice");
    auto bob = login("bob");
    QVERIFY(alice && bob);
    QCOMPARE(answer(*bob, 42, "|alice|0|spam|"), QByteArray());
    // The same row layout as a friend list, with hall 0, as alice has entered none.
    QCOMPARE(answer(*bob, 45, ""), QByteArray("|1|alice|alice|35||||kr||||0|1|0|0||spam|"));
    bob->send(1, 46, "|alice|1|");
    const auto refusal = alice->waitFor(1, 46);
    QVERIFY(refusal);
    // Bob names alice in the request; what reaches her names bob, so she learns who refused her.
    QCOMPARE(refusal->Body, QByteArray("|bob|"));
}

void TestHallServices::consolePushes_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("minor");
    QTest::addColumn<QByteArray>("body");

    // The text after the command word goes out unchanged between two bars, its leading 2 included.
    QTest::newRow("broadcast") << "broadcast 2Server restarts at noon" << 28
                               << QByteArray("|2Server restarts at noon|");
    QTest::newRow("promotion") << "broadcast 3,bob,Bob,k,35" << 28
                               << QByteArray("|3,bob,Bob,k,35|");
    QTest::newRow("invitation to a chat room")
        << "invite 1 12 009000 carol" << 19
        << QByteArray("|1|12||carol|carol||35|carol|Come and watch|009000|");
    // Type and sender may be left out; they then become 002000 and operator, where the row above
    // gives 009000 and carol.
    QTest::newRow("invitation with the defaults")
        << "invite 1 12" << 19
        << QByteArray("|1|12||operator|operator||35|operator|Come and watch|002000|");
    // Without a number the command sends the count of connected clients, which is 1 as only alice
    // is logged in.
    QTest::newRow("total of the clients") << "total" << 31 << QByteArray("|1|");
    QTest::newRow("total given") << "total 1234" << 31 << QByteArray("|1234|");
    QTest::newRow("a memo left for the member")
        << "memo PointAdmin 500 points" << 6 << QByteArray("|PointAdmin|PointAdmin|||");
}

void TestHallServices::consolePushes()
{
    QFETCH(QString, command);
    QFETCH(int, minor);
    QFETCH(QByteArray, body);
    auto alice = login("alice");
    QVERIFY(alice);
    // The rows hold the bare commands; the prefix directs each to alice.
    m_hall->runCommand("@alice " + command);
    const auto got = alice->waitFor(1, minor);
    QVERIFY(got);
    QCOMPARE(got->Body, body);
    // The push only announces a memo, so its text is fetched from the box as a member would do it.
    if (minor == 6) {
        alice->send(1, 4, "");
        QVERIFY(alice->waitFor(1, 4)->Body.endsWith("|500 points|"));
    }
}

void TestHallServices::teachingSeries()
{
    auto alice = login("alice");
    QVERIFY(alice);
    // She is logged in but has entered no hall, so the command opens nothing and says so in the
    // log.
    m_hall->runCommand("teach 2");
    QVERIFY(m_log.contains("alice is in no hall"));

    alice->send(5, 1, "|1|");
    QVERIFY(alice->waitFor(5, 1));
    m_hall->runCommand("teach 7 201");
    // COUNT 7 and FIRST 201 give rooms 201 to 207. waitFor returns the oldest 5/7 frame, so they
    // must also arrive in rising order.
    for (int room = 201; room <= 207; ++room) {
        const auto got = alice->waitFor(5, 7);
        QVERIFY(got);
        // The titles count from 1 whatever the first room is: room 203 is Teaching 3, from 203 -
        // 200.
        QCOMPARE(
            got->Body,
            QStringLiteral("|1|5|%1|Teaching %2||002000|").arg(room).arg(room - 200).toLatin1());
    }
    // A count of 0 is turned down with the usage line.
    m_hall->runCommand("teach 0");
    QVERIFY(m_log.contains("usage: teach [COUNT [FIRST]]"));
}

QTEST_MAIN(TestHallServices)
#include "tst_hallservices.moc"
