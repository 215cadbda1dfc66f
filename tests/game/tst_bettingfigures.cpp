/*
 * Pins down the rules of the betting display as tables of input and expected result, from the
 * largest bet and the bar lengths to the Korean texts and the server replies. Many rows sit on
 * either side of a limit, so moving that limit by one breaks a test. The bettor list goes through
 * two steps: the reply text is parsed into rows, which come out sorted by amount, and these can
 * then be sorted by a chosen column.
 */
#include "Sites.h"
#include "model/BettingFigures.h"
#include "model/BettingReplies.h"
#include "model/CaptionList.h"
#include "records/AvatarCodes.h"

#include <QTest>

using namespace BettingFigures;
using namespace BettingReplies;

class TestBettingFigures : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { SiteName = "quibbaduk"; }
    void maxBet_data();
    void maxBet();
    void bars_data();
    void bars();
    void reactions_data();
    void reactions();
    void blindPool_data();
    void blindPool();
    void steps_data();
    void steps();
    void moveLimits_data();
    void moveLimits();
    void texts();
    void avatarNames_data();
    void avatarNames();
    void bettorList_data();
    void bettorList();
    void sortColumns_data();
    void sortColumns();
    void bettingStatus();
};

void TestBettingFigures::maxBet_data()
{
    QTest::addColumn<qint64>("points");
    QTest::addColumn<qint64>("max");
    // Half of 1500 is 750, but up to 1000 may be bet while the balance covers it; from 2000 on,
    // half the balance decides.
    QTest::newRow("1500") << qint64(1500) << qint64(1000);
    // The half is cut to whole points: 1000, not 1000.5.
    QTest::newRow("2001, whole half") << qint64(2001) << qint64(1000);
    QTest::newRow("2000") << qint64(2000) << qint64(1000);
    QTest::newRow("999") << qint64(999) << qint64(999);
    QTest::newRow("1000") << qint64(1000) << qint64(1000);
    QTest::newRow("0") << qint64(0) << qint64(0);
    QTest::newRow("negative balance") << qint64(-5000) << qint64(0);
    QTest::newRow("large") << qint64(9000000000) << qint64(4500000000);
}

void TestBettingFigures::maxBet()
{
    QFETCH(qint64, points);
    QFETCH(qint64, max);
    QCOMPARE(MaxBet(points), max);
}

void TestBettingFigures::bars_data()
{
    QTest::addColumn<QString>("rate");
    QTest::addColumn<int>("position");
    // Positions count tenths of a percent, so the bar runs from 0 to 1000 and 62.5 becomes 625.
    QTest::newRow("one decimal") << "62.5" << 625;
    QTest::newRow("whole") << "100.0" << 1000;
    QTest::newRow("above 100 is held") << "150.0" << 1000;
    QTest::newRow("negative") << "-3" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("not a number") << "abc" << 0;
    // Qt reads this text as the number infinity, so it needs its own case: it gives 0, not the
    // 1000 of a rate above 100.
    QTest::newRow("infinite") << "inf" << 0;
}

void TestBettingFigures::bars()
{
    QFETCH(QString, rate);
    QFETCH(int, position);
    QCOMPARE(BarPosition(rate), position);
}

void TestBettingFigures::reactions_data()
{
    QTest::addColumn<int>("black");
    QTest::addColumn<int>("white");
    QTest::addColumn<QString>("blackVariant");
    QTest::addColumn<QString>("whiteVariant");
    QTest::newRow("equal bars: none") << 500 << 500 << ""
                                      << "";
    // The lead is the difference of the two bar positions. From 1 to 199 both sides get variant 1.
    QTest::newRow("lead of 1") << 501 << 500 << "1"
                               << "1";
    QTest::newRow("lead of 199") << 599 << 400 << "1"
                                 << "1";
    // 600 minus 400 is 200, the first lead with different pictures: 6 for the leader and 3 for the
    // other side.
    QTest::newRow("lead of exactly 200") << 600 << 400 << "6"
                                         << "3";
    // The same pair swapped, as white leads; 399 is the last lead before the 400 step.
    QTest::newRow("white leads by 399") << 300 << 699 << "3"
                                        << "6";
    QTest::newRow("lead of 400") << 700 << 300 << "8"
                                 << "9";
    QTest::newRow("lead of 600") << 800 << 200 << "4"
                                 << "5";
    // A lead of 1000 still uses the pair of the 600 step, swapped for white.
    QTest::newRow("everything on white") << 0 << 1000 << "5"
                                         << "4";
}

