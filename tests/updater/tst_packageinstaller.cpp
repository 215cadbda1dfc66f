/*
 * Runs PackageInstaller on real zip archives inside a temporary tree. Each test starts from a
 * program folder with three old files and an empty folder beside it, and the install helper packs
 * the given entries and installs them there. The tests of refused and stopped installs take a
 * snapshot of the program folder first and compare it afterwards, so a stray working file or a
 * half-made folder fails them too. Stopping after a number of renames leaves an install half done,
 * which the rollback tests then undo from what is on disk.
 */
#include "Codec.h"
#include "InstallJournal.h"
#include "PackageInstaller.h"
#include "PackageMaker.h"

#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

using Layout = PackageInstaller::Layout;
// QTest keeps column values in QVariant, so the enum must be known to the meta-type system before
// addColumn and QFETCH use it.
Q_DECLARE_METATYPE(Layout)

// One package into a program folder: names checked before anything is
// written, the whole package or nothing, and a stopped install rolled back.
class TestPackageInstaller : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void targetName_data();
    void targetName();
    void installsFlatAndNested();
    void refusedPackageChangesNothing_data();
    void refusedPackageChangesNothing();
    void linkOnTheWayIsRefused();
    void badCrcRefusesThePackage();
    void stoppedInstallIsRolledBack_data();
    void stoppedInstallIsRolledBack();
    void installGoingOnIsLeftAlone();
    void modesArePlainFiles();
    void unmarkedNamesUseTheCodePage();

private:
    QString program(const QString& name = QString()) const { return m_program + "/" + name; }
    PackageInstaller::Result install(const QList<PackageEntry>& entries, Layout layout,
                                     int stopAfter = -1);

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_program, m_outside;
};

// QtTest calls this before each test function and again before each data row. Assigning m_dir
// deletes the previous tree, so no row sees what another one installed.
void TestPackageInstaller::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_program = m_dir->filePath("program");
    // A sibling of the program folder, so that a name such as "../outside/slip.txt" would land
    // here if it were followed.
    m_outside = m_dir->filePath("outside");
    QVERIFY(QDir().mkpath(m_program));
    QVERIFY(QDir().mkpath(m_outside));
    QVERIFY(WriteFile(program("QuibBaduk"), "old client"));
    QVERIFY(WriteFile(program("sounds.dat"), "old sounds"));
    QVERIFY(WriteFile(program("image/avatar/101.png"), "old avatar"));
}

// Returns the installer's result for a freshly written archive. The archive lies beside the
// program folder and not in it, so it never shows up in a snapshot. The default stopAfter of -1
// lets the install run to its end. The installer is destroyed on return, so a later rollback has
// only the files on disk to work from.
PackageInstaller::Result TestPackageInstaller::install(const QList<PackageEntry>& entries,
                                                       Layout layout, int stopAfter)
{
    const QString archive = m_dir->filePath("package.zip");
    // QVERIFY returns without a value and can't be used in a function that returns a Result, so a
    // failure here ends the whole run.
    if (!MakePackage(archive, entries))
        qFatal("libzip could not write the test package");
    PackageInstaller installer(m_program);
    installer.setStopAfterRenames(stopAfter);
    return installer.Install(archive, layout);
}

