/*
 * Checks that LectureRelayFrame::Reader cuts a byte stream back into the frames Encode made,
 * however the bytes arrive, and that it stops for good at an impossible length. Bytes go in
 * through Append, and Next is called until it yields nothing.
 */
#include "player/LectureRelayFrame.h"

#include <QTest>

class TestLectureRelayFrame : public QObject
{
    Q_OBJECT
private slots:
    void cutsFramesFedInPieces_data();
    void cutsFramesFedInPieces();
    void refusesBrokenLengths_data();
    void refusesBrokenLengths();
};

void TestLectureRelayFrame::cutsFramesFedInPieces_data()
{
    QTest::addColumn<int>("piece");
    QTest::newRow("a byte at a time") << 1;
    QTest::newRow("mid-header") << 3;
    // Larger than the whole stream, so the loop runs once and mid() clips the piece to what there
    // is.
    QTest::newRow("all at once") << 100000;
}

void TestLectureRelayFrame::cutsFramesFedInPieces()
{
    QFETCH(int, piece);
    const QByteArray sound(5000, '\x7f');
    const QByteArray stream = LectureRelayFrame::Encode(LectureRelayFrame::Join, "1|kim|50") +
                              LectureRelayFrame::Encode(LectureRelayFrame::Leave) +
                              LectureRelayFrame::Encode(LectureRelayFrame::Sound, sound);
    LectureRelayFrame::Reader reader;
    QList<LectureRelayFrame> frames;
    for (qsizetype at = 0; at < stream.size(); at += piece) {
        reader.Append(stream.mid(at, piece));
        // One Append may complete no frame or several, so the reader is drained each time.
        while (const std::optional<LectureRelayFrame> f = reader.Next())
            frames << *f;
    }
    QCOMPARE(frames.size(), 3);
    QCOMPARE(frames[0].kind, LectureRelayFrame::Join);
    QCOMPARE(frames[0].payload, QByteArray("1|kim|50"));
    QCOMPARE(frames[1].kind, LectureRelayFrame::Leave);
    QVERIFY(frames[1].payload.isEmpty());
    QCOMPARE(frames[2].payload, sound);
    QVERIFY(!reader.Broken());
}

void TestLectureRelayFrame::refusesBrokenLengths_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // The size is given because the bytes contain zeros, at which a plain literal would end.
    QTest::newRow("no kind byte") << QByteArray("\0\0\0\0", 4);
    QTest::newRow("longer than a payload may be") << QByteArray("\0\x01\0\x02\x03", 5);
}

void TestLectureRelayFrame::refusesBrokenLengths()
{
    QFETCH(QByteArray, bytes);
    LectureRelayFrame::Reader reader;
    reader.Append(bytes);
    // An empty result alone could also mean that more bytes are needed; Broken() tells the two
    // apart.
    QVERIFY(!reader.Next());
    QVERIFY(reader.Broken());
    // Nothing after it is read as a frame.
    reader.Append(LectureRelayFrame::Encode(LectureRelayFrame::Leave));
    QVERIFY(!reader.Next());
}

QTEST_MAIN(TestLectureRelayFrame)
#include "tst_lecturerelayframe.moc"