void TestBettingFigures::reactions()
{
    QFETCH(int, black);
    QFETCH(int, white);
    QFETCH(QString, blackVariant);
    QFETCH(QString, whiteVariant);
    const Reactions r = ReactionVariants(black, white);
    QCOMPARE(r.black, blackVariant);
    QCOMPARE(r.white, whiteVariant);
}

void TestBettingFigures::blindPool_data()
{
    QTest::addColumn<QString>("blind");
    QTest::addColumn<int>("move");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("covered");
    // Covering needs all three: marker 3, a move of at most 70 and a state such as 1 or 4; states
    // 5 and 7 uncover the pool.
    QTest::newRow("blind at move 70") << "3" << 70 << 1 << true;
    QTest::newRow("blind at move 71") << "3" << 71 << 1 << false;
    QTest::newRow("blind, counting") << "3" << 30 << 4 << true;
    QTest::newRow("blind, game over") << "3" << 30 << 5 << false;
    QTest::newRow("blind, review") << "3" << 30 << 7 << false;
    QTest::newRow("not blind") << "1" << 10 << 1 << false;
}

void TestBettingFigures::blindPool()
{
    QFETCH(QString, blind);
    QFETCH(int, move);
    QFETCH(int, state);
    QFETCH(bool, covered);
    QCOMPARE(BlindCovered(blind, move, state), covered);
}

void TestBettingFigures::steps_data()
{
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<qint64>("step");
    QTest::addColumn<qint64>("max");
    QTest::addColumn<qint64>("after");
    QTest::newRow("fits") << qint64(0) << qint64(100) << qint64(1000) << qint64(100);
    QTest::newRow("reaches the maximum")
        << qint64(900) << qint64(100) << qint64(1000) << qint64(1000);
    // 950 plus 100 is 1050, so the whole step is dropped; it is not cut to the 50 that would fit.
    QTest::newRow("would pass it") << qint64(950) << qint64(100) << qint64(1000) << qint64(950);
    QTest::newRow("1000000 over 500000")
        << qint64(0) << qint64(1000000) << qint64(500000) << qint64(0);
    QTest::newRow("maximum 0") << qint64(0) << qint64(100) << qint64(0) << qint64(0);
    // Only 807 is left below the maximum. Adding the step first would overflow qint64, which is
    // undefined for signed numbers, so the comparison has to work with the room left instead of
    // the sum.
    QTest::newRow("near the 64-bit limit")
        << qint64(9223372036854775000) << qint64(1000000) << qint64(9223372036854775807)
        << qint64(9223372036854775000);
}

void TestBettingFigures::steps()
{
    QFETCH(qint64, amount);
    QFETCH(qint64, step);
    QFETCH(qint64, max);
    QFETCH(qint64, after);
    QCOMPARE(AddStep(amount, step, max), after);
}

void TestBettingFigures::moveLimits_data()
{
    QTest::addColumn<int>("memberClass");
    QTest::addColumn<int>("move");
    QTest::addColumn<bool>("can");
    // Class 3 may add up to and including move 60; classes 1 and 2 have until move 70.
    QTest::newRow("restricted at 60") << 3 << 60 << true;
    QTest::newRow("restricted at 61") << 3 << 61 << false;
    QTest::newRow("restricted at 70") << 3 << 70 << false;
    QTest::newRow("member at 70") << 2 << 70 << true;
    QTest::newRow("member at 71") << 2 << 71 << false;
    QTest::newRow("operator at 71") << 1 << 71 << false;
}

