#include "Sites.h"
#include "dispatch/Dispatcher.h"
#include "net/FrameLog.h"
#include "net/TComm.h"
#include "records/SharedGlobals.h"
#include "session/TMyInfo.h"
#include "windows/DialogService.h"
#include "windows/TfrmDebug.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

namespace {

QByteArray frame(int major, int minor, const QByteArray& body, int route = 0)
{
    return "\x1b\t" + QByteArray::number(route) + '/' + QByteArray::number(body.size()) + '/' +
           QByteArray::number(major) + '/' + QByteArray::number(minor) + "/1/" + body + "\x1b\n";
}

const QDateTime Noon(QDate(2024, 3, 5), QTime(12, 34, 56));

QStringList lines(const TfrmDebug& window)
{
    return window.mmMsg->toPlainText().split('\n', Qt::SkipEmptyParts);
}

} // namespace

class TestFrameLog : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup() { ProgramDir.clear(); }
    void lineForms();
    void leftOut_data();
    void leftOut();
    void secrets_data();
    void secrets();
    void secretCutAcrossChunks();
    void clearedAbove5000_data();
    void clearedAbove5000();
    void engineFile();
    void debugWindowRule_data();
    void debugWindowRule();
    void notes();

private:
    QTemporaryDir m_dir;
};

void TestFrameLog::init()
{
    QVERIFY(m_dir.isValid());
    ProgramDir = m_dir.path() + '/';
    QFile::remove(FrameLog::LogFilePath());
    SiteName = "quibeng";
    MyInfo = TMyInfo();
    MyInfo.DebugMode = true;
}

void TestFrameLog::lineForms()
{
    TfrmDebug window;
    FrameLog log;
    log.SetSink(&window);
    log.SetClock([] { return Noon; });
    log.LogSentFrame(frame(2, 1, ""));
    log.LogReceivedFrame(frame(0, 1, "|ok|"));
    QCOMPARE(lines(window), (QStringList{"Send -> 12:34:56\x1b\t0/0/2/1/1/\x1b",
                                         "Read -> 12:34:56\x1b\t0/4/0/1/1/|ok|\x1b"}));
    // Off the engine editions no file is written.
    QVERIFY(!QFile::exists(FrameLog::LogFilePath()));
    // Without the debug switch nothing reaches the window.
    MyInfo.DebugMode = false;
    log.LogSentFrame(frame(2, 1, ""));
    QCOMPARE(lines(window).size(), 2);
}

void TestFrameLog::leftOut_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("logged");
    QTest::newRow("login") << "quibeng" << frame(1, 1, "|kim|pw|") << false;
    QTest::newRow("member update") << "quibeng" << frame(7, 3, "|kim|pw|") << false;
    QTest::newRow("keep-alive, English edition") << "quibeng" << frame(0, 3, "|140|") << true;
    QTest::newRow("keep-alive, engine edition") << "quibaieng" << frame(0, 3, "|140|") << false;
    QTest::newRow("move, engine edition") << "quibai" << frame(5, 32, "|1|2|") << false;
    QTest::newRow("move of kind 3, engine edition") << "quibai" << frame(4, 32, "|1|2|") << true;
    QTest::newRow("major 10") << "quibeng" << frame(10, 1, "") << true;
    QTest::newRow("chunk from the middle of a frame")
        << "quibai" << QByteArray("x/y/5/21/z") << false;
}

void TestFrameLog::leftOut()
{
    QFETCH(QString, site);
    QFETCH(QByteArray, text);
    QFETCH(bool, logged);
    SiteName = site;
    TfrmDebug window;
    FrameLog log;
    log.SetSink(&window);
    log.LogSentFrame(text);
    log.LogReceivedFrame(text);
    QCOMPARE(lines(window).size(), logged ? 2 : 0);
    if (IsEngineEdition(CurrentSite())) {
        QFile file(FrameLog::LogFilePath());
        QCOMPARE(file.exists(), logged);
    }
}

void TestFrameLog::secrets_data()
{
    QTest::addColumn<bool>("sent");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("shown");
    QTest::newRow("upload server") << false << frame(0, 2, "|ftp.example.org|up|secret|data|")
                                   << QByteArray("|ftp.example.org|up|***|data|");
    QTest::newRow("room entry") << true << frame(5, 8, "|7|12|roompw|", 3)
                                << QByteArray("|7|12|***|");
    QTest::newRow("room entry of kind 5")
        << true << frame(9, 8, "|7|12|roompw|", 3) << QByteArray("|7|12|***|");
    QTest::newRow("room creation") << true << frame(5, 7, "|7|5|title|roompw|ab1def|0|")
                                   << QByteArray("|7|5|title|***|ab1def|0|");
    QTest::newRow("room created") << false << frame(5, 7, "|7|0|12|title|roompw|ab1def|")
                                  << QByteArray("|7|0|12|title|***|ab1def|");
    QTest::newRow("entry announcement keeps the member id")
        << false << frame(5, 8, "|7|12|kim|") << QByteArray("|7|12|kim|");
    QTest::newRow("empty password stays empty")
        << true << frame(5, 8, "|7|12||") << QByteArray("|7|12||");
}

void TestFrameLog::secrets()
{
    QFETCH(bool, sent);
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, shown);
    SiteName = "quibai"; // both logs
    TfrmDebug window;
    FrameLog log;
    log.SetSink(&window);
    sent ? log.LogSentFrame(text) : log.LogReceivedFrame(text);
    QVERIFY(window.mmMsg->toPlainText().contains(QString::fromLatin1(shown)));
    QFile file(FrameLog::LogFilePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    QVERIFY(written.contains(shown));
    QVERIFY(!written.contains("secret") && !written.contains("roompw"));
}