// Each row gives a raw entry name, a layout and the path expected below the program folder. Flat
// keeps only the last component, so "bin/x/a.dll" becomes "a.dll"; nested keeps the folders.
// Backslashes count as separators in both.
void TestPackageInstaller::targetName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<QString>("target"); // empty: refused

    QTest::newRow("flat plain") << "QuibBaduk" << Layout::Flat << "QuibBaduk";
    QTest::newRow("flat keeps the last component") << "bin/x/a.dll" << Layout::Flat << "a.dll";
    QTest::newRow("flat backslashes") << "bin\\a.dll" << Layout::Flat << "a.dll";
    QTest::newRow("nested keeps folders")
        << "image/avatar/1.png" << Layout::Nested << "image/avatar/1.png";
    QTest::newRow("nested backslashes") << "image\\1.png" << Layout::Nested << "image/1.png";
    QTest::newRow("nested folder entry") << "image/avatar/" << Layout::Nested << "image/avatar";
    // A flat package puts the last component at the top, beside the working files.
    QTest::newRow("flat working file in a folder")
        << "data/.quib-update-journal" << Layout::Flat << QString();
    // Accepted here because the nested layout leaves the file inside data, away from the
    // installer's own journal at the top.
    QTest::newRow("nested working name in a folder")
        << "data/.quib-update-journal" << Layout::Nested << "data/.quib-update-journal";
    // These names are refused in both layouts. Flat checks the whole name and not just the part it
    // keeps: "image/../../outside.txt" would end as a harmless "outside.txt", and
    // ".quib-update-backup/0" as "0", yet both must be refused.
    for (Layout layout : {Layout::Flat, Layout::Nested}) {
        const char* kind = layout == Layout::Flat ? "flat" : "nested";
        const auto row = [&](const char* what, const char* name) {
            QTest::addRow("%s %s", kind, what) << QString::fromUtf8(name) << layout << QString();
        };
        row("empty", "");
        row("dot", ".");
        row("dot dot", "..");
        row("parent", "../outside.txt");
        row("parent later", "image/../../outside.txt");
        row("parent by backslash", "..\\outside.txt");
        row("dot component", "image/./1.png");
        row("empty component", "image//1.png");
        row("absolute", "/tmp/outside.txt");
        row("absolute by backslash", "\\tmp\\outside.txt");
        row("drive", "C:/outside.txt");
        // A drive letter without a slash is still a drive path on Windows, so testing for a
        // leading slash would not catch it.
        row("drive relative", "C:outside.txt");
        row("stream", "a.txt:stream");
        row("control character", "a\tb.txt");
        row("working file", ".quib-update-journal");
        row("working folder", ".quib-update-backup/0");
    }
}

void TestPackageInstaller::targetName()
{
    QFETCH(QString, name);
    QFETCH(Layout, layout);
    QFETCH(QString, target);
    QString reason;
    QCOMPARE(PackageInstaller::TargetName(name, layout, &reason), target);
    // A reason must be given exactly when the name is refused: a refusal without one fails, and so
    // does a reason beside an accepted name.
    QCOMPARE(reason.isEmpty(), !target.isEmpty());
}

void TestPackageInstaller::installsFlatAndNested()
{
    const QList<PackageEntry> entries{{"QuibBaduk", "new client"},
                                      {"data/", {}},
                                      {"data/sounds.dat", "new sounds"},
                                      {"image/avatar/102.png", "new avatar"}};
    PackageInstaller::Result flat = install(entries, Layout::Flat);
    QVERIFY2(flat.Error.isEmpty(), qPrintable(flat.Error));
    // Entries counts the folder entry "data/" as well, while Installed counts only the three
    // files.
    QCOMPARE(flat.Entries, 4);
    QCOMPARE(flat.Installed, 3);
    QCOMPARE(ReadFile(program("QuibBaduk")), QByteArray("new client"));
    QCOMPARE(ReadFile(program("sounds.dat")), QByteArray("new sounds"));
    QCOMPARE(ReadFile(program("102.png")), QByteArray("new avatar"));
    // The flat layout creates no folder, not even for an entry that is itself a folder.
    QVERIFY(!QFileInfo::exists(program("data")));

    // Runs over the result of the flat install, so it also replaces a file that an earlier package
    // put there.
    PackageInstaller::Result nested = install(entries, Layout::Nested);
    QVERIFY2(nested.Error.isEmpty(), qPrintable(nested.Error));
    QCOMPARE(nested.Installed, 3);
    QCOMPARE(ReadFile(program("data/sounds.dat")), QByteArray("new sounds"));
    QCOMPARE(ReadFile(program("image/avatar/102.png")), QByteArray("new avatar"));
    QCOMPARE(ReadFile(program("image/avatar/101.png")), QByteArray("old avatar"));
    // Nothing of the install's own working files stays behind.
    for (const QString& name : {PackageInstaller::JournalName(), PackageInstaller::StagingName(),
                                PackageInstaller::BackupName()})
        QVERIFY2(!QFileInfo::exists(program(name)), qPrintable(name));
}

