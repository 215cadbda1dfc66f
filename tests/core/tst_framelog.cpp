/*
 * Checks what the frame log writes to its two targets, the debug window and the file "aidata.txt",
 * and what it holds back. Raw chunks go in through LogSentFrame and LogReceivedFrame; some
 * messages are left out whole, secret fields become ***, and what remains is written behind a head
 * with the time. The window gets frames only with the debug switch on, the file only in engine
 * editions. The tests share the global SiteName, one client state and one folder, so init() has to
 * reset them before each test. A log needs its sink, and its fixed clock where exact text is
 * compared, before the first chunk.
 */
#include "../TestClientState.h"
#include "Sites.h"
#include "dispatch/Dispatcher.h"
#include "net/TComm.h"
#include "services/DialogService.h"
#include "session/TMyInfo.h"
#include "system/FrameLog.h"
#include "windows/TfrmDebug.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Spells out the frame bytes instead of calling the frame builder, with the length taken from the
// body and the status fixed at 1. Note the order: route comes last and defaults to 0, although it
// is the first field on the wire.
QByteArray frame(int major, int minor, const QByteArray& body, int route = 0)
{
    return "\x1b\t" + QByteArray::number(route) + '/' + QByteArray::number(body.size()) + '/' +
           QByteArray::number(major) + '/' + QByteArray::number(minor) + "/1/" + body + "\x1b\n";
}

// Handed to the logs as their clock, so that line heads are constant text that can be compared or
// stripped.
const QDateTime Noon(QDate(2024, 3, 5), QTime(12, 34, 56));

QStringList lines(const TfrmDebug& window)
{
    // Empty parts are skipped because the LF that ends a whole frame shows up as an empty line.
    return window.mmMsg->toPlainText().split('\n', Qt::SkipEmptyParts);
}

// The logged texts of the debug window joined again, without the line heads
// of the fixed clock; the window shows every LF as a line break, so LFs are
// left out.
QByteArray windowStream(const TfrmDebug& window, const char* head)
{
    QByteArray out;
    for (QString line : window.mmMsg->toPlainText().split('\n')) {
        // A line without the head is the continuation of a text that held an LF, so it is taken
        // whole.
        if (line.startsWith(QLatin1String(head)))
            line.remove(0, int(qstrlen(head)));
        out += line.toLatin1();
    }
    return out;
}

// The logged texts of "aidata.txt" (of programDir's data folder) joined again,
// without the two head lines and the date and time in front of every line
// (the texts hold no CR LF).
QByteArray fileStream(const QString& programDir)
{
    QFile file(FrameLog::LogFilePath(programDir));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray all = file.readAll();
    // Date and minute, five spaces, then the time to the second; the logged bytes follow without a
    // separator.
    const QByteArray prefix = "2024-03-05-12:34     12:34:56";
    QByteArray out;
    int row = 0;
    // Each round takes one line up to its CR LF and steps 2 bytes past it. Bytes after the last CR
    // LF are ignored.
    for (qsizetype at = 0, end; (end = all.indexOf("\r\n", at)) >= 0; at = end + 2, ++row) {
        const QByteArray line = all.mid(at, end - at);
        // Rows 0 and 1 are the head of the file. A later line without the expected prefix gets a
        // "?" in front, so that the comparison in the caller fails instead of passing over it.
        if (row >= 2)
            out += line.startsWith(prefix) ? line.mid(prefix.size()) : "?" + line;
    }
    return out;
}

} // namespace

// QTest runs init() and cleanup() around every test function, and around every row of those that
// have a _data slot.
class TestFrameLog : public QObject
{
    Q_OBJECT
    TestClientState m_state;
private slots:
    void init();
    void cleanup() { m_state.ProgramDir.clear(); }
    void lineForms();
    void leftOut_data();
    void leftOut();
    void secrets_data();
    void secrets();
    void secretCutAcrossChunks();
    void switchedOnInsideASecret();
    void secretsAtEveryCut_data();
    void secretsAtEveryCut();
    void headerWithoutEndIsNotKept();
    void clearedAbove5000_data();
    void clearedAbove5000();
    void engineFile();
    void debugWindowRule_data();
    void debugWindowRule();
    void notes();

private:
    // One folder serves all tests and is deleted with this object, so a log file would outlive its
    // test if init() did not remove it.
    QTemporaryDir m_dir;
};

