#include "HallGames.h"
#include "RawHallMember.h"

#include <QTest>
#include <memory>

namespace {

constexpr qint32 K = 5; // the room major of hall 1
constexpr int kRoom = 40;

QStringList Column(char letter)
{
    QStringList points;
    for (int row = 0; row < 19; ++row)
        points << QString(QLatin1Char(letter)) + QChar(u'a' + row);
    return points;
}

// A black wall down column j and a white one down column k, with a white
// stone left in black's side at cc and a black one in white's at pp.
QStringList FixedGame()
{
    const QStringList black = Column('j') << QStringLiteral("pp");
    const QStringList white = Column('k') << QStringLiteral("cc");
    QStringList moves;
    for (qsizetype i = 0; i < black.size(); ++i)
        moves << black[i] << white[i];
    return moves;
}

// The grid of the fixed game with both stray stones dead: nine columns of
// black's, the walls nobody's, eight columns of white's.
QString WallsGrid()
{
    return QString(171, QLatin1Char('1')) + QString(38, QLatin1Char('0')) +
           QString(152, QLatin1Char('2'));
}

} // namespace

// The hall mode's counting between the two players of a room and an observer.
class TestHallCounting : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void countRequest_data();
    void countRequest();
    void wholeCounting();
    void refusalsAndTheSecondRound();
    void marksReachTheOthers();

private:
    // Both players and the observer in the room, the fixed game on the board.
    bool seatPlayers();
    // The count request from black, agreed by white.
    void startCounting();
    // One side's dead stones sent and accepted; the accepted outcome.
    QString agreeDeadStones(RawHallMember& sender, RawHallMember& other, const QString& tail);

    std::unique_ptr<TestServer> m_server;
    std::unique_ptr<HallServer> m_hall;
    std::unique_ptr<RawHallMember> m_black;
    std::unique_ptr<RawHallMember> m_white;
    std::unique_ptr<RawHallMember> m_observer;
};

void TestHallCounting::init()
{
    m_server = std::make_unique<TestServer>();
    QVERIFY(m_server->listen());
    m_hall = std::make_unique<HallServer>(m_server.get());
    m_hall->setLogSink([](const QString&) {});
    QVERIFY(seatPlayers());
}

void TestHallCounting::cleanup()
{
    m_observer.reset();
    m_white.reset();
    m_black.reset();
    m_hall.reset();
    m_server.reset();
}

bool TestHallCounting::seatPlayers()
{
    m_black = JoinHallRoom(this, *m_server, *m_hall, "kim", kRoom);
    m_white = JoinHallRoom(this, *m_server, *m_hall, "lee", kRoom);
    m_observer = JoinHallRoom(this, *m_server, *m_hall, "park", kRoom);
    if (!m_black || !m_white || !m_observer)
        return false;
    PreparedGame& game = HallGameOf(1, kRoom);
    game = PreparedGame();
    game.blackId = "kim";
    game.whiteId = "lee";
    game.moves = FixedGame();
    m_hall->findRoom(1, kRoom)->state = 1;
    return true;
}

void TestHallCounting::startCounting()
{
    m_black->send(K, 37, "|1|40|", kRoom);
    QCOMPARE(m_white->bodyOf(K, 38), QString("|1|40|"));
    m_white->send(K, 38, "|1|40|1|", kRoom);
    for (RawHallMember* m : {m_black.get(), m_white.get(), m_observer.get()})
        QCOMPARE(m->bodyOf(K, 37), QString("|1|40|1|"));
    QCOMPARE(m_hall->findRoom(1, kRoom)->state, 4);
}

QString TestHallCounting::agreeDeadStones(RawHallMember& sender, RawHallMember& other,
                                          const QString& tail)
{
    sender.send(K, 50, "|1|40|" + tail, kRoom);
    if (!other.waitFor(K, 51))
        return "(no question)";
    other.send(K, 51, "|1|40|1|", kRoom);
    const QString outcome = m_observer->bodyOf(K, 50);
    if (sender.bodyOf(K, 50) != outcome || other.bodyOf(K, 50) != outcome)
        return "(not the same to everyone)";
    return outcome;
}