void TestFrameLog::secretCutAcrossChunks()
{
    SiteName = "quibai";
    TfrmDebug window;
    FrameLog log;
    log.SetSink(&window);
    const QByteArray stream =
        frame(2, 1, "|h|") + frame(0, 2, "|ftp.example.org|up|secret|data|") + frame(2, 1, "|x|");
    for (int cut : {5, 20, 30, 33}) {
        window.Clear();
        QFile::remove(FrameLog::LogFilePath());
        FrameLog fresh;
        fresh.SetSink(&window);
        for (qsizetype at = 0; at < stream.size(); at += cut)
            fresh.LogReceivedFrame(stream.mid(at, cut));
        QFile file(FrameLog::LogFilePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray written = file.readAll();
        QVERIFY2(!written.contains("secret") && !written.contains("cret") &&
                     !window.mmMsg->toPlainText().contains("cret"),
                 qPrintable(QString("cut %1").arg(cut)));
        QVERIFY(written.contains("***"));
    }
}

void TestFrameLog::clearedAbove5000_data()
{
    QTest::addColumn<bool>("frames");
    QTest::newRow("chunks without a frame end") << false;
    // Every whole frame ends with ESC LF; that LF makes no line of its own.
    QTest::newRow("whole frames") << true;
}

void TestFrameLog::clearedAbove5000()
{
    QFETCH(bool, frames);
    TfrmDebug window;
    FrameLog log;
    log.SetSink(&window);
    for (int i = 0; i < 5001; ++i) {
        const QByteArray body = "|line " + QByteArray::number(i) + '|';
        log.LogReceivedFrame(frames ? frame(2, 1, body) : body);
    }
    QCOMPARE(window.LineCount(), 5001);
    QVERIFY(window.mmMsg->toPlainText().contains("|line 0|"));
    log.LogReceivedFrame(frames ? frame(2, 1, "|last|") : QByteArray("|last|"));
    QCOMPARE(window.LineCount(), 1);
    QVERIFY(!window.mmMsg->toPlainText().contains("|line "));
    QVERIFY(window.mmMsg->toPlainText().contains("|last|"));
}

void TestFrameLog::engineFile()
{
    SiteName = "quibaieng";
    MyInfo.DebugMode = false; // the file is written whatever the switch says
    TfrmDebug window;
    FrameLog log;
    log.SetSink(&window);
    log.SetClock([] { return Noon; });
    log.LogSentFrame(frame(2, 1, ""));
    log.LogReceivedFrame(frame(2, 1, "|h|"));
    QCOMPARE(window.LineCount(), 0);
    QFile file(FrameLog::LogFilePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray expected = "2024-03-05 12:34     \r\n" + QByteArray(53, '=') + "\r\n" +
                                "2024-03-05-12:34     12:34:56" + frame(2, 1, "") + "\r\n" +
                                "2024-03-05-12:34     12:34:56" + frame(2, 1, "|h|") + "\r\n";
    QCOMPARE(file.readAll(), expected);
}

void TestFrameLog::debugWindowRule_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<QString>("user");
    QTest::addColumn<bool>("debug");
    QTest::addColumn<bool>("shown");
    QTest::newRow("tester edition") << "quibtesterkor"
                                    << "kim" << false << true;
    QTest::newRow("engine edition") << "quibai"
                                    << "kim" << false << true;
    QTest::newRow("engine edition, English") << "quibaieng"
                                             << "kim" << false << true;
    QTest::newRow("operator edition with debug") << "admin"
                                                 << "kim" << true << true;
    QTest::newRow("operator edition without debug") << "admina"
                                                    << "kim" << false << false;
    QTest::newRow("developer with debug")
        << "quibeng" << QString(DeveloperIdPrefix) + "01" << true << true;
    QTest::newRow("developer without debug")
        << "quibeng" << QString(DeveloperIdPrefix) + "01" << false << false;
    QTest::newRow("member with debug") << "quibeng"
                                       << "kim" << true << false;
}

void TestFrameLog::debugWindowRule()
{
    QFETCH(QString, site);
    QFETCH(QString, user);
    QFETCH(bool, debug);
    QFETCH(bool, shown);
    SiteName = site;
    MyInfo.UserId = user;
    MyInfo.DebugMode = debug;
    TfrmDebug window;
    window.ShowByRule();
    QCOMPARE(window.isVisible(), shown);
    window.close();
    QVERIFY(!window.isVisible());
    window.AddLine("still logged");
    QCOMPARE(window.LineCount(), 1);
}

void TestFrameLog::notes()
{
    TfrmDebug window;
    TComm comm;
    Dispatcher dispatcher;
    dispatcher.Log().SetSink(&window);
    dispatcher.Log().SetClock([] { return Noon; });
    // The dispatcher bound to the transport takes the boxes that a flood
    // kept from showing, and the frames dropped for their size.
    dispatcher.Bind(&comm);
    QCOMPARE(MessageBoxLog(), &dispatcher.Log());
    emit comm.OnFrameDropped(33554433);
    MessageBoxLog()->LogNote(QStringLiteral("box not shown: (501)한"));
    QCOMPARE(lines(window),
             (QStringList{"Note -> 12:34:56frame dropped at 33554433 bytes, over the bound of "
                          "33554432",
                          QStringLiteral("Note -> 12:34:56box not shown: (501)한")}));
    dispatcher.Bind(nullptr);
    QCOMPARE(MessageBoxLog(), nullptr);
}

QTEST_MAIN(TestFrameLog)
#include "tst_framelog.moc"