void TestFrameLog::init()
{
    QVERIFY(m_dir.isValid());
    // The path ends with a slash here, and LogFilePath gets it in this form throughout.
    m_state.ProgramDir = m_dir.path() + '/';
    QFile::remove(FrameLog::LogFilePath(m_state.ProgramDir));
    // An edition that writes no log file; tests that need the file set another name before they
    // log.
    SiteName = "quibeng";
    m_state.MyInfo = TMyInfo();
    // On by default, since the window stays empty without it; tests of the switched-off case clear
    // it themselves.
    m_state.MyInfo.DebugMode = true;
}

void TestFrameLog::lineForms()
{
    TfrmDebug window;
    FrameLog log(m_state.MyInfo, m_state.ProgramDir);
    log.SetSink(&window);
    log.SetClock([] { return Noon; });
    // The frame's own LF is missing from the expected strings because it became the line break
    // that lines() drops.
    log.LogSentFrame(frame(2, 1, ""));
    log.LogReceivedFrame(frame(0, 1, "|ok|"));
    QCOMPARE(lines(window), (QStringList{"Send -> 12:34:56\x1b\t0/0/2/1/1/\x1b",
                                         "Read -> 12:34:56\x1b\t0/4/0/1/1/|ok|\x1b"}));
    // Off the engine editions no file is written.
    QVERIFY(!QFile::exists(FrameLog::LogFilePath(m_state.ProgramDir)));
    // Without the debug switch nothing reaches the window.
    m_state.MyInfo.DebugMode = false;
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
    // The same message is logged here and left out in the next row: the rule depends on the
    // edition as well as on major and minor.
    QTest::newRow("keep-alive, English edition") << "quibeng" << frame(0, 3, "|140|") << true;
    QTest::newRow("keep-alive, engine edition") << "quibaieng" << frame(0, 3, "|140|") << false;
    QTest::newRow("move, engine edition") << "quibai" << frame(5, 32, "|1|2|") << false;
    QTest::newRow("move of kind 3, engine edition") << "quibai" << frame(4, 32, "|1|2|") << true;
    // The minor is 1 as in the login 1/1; a match on the first digit of the major alone would take
    // this frame for a login.
    QTest::newRow("major 10") << "quibeng" << frame(10, 1, "") << true;
    // There is no start mark here, so the fields are told apart by their slashes alone: the third
    // and fourth read 5 and 21.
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
    FrameLog log(m_state.MyInfo, m_state.ProgramDir);
    log.SetSink(&window);
    log.LogSentFrame(text);
    log.LogReceivedFrame(text);
    // One line for each direction or none at all, so the rule must treat sent and received text
    // alike.
    QCOMPARE(lines(window).size(), logged ? 2 : 0);
    // The file is created by the first logged text, so for a left-out message it must not even
    // exist.
    if (IsEngineEdition(CurrentSite())) {
        QFile file(FrameLog::LogFilePath(m_state.ProgramDir));
        QCOMPARE(file.exists(), logged);
    }
}

void TestFrameLog::secrets_data()
{
    QTest::addColumn<bool>("sent");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("shown");
    // The mask goes by the position of a field, which depends on direction, major and minor. Here
    // it is the third field of the body.
    QTest::newRow("upload server") << false << frame(0, 2, "|ftp.example.org|up|secret|data|")
                                   << QByteArray("|ftp.example.org|up|***|data|");
    QTest::newRow("room entry") << true << frame(5, 8, "|7|12|roompw|", 3)
                                << QByteArray("|7|12|***|");
    QTest::newRow("room entry of kind 5")
        << true << frame(9, 8, "|7|12|roompw|", 3) << QByteArray("|7|12|***|");
    QTest::newRow("room creation") << true << frame(5, 7, "|7|5|title|roompw|ab1def|0|")
                                   << QByteArray("|7|5|title|***|ab1def|0|");
    // The numbers are those of the room creation above, but this is the received form: the
    // password is the fifth field here and the fourth there.
    QTest::newRow("room created") << false << frame(5, 7, "|7|0|12|title|roompw|ab1def|")
                                  << QByteArray("|7|0|12|title|***|ab1def|");
    // Only ESC LF ends a frame. If the mask stopped at a lone ESC, the rest of this password would
    // reach the logs.
    QTest::newRow("password holding an ESC")
        << false << frame(5, 7, "|7|0|12|title|ro\x1bompw|ab1def|")
        << QByteArray("|7|0|12|title|***|ab1def|");
    QTest::newRow("password that is an ESC") << false << frame(5, 7, "|7|0|12|title|\x1b|ab1def|")
                                             << QByteArray("|7|0|12|title|***|ab1def|");
    // Received, the third field of 5/8 is a member id and stays readable; sent, it is the
    // password.
    QTest::newRow("entry announcement keeps the member id")
        << false << frame(5, 8, "|7|12|kim|") << QByteArray("|7|12|kim|");
    // Nothing is masked in an empty field, so the log still shows that no password was given.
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
    FrameLog log(m_state.MyInfo, m_state.ProgramDir);
    log.SetSink(&window);
    sent ? log.LogSentFrame(text) : log.LogReceivedFrame(text);
    QVERIFY(window.mmMsg->toPlainText().contains(QString::fromLatin1(shown)));
    QFile file(FrameLog::LogFilePath(m_state.ProgramDir));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    QVERIFY(written.contains(shown));
    // These searches find unbroken words only. For the two rows with an ESC in the password, the
    // checks for the shown text above are what counts.
    QVERIFY(!written.contains("secret") && !written.contains("roompw"));
}

