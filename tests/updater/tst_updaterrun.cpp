/*
 * Runs the updater inside the test process over a made-up program folder and checks what it leaves
 * behind. A typical test puts zip packages in the download folder, writes a version list naming
 * them, calls run(), then compares files, boxes, log and client starts. The list comes after the
 * packages because it carries their hashes, so damage done before or after that step is caught by
 * different checks. RecordedEvents takes the window's place and a lambda takes the client's, both
 * filling members that init() resets before each test function and data row.
 */
#include "Codec.h"
#include "PackageInstaller.h"
#include "PackageMaker.h"
#include "UpdaterRun.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// Records what the window would show.
class RecordedEvents : public UpdaterEvents
{
public:
    // Keeps the latest status, unlike the log and the boxes, which collect.
    void SetStatus(const QString& status) override { this->status = status; }
    void ClearLog() override { log.clear(); }
    void AddLog(const QString& line) override { log << line; }
    void Percent(int, int) override {}
    void Busy(bool) override {}
    void ShowBox(const QString& text, const QString& caption) override
    {
        // Caption first, so a box reads "Update: text", or "CRC Error: text" for a bad checksum.
        boxes << caption + QStringLiteral(": ") + text;
    }

    QString status;
    QStringList log, boxes;
};

// One call of the client starter. Input holds the contents of the input file, not its path.
struct ClientStart
{
    QString Program;
    QStringList Arguments;
    QByteArray Input;
};

// Taken from the same text table that run() hands to the updater, so rewording the message does
// not break the expected boxes.
const QString Problem = UpdaterTexts::For(UpdaterTexts::Language::English).Problem;

} // namespace

// The updater's run over a program folder: packages of a version list
// installed, the list and packages removed, the client started again; and
// each way a package fails, after which nothing is restarted.
class TestUpdaterRun : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void installsEveryNewerPackageAndRestarts();
    void failedPackageChangesNothing_data();
    void failedPackageChangesNothing();
    void avatarsAfterAFailureStillInstall();
    void equalVersionIsLeftAlone();
    void registration_data();
    void registration();
    void emptyCommandLineDoesNothing();
    void unfinishedInstallIsRolledBackFirst();
    void entryNamesInTheEditionsCodePage();
    void commandLineAndLoginString();

private:
    QString program(const QString& name) const { return m_program + "/" + name; }
    // Where the launcher leaves a package.
    QString package(const QString& name) const
    {
        return program(PackageDownloadFolder() + "/" + name);
    }
    // The defaults describe an installed 3.66 that accepts avatar packages; a test passes only
    // what it needs to differ.
    UpdaterRun::Outcome run(const QString& avatarFlag = "1", const QString& version = "3.66",
                            const QString& site = "quibeng");
    QMap<QString, QByteArray> installedFiles() const;

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_program;
    RecordedEvents m_events;
    QList<ClientStart> m_starts;
};

// Qt Test uses one object for all the tests, so whatever is not reset here would carry over.
// Assigning a new QTemporaryDir also deletes the previous folder. One test calls this by hand to
// begin again halfway through.
void TestUpdaterRun::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_program = m_dir->filePath("program");
    QVERIFY(WriteFile(program("QuibBaduk"), "old client"));
    QVERIFY(WriteFile(program("sounds.dat"), "old sounds"));
    QVERIFY(WriteFile(program("image/avatar/101.png"), "old avatar"));
    m_events = RecordedEvents();
    m_starts.clear();
}

