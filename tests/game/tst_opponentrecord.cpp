/*
 * Checks how a reply of fields between bars is read into an OpponentRecord, and how a name is
 * taken from a profile body. Record builds the replies, and the table varies the field texts, the
 * field count and the closing bar. The expected values also fix what missing or unusable fields
 * give: an empty name, false flags, kingdom -1 and rank 0.
 */
#include "model/OpponentRecord.h"

#include <QTest>

namespace {

// A record reply with the name in field 4, the kingdom in field 11, the
// ranks in field 27 and the betting flags in field 33; fields past the
// given count are left out.
QString Record(const QString& kingdom, const QString& ranks, const QString& betting,
               int fields = 33)
{
    // Field numbers count from 1 and list places from 0. With 4 fields, the texts for 11, 27 and
    // 33 are dropped, which makes a reply cut after the name.
    QStringList f(fields, QString());
    auto put = [&](int n, const QString& text) {
        if (n <= fields)
            f[n - 1] = text;
    };
    put(1, "1");
    put(2, "lee");
    put(4, "Lee Name");
    put(11, kingdom);
    put(27, ranks);
    put(33, betting);
    return '|' + f.join('|') + '|';
}

} // namespace

class TestOpponentRecord : public QObject
{
    Q_OBJECT
private slots:
    void record_data();
    void record();
    void profileName_data();
    void profileName();
};

void TestOpponentRecord::record_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("open");
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<int>("kingdom");
    QTest::addColumn<int>("rank");
    // The rank expected is the ninth character of the ranks, here 3; the eight characters of
    // 12345678 further down give 0.
    QTest::newRow("betting asked for, kingdom p rank 3")
        << Record("p1", "000000003", "11") << "Lee Name" << true << true << 1 << 3;
    QTest::newRow("betting open only")
        << Record("o", "", "10") << "Lee Name" << true << false << 0 << 0;
    QTest::newRow("one flag only")
        << Record("q", "12345678", "1") << "Lee Name" << true << false << 2 << 0;
    // The second flag counts only together with the first, so 01 leaves both false.
    QTest::newRow("second flag without the first")
        << Record("", "", "01") << "Lee Name" << false << false << -1 << 0;
    QTest::newRow("unknown kingdom")
        << Record("x", "000000005", "") << "Lee Name" << false << false << -1 << 5;
    // Rank 5 is accepted in the row above, while 7 falls back to 0 and leaves the kingdom as read.
    QTest::newRow("rank out of range")
        << Record("o", "000000007", "") << "Lee Name" << false << false << 0 << 0;
    QTest::newRow("rank no digit")
        << Record("o", "00000000-", "") << "Lee Name" << false << false << 0 << 0;
    QTest::newRow("cut after the name")
        << Record("o", "000000003", "11", 4) << "Lee Name" << false << false << -1 << 0;
    QTest::newRow("extra fields") << Record("o", "000000002", "11", 40) << "Lee Name" << true
                                  << true << 0 << 2;
    QTest::newRow("empty body") << QString() << QString() << false << false << -1 << 0;
    // Taking off the closing bar leaves field 33 open, so its 11 is not used.
    QTest::newRow("last field not closed")
        << Record("o", "", "11").chopped(1) << "Lee Name" << false << false << 0 << 0;
}

void TestOpponentRecord::record()
{
    QFETCH(QString, body);
    QFETCH(QString, name);
    QFETCH(bool, open);
    QFETCH(bool, chosen);
    QFETCH(int, kingdom);
    QFETCH(int, rank);
    const OpponentRecord r = OpponentRecord::Read(body);
    QCOMPARE(r.name, name);
    QCOMPARE(r.bettingOpen, open);
    QCOMPARE(r.bettingChosen, chosen);
    QCOMPARE(r.kingdom, kingdom);
    QCOMPARE(r.kingdomRank, rank);
}

void TestOpponentRecord::profileName_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("name");
    QTest::newRow("profile") << "|lee|L|x|x|2|0|x|k|"
                             << "L";
    QTest::newRow("no name") << "|lee|"
                             << "";
    // A name counts only once its closing bar has come; otherwise the result is empty.
    QTest::newRow("name not closed") << "|lee|L"
                                     << "";
}

void TestOpponentRecord::profileName()
{
    QFETCH(QString, body);
    QFETCH(QString, name);
    QCOMPARE(OpponentRecord::ReadProfileName(body), name);
}

QTEST_GUILESS_MAIN(TestOpponentRecord)
#include "tst_opponentrecord.moc"