void TestFrameLog::secretCutAcrossChunks()
{
    SiteName = "quibai";
    TfrmDebug window;
    FrameLog log(m_state.MyInfo, m_state.ProgramDir);
    log.SetSink(&window);
    const QByteArray stream =
        frame(2, 1, "|h|") + frame(0, 2, "|ftp.example.org|up|secret|data|") + frame(2, 1, "|x|");
    // The secret stands at bytes 50 to 55 of the stream. Steps of 5 cut it into "secre" and "t";
    // with steps of 20, 30 and 33 it stays whole, but its header has passed in an earlier chunk,
    // so the mask must remember which message it is in.
    for (int cut : {5, 20, 30, 33}) {
        window.Clear();
        QFile::remove(FrameLog::LogFilePath(m_state.ProgramDir));
        // The mask carries its position from chunk to chunk, so each cutting starts with a log of
        // its own.
        FrameLog fresh(m_state.MyInfo, m_state.ProgramDir);
        fresh.SetSink(&window);
        for (qsizetype at = 0; at < stream.size(); at += cut)
            fresh.LogReceivedFrame(stream.mid(at, cut));
        QFile file(FrameLog::LogFilePath(m_state.ProgramDir));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray written = file.readAll();
        QVERIFY2(!written.contains("secret") && !written.contains("cret") &&
                     !window.mmMsg->toPlainText().contains("cret"),
                 qPrintable(QString("cut %1").arg(cut)));
        // Rules out that the secret is missing merely because its chunk was never logged.
        QVERIFY(written.contains("***"));
    }
}

// Chunks that no log keeps are followed without the clock, and a secret whose
// frame began before the switch came on is still masked after it.
void TestFrameLog::switchedOnInsideASecret()
{
    SiteName = "quibeng";
    m_state.MyInfo.DebugMode = false;
    TfrmDebug window;
    FrameLog log(m_state.MyInfo, m_state.ProgramDir);
    log.SetSink(&window);
    int readings = 0;
    log.SetClock([&readings] {
        ++readings;
        return Noon;
    });
    const QByteArray stream = frame(0, 2, "|ftp.example.org|up|secret|data|") + frame(2, 1, "|x|");
    // The first chunk ends in "se", the second starts with "cret|data|".
    const qsizetype cut = stream.indexOf("sec") + 2;
    log.LogReceivedFrame(stream.left(cut));
    // No target wants this chunk, so the clock is not read, yet the mask has to follow the bytes
    // all the same.
    QCOMPARE(readings, 0);
    QCOMPARE(window.LineCount(), 0);
    m_state.MyInfo.DebugMode = true;
    log.LogReceivedFrame(stream.mid(cut));
    QVERIFY(readings > 0);
    const QString shown = window.mmMsg->toPlainText();
    QVERIFY(!shown.contains("ret"));
    // The rest of the secret disappears without a second ***, so the text right after the time is
    // the next separator.
    QVERIFY(shown.contains("12:34:56|data|"));
    QVERIFY(shown.contains("|x|"));
}