UpdaterRun::Outcome TestUpdaterRun::run(const QString& avatarFlag, const QString& version,
                                        const QString& site)
{
    // The job goes through the real command line and its parser rather than being filled in field
    // by field, so a mismatch between the two shows up in these tests as well.
    UpdaterJob job = UpdaterJob::FromCommandLine(
        UpdaterCommandLine(site, version, "quibver.ini", "QuibBaduk", "kim", avatarFlag));
    // Set apart from the command line, where the password field stays empty. The checks on the log
    // and on the client's input look for this exact text.
    job.Password = "stored-secret";
    UpdaterSettings settings;
    settings.WebHost = "www.example.com";
    UpdaterRun updater(job, settings, UpdaterTexts::For(UpdaterTexts::Language::English), m_program,
                       m_events);
    updater.setClientStarter(
        [this](const QString& path, const QStringList& arguments, const QString& inputFile) {
            // The input file is read during the call, so the record does not depend on the file
            // outliving it. Returning true reports a started client.
            m_starts << ClientStart{path, arguments, ReadFile(inputFile)};
            return true;
        });
    return updater.Run();
}

// The program folder without the download folder and the version list. A failed run still deletes
// the list and the failed package, so comparing the whole folder would report a change even when
// no installed file was touched.
QMap<QString, QByteArray> TestUpdaterRun::installedFiles() const
{
    QMap<QString, QByteArray> files = FolderContents(m_program);
    files.removeIf([](const auto& file) { return file.key().startsWith(PackageDownloadFolder()); });
    files.remove("quibver.ini");
    return files;
}

// With 3.66 installed, the rows for 3.67 and 3.7 are newer and the one for 3.65 is not; the row of
// bare bars must be passed over without a failure. If old.zip were installed, sounds.dat could end
// up as "older sounds".
void TestUpdaterRun::installsEveryNewerPackageAndRestarts()
{
    // The mode 0100755 is a regular file with execute permission, in octal. The entry "plugins/"
    // is a folder of its own, there to show that it is not created.
    QVERIFY(MakePackage(package("pack1.zip"), {{"QuibBaduk", "new client", 0100755},
                                               {"plugins/", {}},
                                               {"plugins/engine.dll", "engine"}}));
    QVERIFY(MakePackage(package("pack2.zip"), {{"sounds.dat", "new sounds"}}));
    QVERIFY(MakePackage(package("avatar1.zip"), {{"image/avatar/102.png", "new avatar"}}));
    QVERIFY(MakePackage(package("old.zip"), {{"sounds.dat", "older sounds"}}));
    QVERIFY(WriteVersionList(
        program("quibver.ini"),
        {"|3.67|pack1.zip|0||", "|||||", "|3.65|old.zip|0||", "|3.7|pack2.zip|0||"},
        {"|3.67|avatar1.zip|"}, {"pack1.zip", "pack2.zip", "avatar1.zip", "old.zip"}));
    QCOMPARE(run(), UpdaterRun::Outcome::ClientStarted);
    QCOMPARE(m_events.boxes, QStringList());
    QCOMPARE(ReadFile(program("QuibBaduk")), QByteArray("new client"));
    // Update packages are installed flat: plugins/engine.dll loses its folder. The avatar package
    // below keeps its image/avatar path.
    QCOMPARE(ReadFile(program("engine.dll")), QByteArray("engine"));
    QVERIFY(!QFileInfo::exists(program("plugins")));
    QCOMPARE(ReadFile(program("sounds.dat")), QByteArray("new sounds"));
    QCOMPARE(ReadFile(program("image/avatar/102.png")), QByteArray("new avatar"));
    for (const char* gone : {"pack1.zip", "pack2.zip", "avatar1.zip"})
        QVERIFY2(!QFileInfo::exists(package(gone)), gone);
    QVERIFY(!QFileInfo::exists(program("quibver.ini")));
    // Not newer: neither unpacked nor removed.
    QVERIFY(QFileInfo::exists(package("old.zip")));

    // One start for the whole run, not one for each package.
    QCOMPARE(m_starts.size(), 1);
    QCOMPARE(m_starts.at(0).Program, program("QuibBaduk"));
    QCOMPARE(m_starts.at(0).Arguments,
             QStringList{"quibbaduk://www.example.com|kim|QuibId|QuibPs||"});
    // The password reaches the client through its input, ended by a newline, while the last field
    // of the login string above stays empty. That keeps it out of the program's arguments.
    QCOMPARE(m_starts.at(0).Input, QByteArray("stored-secret\n"));
    QCOMPARE(m_events.status, QStringLiteral("Begin upgrade."));
    QCOMPARE(m_events.log.value(0), QStringLiteral("|quibeng|3.66|quibver.ini|QuibBaduk|kim||1|"));
    // pack1.zip has three entries, but its folder entry is not counted, which leaves 2.
    QVERIFY(m_events.log.contains("2 Files Unzipped!"));
    QVERIFY(m_events.log.contains("Unzipping plugins/engine.dll. Method -> Stored"));
    QVERIFY(!m_events.log.join('\n').contains("stored-secret"));
}

