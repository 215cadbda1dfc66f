/*
 * Runs AnimationControl against files in a temporary directory, both named with the .swf ending,
 * so the results show how it treats content, not names. A missing or foreign file must leave it
 * hidden, stopped and without frames; a two-frame file must load, loop, stop and start again.
 */
#include "AnimationControl.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Two frames of one pixel, in an animated format the control plays.
QByteArray TwoFrames()
{
    const QByteArray frame = QByteArray::fromHex("21f90400"
                                                 "0a000000"
                                                 "2c0000000001000100"
                                                 "00"
                                                 "0202440100");
    return QByteArray::fromHex("474946383961"
                               "01000100"
                               "800000"
                               "000000ffffff") +
           frame + frame + QByteArray::fromHex("3b");
}

// Returns an empty path when the file cannot be opened or takes fewer bytes than given. The file
// closes, and so is flushed, on leaving this function, before the control opens it.
QString Write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

} // namespace

class TestAnimationControl : public QObject
{
    Q_OBJECT
private slots:
    void notPlayable_data();
    void notPlayable();
    void playsAnAnimatedFile();
};

void TestAnimationControl::notPlayable_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("missing file") << QByteArray();
    QTest::newRow("a movie of another format") << QByteArray("FWS\x09\x10\x00\x00\x00 not ours");
}

void TestAnimationControl::notPlayable()
{
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    // Empty bytes stand for the missing file: the path is built but nothing is written there.
    const QString path =
        bytes.isEmpty() ? dir.filePath("samb-F6.swf") : Write(dir, "samb-F6.swf", bytes);
    AnimationControl control;
    QVERIFY(!AnimationControl::CanPlay(path));
    QVERIFY(!control.PlayLooped(path));
    // The refused path is still kept as the movie, while both frame numbers stay 0.
    QCOMPARE(control.Movie(), path);
    QCOMPARE(control.TotalFrames(), 0);
    QCOMPARE(control.FrameNum(), 0);
    control.Play();
    QVERIFY(!control.Playing());
    QVERIFY(control.isHidden());
}

void TestAnimationControl::playsAnAnimatedFile()
{
    QTemporaryDir dir;
    const QString path = Write(dir, "quiba-F3.swf", TwoFrames());
    QVERIFY(AnimationControl::CanPlay(path));
    AnimationControl control;
    control.SetMovie(path);
    QCOMPARE(control.TotalFrames(), 2);
    // SetMovie loads without starting; PlayLooped below starts it.
    QCOMPARE(control.FrameNum(), 0);
    QVERIFY(!control.Playing());
    QVERIFY(control.PlayLooped(path));
    QVERIFY(control.Loop());
    QVERIFY(control.Playing());
    QVERIFY(!control.isHidden());
    control.Stop();
    QVERIFY(!control.Playing());
    // Resumes after Stop without the file being named again.
    control.SetPlaying(true);
    QVERIFY(control.Playing());
}

QTEST_MAIN(TestAnimationControl)
#include "tst_animationcontrol.moc"
