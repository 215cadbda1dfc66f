/*
 * Tests the bookkeeping of a game review: which stones to place or take back when stepping through
 * a record, which variation stones lie on top, and who may direct. ReviewRecord keeps the host and
 * the variation, while the place in the record is Current in the caller's TMoveList, which Start,
 * Next, Previous and State change. Calls therefore build on one another, and tests check Current
 * as well as the returned ReviewBoard. Slots in the list include the handicap stones; the move
 * numbers in messages and those typed by the director leave them out.
 */
#include "model/ReviewRecord.h"
#include "model/RoomMessages.h"

#include <QTest>

namespace {

// A record of the given handicap stones followed by moves on row 0.
TMoveList Record(int handicap, int moves)
{
    TMoveList list;
    list.Reset(handicap);
    // Numbering starts at 1, and the handicap stones take the first slots. No two moves share a
    // point: move 5 goes to column 5, row 1 and move 20 to column 1, row 2. Even moves get colour
    // 4, odd ones 2.
    for (int i = 1; i <= handicap + moves; ++i)
        list.Store(i, i % 19, i / 19 + 1, i % 2 == 0 ? 4 : 2);
    return list;
}

} // namespace

class TestReviewRecord : public QObject
{
    Q_OBJECT
private slots:
    void startWithoutMovesPlacesNothing();
    void previousAfterAStepBeyondTheRecord();
    void variationStopsAtTheRecordSize();
    void lateEntrantCountsTheHandicap_data();
    void lateEntrantCountsTheHandicap();
    void buttonsFollowTheHostAndTheVariation();
    void hostCandidates_data();
    void hostCandidates();
    void directorsSteps_data();
    void directorsSteps();
};

void TestReviewRecord::startWithoutMovesPlacesNothing()
{
    ReviewRecord review;
    TMoveList moves = Record(3, 0);
    const ReviewBoard board = review.Start(moves);
    QVERIFY(board.clear);
    QVERIFY(board.stones.isEmpty());
    // The slot after the three handicap stones, where a first move would be; the record has none
    // there, so no stone is returned.
    QCOMPARE(moves.Current, 4);
}

// Current may stand one past the last move. Going back from 6 to 5 takes nothing off the board;
// only the step from 5 to 4 removes a stone.
void TestReviewRecord::previousAfterAStepBeyondTheRecord()
{
    ReviewRecord review;
    TMoveList moves = Record(0, 5);
    QVERIFY(review.Next(6, moves).stones.isEmpty());
    QCOMPARE(moves.Current, 6);
    // Nothing was placed for move 6, so nothing is taken back for it.
    QCOMPARE(review.Previous(moves).takeBack, 0);
    QCOMPARE(moves.Current, 5);
    QCOMPARE(review.Previous(moves).takeBack, 1);
    QCOMPARE(moves.Current, 4);
}

void TestReviewRecord::variationStopsAtTheRecordSize()
{
    ReviewRecord review;
    TMoveList moves = Record(0, 10);
    // Leaves room for exactly two variation stones, since they are numbered on from Current. The
    // third would exceed the capacity and must change neither the count nor the buttons.
    moves.Current = TMoveList::kCapacity - 2;
    QCOMPARE(review.Stone("B[aa]", moves).variations.size(), 1);
    QCOMPARE(review.Stone("W[ab]", moves).variations.size(), 1);
    QCOMPARE(review.Variation.Count, TMoveList::kCapacity);
    const ReviewBoard refused = review.Stone("B[ac]", moves);
    QVERIFY(refused.variations.isEmpty());
    QVERIFY(!refused.updateButtons);
    QCOMPARE(review.VariationCount, 2);
    QVERIFY(review.Stone("B[zz]", moves).variations.isEmpty());
}

void TestReviewRecord::lateEntrantCountsTheHandicap_data()
{
    QTest::addColumn<int>("handicap");
    QTest::addColumn<int>("move");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("stones");
    QTest::newRow("even") << 0 << 4 << 4 << 4;
    QTest::newRow("two stones") << 2 << 4 << 6 << 6;
    // 2 + 9 = 11 lies past the ten stored stones, so Current is held at 10 and no stones are
    // returned.
    QTest::newRow("beyond the record") << 2 << 9 << 10 << 0;
    // Adding the handicap to this number would overflow an int, so the limit has to be applied
    // without forming the sum.
    QTest::newRow("step of 2^31-1 with handicap") << 2 << 2147483647 << 10 << 0;
}

// Someone who enters during a review gets the whole state in one message: the host, the move
// reached and the variation stones. With two handicap stones, move 4 means slot 6, and the two
// variation stones are numbered 7 and 8.
void TestReviewRecord::lateEntrantCountsTheHandicap()
{
    QFETCH(int, handicap);
    QFETCH(int, move);
    QFETCH(int, current);
    QFETCH(int, stones);
    ReviewRecord review;
    TMoveList moves = Record(handicap, 8);
    const ReviewBoard board =
        review.State(RoomMessages::ReadReviewState(
                         QStringLiteral("|1|30|sente|sente||%1|2|;W[jj];B[kk]|").arg(move)),
                     moves);
    QCOMPARE(moves.Current, current);
    QCOMPARE(board.stones.size(), stones);
    QCOMPARE(board.variations.size(), 2);
    QCOMPARE(board.variations[0].number, current + 1);
    QCOMPARE(board.variations[1].number, current + 2);
    QCOMPARE(review.HostId, QString("sente"));
    QCOMPARE(review.Variation.Count, current + 2);
}