void TestBettingFigures::moveLimits()
{
    QFETCH(int, memberClass);
    QFETCH(int, move);
    QFETCH(bool, can);
    QCOMPARE(CanAddToBet(memberClass, move), can);
}

void TestBettingFigures::texts()
{
    QCOMPARE(PointsText("1234567"), QString("1,234,567 점"));
    QCOMPARE(OddsText("1.85"), QString("1.85 배"));
    QCOMPARE(BettorsText("12"), QString("12 명"));
    QCOMPARE(PoolText("1500", "2500"), QString("4,000 점"));
    // The sum would overflow, so it stays at the largest qint64.
    QCOMPARE(PoolText("9223372036854775807", "5"), QString("9,223,372,036,854,775,807 점"));
    QCOMPARE(PoolBettorsText("3", "4"), QString("7 명"));
    QCOMPARE(CaptionsFor("1").myBetting, QString("나의 베팅정보"));
    QCOMPARE(CaptionsFor("6").results, QString("연승전 승패"));
    QCOMPARE(CaptionsFor("k").myBetting, QString("나의 연승전 베팅정보"));
    QCOMPARE(PredictionText("55.5", "44.5"), QString("55.5% : 44.5%"));
    // Two rates of 0.0 mean there is no forecast, so a sentence takes the place of the figures.
    QCOMPARE(PredictionText("0.0", "0.0"), QString("승부 예측 자료가 없습니다"));
    // The sign tells the rank: positive numbers are dan, negative ones kyu, shown without the
    // minus.
    QCOMPARE(AverageText("3"), QString("평균기력 : 3단"));
    QCOMPARE(AverageText("-5"), QString("평균기력 : 5급"));
    QCOMPARE(DanBettorsText("4"), QString("단 : 4명"));
    // The flag picks the separator: a bar with false, a comma with true.
    QCOMPARE(ColumnCaptions("|4|a|b|c|d|", false), (QStringList{"a", "b", "c", "d"}));
    // The count is an upper bound. Nine are announced, but the text holds one caption and the
    // empty piece after its last bar, so two come back.
    QCOMPARE(ColumnCaptions("|9|a|", false), (QStringList{"a", ""}));
    QCOMPARE(ColumnCaptions("2,a,b", true), (QStringList{"a", "b"}));
    QCOMPARE(CountedCaptions("3,a,b,c,d", QLatin1Char(',')), (QStringList{"a", "b", "c"}));
    // A negative count yields no captions, even with text behind it.
    QCOMPARE(CountedCaptions("|-1|a|"), QStringList{});
}

void TestBettingFigures::avatarNames_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("family");
    QTest::newRow("100") << 100 << "sama0"
                         << "sama";
    // The tens digit picks the letter and the units digit the picture: 199 is 100 plus 99, so
    // letter j and 9.
    QTest::newRow("199") << 199 << "samj9"
                         << "samj";
    QTest::newRow("205") << 205 << "wanga5"
                         << "wanga";
    QTest::newRow("278") << 278 << "wangh8"
                         << "wangh";
    // A code may have a family without a picture; 279 still gets its animation, which is named by
    // the family.
    QTest::newRow("279 names no picture") << 279 << ""
                                          << "wangh";
    QTest::newRow("283") << 283 << "wangi3"
                         << "wangi";
    QTest::newRow("301") << 301 << "quiba1"
                         << "quiba";
    QTest::newRow("319") << 319 << "quibb9"
                         << "quibb";
    QTest::newRow("320") << 320 << ""
                         << "";
    QTest::newRow("99") << 99 << ""
                        << "";
    QTest::newRow("0") << 0 << ""
                       << "";
}

void TestBettingFigures::avatarNames()
{
    QFETCH(int, code);
    QFETCH(QString, picture);
    QFETCH(QString, family);
    QCOMPARE(AvatarCodes::PictureName(code), picture);
    QCOMPARE(AvatarCodes::Family(code), family);
    if (!family.isEmpty())
        QVERIFY(AnimationFile(QString(), code, "6")
                    .endsWith("image/avatar/animation/" + family + "-F6.swf"));
    else
        QVERIFY(AnimationFile(QString(), code, "6").isEmpty());
}