// Each row puts a good entry before the bad one, so a refusal must also hold back the file that
// was fine by itself.
void TestPackageInstaller::refusedPackageChangesNothing_data()
{
    QTest::addColumn<QList<PackageEntry>>("entries");
    QTest::addColumn<Layout>("layout");
    const PackageEntry good{"QuibBaduk", "new client"};
    for (Layout layout : {Layout::Flat, Layout::Nested}) {
        const char* kind = layout == Layout::Flat ? "flat" : "nested";
        const auto row = [&](const char* what, const QList<PackageEntry>& entries) {
            QTest::addRow("%s %s", kind, what) << entries << layout;
        };
        row("parent", {good, {"../outside/slip.txt", "escaped"}});
        row("parent after a folder", {good, {"image/../../outside/slip.txt", "escaped"}});
        row("absolute", {good, {"/tmp/quib-updater-slip.txt", "escaped"}});
        row("drive", {good, {"C:/slip.txt", "escaped"}});
        row("backslashes", {good, {"..\\outside\\slip.txt", "escaped"}});
        // The mode's type bits 0120000 mark a symbolic link, and the entry's data is its target.
        row("symbolic link", {good, {"link", "../outside", 0120777}});
        // The type bits 0020000 mark a character device.
        row("device", {good, {"tty", "", 0020666}});
        // Differs from the first entry only in case, so it must count as the same target.
        row("duplicate", {good, {"QUIBBADUK", "second"}});
        // The program folder already has a folder named image, which a file must not replace.
        row("folder of the name", {good, {"image", "not a folder"}});
    }
    // Flat reduces "bin/QuibBaduk" to "QuibBaduk", the target of the first entry.
    QTest::newRow("flat duplicate by last component")
        << QList<PackageEntry>{good, {"bin/QuibBaduk", "second"}} << Layout::Flat;
    // sounds.dat is an existing file, so it can't serve as the folder of x.
    QTest::newRow("nested file on the way")
        << QList<PackageEntry>{good, {"sounds.dat/x", "under a file"}} << Layout::Nested;
}

void TestPackageInstaller::refusedPackageChangesNothing()
{
    QFETCH(QList<PackageEntry>, entries);
    QFETCH(Layout, layout);
    const QMap<QString, QByteArray> before = FolderContents(m_program);
    const PackageInstaller::Result result = install(entries, layout);
    QVERIFY(!result.Error.isEmpty());
    QCOMPARE(result.Installed, 0);
    QCOMPARE(FolderContents(m_program), before);
    // The sibling folder starts empty and must stay so, which catches a file that slipped out
    // through "..".
    QCOMPARE(FolderContents(m_outside), (QMap<QString, QByteArray>()));
    QVERIFY(!QFileInfo::exists("/tmp/quib-updater-slip.txt"));
}

void TestPackageInstaller::linkOnTheWayIsRefused()
{
    // A folder of the program folder that is a link to elsewhere must not
    // carry an avatar package's files out of it.
    QVERIFY(QFile::link(m_outside, program("skins")));
    const QMap<QString, QByteArray> before = FolderContents(m_program);
    const PackageInstaller::Result result =
        install({{"skins/blue.png", "outside"}}, Layout::Nested);
    // A snapshot lists a link by its target and doesn't go into it, so the folder behind the link
    // is compared separately.
    QVERIFY(!result.Error.isEmpty());
    QCOMPARE(FolderContents(m_outside), (QMap<QString, QByteArray>()));
    QCOMPARE(FolderContents(m_program), before);
}

void TestPackageInstaller::badCrcRefusesThePackage()
{
    // Doesn't use the install helper, because the archive has to be damaged between writing and
    // installing.
    const QString archive = m_dir->filePath("package.zip");
    QVERIFY(MakePackage(archive, {{"QuibBaduk", "new client"},
                                  {"sounds.dat", "CRC-PROBE contents that will be damaged"}}));
    // Entries are stored uncompressed, so the marker can be found in the archive as it is.
    // Flipping 0x20 turns its first letter from C into c while the recorded CRC stays the same.
    QVERIFY(FlipByteOf(archive, "CRC-PROBE"));
    const QMap<QString, QByteArray> before = FolderContents(m_program);
    PackageInstaller installer(m_program);
    QStringList bad;
    PackageInstaller::Events events;
    // A failing QVERIFY leaves only this callback, but QtTest still records the failure.
    events.BadCrc = [&](const QString& name, quint32 stored, quint32 computed) {
        bad << name;
        QVERIFY(stored != computed);
    };
    installer.setEvents(events);
    const PackageInstaller::Result result = installer.Install(archive, Layout::Flat);
    QCOMPARE(bad, QStringList{"sounds.dat"});
    // QuibBaduk is intact, yet it must not be installed either: one damaged entry refuses the
    // whole package.
    QCOMPARE(result.Installed, 0);
    QCOMPARE(FolderContents(m_program), before);
}

void TestPackageInstaller::stoppedInstallIsRolledBack_data()
{
    QTest::addColumn<int>("renames");
    // Two replaced files (two renames each) and a new one in a new folder.
    for (int n = 1; n <= 4; ++n)
        QTest::addRow("after %d", n) << n;
}

