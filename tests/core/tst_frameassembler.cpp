/*
 * Checks that a receive buffer cuts a byte stream back into frames, however the bytes are divided
 * into chunks. A frame is ESC TAB, five header fields each closed by a slash (route, body length,
 * major, minor, status), the body, and ESC LF. Each test sets a collecting handler on a fresh
 * TRRBuffer before feeding it, then compares what the handler got with values written out by hand.
 * The cases cover bad headers, unfinished frames, handlers that throw or feed the buffer again,
 * and frames over a size bound.
 */
#include "net/Frame.h"
#include "net/TRRBuffer.h"

#include <QTest>

using Chunks = QList<QByteArray>;
using Frames = QList<TRRUrl>;

// len is given by hand and not taken from body, so a row can expect a length field that differs
// from the real body size.
static TRRUrl url(qint32 route, qint32 len, qint32 major, qint32 minor, qint32 status,
                  const QByteArray& body)
{
    return TRRUrl{route, len, major, minor, status, body};
}

// The status is fixed at 1; a row that needs another one calls Frame::Build itself.
static QByteArray frame(qint32 route, qint32 major, qint32 minor, const QByteArray& body)
{
    return Frame::Build(route, major, minor, 1, body);
}

static QString describe(const Frames& frames)
{
    QStringList parts;
    // The body must stay the last argument: percent encoding turns ESC into %1B, and a later arg()
    // would take that %1 for a place marker. The encoding also escapes slashes and spaces in the
    // body, so they can't be mistaken for the separators.
    for (const TRRUrl& u : frames)
        parts << QString("%1/%2/%3/%4/%5/%6")
                     .arg(u.Route)
                     .arg(u.BodyLen)
                     .arg(u.Major)
                     .arg(u.Minor)
                     .arg(u.Status)
                     .arg(QString::fromLatin1(u.Body.toPercentEncoding()));
    return parts.join(" ; ");
}

class TestFrameAssembler : public QObject
{
    Q_OBJECT
private slots:
    void cut_data();
    void cut();
    void splitAtEveryByte();
    void handlerErrorDropsOnlyItsFrame();
    void nestedAddDataKeepsOrder();
    void strayStartMarkAtEveryCut();
    void sizeBound_data();
    void sizeBound();
};