void TestHallCounting::countRequest_data()
{
    QTest::addColumn<bool>("blackAsks");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("state");
    QTest::newRow("black asks, white agrees") << true << 1 << 4;
    QTest::newRow("white asks, black refuses") << false << 0 << 1;
}

void TestHallCounting::countRequest()
{
    QFETCH(bool, blackAsks);
    QFETCH(int, answer);
    QFETCH(int, state);
    RawHallMember& asker = blackAsks ? *m_black : *m_white;
    RawHallMember& asked = blackAsks ? *m_white : *m_black;

    // Only the player who was asked answers.
    asker.send(K, 37, "|1|40|", kRoom);
    QCOMPARE(asked.bodyOf(K, 38), QString("|1|40|"));
    asker.send(K, 38, "|1|40|1|", kRoom);
    m_observer->send(K, 38, "|1|40|1|", kRoom);
    asked.send(K, 38, QStringLiteral("|1|40|%1|").arg(answer), kRoom);
    const QString outcome = QStringLiteral("|1|40|%1|").arg(answer);
    for (RawHallMember* m : {m_black.get(), m_white.get(), m_observer.get()})
        QCOMPARE(m->bodyOf(K, 37), outcome);
    QVERIFY(!asker.hasGot(K, 38));
    QVERIFY(!m_observer->hasGot(K, 37));
    QCOMPARE(m_hall->findRoom(1, kRoom)->state, state);
}

void TestHallCounting::wholeCounting()
{
    startCounting();
    // Black finishes first with the white stone at cc.
    QCOMPARE(agreeDeadStones(*m_black, *m_white, "1|cc"), QString("|1|40|1|W|1|cc|"));
    QVERIFY(!m_black->hasGot(K, 54));

    // White then sends a seki point first and the black stone at pp.
    m_white->send(K, 52, "|1|40|1|ss", kRoom);
    QCOMPARE(m_black->bodyOf(K, 53), QString("|1|40|1|ss|"));
    m_black->send(K, 53, "|1|40|1|", kRoom);
    for (RawHallMember* m : {m_black.get(), m_white.get(), m_observer.get()})
        QCOMPARE(m->bodyOf(K, 52), QString("|1|40|1|1|ss|"));
    QCOMPARE(agreeDeadStones(*m_white, *m_black, "1|pp"), QString("|1|40|1|B|1|pp|"));

    // Black 171 and one prisoner, white 151 (ss is seki) and one, komi 6.5.
    QString grid = WallsGrid();
    grid[18 * 19 + 18] = QLatin1Char('0');
    const QString figures = "|1|40|RE[B+13.5]|" + grid + "|171|151|1|1|6.5|0.0|";
    QCOMPARE(m_black->bodyOf(K, 54), figures);
    QCOMPARE(m_white->bodyOf(K, 54), figures);

    m_black->send(K, 55, "|1|40|1|", kRoom);
    QTest::qWait(50);
    QVERIFY(!m_white->hasGot(K, 55));
    m_white->send(K, 55, "|1|40|1|", kRoom);
    for (RawHallMember* m : {m_black.get(), m_white.get(), m_observer.get()})
        QCOMPARE(m->bodyOf(K, 55), "|1|40|1|RE[B+13.5]|" + grid + "|");
    QCOMPARE(m_hall->findRoom(1, kRoom)->state, 5);
    QCOMPARE(HallGameOf(1, kRoom).result, QString("RE[B+13.5]"));
    // The questions went to the players alone.
    for (const qint32 minor : {51, 53, 54})
        QVERIFY2(!m_observer->hasGot(K, minor), qPrintable(QString::number(minor)));
}

