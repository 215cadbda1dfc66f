/*
 * Checks the helpers for update files without any network: version comparison, command lines, file
 * names, the stored password, the registry key and the version list. Most tests compare results
 * with literal text, which fixes the formats the launcher, the updater and the client exchange, so
 * a change of format has to be made on both sides. The settings are led into m_dir, which the
 * registry and integrity tests also use for their files.
 */
#include "Sites.h"
#include "UpdateFiles.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

class TestUpdateFiles : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void versionComparison_data();
    void versionComparison();
    void commandLines();
    void launcherJobReadsEitherMode();
    void plainNames_data();
    void plainNames();
    void storedPasswordRoundTrips();
    void registryKeyThroughSettings();
    void versionListEntries_data();
    void versionListEntries();
    void integrityEntries();

private:
    QTemporaryDir m_dir;
};

void TestUpdateFiles::initTestCase()
{
    QVERIFY(m_dir.isValid());
    SiteName = QStringLiteral("quibeng");
    // Has to come before the first QSettings object, as existing ones keep their path.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
}

// Versions are compared as text, character by character, not as numbers. For "2.9" and "2.10" the
// third character decides: 1 sorts before 9, so "2.10" counts as the smaller.
void TestUpdateFiles::versionComparison_data()
{
    QTest::addColumn<QString>("running");
    QTest::addColumn<QString>("latest");
    QTest::addColumn<bool>("older");
    QTest::newRow("equal is not older") << "3.66"
                                        << "3.66" << false;
    QTest::newRow("2.10 is not newer than 2.9") << "2.9"
                                                << "2.10" << false;
    QTest::newRow("9.9 is newer than 10.0") << "10.0"
                                            << "9.9" << true;
    QTest::newRow("a prefix is the smaller") << "3.6"
                                             << "3.66" << true;
    QTest::newRow("the longer is not older") << "3.66"
                                             << "3.6" << false;
    // Without this rule a list entry with no version could look like an update.
    QTest::newRow("an empty latest is never newer") << "3.66"
                                                    << "" << false;
}

void TestUpdateFiles::versionComparison()
{
    QFETCH(QString, running);
    QFETCH(QString, latest);
    QFETCH(bool, older);
    QCOMPARE(VersionIsOlder(running, latest), older);
}

void TestUpdateFiles::commandLines()
{
    // No password on any command line: every local user can read them.
    QCOMPARE(LauncherUpdateLine("3.66", "up.example", "/dir/", "quibeng", "kim"),
             QStringLiteral("|1|3.66|up.example|/dir/|quibeng|kim||"));
    QCOMPARE(LauncherUploadLine("ftp.example", "u", "data", "kim-240305101112.jpg",
                                "kim-240305101112.txt"),
             QStringLiteral("|2|ftp.example|u||data|kim-240305101112.jpg|kim-240305101112.txt|"));
    QCOMPARE(UpdaterCommandLine("quibeng", "3.66", "quibver.ini", "QuibBaduk", "kim", "1"),
             QStringLiteral("|quibeng|3.66|quibver.ini|QuibBaduk|kim||1|"));
    QCOMPARE(ClientLoginString("web.example", "kim"),
             QStringLiteral("quibbaduk://web.example|kim|QuibId|QuibPs||"));
    QVERIFY(IsClientLoginString(ClientLoginString("web.example", "kim")));
    // Case does not matter and neither do the slashes; the name followed by a colon is enough. The
    // next line has no colon and is refused.
    QVERIFY(IsClientLoginString("QuibBaduk:|kim|"));
    QVERIFY(!IsClientLoginString("quibbaduk/|kim|"));
    // The time is written as two digits each for year, month, day, hour, minute and second: 5
    // March 2024, 10:11:12 becomes 240305101112.
    QCOMPARE(UploadFileBase("kim", QDateTime(QDate(2024, 3, 5), QTime(10, 11, 12))),
             QStringLiteral("kim-240305101112"));
}

void TestUpdateFiles::launcherJobReadsEitherMode()
{
    // Built by LauncherUpdateLine() and read back, so writer and reader are held to the same order
    // of fields.
    const LauncherJob update =
        LauncherJob::FromCommandLine(LauncherUpdateLine("3.66", "h", "/f/", "quibeng", "kim"));
    QCOMPARE(update.Mode, QStringLiteral("1"));
    QCOMPARE((QStringList{update.Version, update.UpdateHost, update.UpdateFolder,
                          update.RegistryKey, update.UserId, update.Password}),
             (QStringList{"3.66", "h", "/f/", "quibeng", "kim", ""}));
    // Fields of the other mode stay empty.
    QVERIFY(update.FtpHost.isEmpty());
    const LauncherJob upload =
        LauncherJob::FromCommandLine(LauncherUploadLine("ftp", "u", "data", "a.jpg", ""));
    QCOMPARE(upload.Mode, QStringLiteral("2"));
    QCOMPARE((QStringList{upload.FtpHost, upload.FtpUser, upload.FtpPassword, upload.FtpFolder,
                          upload.FirstFile, upload.SecondFile}),
             (QStringList{"ftp", "u", "", "data", "a.jpg", ""}));
    // An empty line leaves the mode empty, so it is neither an update nor an upload.
    QVERIFY(LauncherJob::FromCommandLine(QString()).Mode.isEmpty());
}