// The fault name steers failedPackageChangesNothing(), which prepares the damage; box is the
// message that must be among those shown.
void TestUpdaterRun::failedPackageChangesNothing_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("box");
    QTest::newRow("bad hash") << "bad hash"
                              << "Update: " + Problem;
    QTest::newRow("flipped byte") << "flipped byte"
                                  << "Update: " + Problem;
    QTest::newRow("no integrity entry") << "no entry"
                                        << "Update: " + Problem;
    QTest::newRow("zip slip") << "zip slip"
                              << "Update: " + Problem;
    // The one row with a different message. The byte is flipped before the list is written, so the
    // hash matches the damaged package and only the zip's own checksum can notice.
    QTest::newRow("bad crc") << "bad crc"
                             << "CRC Error: Bad CRC for file sounds.dat";
    QTest::newRow("not a zip") << "not a zip"
                               << "Update: " + Problem;
}

// The order of the steps decides which check is put to the test: damage before WriteVersionList()
// is covered by the hash, damage after it contradicts the hash. The client entry comes before the
// damaged sounds.dat, so an unchanged folder also shows that a good entry is not left installed
// when a later one fails.
void TestUpdaterRun::failedPackageChangesNothing()
{
    QFETCH(QString, fault);
    QFETCH(QString, box);
    QList<PackageEntry> entries{{"QuibBaduk", "new client"},
                                {"sounds.dat", "CRC-PROBE of the new sounds"}};
    if (fault == "zip slip")
        entries << PackageEntry{"../escaped.txt", "outside"};
    QVERIFY(MakePackage(package("pack1.zip"), entries));
    QVERIFY(MakePackage(package("pack2.zip"), {{"later.txt", "later"}}));
    if (fault == "bad crc")
        QVERIFY(FlipByteOf(package("pack1.zip"), "CRC-PROBE"));
    if (fault == "not a zip")
        QVERIFY(WriteFile(package("pack1.zip"), "this is no archive"));
    QStringList checked{"pack2.zip"};
    if (fault != "no entry")
        checked << "pack1.zip";
    // Both packages are listed as updates, but in the "no entry" case only pack2.zip has an
    // integrity entry.
    QVERIFY(WriteVersionList(program("quibver.ini"), {"|3.67|pack1.zip|0||", "|3.67|pack2.zip|0||"},
                             {}, checked));
    if (fault == "flipped byte")
        QVERIFY(FlipByteOf(package("pack1.zip"), "CRC-PROBE"));
    if (fault == "bad hash") {
        QByteArray list = ReadFile(program("quibver.ini"));
        // The equals sign picks the integrity entry and not the update row, which names the
        // package too. The hash follows the second bar: in "pack1.zip=1|2|0ab" the bars are at 11
        // and 13, so the hash starts at 14.
        const qsizetype at = list.indexOf("pack1.zip=");
        QVERIFY(at >= 0);
        const qsizetype hash = list.indexOf('|', list.indexOf('|', at) + 1) + 1;
        // The digit is sure to change: 0 becomes 1 and anything else becomes 0.
        list[hash] = list.at(hash) == '0' ? '1' : '0';
        QVERIFY(WriteFile(program("quibver.ini"), list));
    }
    // Taken once all the damage is done, so the run alone can account for a difference.
    const QMap<QString, QByteArray> before = installedFiles();

    QCOMPARE(run(), UpdaterRun::Outcome::Failed);
    QVERIFY2(m_events.boxes.contains(box), qPrintable(m_events.boxes.join('\n')));
    QVERIFY(m_events.log.contains("No Files Unzipped!"));
    QCOMPARE(m_starts.size(), 0);
    QCOMPARE(installedFiles(), before);
    // From the program folder, "../escaped.txt" would land here, one level up.
    QVERIFY(!QFileInfo::exists(m_dir->filePath("escaped.txt")));
    // The failed package and the list are gone; no later update package was tried.
    QVERIFY(!QFileInfo::exists(package("pack1.zip")));
    QVERIFY(!QFileInfo::exists(program("quibver.ini")));
    QVERIFY(QFileInfo::exists(package("pack2.zip")));
}

