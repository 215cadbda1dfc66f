/*
 * Checks the conversation with a Go engine over text at two levels. The reply reader is fed bytes
 * in chosen pieces and must return whole replies, whatever the cuts. The client is run against a
 * small shell script in place of an engine, so that order, time limits and the death of the
 * process can be provoked at will. These tests need /bin/sh and a running event loop, since
 * answers, time-outs and deaths arrive as signals.
 */
#include "engine/GtpClient.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// A stand-in engine: answers "echo X" with X, "slow X" after two seconds,
// anything else with an error; "die" ends it without an answer.
const QString kFakeEngine = QStringLiteral(R"(
while read id cmd arg; do
  case "$cmd" in
    echo) printf '=%s %s\n\n' "$id" "$arg" ;;
    slow) sleep 2; printf '=%s %s\n\n' "$id" "$arg" ;;
    die) exit 3 ;;
    *) printf '?%s unknown command\n\n' "$id" ;;
  esac
done
)");

// Keeps the fields of a result after the callback has returned, in the order in which the lambdas
// list them.
struct Answer
{
    bool ok = false;
    bool timedOut = false;
    QString text;
};

} // namespace

Q_DECLARE_METATYPE(QList<int>)

class TestGtpClient : public QObject
{
    Q_OBJECT
private slots:
    void replies_data();
    void replies();
    void commandsAnswerInOrder();
    void lateReplyAfterTimeOutIsDropped();
    void deathReportedOnce_data();
    void deathReportedOnce();
};

// The splits are the sizes of the first pieces; what is left goes in as a last piece, so an empty
// list means the whole output at once. The failures column counts the replies that begin with a
// question mark.
void TestGtpClient::replies_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QList<int>>("splits");
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("failures");

    QTest::newRow("one reply") << QByteArray("=1 2\n\n") << QList<int>{} << QList<int>{1}
                               << QStringList{"2"} << 0;
    QTest::newRow("empty reply") << QByteArray("=2 \n\n") << QList<int>{} << QList<int>{2}
                                 << QStringList{""} << 0;
    QTest::newRow("error") << QByteArray("?9 illegal move\n\n") << QList<int>{} << QList<int>{9}
                           << QStringList{"illegal move"} << 1;
    // Blanks between the number and the text are dropped, but the line break and the leading blank
    // of the second line belong to the text.
    QTest::newRow("lines of a grid kept")
        << QByteArray("=10  1.00 0.00\n -0.50 0.00\n\n") << QList<int>{} << QList<int>{10}
        << QStringList{"1.00 0.00\n -0.50 0.00"} << 0;
    QTest::newRow("carriage returns and tabs") << QByteArray("=3\tA1 B2\r\n\r\n") << QList<int>{}
                                               << QList<int>{3} << QStringList{"A1 B2"} << 0;
    // The pieces are "=", "4 D", "4", two line breaks with the next "=", "5 " and then the rest.
    // One piece thus ends the first reply and begins the second.
    QTest::newRow("cut anywhere") << QByteArray("=4 D4\n\n=5 C3\n\n") << QList<int>{1, 3, 1, 3, 2}
                                  << QList<int>{4, 5} << QStringList{"D4", "C3"} << 0;
    QTest::newRow("blank cut between the two line breaks")
        << QByteArray("=6 ok\n\n") << QList<int>{5} << QList<int>{6} << QStringList{"ok"} << 0;
    // A reply without a number is still delivered, with -1 as its id.
    QTest::newRow("without a number")
        << QByteArray("= ok\n\n") << QList<int>{} << QList<int>{-1} << QStringList{"ok"} << 0;
    QTest::newRow("stray text skipped") << QByteArray("\n\nhello\n\n=7 x\n\n") << QList<int>{}
                                        << QList<int>{7} << QStringList{"x"} << 0;
    // A single line break does not end a reply, so nothing is returned yet.
    QTest::newRow("unfinished reply waits")
        << QByteArray("=8 x\n") << QList<int>{} << QList<int>{} << QStringList{} << 0;
}

void TestGtpClient::replies()
{
    QFETCH(QByteArray, output);
    QFETCH(QList<int>, splits);
    QFETCH(QList<int>, ids);
    QFETCH(QStringList, texts);
    QFETCH(int, failures);

    GtpReplyReader reader;
    QList<GtpReplyReader::Reply> got;
    qsizetype at = 0;
    for (int size : splits) {
        // One piece may complete no reply or several. The reader keeps an unfinished rest for the
        // next call, so the same reader must get all the pieces in order.
        got += reader.Feed(output.mid(at, size));
        at += size;
    }
    got += reader.Feed(output.mid(at));

    // A wrong count ends the test here, before ids and texts are indexed by the replies found.
    QCOMPARE(got.size(), ids.size());
    int failed = 0;
    for (int i = 0; i < got.size(); ++i) {
        QCOMPARE(got[i].id, ids[i]);
        QCOMPARE(got[i].text, texts[i]);
        failed += got[i].ok ? 0 : 1;
    }
    QCOMPARE(failed, failures);
}

