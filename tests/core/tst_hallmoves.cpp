/*
 * Checks which side may open a game in a room, and that an accepted move reaches both players.
 * Each data row runs firstMove() with its own server, hall and two members; the test fills in the
 * game record, then sends a move out of turn, the opening move and the answer, in that order.
 */
#include "HallGames.h"
#include "RawHallMember.h"

#include <QTest>
#include <memory>

namespace {

constexpr qint32 K = 5; // the room major of hall 1
constexpr int kRoom = 41;

} // namespace

// The hall mode's moves between the two players of a room.
class TestHallMoves : public QObject
{
    Q_OBJECT
private slots:
    void firstMove_data();
    void firstMove();
};

void TestHallMoves::firstMove_data()
{
    QTest::addColumn<QString>("handicap");
    QTest::addColumn<bool>("blackFirst");
    QTest::newRow("even game: black") << QString() << true;
    QTest::newRow("after handicap stones: white") << "[dd][pp]" << false;
}

void TestHallMoves::firstMove()
{
    QFETCH(QString, handicap);
    QFETCH(bool, blackFirst);
    TestServer server;
    QVERIFY(server.listen());
    HallServer hall(&server);
    hall.setLogSink([](const QString&) {});
    auto black = JoinHallRoom(this, server, hall, "kim", kRoom);
    auto white = JoinHallRoom(this, server, hall, "lee", kRoom);
    QVERIFY(black && white);
    // This is a reference, so filling it in prepares the record itself, and the moves read at the
    // end are those stored there.
    PreparedGame& game = HallGameOf(1, kRoom);
    game = PreparedGame();
    game.blackId = "kim";
    game.whiteId = "lee";
    game.handicap = handicap;

    // The side out of turn is refused; the other's move reaches both.
    RawHallMember& first = blackFirst ? *black : *white;
    RawHallMember& second = blackFirst ? *white : *black;
    const QString firstMove = blackFirst ? "B[qd]" : "W[qd]";
    const QString secondMove = blackFirst ? "W[dq]" : "B[dq]";
    // Counted before sending: the wait ends once the refused frame has come in, so it is handled
    // ahead of the opening move.
    const int before = int(server.frames().size());
    second.send(K, 32, "|1|41|" + secondMove + "|1800|", kRoom);
    QVERIFY(server.waitForFrames(before + 1));
    first.send(K, 32, "|1|41|" + firstMove + "|1800|", kRoom);
    // The third field numbers the moves. It is 1 here and 2 for the answer, so the refused move
    // was not counted.
    QCOMPARE(second.bodyOf(K, 32), "|1|41|1|" + firstMove + "|1800|");
    QCOMPARE(first.bodyOf(K, 32), "|1|41|1|" + firstMove + "|1800|");
    second.send(K, 32, "|1|41|" + secondMove + "|1790|", kRoom);
    QCOMPARE(first.bodyOf(K, 32), "|1|41|2|" + secondMove + "|1790|");
    // The record keeps the points without the colour: B[qd] or W[qd] is stored as qd.
    QCOMPARE(game.moves, (QStringList{"qd", "dq"}));
}

QTEST_MAIN(TestHallMoves)
#include "tst_hallmoves.moc"