// IsPlainFileName() judges a name as it stands, while PlainFileBase() makes a usable one from it:
// it drops folders, unsuitable characters and leading dots, and falls back to "member" when
// nothing remains.
void TestUpdateFiles::plainNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("plain");
    QTest::addColumn<QString>("base"); // PlainFileBase of the name as a member id
    QTest::newRow("package") << "pack1.zip" << true << "pack1.zip";
    QTest::newRow("Korean") << "김철수" << true << "김철수";
    QTest::newRow("parent folder") << "../evil.zip" << false << "evil.zip";
    QTest::newRow("deeper") << "../../etc/kim" << false << "kim";
    QTest::newRow("Windows folder") << "C:\\x\\kim" << false << "kim";
    QTest::newRow("dots only") << ".." << false << "member";
    // Refused as a name although its base is unchanged, so comparing a name with its base cannot
    // replace the check.
    QTest::newRow("two dots inside") << "a..zip" << false << "a..zip";
    QTest::newRow("hidden") << ".hidden" << false << "hidden";
    QTest::newRow("reserved") << "ki:m*?" << false << "kim";
    QTest::newRow("control and field characters") << "a\tb<>|\"" << false << "ab";
    QTest::newRow("empty") << "" << false << "member";
    QTest::newRow("slash") << "/" << false << "member";
    QTest::newRow("blank around") << " a.zip" << false << "a.zip";
}

void TestUpdateFiles::plainNames()
{
    QFETCH(QString, name);
    QFETCH(bool, plain);
    QFETCH(QString, base);
    QCOMPARE(IsPlainFileName(name), plain);
    QCOMPARE(PlainFileBase(name), base);
}

void TestUpdateFiles::storedPasswordRoundTrips()
{
    // The stored form can be turned back and is no hash. In this example each letter moves back by
    // its place in the word: g by one to f, u by two to s, up to t by five to o.
    QCOMPARE(StoredFormOfPassword("guest"), QStringLiteral("fsboo"));
    QString password;
    // The characters 1 to 127 in one password, control characters included; 0 is left out.
    for (int c = 1; c < 128; ++c)
        password += QChar(c);
    QCOMPARE(PasswordFromStoredForm(StoredFormOfPassword(password)), password);
    // Case and an ending of ".exe" make no difference. The second argument adds the client's
    // registered name to the names known already, and an ending such as ".zip" makes it another
    // file.
    QVERIFY(IsProgramName("velupdate.EXE", QString()));
    QVERIFY(IsProgramName("QuibBaduk", QString()));
    QVERIFY(IsProgramName("MyClient.exe", "MyClient"));
    QVERIFY(!IsProgramName("Velupdate.zip", "MyClient"));
}

void TestUpdateFiles::registryKeyThroughSettings()
{
    // Must stay ahead of the first Write(): it shows that a key that does not exist reads as empty
    // fields.
    QCOMPARE(LauncherRegistryKey::Read("quibeng").VerFile, QString());
    LauncherRegistryKey{"QuibBaduk", "quibver.ini", "1"}.Write("quibeng");
    const LauncherRegistryKey key = LauncherRegistryKey::Read("quibeng");
    QCOMPARE((QStringList{key.ExeName, key.VerFile, key.InstallAvatar}),
             (QStringList{"QuibBaduk", "quibver.ini", "1"}));
    // The native form an installation writes, under the organisation "Qov".
    QVERIFY(QFile::exists(m_dir.filePath("Qov/quibeng.conf")));
    // A key name that would lead elsewhere reads nothing and writes nothing.
    LauncherRegistryKey{"x", "y", "1"}.Write("../quibeng");
    // From the folder "Qov" the name "../quibeng" would lead to this path, one level up.
    QVERIFY(!QFile::exists(m_dir.filePath("quibeng.conf")));
    // This name would lead back to the file written above, which exists, so the empty result shows
    // that the name is refused and not merely not found.
    QCOMPARE(LauncherRegistryKey::Read("../Qov/quibeng").VerFile, QString());
}