void TestBettingFigures::bettorList_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("amounts");
    // Three fields lead the body, the third being the count; then each bettor takes six, with the
    // name second and the amount last.
    QTest::newRow("sorted by amount, largest first")
        << "|k|1|3|kim|Kim|KR|35||500|lee|Lee|KR|36||12000|park|Park|KR|51||700|"
        << QStringList{"Lee", "Park", "Kim"} << QStringList{"12,000", "700", "500"};
    // The count only limits the reading, so 5000 with two records gives two rows.
    QTest::newRow("a count of 5000 with two records")
        << "|k|1|5000|kim|Kim|KR|35||500|lee|Lee|KR|36||900|" << QStringList{"Lee", "Kim"}
        << QStringList{"900", "500"};
    // Lee has two of the six fields, so no half-filled row appears.
    QTest::newRow("a record cut short is left out")
        << "|k|1|2|kim|Kim|KR|35||500|lee|Lee|" << QStringList{"Kim"} << QStringList{"500"};
    QTest::newRow("negative count")
        << "|k|1|-4|kim|Kim|KR|35||500|" << QStringList{} << QStringList{};
    QTest::newRow("count only") << "|k|1|3|" << QStringList{} << QStringList{};
    QTest::newRow("empty") << "" << QStringList{} << QStringList{};
}

void TestBettingFigures::bettorList()
{
    QFETCH(QString, body);
    QFETCH(QStringList, names);
    QFETCH(QStringList, amounts);
    const QList<BettorRow> rows = ParseBettorList(QString(), body);
    QStringList gotNames, gotAmounts;
    for (const BettorRow& r : rows) {
        gotNames << r.name;
        gotAmounts << r.amountText;
    }
    QCOMPARE(gotNames, names);
    QCOMPARE(gotAmounts, amounts);
}

void TestBettingFigures::sortColumns_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QStringList>("names");
    // Kim 1 dan amateur (35) 500, Lee 3 dan (33) 90, Park 1 kyu (51) "x".
    QTest::newRow("name ascending") << 0 << 1 << QStringList{"Kim", "Lee", "Park"};
    QTest::newRow("name descending") << 0 << 2 << QStringList{"Park", "Lee", "Kim"};
    QTest::newRow("grade ascending, strongest first")
        << 1 << 1 << QStringList{"Lee", "Kim", "Park"};
    QTest::newRow("grade descending") << 1 << 2 << QStringList{"Park", "Kim", "Lee"};
    // Amounts compare as numbers: 0, 90, 500. As text, 500 would come before 90.
    QTest::newRow("amount ascending, unreadable as 0")
        << 2 << 1 << QStringList{"Park", "Lee", "Kim"};
}

void TestBettingFigures::sortColumns()
{
    QFETCH(int, column);
    QFETCH(int, direction);
    QFETCH(QStringList, names);
    QList<BettorRow> rows = ParseBettorList(
        QString(), "|k|1|3|kim|Kim|KR|35||500|lee|Lee|KR|33||90|park|Park|KR|51||x|");
    SortBettors(rows, Column(column), direction);
    QStringList got;
    for (const BettorRow& r : rows)
        got << r.name;
    QCOMPARE(got, names);
}

void TestBettingFigures::bettingStatus()
{
    // The fields are the black record, the white record, points and success rate, then the side
    // and amount of a bet already placed.
    const MyBettingStatus s = ParseBettingStatus("|3|1|2|2|4000|50|2|1000|");
    QCOMPARE(s.blackWins, QString("3"));
    QCOMPARE(s.whiteLosses, QString("2"));
    QCOMPARE(s.points, qint64(4000));
    QCOMPARE(s.successRate, QString("50"));
    QVERIFY(s.HasBet());
    QCOMPARE(s.amount, qint64(1000));
    // Side and amount are both 0 here, which means no bet has been placed.
    QVERIFY(!ParseBettingStatus("|0|0|0|0|10|0|0|0|").HasBet());
}

QTEST_MAIN(TestBettingFigures)
#include "tst_bettingfigures.moc"