// Only the host gets buttons. In the middle of the record both directions are open; a variation
// stone shuts forward but leaves back, and redrawing at move 3 drops the variation and opens
// forward again.
void TestReviewRecord::buttonsFollowTheHostAndTheVariation()
{
    ReviewRecord review;
    review.SetHost("kim", "kim", "");
    TMoveList moves = Record(0, 5);
    moves.Current = 3;
    QVERIFY(!review.Buttons("gote").back && !review.Buttons("gote").forward);
    QVERIFY(review.Buttons("kim").back && review.Buttons("kim").forward);
    review.Stone("B[jj]", moves);
    QVERIFY(review.Buttons("kim").back && !review.Buttons("kim").forward);
    review.Redraw(3, moves);
    QCOMPARE(review.VariationCount, 0);
    QVERIFY(review.Buttons("kim").forward);
}

// The list holds the black player, then the white one, then the observers, without the director.
// White is left out when away or when a simultaneous game is renegotiated. White is preselected if
// listed, otherwise the first row, which is black in these cases.
void TestReviewRecord::hostCandidates_data()
{
    QTest::addColumn<QString>("ownId");
    QTest::addColumn<bool>("whitePresent");
    QTest::addColumn<bool>("simulRenegotiation");
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QString>("preselected");
    QTest::newRow("an observer directs: both players first, the white one chosen")
        << "kim" << true << false << QStringList{"sente", "gote", "obs"} << "gote";
    QTest::newRow("a simultaneous game renegotiated: not the white player")
        << "kim" << true << true << QStringList{"sente", "obs"} << "sente";
    QTest::newRow("the white player is away")
        << "kim" << false << false << QStringList{"sente", "obs"} << "sente";
    QTest::newRow("the black player directs")
        << "sente" << true << false << QStringList{"gote", "obs"} << "gote";
    QTest::newRow("the white player directs a renegotiated game")
        << "gote" << true << true << QStringList{"sente", "obs"} << "sente";
}

void TestReviewRecord::hostCandidates()
{
    QFETCH(QString, ownId);
    QFETCH(bool, whitePresent);
    QFETCH(bool, simulRenegotiation);
    QFETCH(QStringList, ids);
    QFETCH(QString, preselected);
    RoomRecord room;
    room.Info.Black.Id = "sente";
    room.Info.Black.Present = 1;
    room.Info.White.Id = "gote";
    room.Info.White.Present = whitePresent ? 1 : 0;
    for (const QString& id : {QStringLiteral("obs"), QStringLiteral("kim")}) {
        TObserver o;
        o.Name = o.Id = id;
        room.Observers.append(o);
    }
    const ReviewHostCandidates c = ReviewHostCandidatesOf(room, ownId, simulRenegotiation);
    QStringList got;
    for (const ReviewHostCandidate& r : c.rows)
        got << r.id;
    // This id is always among the observers, so it belongs at the end of the expected list unless
    // it is the director's own. The data rows leave it out.
    if (ownId != "kim")
        ids.append("kim");
    QCOMPARE(got, ids);
    QCOMPARE(c.preselected, preselected);
}

void TestReviewRecord::directorsSteps_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("ownId");
    QTest::addColumn<int>("handicap");
    QTest::addColumn<int>("typed");
    QTest::addColumn<QString>("stone");
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("goTo");
    // A cell must have exactly the type of its column, so the state is held as a plain int.
    const int review = RoomStates::Review;
    QTest::newRow("director") << review << "sente" << 0 << 5 << "W[dp]" << 8 << 5;
    // The list holds 3 + 8 = 11 stones, so the last move is 8, and typing 5 leads to 5 - 3 = 2.
    QTest::newRow("director of a handicap game")
        << review << "sente" << 3 << 5 << "W[dp]" << 8 << 2;
    // 2 - 3 would be negative; the result never drops below move 1 in these rows, as typing 0
    // without a handicap shows next.
    QTest::newRow("typed within the handicap") << review << "sente" << 3 << 2 << "W[dp]" << 8 << 1;
    QTest::newRow("another member") << review << "gote" << 0 << 0 << "" << 8 << 1;
    QTest::newRow("no review") << int(RoomStates::Over) << "sente" << 0 << 3 << "" << 8 << 3;
}

// A click places the director's stone in the review only; the buttons count
// the moves without the handicap stones.
void TestReviewRecord::directorsSteps()
{
    QFETCH(int, state);
    QFETCH(QString, ownId);
    QFETCH(int, handicap);
    QFETCH(int, typed);
    ReviewRecord review;
    review.SetHost("sente", "sente", "");
    const TMoveList moves = Record(handicap, 8);
    // Row 15 and column 3 become "dp", column letter first, and colour 4 becomes W. For anyone but
    // the host, or outside a review, the text is empty and there is nothing to send.
    QTEST(review.StoneToSend(state, ownId, 15, 3, 4), "stone");
    QTEST(ReviewRecord::LastMove(moves), "last");
    QTEST(ReviewRecord::TypedMove(typed, moves), "goTo");
}

QTEST_MAIN(TestReviewRecord)
#include "tst_reviewrecord.moc"