void TestFrameLog::secretsAtEveryCut_data()
{
    QTest::addColumn<bool>("sent");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArrayList>("secrets");
    // The secrets must not occur anywhere else in the frames, because the test derives the
    // expected text by replacing every occurrence.
    const QByteArray pw = "Qz7pWx";
    const QByteArray idNumber = "8905152736481";
    // Body shared by the messages about game conditions. The password is the twelfth field in all
    // of them, since both optional parts come after it.
    const auto conditions = [&](const QByteArray& inserted, const QByteArray& room) {
        return "|3|lee|Lee|1|0|6.5|1800|30|3|1|game|" + pw + '|' + inserted + "0|" + room +
               "R|G|111111|-6.5||";
    };
    // Each member record has 13 fields, starts with a separator and ends without one, so records
    // can be joined directly. In the game request result this puts the password at field 1 + 13 +
    // 13 + 2 + 1 = 30.
    const QByteArray member = "|kim|Kim|x|30||1||KR|k1|12|1|PC|1000";
    const QByteArray other = "|lee|Lee|x|28||1||KR|k2|0|1|PC|500";

    QTest::newRow("room creation sent")
        << true << frame(5, 7, "|7|5|title|" + pw + "|111111|0|") << QByteArrayList{pw};
    QTest::newRow("room entry sent")
        << true << frame(5, 8, "|7|12|" + pw + '|', 3) << QByteArrayList{pw};
    QTest::newRow("room change sent")
        << true << frame(9, 93, "|7|12|new title|" + pw + "||", 12) << QByteArrayList{pw};
    QTest::newRow("operator call sent")
        << true << frame(1, 15, "|7|12|" + pw + "|krplease come|1|") << QByteArrayList{pw};
    QTest::newRow("invitation sent")
        << true << frame(1, 18, "|7|12|" + pw + "|lee|come|111111|") << QByteArrayList{pw};
    QTest::newRow("conditions sent")
        << true << frame(5, 11, conditions("", "")) << QByteArrayList{pw};
    QTest::newRow("conditions answer sent")
        << true << frame(5, 13, conditions("2|", "")) << QByteArrayList{pw};
    QTest::newRow("room conditions sent")
        << true << frame(4, 25, conditions("", "15|")) << QByteArrayList{pw};
    QTest::newRow("room conditions answer sent")
        << true << frame(8, 27, conditions("1|", "15|")) << QByteArrayList{pw};
    QTest::newRow("profile request keeps the id")
        << true << frame(7, 2, "|lee|") << QByteArrayList{};

    QTest::newRow("upload server read")
        << false << frame(0, 2, "|ftp.example.org|up|" + pw + "|data|") << QByteArrayList{pw};
    QTest::newRow("room created read")
        << false << frame(5, 7, "|7|0|12|title|" + pw + "|111111|") << QByteArrayList{pw};
    QTest::newRow("room change read")
        << false << frame(9, 93, "|7|12|new title|" + pw + "|121111|", 12) << QByteArrayList{pw};
    QTest::newRow("operator call read")
        << false << frame(1, 16, "|7|12|" + pw + "|krplease come|1|kim|Kim|k1|")
        << QByteArrayList{pw};
    QTest::newRow("invitation read")
        << false << frame(1, 19, "|7|12|" + pw + "|lee|Lee||30|k2|come|111111|")
        << QByteArrayList{pw};
    // Two secrets in one frame, at fields 13 and 15, with the mail address between them left
    // readable.
    QTest::newRow("profile read") << false
                                  << frame(7, 2,
                                           "|kim|Kim|Name|30|0|0|KR|k1|12|1|pre|1000|" + pw +
                                               "|kim@example.org|" + idNumber +
                                               "|12345|0101234|0107654|Seoul||120|")
                                  << QByteArrayList{pw, idNumber};
    QTest::newRow("conditions read")
        << false << frame(5, 11, conditions("", "")) << QByteArrayList{pw};
    QTest::newRow("negotiation opened read")
        << false << frame(5, 12, conditions("", "")) << QByteArrayList{pw};
    QTest::newRow("conditions answer read")
        << false << frame(4, 13, conditions("0|", "")) << QByteArrayList{pw};
    QTest::newRow("room conditions read")
        << false << frame(8, 25, conditions("", "15|")) << QByteArrayList{pw};
    QTest::newRow("room negotiation opened read")
        << false << frame(9, 26, conditions("", "15|")) << QByteArrayList{pw};
    QTest::newRow("room conditions answer read")
        << false << frame(5, 27, conditions("1|", "15|")) << QByteArrayList{pw};
    QTest::newRow("game request result read")
        << false << frame(5, 14, "|3" + member + other + "|1|15|" + pw + "|111111||0|")
        << QByteArrayList{pw};
    QTest::newRow("entry announcement keeps the member id")
        << false << frame(5, 8, "|7|12|kim|") << QByteArrayList{};
}