void TestFrameAssembler::cut_data()
{
    QTest::addColumn<Chunks>("chunks");
    QTest::addColumn<Frames>("expected");

    const QByteArray a = frame(0, 1, 1, "|a|");
    const QByteArray b = frame(7, 2, 3, "|b|c|");
    QTest::newRow("one frame") << Chunks{a} << Frames{url(0, 3, 1, 1, 1, "|a|")};
    QTest::newRow("two frames in one chunk")
        << Chunks{a + b} << Frames{url(0, 3, 1, 1, 1, "|a|"), url(7, 5, 2, 3, 1, "|b|c|")};
    // The first 6 bytes of b are ESC TAB and "7/5/", so the cut falls inside the header.
    QTest::newRow("a frame and half of the next")
        << Chunks{a + b.left(6)} << Frames{url(0, 3, 1, 1, 1, "|a|")};
    QTest::newRow("the half completed later")
        << Chunks{a + b.left(6), b.mid(6)}
        << Frames{url(0, 3, 1, 1, 1, "|a|"), url(7, 5, 2, 3, 1, "|b|c|")};
    // The second chunk is a lone LF, so the ESC before it has to be kept until the next byte shows
    // what it belongs to.
    QTest::newRow("end mark split between chunks")
        << Chunks{b.left(b.size() - 1), b.right(1)} << Frames{url(7, 5, 2, 3, 1, "|b|c|")};
    // The end mark closes the body, not the length field: the field says 5, the body has 8 bytes,
    // and both are reported as sent.
    QTest::newRow("length field disagrees with the body")
        << Chunks{QByteArray("\x1b\t3/5/1/2/1/|123456|\x1b\n")}
        << Frames{url(3, 5, 1, 2, 1, "|123456|")};
    QTest::newRow("header field not a number drops that frame only")
        << Chunks{QByteArray("\x1b\t3/x/1/2/1/|bad|\x1b\n") + a}
        << Frames{url(0, 3, 1, 1, 1, "|a|")};
    QTest::newRow("missing slash drops that frame only")
        << Chunks{QByteArray("\x1b\t3/5/1/2|bad|\x1b\n"), a} << Frames{url(0, 3, 1, 1, 1, "|a|")};
    QTest::newRow("junk before the start mark is dropped")
        << Chunks{"junk" + a} << Frames{url(0, 3, 1, 1, 1, "|a|")};
    QTest::newRow("junk in its own chunk")
        << Chunks{"garbage without marks", a} << Frames{url(0, 3, 1, 1, 1, "|a|")};
    // The seam reads ESC ESC TAB. The second ESC belongs to the start mark, so the first one must
    // not use it up.
    QTest::newRow("junk that ends in ESC before a frame")
        << Chunks{QByteArray("zz\x1b"), a} << Frames{url(0, 3, 1, 1, 1, "|a|")};
    QTest::newRow("start mark split between chunks")
        << Chunks{QByteArray("\x1b"), a.mid(1)} << Frames{url(0, 3, 1, 1, 1, "|a|")};
    QTest::newRow("negative routing value")
        << Chunks{frame(-12, 4, 8, "|x|")} << Frames{url(-12, 3, 4, 8, 1, "|x|")};
    QTest::newRow("empty body") << Chunks{frame(5, 0, 3, "")} << Frames{url(5, 0, 0, 3, 1, "")};
    QTest::newRow("error status") << Chunks{Frame::Build(0, 1, 1, 203, "|203|no|")}
                                  << Frames{url(0, 8, 1, 1, 203, "|203|no|")};
    // The first ESC LF ends the frame with the body "|a", while the length field still says 6. The
    // left-over "b|" with its end mark is junk before the next start mark.
    QTest::newRow("body with ESC LF is cut there")
        << Chunks{QByteArray("\x1b\t0/6/1/1/1/|a\x1b\nb|\x1b\n") + a}
        << Frames{url(0, 6, 1, 1, 1, "|a"), url(0, 3, 1, 1, 1, "|a|")};
    QTest::newRow("nothing but an unfinished frame") << Chunks{a.left(a.size() - 2)} << Frames{};
    // A start mark before the end mark begins the frame anew.
    QTest::newRow("stray start mark before a frame")
        << Chunks{QByteArray("\x1b\t") + a} << Frames{url(0, 3, 1, 1, 1, "|a|")};
    QTest::newRow("unfinished frame before a frame")
        << Chunks{QByteArray("\x1b\t4/9/1/2/1/|unfinis") + b}
        << Frames{url(7, 5, 2, 3, 1, "|b|c|")};
    QTest::newRow("unfinished frame in its own chunk")
        << Chunks{QByteArray("\x1b\t4/9/1/2/1/|unfinis"), a, b}
        << Frames{url(0, 3, 1, 1, 1, "|a|"), url(7, 5, 2, 3, 1, "|b|c|")};
    QTest::newRow("several stray start marks")
        << Chunks{QByteArray("\x1b\t\x1b\t1/\x1b\x1b\t2/x") + a}
        << Frames{url(0, 3, 1, 1, 1, "|a|")};
    // The ESC that ends the first chunk could open either mark or belong to the body. The TAB that
    // follows makes it a start mark, so the frame begun before it is given up.
    QTest::newRow("newer start mark split between chunks")
        << Chunks{QByteArray("\x1b\t4/9/1/2/1/|un\x1b"), a.mid(1)}
        << Frames{url(0, 3, 1, 1, 1, "|a|")};
    QTest::newRow("lone ESC inside a body stays")
        << Chunks{QByteArray("\x1b\t0/4/1/1/1/|\x1bx|\x1b\n")}
        << Frames{url(0, 4, 1, 1, 1, "|\x1bx|")};
}

void TestFrameAssembler::cut()
{
    QFETCH(Chunks, chunks);
    QFETCH(Frames, expected);
    TRRBuffer buffer;
    Frames got;
    // The record is copied because the comparison comes after all chunks are fed.
    buffer.OnFrame = [&](TRRBuffer*, PRRUrl u) { got.append(*u); };
    for (const QByteArray& c : chunks)
        buffer.AddData(c);
    QCOMPARE(describe(got), describe(expected));
}

void TestFrameAssembler::splitAtEveryByte()
{
    const QByteArray a = frame(9, 5, 32, QByteArray("|1|2|3|") + QByteArray(300, 'z') + "|");
    const QByteArray b = frame(0, 0, 3, "");
    const QByteArray all = a + b;
    // Both ends of the range count: cut 0 feeds an empty first chunk, the last cut an empty second
    // one.
    for (int cut = 0; cut <= all.size(); ++cut) {
        TRRBuffer buffer;
        Frames got;
        buffer.OnFrame = [&](TRRBuffer*, PRRUrl u) { got.append(*u); };
        buffer.AddData(all.left(cut));
        buffer.AddData(all.mid(cut));
        // A failed comparison returns from the test, so the at() calls below are not reached with
        // too few frames.
        QCOMPARE(got.size(), 2);
        // The first frame has 325 bytes; less 4 for the marks and 13 for the header, 308 remain,
        // which is 7 + 300 + 1.
        QCOMPARE(got.at(0).Body.size(), a.size() - 4 - QByteArray("9/308/5/32/1/").size());
        QCOMPARE(got.at(1).Minor, 3);
        QCOMPARE(buffer.Pending(), 0);
    }
}

void TestFrameAssembler::handlerErrorDropsOnlyItsFrame()
{
    TRRBuffer buffer;
    Frames got;
    // The exception has to be caught inside AddData, or the second frame of the same chunk would
    // not be delivered.
    buffer.OnFrame = [&](TRRBuffer*, PRRUrl u) {
        if (u->Body == "|boom|")
            throw std::runtime_error("handler failed");
        got.append(*u);
    };
    buffer.AddData(frame(1, 1, 1, "|boom|") + frame(2, 1, 1, "|ok|"));
    QCOMPARE(describe(got), describe(Frames{url(2, 4, 1, 1, 1, "|ok|")}));
}