// pack1.zip has no integrity entry and so fails. The avatar package is still installed, yet the
// outcome stays Failed and the client is not started.
void TestUpdaterRun::avatarsAfterAFailureStillInstall()
{
    QVERIFY(MakePackage(package("pack1.zip"), {{"QuibBaduk", "new client"}}));
    QVERIFY(MakePackage(package("avatar1.zip"), {{"image/avatar/102.png", "new avatar"}}));
    QVERIFY(WriteVersionList(program("quibver.ini"), {"|3.67|pack1.zip|0||"},
                             {"|3.67|avatar1.zip|"}, {"avatar1.zip"}));
    QCOMPARE(run(), UpdaterRun::Outcome::Failed);
    QCOMPARE(ReadFile(program("QuibBaduk")), QByteArray("old client"));
    QCOMPARE(ReadFile(program("image/avatar/102.png")), QByteArray("new avatar"));
    QCOMPARE(m_starts.size(), 0);

    // Without the avatar flag an avatar package stays where it is.
    init();
    QVERIFY(MakePackage(package("avatar1.zip"), {{"image/avatar/102.png", "new avatar"}}));
    QVERIFY(WriteVersionList(program("quibver.ini"), {}, {"|3.67|avatar1.zip|"}, {"avatar1.zip"}));
    // No update rows and avatars turned off leave nothing to install, which still counts as
    // success and starts the client.
    QCOMPARE(run("0"), UpdaterRun::Outcome::ClientStarted);
    QVERIFY(!QFileInfo::exists(program("image/avatar/102.png")));
    QVERIFY(QFileInfo::exists(package("avatar1.zip")));
}

// Versions are compared as text, one character at a time. 3.100 against 3.66 is settled by 1
// before 6, so it counts as older, just as 3.7 counts as newer than 3.66 because 7 follows 6.
void TestUpdaterRun::equalVersionIsLeftAlone()
{
    QVERIFY(MakePackage(package("same.zip"), {{"QuibBaduk", "new client"}}));
    QVERIFY(MakePackage(package("text.zip"), {{"QuibBaduk", "text order"}}));
    // 3.66 is not newer than itself, and 3.100 is older than 3.66 as text.
    QVERIFY(WriteVersionList(program("quibver.ini"), {"|3.66|same.zip|0||", "|3.100|text.zip|0||"},
                             {}, {"same.zip", "text.zip"}));
    const QMap<QString, QByteArray> before = FolderContents(m_program);
    QCOMPARE(run(), UpdaterRun::Outcome::ClientStarted);
    QCOMPARE(ReadFile(program("QuibBaduk")), QByteArray("old client"));
    QVERIFY(QFileInfo::exists(package("same.zip")));
    QVERIFY(QFileInfo::exists(package("text.zip")));
    QCOMPARE(m_events.boxes, QStringList());
}