void TestUpdateFiles::versionListEntries_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<bool>("avatars");
    QTest::addColumn<QStringList>("packages");
    // Against "3.66" the equal a.zip drops out, and "3.661" is newer because it is longer with the
    // same beginning.
    QTest::newRow("newer update packages in key order")
        << "3.66" << false << QStringList{"b.zip", "c.zip", "e.zip"};
    QTest::newRow("with avatars, after them")
        << "3.66" << true << QStringList{"b.zip", "c.zip", "e.zip", "av1.zip"};
    // As text, "3.67" and "3.661" both sort before "3.7", which leaves e.zip with "3.8". The entry
    // with "3.9" names no package and is passed over.
    QTest::newRow("text comparison") << "3.7" << false << QStringList{"e.zip"};
    QTest::newRow("nothing newer") << "9" << true << QStringList{};
}

void TestUpdateFiles::versionListEntries()
{
    QFETCH(QString, current);
    QFETCH(bool, avatars);
    QFETCH(QStringList, packages);
    // FILE5 is absent and FILE3 is empty, and neither stops the reading. FILE50 is still read but
    // FILE51 is not, and in the avatar section FILE26 is beyond the end as well. Both "beyond"
    // entries carry new versions, so they would show up if the limits moved.
    const VersionList list = VersionList::FromBytes("[DOWNUPFILE]\r\nUPDATECHK=1\r\n"
                                                    "UPDATEFILE=notice.txt\r\n"
                                                    "[UPDATEFILE]\r\n"
                                                    "FILE1=|3.66|a.zip|0||\r\n"
                                                    "FILE2=|3.67|b.zip|1|lib.so|\r\n"
                                                    "FILE3=|||||\r\n"
                                                    "FILE4=|3.9||0||\r\n"
                                                    "FILE6=|3.661|c.zip|0||\r\n"
                                                    "FILE50=|3.8|e.zip|0||\r\n"
                                                    "FILE51=|3.8|beyond.zip|0||\r\n"
                                                    "[AVATARFILE]\r\n"
                                                    "FILE1=|||\r\n"
                                                    "FILE2=|3.7|av1.zip|\r\n"
                                                    "FILE26=|3.7|beyond.zip|\r\n");
    QVERIFY(list.UpdateCheck());
    QCOMPARE(list.UpdateFile(), QStringLiteral("notice.txt"));
    QStringList names;
    for (const VersionEntry& e : list.NewerEntries(current, avatars))
        names << e.Package;
    QCOMPARE(names, packages);
    // Entries() also holds versions that are not newer, so a.zip is at 0 and b.zip at 1.
    const VersionEntry b = list.Entries(false).at(1);
    QCOMPARE((QStringList{b.Version, b.Package, b.RegisterFlag, b.Library}),
             (QStringList{"3.67", "b.zip", "1", "lib.so"}));
    // A value other than 1, here 2, does not switch the check on.
    QVERIFY(!VersionList::FromBytes("[DOWNUPFILE]\r\nUPDATECHK=2\r\n").UpdateCheck());
}

void TestUpdateFiles::integrityEntries()
{
    const QByteArray contents = "package bytes";
    const QString value = VersionList::CheckValue(contents);
    // The size in bytes, then the SHA-256 in hex, between bars; "package bytes" has 13 characters.
    QCOMPARE(value, QStringLiteral("|13|") +
                        QCryptographicHash::hash(contents, QCryptographicHash::Sha256).toHex() +
                        QStringLiteral("|"));
    // The second entry has a hash that is too short and the third no size. Check() returns nothing
    // for either, just as for a name not in the list, so half an entry cannot pass as a weaker
    // check.
    const VersionList list = VersionList::FromBytes(
        "[INTEGRITY]\r\npack.zip=" + value.toLatin1() + "\r\nshort.zip=|13|abc|\r\nnosize.zip=||" +
        QCryptographicHash::hash(contents, QCryptographicHash::Sha256).toHex() + "|\r\n");
    QVERIFY(list.Check("pack.zip"));
    QVERIFY(!list.Check("other.zip"));
    QVERIFY(!list.Check("short.zip"));
    QVERIFY(!list.Check("nosize.zip"));

    const QString path = m_dir.filePath("pack.zip");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
    // Closed first, so that the bytes are on the disk when Matches() reads the file through its
    // path.
    file.close();
    QVERIFY(VersionList::Matches(*list.Check("pack.zip"), path));
    // Size and hash must both agree: first the size is right with a well-formed but different
    // hash, then the hash is right with 14 in place of 13.
    QVERIFY(!VersionList::Matches({13, QByteArray(64, 'a')}, path));
    QVERIFY(!VersionList::Matches({14, list.Check("pack.zip")->Sha256}, path));
    // A file that does not exist is no match, so callers need not look for it first.
    QVERIFY(!VersionList::Matches(*list.Check("pack.zip"), m_dir.filePath("missing.zip")));
}

QTEST_GUILESS_MAIN(TestUpdateFiles)
#include "tst_updatefiles.moc"
