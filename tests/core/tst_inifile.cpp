/*
 * Checks how IniFile looks up, changes and stores INI text, down to the exact bytes. Some tests
 * hand text to fromBytes and ask for values; others save with one object and read the file back
 * with a second one or with a plain QFile. Objects that are there to read turn off saving on
 * destruction, so they leave the file alone. The temporary directory is shared by all tests, so
 * each uses a file name of its own.
 */
#include "IniFile.h"
#include "Sites.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>

class TestIniFile : public QObject
{
    Q_OBJECT
private slots:
    // Runs before each test and each data row. The site decides the code page of the text, and
    // codePageOfTheSite expects the Korean one.
    void init() { SiteName = "quibbaduk"; }
    void readsLikeTheProfileFunctions_data();
    void readsLikeTheProfileFunctions();
    void everyByteValueRoundTrips();
    void keepsWhatItDoesNotKnow();
    void interruptedWriteKeepsTheOldFile();
    void numbersAndDefaults();
    void codePageOfTheSite();
    void keysFoundAfterEveryChange();
    void largeSectionInOnePass();

private:
    QTemporaryDir dir;
};

void TestIniFile::readsLikeTheProfileFunctions_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    // SERVER stands in two sections with different values, so a lookup that ran past the end of
    // its section would show up.
    const QByteArray f = "[USER]\r\nSERVER = 127.0.0.1 \r\nPort=9999\r\nQuoted=\"  a b  \"\r\n"
                         "Empty=\r\n;Hidden=1\r\n[Other]\r\nSERVER=x\r\n";
    QTest::newRow("blanks around value trimmed") << f << "USER"
                                                 << "SERVER"
                                                 << "127.0.0.1";
    QTest::newRow("section without case") << f << "user"
                                          << "server"
                                          << "127.0.0.1";
    QTest::newRow("key without case") << f << "USER"
                                      << "PORT"
                                      << "9999";
    QTest::newRow("quotes removed, blanks kept") << f << "USER"
                                                 << "Quoted"
                                                 << "  a b  ";
    QTest::newRow("empty value") << f << "USER"
                                 << "Empty"
                                 << "";
    // The line has the form of a key with a value, but its leading semicolon makes it a comment,
    // even when asked for by that very name.
    QTest::newRow("comment is no key") << f << "USER"
                                       << ";Hidden"
                                       << "default";
    QTest::newRow("missing key") << f << "USER"
                                 << "NOPE"
                                 << "default";
    QTest::newRow("other section") << f << "OTHER"
                                   << "server"
                                   << "x";
    QTest::newRow("LF line ends") << QByteArray("[a]\nk=v\n") << "A"
                                  << "K"
                                  << "v";
    // The first equals sign splits the line; later ones, semicolons and hash signs belong to the
    // value.
    QTest::newRow("value up to the line end") << QByteArray("[a]\r\nk=x=y;z # w\r\n") << "a"
                                              << "k"
                                              << "x=y;z # w";
}

void TestIniFile::readsLikeTheProfileFunctions()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    IniFile ini(dir.filePath("none.ini"));
    ini.setSaveOnDestroy(false);
    ini.fromBytes(file);
    QCOMPARE(ini.readString(section, key, "default"), expected);
}

void TestIniFile::everyByteValueRoundTrips()
{
    const QString path = dir.filePath("bytes.ini");
    QByteArray value;
    for (int b = 1; b < 256; ++b) {
        // CR and LF end a line and cannot stand in a value, which leaves 253 of the byte values 1
        // to 255.
        if (b != '\r' && b != '\n')
            value.append(char(b));
    }
    // Reading trims blanks and takes off one pair of quotes, so the writer has to protect values
    // that have these themselves, or they would come back shorter.
    const QByteArray blanks = "  both ends  ";
    const QByteArray quoted = "\"quoted\"";
    {
        IniFile ini(path);
        ini.writeBytes("S", "all", value);
        ini.writeBytes("S", "blanks", blanks);
        ini.writeBytes("S", "quoted", quoted);
        QVERIFY(ini.save());
    }
    IniFile again(path);
    again.setSaveOnDestroy(false);
    QCOMPARE(again.readBytes("S", "all"), value);
    QCOMPARE(again.readBytes("S", "blanks"), blanks);
    QCOMPARE(again.readBytes("S", "quoted"), quoted);
}

void TestIniFile::keepsWhatItDoesNotKnow()
{
    const QString path = dir.filePath("keep.ini");
    // Holds what a rewrite could easily lose: a comment before the first section, a key nobody
    // asks for, a blank line and a line without an equals sign.
    const QByteArray original = "; written by hand\r\n[USER]\r\nID=me\r\nUnknown=1\r\n\r\n"
                                "[Extra]\r\nstrange line\r\nk=v\r\n";
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(original);
    }
    {
        IniFile ini(path);
        // The section is found without regard to case, so ID changes in place and no second
        // section appears. NEW goes behind the last key but before the blank line that parts the
        // sections.
        ini.writeString("user", "ID", "you");
        ini.writeString("USER", "NEW", "n");
        QVERIFY(ini.save());
    }
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray now = f.readAll();
    QCOMPARE(now, QByteArray("; written by hand\r\n[USER]\r\nID=you\r\nUnknown=1\r\nNEW=n\r\n\r\n"
                             "[Extra]\r\nstrange line\r\nk=v\r\n"));
}