void TestHallCounting::refusalsAndTheSecondRound()
{
    startCounting();
    // White refuses black's dead stones; black sends them again.
    m_black->send(K, 50, "|1|40|1|cc", kRoom);
    QCOMPARE(m_white->bodyOf(K, 51), QString("|1|40|W|1|cc|"));
    m_white->send(K, 51, "|1|40|0|", kRoom);
    for (RawHallMember* m : {m_black.get(), m_white.get(), m_observer.get()})
        QCOMPARE(m->bodyOf(K, 50), QString("|1|40|0|W|1|cc|"));
    QCOMPARE(agreeDeadStones(*m_black, *m_white, "1|cc"), QString("|1|40|1|W|1|cc|"));
    QCOMPARE(agreeDeadStones(*m_white, *m_black, "1|pp"), QString("|1|40|1|B|1|pp|"));
    const QString first = "|1|40|RE[B+12.5]|" + WallsGrid() + "|171|152|1|1|6.5|0.0|";
    QCOMPARE(m_white->bodyOf(K, 54), first);
    QCOMPARE(m_black->bodyOf(K, 54), first);

    // Black refuses the figures: marking starts again, white's later yes
    // belongs to nothing.
    m_black->send(K, 55, "|1|40|0|", kRoom);
    for (RawHallMember* m : {m_black.get(), m_white.get(), m_observer.get()})
        QCOMPARE(m->bodyOf(K, 55), QString("|1|40|0||"));
    m_white->send(K, 55, "|1|40|1|", kRoom);
    QCOMPARE(m_hall->findRoom(1, kRoom)->state, 4);

    // This time black marks nothing, so the white stone at cc stands in
    // black's side, which is then nobody's.
    QCOMPARE(agreeDeadStones(*m_black, *m_white, "0||"), QString("|1|40|1|W|0|"));
    QCOMPARE(agreeDeadStones(*m_white, *m_black, "1|pp"), QString("|1|40|1|B|1|pp|"));
    QString grid = WallsGrid();
    grid.replace(0, 171, QString(171, QLatin1Char('0')));
    const QString second = "|1|40|RE[W+159.5]|" + grid + "|0|152|0|1|6.5|0.0|";
    QCOMPARE(m_black->bodyOf(K, 54), second);
    QVERIFY(!m_white->hasGot(K, 55));
    m_white->send(K, 55, "|1|40|1|", kRoom);
    m_black->send(K, 55, "|1|40|1|", kRoom);
    QCOMPARE(m_observer->bodyOf(K, 55), "|1|40|1|RE[W+159.5]|" + grid + "|");
    QCOMPARE(m_hall->findRoom(1, kRoom)->state, 5);
}

void TestHallCounting::marksReachTheOthers()
{
    startCounting();
    // The black player's marks are white stones, the white player's black ones.
    m_black->send(K, 18, "|1|40|1|1|cc", kRoom);
    QCOMPARE(m_white->bodyOf(K, 18), QString("|1|40|W|1|1|cc|"));
    QCOMPARE(m_observer->bodyOf(K, 18), QString("|1|40|W|1|1|cc|"));
    m_white->send(K, 18, "|1|40|3|1|ss", kRoom);
    QCOMPARE(m_black->bodyOf(K, 18), QString("|1|40|B|3|1|ss|"));
    m_white->send(K, 18, "|1|40|2|0|", kRoom);
    QCOMPARE(m_black->bodyOf(K, 18), QString("|1|40|B|2|0|"));
    QCOMPARE(m_observer->bodyOf(K, 18), QString("|1|40|B|3|1|ss|"));
    QCOMPARE(m_observer->bodyOf(K, 18), QString("|1|40|B|2|0|"));
    QVERIFY(!m_black->hasGot(K, 18));

    // An observer who comes in later asks for what is marked.
    m_observer->got.clear();
    m_observer->send(K, 18, "|1|40|5|0|", kRoom);
    QCOMPARE(m_observer->bodyOf(K, 18), QString("|1|40|W|1|1|cc|"));
    QCOMPARE(m_observer->bodyOf(K, 18), QString("|1|40|B|2|0|"));
    QCOMPARE(m_observer->bodyOf(K, 18), QString("|1|40|B|3|1|ss|"));
    QVERIFY(!m_white->hasGot(K, 18));
}

QTEST_MAIN(TestHallCounting)
#include "tst_hallcounting.moc"
