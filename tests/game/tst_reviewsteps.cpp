/*
 * Runs the steps of a game review against a sender that writes down what it is asked to send, so
 * the tests compare plain text. A table row names the host of the review and one step; a fresh
 * game is built, the step runs, and the whole list of messages is compared, so an extra message
 * fails as surely as a missing one. Closing a review has its own test because its return value
 * matters too.
 */
#include "ExchangeFakes.h"
#include "model/ReviewSender.h"
#include "model/ReviewSteps.h"
#include "records/GameRecordText.h"

#include <QTest>

namespace {

// Each review message as "minor fields".
class ReviewLog final : public ReviewSender
{
public:
    void SendReviewRequest(const QString& ownId) override { sent << "60 " + ownId; }
    void SendReviewAnswer(int answer) override { sent << QStringLiteral("61 %1").arg(answer); }
    void SendReviewGoTo(int move) override { sent << QStringLiteral("68 %1").arg(move); }
    void SendReviewPrevious() override { sent << QStringLiteral("63"); }
    void SendReviewNext() override { sent << QStringLiteral("62"); }
    void SendReviewRedraw() override { sent << QStringLiteral("64"); }
    void SendReviewStone(const QString& stone) override { sent << "65 " + stone; }
    void SendReviewHostChange(int mode, const QString& userId) override
    {
        sent << QStringLiteral("66 %1 %2").arg(mode).arg(userId);
    }
    void SendReviewEnd() override { sent << QStringLiteral("67"); }
    void SendReviewStateRequest() override { sent << QStringLiteral("69"); }
    QStringList sent;
};

// kim's game of three handicap stones and five moves, under review.
struct ReviewedGame : ExchangeGame
{
    // An empty host skips SetHost, which gives the rows for requesting, joining and answering a
    // review that has no director.
    explicit ReviewedGame(const QString& host) : ExchangeGame(1)
    {
        TMoveList& moves = game.Record().Moves;
        moves.Reset(3);
        // Entries 1 to 3 are the handicap stones announced by Reset, 4 to 8 the five moves. The
        // move numbers expected in the table depend on this split.
        for (int i = 1; i <= 8; ++i)
            moves.Store(i, i, 3, i % 2 == 0 ? 4 : 2);
        info().RoomState = RoomStates::Review;
        if (!host.isEmpty())
            game.Review().SetHost(host, host, QString());
    }
    ReviewLog frames;
    // Members are built in the order they are declared, so frames has to stay above steps to exist
    // when it is handed over.
    ReviewSteps steps{game, frames};
};

using Step = std::function<void(ReviewSteps&)>;

} // namespace

class TestReviewSteps : public QObject
{
    Q_OBJECT
private slots:
    void stepsSend_data();
    void stepsSend();
    void closeEndsOnlyTheDirectorsReview();
};

void TestReviewSteps::stepsSend_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<Step>("step");
    QTest::addColumn<QStringList>("sent");
    const QString kim = QStringLiteral("kim");
    QTest::newRow("request") << QString() << Step([](ReviewSteps& s) { s.Request(); })
                             << QStringList{"60 kim"};
    QTest::newRow("state of the review joined")
        << QString() << Step([](ReviewSteps& s) { s.AskState(); }) << QStringList{"69"};
    QTest::newRow("first") << kim << Step([](ReviewSteps& s) { s.First(); }) << QStringList{"68 1"};
    QTest::newRow("previous") << kim << Step([](ReviewSteps& s) { s.Previous(); })
                              << QStringList{"63"};
    QTest::newRow("next") << kim << Step([](ReviewSteps& s) { s.Next(); }) << QStringList{"62"};
    QTest::newRow("redraw") << kim << Step([](ReviewSteps& s) { s.Redraw(); }) << QStringList{"64"};
    // The moves are counted without the three handicap stones.
    QTest::newRow("last") << kim << Step([](ReviewSteps& s) { s.Last(); }) << QStringList{"68 5"};
    // The typed number counts the handicap stones as well: 7 - 3 = 4.
    QTest::newRow("typed") << kim << Step([](ReviewSteps& s) { s.GoTo(7); }) << QStringList{"68 4"};
    // 0 - 3 falls below the first move, so the request is held at 1.
    QTest::newRow("typed nought") << kim << Step([](ReviewSteps& s) { s.GoTo(0); })
                                  << QStringList{"68 1"};
    // An SGF point gives the column first, with a standing for 0: the second argument 15 becomes p
    // and the first argument 3 becomes d.
    QTest::newRow("director's stone")
        << kim << Step([](ReviewSteps& s) { s.PlaceStone(3, 15, kSgfWhite); })
        << QStringList{"65 W[pd]"};
    QTest::newRow("another's stone")
        << "lee" << Step([](ReviewSteps& s) { s.PlaceStone(3, 15, kSgfBlack); }) << QStringList{};
    QTest::newRow("yes") << QString() << Step([](ReviewSteps& s) { s.Answer(true); })
                         << QStringList{"61 1"};
    QTest::newRow("no") << QString() << Step([](ReviewSteps& s) { s.Answer(false); })
                        << QStringList{"61 0"};
    // The number after 66 tells the hand-over messages apart: 1 accepts, 0 refuses, 2 offers.
    QTest::newRow("direction taken")
        << "lee" << Step([](ReviewSteps& s) { s.AnswerHandOver(true, "lee"); })
        << QStringList{"66 1 lee"};
    QTest::newRow("direction refused")
        << "lee" << Step([](ReviewSteps& s) { s.AnswerHandOver(false, "lee"); })
        << QStringList{"66 0 lee"};
    QTest::newRow("direction offered")
        << kim << Step([](ReviewSteps& s) { s.OfferDirection("park"); })
        << QStringList{"66 2 park"};
}

void TestReviewSteps::stepsSend()
{
    QFETCH(QString, host);
    QFETCH(Step, step);
    QFETCH(QStringList, sent);
    ReviewedGame g(host);
    step(g.steps);
    QCOMPARE(g.frames.sent, sent);
}

// Close returns true and sends 67 when kim, the member here, directs the review; with lee as
// director it returns false and sends nothing.
void TestReviewSteps::closeEndsOnlyTheDirectorsReview()
{
    ReviewedGame directed(QStringLiteral("kim"));
    QVERIFY(directed.steps.Close());
    QCOMPARE(directed.frames.sent, QStringList{"67"});
    ReviewedGame watched(QStringLiteral("lee"));
    QVERIFY(!watched.steps.Close());
    QCOMPARE(watched.frames.sent, QStringList{});
}

QTEST_GUILESS_MAIN(TestReviewSteps)
#include "tst_reviewsteps.moc"
