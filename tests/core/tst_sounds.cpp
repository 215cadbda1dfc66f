/*
 * Checks which sound set a site uses, that both sets hold a usable wave file for each listed name,
 * and that playing stays quiet when a sound is missing. Lookup and playing depend on one shared
 * setting, the library given to Sounds::SetLibrary, so a slot that needs files sets it first and
 * cleanup() empties it again. The files are parsed here by ReadWave, without the audio system, so
 * their format is checked even where no sound can be heard.
 */
#include "../TestClientState.h"
#include "system/Sounds.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

using Sounds::SoundSet;
// Lets SoundSet be a column type for addColumn and QFETCH. The macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(SoundSet)

namespace {

// Every sound that the windows ask for by name.
QStringList SoundNames()
{
    QStringList names{"wavstone",       "wavstonesmall",  "wavalarm",     "wavstart",
                      "wavlast",        "wavejanggo",     "wavjumpstart", "wavjumpsuccess",
                      "wavjumpperfect", "wavjumpfailure", "wavjumpbye"};
    // Adds wav0 to wav9 to the 11 fixed names, 21 in all.
    for (int digit = 0; digit <= 9; ++digit)
        names << QStringLiteral("wav%1").arg(digit);
    return names;
}

struct WaveFormat
{
    quint16 format = 0, channels = 0, bits = 0;
    quint32 rate = 0, dataBytes = 0;
};

// Reads the chunks of a RIFF WAVE file; format 0 when it is not one.
WaveFormat ReadWave(const QByteArray& file)
{
    // Stays at its zero defaults and is returned on failure. Values go into a second struct, so a
    // file that breaks off after a good format chunk still reports format 0.
    WaveFormat wave;
    if (file.size() < 12 || !file.startsWith("RIFF") || file.mid(8, 4) != "WAVE")
        return wave;
    // WAVE numbers are little-endian: the bytes 22 56 (hex) give 0x5622 = 22050. The quint8 casts
    // keep a byte above 127 from being sign-extended where char is signed.
    auto u16 = [&](qsizetype at) { return quint16(quint8(file[at]) | quint8(file[at + 1]) << 8); };
    auto u32 = [&](qsizetype at) { return quint32(u16(at)) | quint32(u16(at + 2)) << 16; };
    WaveFormat found;
    for (qsizetype at = 12; at + 8 <= file.size();) {
        const QByteArray id = file.mid(at, 4);
        const quint32 size = u32(at + 4);
        // A chunk that claims more bytes than the file has makes the whole file count as invalid.
        // This check also keeps the reads below inside the array.
        if (at + 8 + qsizetype(size) > file.size())
            return wave;
        // The last field read ends 16 bytes into the chunk's data, so a shorter chunk is passed
        // over. Offsets count from the chunk's start, whose first 8 bytes are its id and size.
        if (id == "fmt " && size >= 16) {
            found.format = u16(at + 8);
            found.channels = u16(at + 10);
            found.rate = u32(at + 12);
            found.bits = u16(at + 22);
        } else if (id == "data") {
            found.dataBytes = size;
        }
        // RIFF pads a chunk of odd size with one byte that the size leaves out: 5 data bytes move
        // on by 8 + 5 + 1 = 14. Without the padding, the next id would be read one byte too early.
        at += 8 + size + (size & 1);
    }
    return found;
}

QByteArray ReadSound(const QString& path)
{
    // A file that can't be opened gives empty bytes, which ReadWave turns into format 0, so the
    // caller's format check fails.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestSounds : public QObject
{
    Q_OBJECT
    TestClientState m_state;
private slots:
    void initTestCase();
    void cleanup();
    void siteChoosesSet_data();
    void siteChoosesSet();
    void everySoundInEachSet_data();
    void everySoundInEachSet();
    void distinctSounds();
    void missingSoundIsSilent_data();
    void missingSoundIsSilent();
    void playingNeverWarns();
    void stoneSound();
};

void TestSounds::initTestCase()
{
    // The audio system may say once, when it starts, that it found no
    // server; the tests below then see only what playing says.
    Sounds::SetLibrary(Sounds::Library(SoundSet::Korean));
    Sounds::Play("wavstone");
}

// Qt Test runs this after each data row too, not just after each slot.
void TestSounds::cleanup()
{
    Sounds::SetLibrary(QString());
}

void TestSounds::siteChoosesSet_data()
{
    QTest::addColumn<int>("site");
    QTest::addColumn<SoundSet>("set");
    for (int site : {4, 11, 15})
        QTest::addRow("site %d", site) << site << SoundSet::English;
    // Site 0, the number for an unknown name, falls to the Korean set, and so does site 16.
    for (int site : {0, 1, 2, 3, 5, 10, 12, 14, 16, 91, 93})
        QTest::addRow("site %d", site) << site << SoundSet::Korean;
}

void TestSounds::siteChoosesSet()
{
    QFETCH(int, site);
    QFETCH(SoundSet, set);
    QCOMPARE(Sounds::SetForSite(site), set);
}

void TestSounds::everySoundInEachSet_data()
{
    QTest::addColumn<SoundSet>("set");
    QTest::addColumn<QString>("name");
    for (const QString& name : SoundNames()) {
        QTest::addRow("korean %s", qPrintable(name)) << SoundSet::Korean << name;
        QTest::addRow("english %s", qPrintable(name)) << SoundSet::English << name;
    }
}

void TestSounds::everySoundInEachSet()
{
    QFETCH(SoundSet, set);
    QFETCH(QString, name);
    Sounds::SetLibrary(Sounds::Library(set));
    const QString path = Sounds::Find(name);
    QVERIFY2(!path.isEmpty(), qPrintable(name));
    const WaveFormat wave = ReadWave(ReadSound(path));
    // Format 1 is uncompressed PCM; the length worked out below holds only for that, with one
    // channel of 16 bits.
    QCOMPARE(wave.format, quint16(1));
    QCOMPARE(wave.channels, quint16(1));
    QCOMPARE(wave.rate, quint32(22050));
    QCOMPARE(wave.bits, quint16(16));
    QVERIFY(wave.dataBytes > 0);
    // Short sounds; only the alarm, which has to be noticed, may last longer.
    const double seconds = wave.dataBytes / 2.0 / wave.rate;
    // Each sample takes 2 bytes, so 44100 bytes at 22050 samples a second last 1.0 second, which
    // is already too long for any sound but the alarm.
    QVERIFY2(seconds < (name == "wavalarm" ? 2.0 : 1.0), qPrintable(QString::number(seconds)));
}

void TestSounds::distinctSounds()
{
    // The countdown is heard, not read: each second must sound different.
    Sounds::SetLibrary(Sounds::Library(SoundSet::Korean));
    // Equal files have equal hashes and fall together in the set, which then holds fewer entries
    // than there are names.
    QSet<QByteArray> contents;
    for (const QString& name : SoundNames())
        contents << QCryptographicHash::hash(ReadSound(Sounds::Find(name)),
                                             QCryptographicHash::Sha256);
    QCOMPARE(contents.size(), SoundNames().size());
}

void TestSounds::missingSoundIsSilent_data()
{
    QTest::addColumn<bool>("library");
    QTest::addColumn<QString>("name");
    QTest::newRow("unknown name") << true << "wavnothing";
    QTest::newRow("empty name") << true << "";
    QTest::newRow("edition without a library") << false << "wavalarm";
}

void TestSounds::missingSoundIsSilent()
{
    QFETCH(bool, library);
    QFETCH(QString, name);
    // The row without a library relies on the empty one that cleanup() left after the row before.
    if (library)
        Sounds::SetLibrary(Sounds::Library(SoundSet::Korean));
    QTest::failOnWarning(QRegularExpression(".*"));
    QVERIFY(Sounds::Find(name).isEmpty());
    Sounds::Play(name);
    // Runs work that playing may have queued, so that a late warning still falls within this test.
    QCoreApplication::processEvents();
}

void TestSounds::playingNeverWarns()
{
    // Without an audio output (as here) the sounds are silent; with one they play.
    Sounds::SetLibrary(Sounds::Library(SoundSet::English));
    QTest::failOnWarning(QRegularExpression(".*"));
    for (int i = 0; i < 3; ++i) {
        Sounds::Play("wavstone");
        Sounds::Play("wavalarm");
        QCoreApplication::processEvents();
    }
}

void TestSounds::stoneSound()
{
    QStringList heard;
    Sounds::SetPlayer([&](const QString& name) { heard << name; });
    Sounds::PlayStone(false);
    Sounds::PlayStone(true);
    // The player holds a reference to the local list, so it has to go before the slot ends. It is
    // removed ahead of QCOMPARE because a failed comparison returns at once.
    Sounds::SetPlayer(nullptr);
    QCOMPARE(heard, (QStringList{"wavstone", "wavstonesmall"}));
}

QTEST_MAIN(TestSounds)
#include "tst_sounds.moc"
