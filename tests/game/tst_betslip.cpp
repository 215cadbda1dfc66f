/*
 * Feeds bets into a BetSlip built from a member class and a move number, and checks the amount
 * that results. The balance comes first, since the largest bet follows from it; steps that do not
 * fit are dropped whole, and confirming needs both an amount and a side.
 */
#include "model/BetSlip.h"

#include <QTest>

class TestBetSlip : public QObject
{
    Q_OBJECT
private slots:
    void steps_data();
    void steps();
    void confirmation();
};

void TestBetSlip::steps_data()
{
    QTest::addColumn<int>("memberClass");
    QTest::addColumn<int>("limitMoveNo");
    QTest::addColumn<bool>("open");
    QTest::addColumn<qint64>("points");
    QTest::addColumn<qint64>("afterSteps"); // 100, 500, 1000, then 500
    QTest::addColumn<qint64>("afterHalf");
    // Half of 4000 is 2000: 100, 500 and 1000 make 1600, and the last 500 would make 2100, so it
    // is dropped.
    QTest::newRow("up to the largest bet")
        << 2 << 10 << true << qint64(4000) << qint64(1600) << qint64(2000);
    // The largest bet is 1000 here, not 750: after 600, neither 1000 nor 500 fits.
    QTest::newRow("a step past the largest bet is left out")
        << 2 << 10 << true << qint64(1500) << qint64(600) << qint64(1000);
    QTest::newRow("no points") << 2 << 10 << true << qint64(-5) << qint64(0) << qint64(0);
    QTest::newRow("buttons hidden") << 2 << 10 << false << qint64(4000) << qint64(0) << qint64(0);
    QTest::newRow("past the move limit")
        << 2 << 71 << true << qint64(4000) << qint64(0) << qint64(0);
    QTest::newRow("a restricted member past his limit")
        << 3 << 61 << true << qint64(4000) << qint64(0) << qint64(0);
    QTest::newRow("a restricted member in time")
        << 3 << 60 << true << qint64(4000) << qint64(1600) << qint64(2000);
}

void TestBetSlip::steps()
{
    QFETCH(int, memberClass);
    QFETCH(int, limitMoveNo);
    QFETCH(bool, open);
    QFETCH(qint64, points);
    BetSlip slip(memberClass, limitMoveNo);
    slip.SetBalance(points);
    for (qint64 step : {100, 500, 1000, 500})
        slip.Add(step, open);
    QTEST(slip.Amount(), "afterSteps");
    slip.Half(open);
    QTEST(slip.Amount(), "afterHalf");
}

void TestBetSlip::confirmation()
{
    BetSlip slip(2, 10);
    slip.SetBalance(4000);
    QCOMPARE(slip.Confirm(true), BetSlip::Confirmation::Nothing);
    // A negative placed amount counts as 0.
    slip.SetPlaced(-20);
    QCOMPARE(slip.Amount(), 0);
    slip.Add(500, true);
    QCOMPARE(slip.Confirm(false), BetSlip::Confirmation::ChooseSide);
    QCOMPARE(slip.Confirmed(), 0);
    QCOMPARE(slip.Confirm(true), BetSlip::Confirmation::Confirmed);
    QCOMPARE(slip.Confirmed(), 500);
    // Clearing resets the amount being built but leaves the confirmed 500 in place.
    slip.Clear();
    QCOMPARE(slip.Amount(), 0);
    QCOMPARE(slip.Confirmed(), 500);
}

QTEST_GUILESS_MAIN(TestBetSlip)
#include "tst_betslip.moc"