void TestPackageInstaller::stoppedInstallIsRolledBack()
{
    QFETCH(int, renames);
    const QMap<QString, QByteArray> before = FolderContents(m_program);
    install({{"QuibBaduk", "new client"},
             {"sounds.dat", "new sounds"},
             {"image/new/1.png", "new picture"}},
            Layout::Nested, renames);
    // Shows that the install really stopped halfway; otherwise the comparison after the rollback
    // would prove nothing.
    QVERIFY(QFileInfo::exists(program(PackageInstaller::JournalName())));
    QVERIFY(FolderContents(m_program) != before);
    // The next run finds the journal and puts the old files back.
    QVERIFY(PackageInstaller(m_program).RollBack());
    // The snapshot includes hidden files and empty folders, so the journal, the working folders
    // and the new image/new must all be gone.
    QCOMPARE(FolderContents(m_program), before);
    // With the journal gone there is nothing left to undo, so a second rollback reports false.
    QVERIFY(!PackageInstaller(m_program).RollBack());
}

// A program that starts while the updater is in the middle of its renames
// leaves them alone; once the updater is gone, the next start rolls back.
void TestPackageInstaller::installGoingOnIsLeftAlone()
{
    const QMap<QString, QByteArray> before = FolderContents(m_program);
    const QString archive = m_dir->filePath("package.zip");
    QVERIFY(MakePackage(archive, {{"QuibBaduk", "new client"}, {"sounds.dat", "new sounds"}}));
    {
        // The block sets how long this installer lives. While it exists the install counts as
        // going on and recovery must return false; once the block ends, the same call must
        // succeed.
        PackageInstaller running(m_program);
        // Replacing two files takes four renames, so this stops in the middle.
        running.setStopAfterRenames(2);
        running.Install(archive, Layout::Flat);
        const QMap<QString, QByteArray> halfway = FolderContents(m_program);
        QVERIFY(!InstallJournal::RecoverUnfinishedInstall(m_program, 0));
        QCOMPARE(FolderContents(m_program), halfway);
    }
    QVERIFY(InstallJournal::RecoverUnfinishedInstall(m_program, 0));
    QCOMPARE(FolderContents(m_program), before);
}

void TestPackageInstaller::modesArePlainFiles()
{
    // The old program must be executable first, since its new entry records no mode and the test
    // expects the old one to carry over.
    QFile::setPermissions(program("QuibBaduk"), QFile::ReadOwner | QFile::WriteOwner |
                                                    QFile::ExeOwner | QFile::ReadUser |
                                                    QFile::WriteUser | QFile::ExeUser);
    // 0104755 is a regular file (0100000) with the set-user-ID bit (04000) and 0755; the install
    // must keep it executable but drop the set-ID bit.
    const PackageInstaller::Result result = install({{"QuibBaduk", "new client"},
                                                     {"tool", "set-id tool", 0104755},
                                                     {"notes.txt", "text", 0100644}},
                                                    Layout::Flat);
    QVERIFY2(result.Error.isEmpty(), qPrintable(result.Error));
    // A program replaced from a package without modes stays runnable.
    QVERIFY(QFileInfo(program("QuibBaduk")).isExecutable());
    QVERIFY(QFileInfo(program("tool")).isExecutable());
    QVERIFY(!QFileInfo(program("notes.txt")).isExecutable());
    struct stat info;
    // QFileInfo's permissions don't include the set-ID and sticky bits, so stat reads them; the
    // mask 07000 covers all three.
    QCOMPARE(::stat(QFile::encodeName(program("tool")).constData(), &info), 0);
    QCOMPARE(info.st_mode & 07000, 0u);
}

// The first name goes in as code page bytes without the UTF-8 mark, the second as marked UTF-8.
// Having both in one package shows that the decoding is chosen for each entry and not once for the
// archive.
void TestPackageInstaller::unmarkedNamesUseTheCodePage()
{
    const QString korean = QStringLiteral("바둑.txt");
    const PackageInstaller::Result result =
        install({{Codec::Encode(korean, 1), "unmarked", 0, false},
                 {QStringLiteral("기원.txt").toUtf8(), "marked", 0, true}},
                Layout::Flat);
    QVERIFY2(result.Error.isEmpty(), qPrintable(result.Error));
    QCOMPARE(ReadFile(program(korean)), QByteArray("unmarked"));
    QCOMPARE(ReadFile(program(QStringLiteral("기원.txt"))), QByteArray("marked"));
}

// Runs with a QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(TestPackageInstaller)
#include "tst_packageinstaller.moc"