// Both logs of an engine edition, with the frame read or sent whole, cut in
// two at every byte, and one byte at a time: no secret reaches either log,
// and everything else of the frame does.
void TestFrameLog::secretsAtEveryCut()
{
    QFETCH(bool, sent);
    QFETCH(QByteArray, text);
    QFETCH(QByteArrayList, secrets);
    SiteName = "quibai";
    const int site = CurrentSite();
    QByteArray masked = text;
    // The expected text is made from the row itself. With an empty list it equals the input, which
    // proves that such messages pass unchanged.
    for (const QByteArray& secret : secrets) {
        QVERIFY(text.contains(secret));
        masked.replace(secret, "***");
    }
    const char* head = sent ? "Send -> 12:34:56" : "Read -> 12:34:56";

    // The whole frame, one cutting in two for each inner byte position, and one into single bytes:
    // a frame of n bytes gives n + 1 cuttings.
    QList<QByteArrayList> cuttings{{text}};
    for (qsizetype at = 1; at < text.size(); ++at)
        cuttings << QByteArrayList{text.left(at), text.mid(at)};
    QByteArrayList bytes;
    for (char c : text)
        bytes << QByteArray(1, c);
    cuttings << bytes;

    TfrmDebug window;
    for (const QByteArrayList& chunks : cuttings) {
        window.Clear();
        QFile::remove(FrameLog::LogFilePath(m_state.ProgramDir));
        FrameLog log(m_state.MyInfo, m_state.ProgramDir);
        log.SetSink(&window);
        log.SetClock([] { return Noon; });
        bool anyLeftOut = false;
        for (const QByteArray& chunk : chunks) {
            sent ? log.LogSentFrame(chunk) : log.LogReceivedFrame(chunk);
            // The rule is asked about the raw chunk alone, just as the log sees it. The operator
            // call 1/15, for example, cut after the first digit of its minor, ends in 1/1, the
            // numbers of the login.
            anyLeftOut = anyLeftOut || FrameLog::IsLeftOut(chunk, site);
        }
        const QString where =
            QString("cut into %1, first %2 bytes").arg(chunks.size()).arg(chunks.first().size());
        const QByteArray shown = windowStream(window, head);
        const QByteArray written = fileStream(m_state.ProgramDir);
        for (const QByteArray& secret : secrets)
            QVERIFY2(!shown.contains(secret) && !written.contains(secret), qPrintable(where));
        // A chunk whose header fields happen to name a left-out message is
        // not logged; the rest is then a part of the masked frame.
        QByteArray inWindow = masked;
        // The window text was collected without LFs, so they must go from the expected text too;
        // the file keeps them and is compared with the full masked frame.
        inWindow.replace('\n', QByteArray());
        if (anyLeftOut) {
            // One part may be missing here, but what was logged must still be an unbroken piece of
            // the masked frame.
            QVERIFY2(inWindow.contains(shown) && masked.contains(written), qPrintable(where));
        } else {
            QVERIFY2(shown == inWindow, qPrintable(where + ": " + shown));
            QVERIFY2(written == masked, qPrintable(where + ": " + written));
        }
    }
}