void TestIniFile::interruptedWriteKeepsTheOldFile()
{
    const QString path = dir.filePath("crash.ini");
    {
        IniFile ini(path);
        ini.writeString("USER", "ID", "old");
        QVERIFY(ini.save());
    }
    {
        // A write that never commits stands for a crash in the middle of a save.
        QSaveFile partial(path);
        QVERIFY(partial.open(QIODevice::WriteOnly));
        partial.write("[USER]\r\nID=ha");
        // QSaveFile writes to a temporary file and replaces the target on commit, so cancelling
        // leaves the old content untouched.
        partial.cancelWriting();
    }
    IniFile ini(path);
    ini.setSaveOnDestroy(false);
    QCOMPARE(ini.readString("USER", "ID"), QStringLiteral("old"));
}

void TestIniFile::numbersAndDefaults()
{
    IniFile ini(dir.filePath("n.ini"));
    ini.setSaveOnDestroy(false);
    ini.fromBytes("[a]\r\nn= 42\r\nbad=4x\r\nneg=-3\r\nb=0\r\n");
    QCOMPARE(ini.readInt("a", "n", 7), 42);
    // The whole value must be a number: 4x gives the default 7, not 4.
    QCOMPARE(ini.readInt("a", "bad", 7), 7);
    QCOMPARE(ini.readInt("a", "neg", 7), -3);
    QCOMPARE(ini.readInt("a", "missing", 7), 7);
    QCOMPARE(ini.readBool("a", "b", true), false);
    // 42 reads as true, so a value need not be exactly 1.
    QCOMPARE(ini.readBool("a", "n", false), true);
    // A line break inside a value would start a new line in the file, so it is turned into a
    // blank.
    ini.writeString("a", "line", "one\ntwo");
    QCOMPARE(ini.readString("a", "line"), QStringLiteral("one two"));
    ini.deleteKey("A", "N");
    QVERIFY(!ini.valueExists("a", "n"));
    ini.eraseSection("A");
    QVERIFY(!ini.sectionExists("a"));
}

void TestIniFile::codePageOfTheSite()
{
    const QString path = dir.filePath("cp.ini");
    {
        IniFile ini(path);
        // There is no call of save here: the destructor at the end of this block writes the file
        // that is read below.
        ini.writeString("USER", "NAME", QString::fromUtf8("대국"));
    }
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Two bytes for each of the two syllables, as in the Korean code page; UTF-8 would take three
    // each.
    QVERIFY(f.readAll().contains(QByteArray("\xb4\xeb\xb1\xb9")));
}

// Writes and deletions keep finding each key where it stands: in any case,
// the first of two lines of one key, a key written again after it was
// deleted, and new keys before the section's trailing blank lines.
void TestIniFile::keysFoundAfterEveryChange()
{
    IniFile ini(dir.filePath("changes.ini"));
    ini.setSaveOnDestroy(false);
    ini.fromBytes("[S]\r\nA=1\r\nb=2\r\na=twice\r\nC=3\r\n\r\n[T]\r\nA=t\r\n");
    QCOMPARE(ini.readString("s", "a"), QStringLiteral("1"));
    ini.writeString("S", "B", "two");
    // Removes the first of the two lines, so the later a=twice comes to light; the second deletion
    // takes that one too.
    ini.deleteKey("S", "A");
    QCOMPARE(ini.readString("S", "A"), QStringLiteral("twice"));
    ini.deleteKey("S", "a");
    QVERIFY(!ini.valueExists("S", "A"));
    ini.writeString("S", "a", "again");
    ini.writeString("S", "D", "4");
    ini.writeString("S", "c", "three");
    ini.writeString("T", "A", "tt");
    QCOMPARE(ini.readString("S", "A"), QStringLiteral("again"));
    QCOMPARE(ini.readString("S", "d"), QStringLiteral("4"));
    // A rewritten key keeps its place and its spelling: b and C stay as they were although B and c
    // were written. The deleted key returns at the end, now spelled a.
    QCOMPARE(ini.keys("S"), (QStringList{"b", "C", "a", "D"}));
    QCOMPARE(ini.toBytes(), QByteArray("[S]\r\nb=two\r\nC=three\r\na=again\r\nD=4\r\n\r\n"
                                       "[T]\r\nA=tt\r\n"));
}

// A section of 100,000 keys is written, saved and read back in one pass
// each, as the kept memos of a large memo box are.
void TestIniFile::largeSectionInOnePass()
{
    constexpr int Keys = 100000;
    const QString path = dir.filePath("large.ini");
    {
        IniFile ini(path);
        for (int n = 1; n <= Keys; ++n)
            ini.writeString("MEMO", QStringLiteral("DATA%1").arg(n), QString::number(n));
        // The second round finds each key in another case and replaces its value. If each lookup
        // walked the section from its start, one round would take some five billion comparisons.
        for (int n = 1; n <= Keys; ++n)
            ini.writeString("memo", QStringLiteral("data%1").arg(n), QString::number(-n));
        QVERIFY(ini.save());
    }
    IniFile again(path);
    again.setSaveOnDestroy(false);
    // The count is unchanged, so the second round of writes replaced lines and added none.
    QCOMPARE(again.keys("MEMO").size(), Keys);
    for (int n = 1; n <= Keys; ++n)
        QCOMPARE(again.readInt("MEMO", QStringLiteral("Data%1").arg(n), 0), -n);
}

QTEST_MAIN(TestIniFile)
#include "tst_inifile.moc"