void TestFrameAssembler::nestedAddDataKeepsOrder()
{
    // A handler that sends can receive more bytes while it runs.
    TRRBuffer buffer;
    QList<qint32> routes;
    bool fed = false;
    buffer.OnFrame = [&](TRRBuffer* b, PRRUrl u) {
        routes.append(u->Route);
        // The flag stops the handler from feeding itself without end. Frame 2 still waits in the
        // buffer at this moment, so frame 3 must queue behind it.
        if (!fed) {
            fed = true;
            b->AddData(frame(3, 1, 1, "|c|"));
        }
    };
    buffer.AddData(frame(1, 1, 1, "|a|") + frame(2, 1, 1, "|b|"));
    QCOMPARE(routes, (QList<qint32>{1, 2, 3}));
}

void TestFrameAssembler::strayStartMarkAtEveryCut()
{
    // The header claims 20 body bytes but only 13 come before the next start mark; counting bytes
    // would swallow 7 of the following frame.
    const QByteArray stray = "\x1b\t3/20/1/1/1/|never ended|";
    const QByteArray a = frame(9, 5, 32, "|1|2|3|");
    const QByteArray all = stray + a + stray + a;
    for (int cut = 0; cut <= all.size(); ++cut) {
        TRRBuffer buffer;
        Frames got;
        buffer.OnFrame = [&](TRRBuffer*, PRRUrl u) { got.append(*u); };
        buffer.AddData(all.left(cut));
        buffer.AddData(all.mid(cut));
        QCOMPARE(describe(got),
                 describe(Frames{url(9, 7, 5, 32, 1, "|1|2|3|"), url(9, 7, 5, 32, 1, "|1|2|3|")}));
        QCOMPARE(buffer.Pending(), 0);
    }
}

void TestFrameAssembler::sizeBound_data()
{
    QTest::addColumn<Chunks>("chunks");
    QTest::addColumn<QList<qsizetype>>("dropped");
    QTest::addColumn<Frames>("expected");
    // A bound of 64 bytes, marks included.
    const QByteArray fits = frame(1, 1, 1, QByteArray(49, 'f'));    // 64 bytes
    // 2 bytes of start mark, 11 of header, 50 of body and 2 of end mark.
    const QByteArray tooLong = frame(1, 1, 1, QByteArray(50, 't')); // 65 bytes
    const QByteArray next = frame(2, 1, 2, "|next|");
    const QByteArray unfinished = "\x1b\t3/999/1/1/1/|" + QByteArray(200, 'u');
    QTest::newRow("frame at the bound")
        << Chunks{fits} << QList<qsizetype>{} << Frames{url(1, 49, 1, 1, 1, QByteArray(49, 'f'))};
    QTest::newRow("whole frame past the bound")
        << Chunks{tooLong + next} << QList<qsizetype>{65} << Frames{url(2, 6, 1, 2, 1, "|next|")};
    // 60 bytes are within the bound and the next 10 make 70, which is reported once. The bytes
    // after that are discarded without a second report until the end mark.
    QTest::newRow("unfinished frame past the bound, then its end and a frame")
        << Chunks{unfinished.left(60), unfinished.mid(60, 10), unfinished.mid(70),
                  QByteArray(300, 'u') + "\x1b\n" + next}
        << QList<qsizetype>{70} << Frames{url(2, 6, 1, 2, 1, "|next|")};
    // A new start mark ends the discarding too, even if the end mark of the dropped frame never
    // comes.
    QTest::newRow("unfinished frame past the bound, then a frame without its end")
        << Chunks{unfinished, next} << QList<qsizetype>{unfinished.size()}
        << Frames{url(2, 6, 1, 2, 1, "|next|")};
}

void TestFrameAssembler::sizeBound()
{
    QFETCH(Chunks, chunks);
    QFETCH(QList<qsizetype>, dropped);
    QFETCH(Frames, expected);
    TRRBuffer buffer;
    buffer.SetMaxFrameBytes(64);
    Frames got;
    QList<qsizetype> drops;
    buffer.OnFrame = [&](TRRBuffer*, PRRUrl u) { got.append(*u); };
    buffer.OnDropped = [&](qsizetype bytes) { drops.append(bytes); };
    for (const QByteArray& c : chunks) {
        buffer.AddData(c);
        // Checked after each chunk, because the bound must hold in the middle of an unfinished
        // frame as well.
        QVERIFY(buffer.Pending() <= 64);
    }
    QCOMPARE(drops, dropped);
    QCOMPARE(describe(got), describe(expected));
}

// No application object is created, as nothing here needs widgets or an event loop.
QTEST_APPLESS_MAIN(TestFrameAssembler)
#include "tst_frameassembler.moc"