// flag and library fill the last two fields of the update row. result is what the probe library is
// told to answer, calls how often it must have been reached, and restarted whether the run ends
// well.
void TestUpdaterRun::registration_data()
{
    QTest::addColumn<QString>("flag");
    QTest::addColumn<QString>("library");
    QTest::addColumn<QByteArray>("result");
    QTest::addColumn<int>("calls");
    QTest::addColumn<bool>("restarted");
    QTest::newRow("registered") << "1"
                                << "probe.so" << QByteArray("0") << 1 << true;
    QTest::newRow("refused by the library") << "1"
                                            << "probe.so" << QByteArray("1") << 1 << false;
    QTest::newRow("not marked") << "0"
                                << "probe.so" << QByteArray("0") << 0 << true;
    // Only the exact text 1 asks for registration; another value is treated like 0 and does not
    // fail the run.
    QTest::newRow("marked other than 1") << "yes"
                                         << "probe.so" << QByteArray("0") << 0 << true;
    QTest::newRow("no such library") << "1"
                                     << "missing.so" << QByteArray("0") << 0 << false;
    QTest::newRow("not a library") << "1"
                                   << "notes.so" << QByteArray("0") << 0 << false;
    // registration() puts a working copy of the probe at this very place, so the row fails because
    // of where the library lies and not because it is missing.
    QTest::newRow("outside the folder") << "1"
                                        << "../probe.so" << QByteArray("0") << 0 << false;
}

void TestUpdaterRun::registration()
{
    QFETCH(QString, flag);
    QFETCH(QString, library);
    QFETCH(QByteArray, result);
    QFETCH(int, calls);
    QFETCH(bool, restarted);
    QVERIFY(QFile::copy(QUIB_REGISTER_PROBE_LIB, m_dir->filePath("probe.so")));
    QVERIFY(MakePackage(package("pack1.zip"), {{"probe.so", ReadFile(QUIB_REGISTER_PROBE_LIB)},
                                               {"notes.so", "not a library"}}));
    // The first row gives "|3.67|pack1.zip|1|probe.so|".
    QVERIFY(WriteVersionList(program("quibver.ini"),
                             {QStringLiteral("|3.67|pack1.zip|%1|%2|").arg(flag, library)}, {},
                             {"pack1.zip"}));
    const QString probe = m_dir->filePath("calls.txt");
    qputenv("QUIB_REGISTER_PROBE", QFile::encodeName(probe));
    qputenv("QUIB_REGISTER_RESULT", result);
    const UpdaterRun::Outcome outcome = run();
    // Cleared before the first comparison, because a failing QCOMPARE leaves the function at once
    // and the variables would stay set for later rows.
    qunsetenv("QUIB_REGISTER_PROBE");
    qunsetenv("QUIB_REGISTER_RESULT");
    QCOMPARE(ReadFile(probe).count("registered"), calls);
    QCOMPARE(outcome, restarted ? UpdaterRun::Outcome::ClientStarted : UpdaterRun::Outcome::Failed);
    QCOMPARE(m_starts.size(), restarted ? 1 : 0);
    QCOMPARE(m_events.boxes, restarted ? QStringList() : QStringList{"Update: " + Problem});
    // The package is removed even when its registration failed.
    QVERIFY(!QFileInfo::exists(package("pack1.zip")));
}

// Compares the whole folder, not installedFiles(), so that the version list is also shown to be
// left in place.
void TestUpdaterRun::emptyCommandLineDoesNothing()
{
    QVERIFY(WriteVersionList(program("quibver.ini"), {}, {}, {}));
    const QMap<QString, QByteArray> before = FolderContents(m_program);
    UpdaterRun updater(UpdaterJob::FromCommandLine(QString()), UpdaterSettings(),
                       UpdaterTexts::For(UpdaterTexts::Language::English), m_program, m_events);
    QCOMPARE(updater.Run(), UpdaterRun::Outcome::Nothing);
    QCOMPARE(FolderContents(m_program), before);
}