// Send() returns the id that Answered later carries as its first argument, which ties each answer
// to its command. An error reply counts as an answer too, with ok false.
void TestGtpClient::commandsAnswerInOrder()
{
    GtpClient client;
    QSignalSpy answered(&client, &GtpClient::Answered);
    QList<Answer> answers;
    auto keep = [&answers](const GtpClient::Result& r) {
        answers.append({r.ok, r.timedOut, r.text});
    };
    client.Start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), kFakeEngine});
    const int first = client.Send(QStringLiteral("echo one"), 10000, keep);
    const int second = client.Send(QStringLiteral("bogus"), 10000, keep);
    // A line break inside a command must not make a second command.
    const int third = client.Send(QStringLiteral("echo three\nbogus"), 10000, keep);

    // One wait may see several answers or just one, so it is repeated until three have come or ten
    // seconds pass without any.
    while (answered.size() < 3 && answered.wait(10000)) {
    }
    QCOMPARE(answered.size(), 3);
    QCOMPARE(answered[0][0].toInt(), first);
    QCOMPARE(answered[1][0].toInt(), second);
    QCOMPARE(answered[2][0].toInt(), third);
    QCOMPARE(answers.size(), 3);
    QVERIFY(answers[0].ok);
    QCOMPARE(answers[0].text, QStringLiteral("one"));
    QVERIFY(!answers[1].ok);
    QVERIFY(answers[2].ok);
    // The line break was sent as a blank, so the script reads "echo" as the command and "three
    // bogus" as its argument.
    QCOMPARE(answers[2].text, QStringLiteral("three bogus"));
}

// The script works through one line at a time, so the late reply to the first command is written
// before the reply to the second. The client must drop it and not take it for the answer to "echo
// next".
void TestGtpClient::lateReplyAfterTimeOutIsDropped()
{
    GtpClient client;
    QSignalSpy timedOut(&client, &GtpClient::TimedOut);
    QSignalSpy answered(&client, &GtpClient::Answered);
    QList<Answer> answers;
    auto keep = [&answers](const GtpClient::Result& r) {
        answers.append({r.ok, r.timedOut, r.text});
    };
    client.Start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), kFakeEngine});
    // The limit of 200 ms runs out long before the script's two seconds of sleep.
    client.Send(QStringLiteral("slow late"), 200, keep);
    const int next = client.Send(QStringLiteral("echo next"), 20000, keep);

    QVERIFY(answered.wait(20000));
    QCOMPARE(timedOut.size(), 1);
    QCOMPARE(answered.size(), 1);
    QCOMPARE(answered[0][0].toInt(), next);
    // Both callbacks ran, the first with the time-out, although Answered was emitted only once.
    QCOMPARE(answers.size(), 2);
    QVERIFY(answers[0].timedOut);
    QCOMPARE(answers[1].text, QStringLiteral("next"));
}

void TestGtpClient::deathReportedOnce_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("missing program") << QStringLiteral("/nonexistent/gnugo") << QStringList{};
    // A bare name must count as a death too, even though the last row starts the same shell by its
    // full path.
    QTest::newRow("relative path") << QStringLiteral("sh") << QStringList{};
    QTest::newRow("not a program") << QStringLiteral("/etc/hostname") << QStringList{};
    QTest::newRow("dies on a command")
        << QStringLiteral("/bin/sh") << QStringList{QStringLiteral("-c"), kFakeEngine};
}

void TestGtpClient::deathReportedOnce()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);

    GtpClient client;
    QSignalSpy died(&client, &GtpClient::Died);
    QSignalSpy answered(&client, &GtpClient::Answered);
    client.Start(program, arguments);
    client.Send(QStringLiteral("die"), 10000);
    client.Send(QStringLiteral("echo after"), 10000);

    // The spy's wait() sees only signals emitted while it waits, so Died has to come through the
    // event loop and not from inside Start() or Send().
    QVERIFY(died.wait(10000));
    // A command sent to a dead engine must bring neither an answer nor a second Died. The pause
    // after it gives either one time to show up.
    client.Send(QStringLiteral("echo later"), 10000);
    QTest::qWait(200);
    QCOMPARE(died.size(), 1);
    QCOMPARE(answered.size(), 0);
    QVERIFY(client.IsDead());
}

QTEST_GUILESS_MAIN(TestGtpClient)
#include "tst_gtpclient.moc"