// A header that never ends (a megabyte of leading zeros, which the frame
// buffer still reads as a number) is not held whole by the mask between
// chunks; the body behind it is masked whole, and the frames after it as
// before.
void TestFrameLog::headerWithoutEndIsNotKept()
{
    SecretMask mask(SecretMask::Direction::Received);
    // All output is collected in one array, so a secret that came out in pieces over several calls
    // would still be found.
    QByteArray logged = mask.Apply("\x1b\t");
    const QByteArray zeros(255, '0');
    // 4096 chunks of 255 zeros make 1,044,480 bytes, all of them part of the first header field.
    for (int i = 0; i < 4096; ++i) {
        logged += mask.Apply(zeros);
        // Checked after each chunk, since the limit applies while the header is still open.
        QVERIFY2(mask.HeldBytes() <= SecretMask::MaxHeaderBytes,
                 qPrintable(QString::number(mask.HeldBytes())));
    }
    // The slash at last ends the route field, and 0/2 would normally mask the third body field
    // only.
    logged += mask.Apply("/21/0/2/1/|ftp.example.org|up|secret|data|\x1b\n");
    logged += mask.Apply(frame(0, 2, "|ftp.example.org|up|hidden|data|") + frame(2, 1, "|shown|"));
    QVERIFY(!logged.contains("secret") && !logged.contains("hidden"));
    QVERIFY(logged.endsWith("|ftp.example.org|up|***|data|\x1b\n\x1b\t0/7/2/1/1/|shown|\x1b\n"));
    // With its header given up, the mask cannot tell which field is secret, so it hides all four.
    // The frame after it is masked by position again, as the check above shows.
    QVERIFY(logged.contains("/21/0/2/1/|***|***|***|***|\x1b\n"));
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
    FrameLog log(m_state.MyInfo, m_state.ProgramDir);
    log.SetSink(&window);
    for (int i = 0; i < 5001; ++i) {
        const QByteArray body = "|line " + QByteArray::number(i) + '|';
        log.LogReceivedFrame(frames ? frame(2, 1, body) : body);
    }
    // The limit is tested before a line is added: the 5001st still finds 5000 lines and stays. The
    // next call finds 5001, clears the window and adds its own line, which leaves 1.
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
    m_state.MyInfo.DebugMode = false; // the file is written whatever the switch says
    TfrmDebug window;
    FrameLog log(m_state.MyInfo, m_state.ProgramDir);
    log.SetSink(&window);
    log.SetClock([] { return Noon; });
    log.LogSentFrame(frame(2, 1, ""));
    log.LogReceivedFrame(frame(2, 1, "|h|"));
    QCOMPARE(window.LineCount(), 0);
    QFile file(FrameLog::LogFilePath(m_state.ProgramDir));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The head, a date line and 53 equals signs, appears once before both entries. Its date and
    // time are joined by a space, those of the entries by a hyphen.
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
    // Tester and engine editions show the window even without the debug switch; the other rows
    // need it.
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
    // The id only has to begin with the developer prefix; the digits after it are arbitrary.
    QTest::newRow("developer with debug")
        << "quibeng" << QString(DeveloperIdPrefix) + "01" << true << true;
    QTest::newRow("developer without debug")
        << "quibeng" << QString(DeveloperIdPrefix) + "01" << false << false;
    // For an ordinary member the switch alone does not open the window.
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
    m_state.MyInfo.UserId = user;
    m_state.MyInfo.DebugMode = debug;
    TfrmDebug window;
    window.ShowByRule(m_state.MyInfo);
    QCOMPARE(window.isVisible(), shown);
    // Closing only hides the window. Lines must still be taken afterwards, because the log keeps
    // using it as its sink.
    window.close();
    QVERIFY(!window.isVisible());
    window.AddLine("still logged");
    QCOMPARE(window.LineCount(), 1);
}

void TestFrameLog::notes()
{
    // Declared before the dispatcher, whose log points to it, and therefore destroyed after it.
    TfrmDebug window;
    TComm comm;
    Dispatcher dispatcher(m_state);
    dispatcher.Log().SetSink(&window);
    dispatcher.Log().SetClock([] { return Noon; });
    // The dispatcher bound to the transport takes the boxes that a flood
    // kept from showing, and the frames dropped for their size.
    dispatcher.Bind(&comm);
    QCOMPARE(MessageBoxLog(), &dispatcher.Log());
    // Emitted by hand to avoid sending that much data. The value is one byte over the bound of 32
    // * 1024 * 1024 = 33554432.
    emit comm.OnFrameDropped(33554433);
    // The last character lies outside Latin-1, so a note has to reach the window as Unicode text,
    // unlike the bytes of a frame.
    MessageBoxLog()->LogNote(QStringLiteral("box not shown: (501)한"));
    QCOMPARE(lines(window),
             (QStringList{"Note -> 12:34:56frame dropped at 33554433 bytes, over the bound of "
                          "33554432",
                          QStringLiteral("Note -> 12:34:56box not shown: (501)한")}));
    // Unbinding has to reset the global pointer, which otherwise would still name the log of this
    // local dispatcher.
    dispatcher.Bind(nullptr);
    QCOMPARE(MessageBoxLog(), nullptr);
}

// The debug window is a widget, so these tests need the application object that this macro
// creates.
QTEST_MAIN(TestFrameLog)
#include "tst_framelog.moc"