// A replaced file takes two renames: the old one aside, then the new one in. Stopping after 3
// leaves QuibBaduk replaced and sounds.dat moved away with nothing in its place, as the checks
// after the block confirm.
void TestUpdaterRun::unfinishedInstallIsRolledBackFirst()
{
    const QMap<QString, QByteArray> before = FolderContents(m_program);
    const QString archive = m_dir->filePath("stopped.zip");
    QVERIFY(MakePackage(archive, {{"QuibBaduk", "new client"}, {"sounds.dat", "new sounds"}}));
    {
        // A run killed in the middle of its renames, whose lock is gone with it.
        PackageInstaller stopped(m_program);
        stopped.setStopAfterRenames(3);
        stopped.Install(archive, PackageInstaller::Layout::Flat);
    }
    QCOMPARE(ReadFile(program("QuibBaduk")), QByteArray("new client"));
    QVERIFY(!QFileInfo::exists(program("sounds.dat")));

    QVERIFY(WriteVersionList(program("quibver.ini"), {}, {}, {}));
    QCOMPARE(run(), UpdaterRun::Outcome::ClientStarted);
    QVERIFY(m_events.log.contains("An unfinished install was rolled back."));
    // The folder was recorded before the list was written, so equality also requires the run to
    // have deleted quibver.ini.
    QCOMPARE(FolderContents(m_program), before);
}

void TestUpdaterRun::entryNamesInTheEditionsCodePage()
{
    // The Japanese edition's packages name their files in its code page.
    const QString name = QStringLiteral("碁盤.txt");
    QVERIFY(MakePackage(package("pack1.zip"), {{Codec::Encode(name, 11), "board", 0, false}}));
    QVERIFY(WriteVersionList(program("quibver.ini"), {"|3.67|pack1.zip|0||"}, {}, {"pack1.zip"}));
    // The site name is what tells the run which code page to read entry names in; the texts stay
    // English.
    QCOMPARE(run("0", "3.66", "quibjapan"), UpdaterRun::Outcome::ClientStarted);
    QCOMPARE(ReadFile(program(name)), QByteArray("board"));
}

// Covers the two ends of the password's way: the updater's command line, and the login string the
// restarted client receives. The counter shows that the input is read just when a login string has
// its password field empty.
void TestUpdaterRun::commandLineAndLoginString()
{
    const UpdaterJob job =
        UpdaterJob::FromCommandLine("|quibeng|3.66|quibver.ini|QuibBaduk|kim|oops|1|");
    QCOMPARE(QStringList({job.RegistryKey, job.Version, job.VerFile, job.ExeName, job.UserId,
                          job.Password, job.AvatarFlag}),
             QStringList({"quibeng", "3.66", "quibver.ini", "QuibBaduk", "kim", "oops", "1"}));
    // A password that a launcher put on the line never reaches the log.
    QCOMPARE(job.LoggedLine(), QStringLiteral("|quibeng|3.66|quibver.ini|QuibBaduk|kim||1|"));

    int reads = 0;
    const auto input = [&reads] {
        ++reads;
        return QStringLiteral("stored");
    };
    const QString restart = ClientLoginString("www.example.com", "kim");
    QCOMPARE(LoginStringWithPassword(restart, input),
             QStringLiteral("quibbaduk://www.example.com|kim|QuibId|QuibPs|stored|"));
    QCOMPARE(reads, 1);
    // The web page's login string keeps its form, and the input is not read.
    const QString web = "quibbaduk://www.example.com|kim|QuibId|QuibPs|given|";
    QCOMPARE(LoginStringWithPassword(web, input), web);
    // An argument that is no login string comes back unchanged, and the count below is still 1
    // after three calls.
    QCOMPARE(LoginStringWithPassword("--debug", input), QStringLiteral("--debug"));
    QCOMPARE(reads, 1);
}

// No widgets are involved, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestUpdaterRun)
#include "tst_updaterrun.moc"
