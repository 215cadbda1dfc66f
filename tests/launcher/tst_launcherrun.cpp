/*
 * Runs LauncherRun against a local UpdateHost and checks four things: the outcome, the events it
 * reports, the requests the host saw and the files left on the disk. init() gives a row its own
 * program folder, event recorder, updater record and registry key. runUpdate() turns a command
 * line into a job, swaps the start of the updater for a lambda that records it, and returns the
 * outcome. A test starts the host first, because settingsFor() copies its ports, and reads the
 * recorder after the run has returned.
 */
#include "LauncherRun.h"
#include "Sites.h"
#include "UpdateHost.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMutex>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

// What the windows would show, as the run reports it.
class RecordedEvents : public LauncherEvents
{
public:
    void ShowTransferWindow(bool shown) override { add(&shows, shown ? "shown" : "hidden"); }
    void SetCaption(const QString& caption) override { add(&captions, caption); }
    void SetStatus(const QString& status) override { add(&statuses, status); }
    void AddLog(bool, const QString& line) override { add(&logs, line); }
    void Progress(bool, qint64 maximum, qint64 position, const QString&) override
    {
        // add() takes m_mutex itself and a QMutex is not recursive, so this call has to stay ahead
        // of the lock below; with the lock held it would deadlock. A maximum of 0 is not recorded.
        if (maximum > 0)
            add(&sizes, QString::number(maximum));
        QMutexLocker lock(&m_mutex);
        // A high-water mark over the whole run: it is not reset between files, so it holds the
        // largest position of any transfer.
        mostMoved = qMax(mostMoved, position);
        // What the transfer has put on the disk so far, in its partial file.
        if (!watched.isEmpty()) {
            // Partial files start with a dot, hence QDir::Hidden, and may lie in the download
            // folder below the program folder, hence the subdirectories.
            QDirIterator it(watched, {watchedPart}, QDir::Files | QDir::Hidden,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                it.next();
                // The size is sampled at progress calls, so a partial file that comes and goes
                // between two calls is not seen.
                largestPart = qMax(largestPart, it.fileInfo().size());
            }
        }
    }

    // Filled under the lock, but read by the tests without it, which holds because they look after
    // Run() has returned.
    QStringList shows, captions, statuses, logs, sizes;
    qint64 mostMoved = 0;
    // An empty watched folder turns the disk scan off. Both values are read in Progress() and so
    // must be set before the run begins.
    QString watched, watchedPart;
    qint64 largestPart = 0;

private:
    void add(QStringList* list, const QString& text)
    {
        QMutexLocker lock(&m_mutex);
        list->append(text);
    }
    QMutex m_mutex;
};

// Filled by the lambda in runUpdate(). A count of 0 means that the run asked for no updater, and
// input holds the contents of the input file, not its path.
struct UpdaterStart
{
    int count = 0;
    QString program;
    QStringList arguments;
    QByteArray input;
};

} // namespace

// A function ending in _data fills the table for the test of the same name. Qt Test calls init()
// before each row, so no row sees the files or events of another.
class TestLauncherRun : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void updateFetchesEveryNewerPackage_data();
    void updateFetchesEveryNewerPackage();
    void fetchesDespiteFaults_data();
    void fetchesDespiteFaults();
    void failedFileLeavesNothingUnderItsName_data();
    void failedFileLeavesNothingUnderItsName();
    void endlessTransfersStopAtTheirBound_data();
    void endlessTransfersStopAtTheirBound();
    void failureAtTheSecondPackageKeepsTheFirst();
    void unwritableProgramFolderIsReportedFirst();
    void uploadSendsBothFiles_data();
    void uploadSendsBothFiles();

private:
    LauncherSettings settingsFor(const UpdateHost& host) const;
    LauncherRun::Outcome runUpdate(const LauncherSettings& settings, const QString& line = {});
    // Every file below the program folder, by its path there.
    QStringList programFiles() const;
    // Packages land in the download folder, while the list and the extra file land in the program
    // folder itself, so tests of a failure look in both places.
    QString downloaded(const QString& name) const
    {
        return m_folder->filePath(PackageDownloadFolder() + "/" + name);
    }

    // Lives as long as the test object, because the settings path set once in initTestCase()
    // points into it.
    QTemporaryDir m_settingsDir;
    std::unique_ptr<QTemporaryDir> m_folder;
    // Points into m_eventsOwner and changes with it in init(); a copy kept across rows would
    // dangle.
    RecordedEvents* m_events = nullptr;
    std::unique_ptr<RecordedEvents> m_eventsOwner;
    UpdaterStart m_updater;
};

void TestLauncherRun::initTestCase()
{
    QVERIFY(m_settingsDir.isValid());
    SiteName = QStringLiteral("quibeng");
    // The registry key, written as an installation would.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settingsDir.path());
    Transfer::GlobalInit();
}

void TestLauncherRun::init()
{
    // Replacing the pointer destroys the former QTemporaryDir, which removes the files of the
    // previous row from the disk.
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    m_eventsOwner = std::make_unique<RecordedEvents>();
    m_events = m_eventsOwner.get();
    m_updater = UpdaterStart();
    // Written anew for each row, since the settings folder outlives a row and one row of the
    // avatar test leaves the flag at "1".
    LauncherRegistryKey{"QuibBaduk", "quibver.ini", "0"}.Write("quibeng");
}

// Call this after the host has started, as it copies the ports. The small timeouts keep the rows
// with a stalled server short: the run has to give up by itself there before it can go on to HTTP
// or fail.
LauncherSettings TestLauncherRun::settingsFor(const UpdateHost& host) const
{
    LauncherSettings s;
    s.FtpPort = host.ftpPort;
    s.HttpPort = host.httpPort;
    s.ConnectTimeout = 5;
    s.StallTimeout = 2;
    return s;
}

LauncherRun::Outcome TestLauncherRun::runUpdate(const LauncherSettings& settings,
                                                const QString& line)
{
    const LauncherJob job = LauncherJob::FromCommandLine(
        line.isEmpty() ? LauncherUpdateLine("3.66", "127.0.0.1", "/quibupgrade/", "quibeng", "kim")
                       : line);
    // The command line carries no password, so it is put into a copy of the job. The run is
    // expected to hand on this form unchanged.
    LauncherJob withPassword = job;
    withPassword.Password = QStringLiteral("fsboo");
    LauncherRun run(withPassword, settings, LauncherTexts::For(LauncherTexts::Language::English),
                    m_folder->path(), *m_events);
    // Has to be set before Run(), or the run would not use the recorder for its start of the
    // updater.
    run.setUpdaterStarter(
        [this](const QString& program, const QStringList& arguments, const QString& inputFile) {
            ++m_updater.count;
            m_updater.program = program;
            m_updater.arguments = arguments;
            // Read during the call, so that the record does not depend on how long the run keeps
            // the file.
            QFile input(inputFile);
            if (input.open(QIODevice::ReadOnly))
                m_updater.input = input.readAll();
            // Reports a successful start, which lets the run end as UpdaterStarted.
            return true;
        });
    return run.Run();
}

// Hidden files are included so that a leftover partial file shows up. The iterator promises no
// order, so the list is sorted, and the expected lists must be written in sorted order too.
// Folders are not listed, so an empty download folder goes unnoticed.
QStringList TestLauncherRun::programFiles() const
{
    QStringList files;
    QDirIterator it(m_folder->path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(m_folder->path()).relativeFilePath(it.next());
    files.sort();
    return files;
}

void TestLauncherRun::updateFetchesEveryNewerPackage_data()
{
    QTest::addColumn<QString>("avatarFlag");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QStringList>("files");
    // The packages in the download folder, the list and the extra file in the program folder.
    const QString dl = PackageDownloadFolder() + "/";
    QTest::newRow("update packages only")
        << "0" << QStringList{"1 / 3", "2 / 3", "3 / 3"}
        << QStringList{dl + "pack1.zip", dl + "pack2.zip", dl + "pack3.zip", "notice.txt",
                       "quibver.ini"};
    // The avatar package counts in the total: three update packages and one avatar package give "4
    // / 4" as the last caption. It stands first in the file list because that list is sorted by
    // name, not by the order of fetching.
    QTest::newRow("with the avatar package")
        << "1" << QStringList{"1 / 4", "2 / 4", "3 / 4", "4 / 4"}
        << QStringList{dl + "avatar1.zip", dl + "pack1.zip", dl + "pack2.zip",
                       dl + "pack3.zip",   "notice.txt",     "quibver.ini"};
}

// Three newer packages, one of the current version, an empty form, a gap and
// an entry without package: only the newer ones are counted and fetched, by
// FTP, and the updater gets the job with the password on its input.
void TestLauncherRun::updateFetchesEveryNewerPackage()
{
    QFETCH(QString, avatarFlag);
    QFETCH(QStringList, captions);
    QFETCH(QStringList, files);
    // Replaces the "0" that init() wrote, and must do so before the run reads the key.
    LauncherRegistryKey{"QuibBaduk", "quibver.ini", avatarFlag}.Write("quibeng");
    UpdateHost host;
    START_UPDATE_HOST(host, "three");
    QCOMPARE(runUpdate(settingsFor(host)), LauncherRun::Outcome::UpdaterStarted);
    QCOMPARE(m_events->captions, captions);
    // A single entry, though several files are fetched: the status is reported once for the run,
    // while the caption changes with each package.
    QCOMPARE(m_events->statuses, QStringList{"Is downloading necessary file in upgrade"});
    QCOMPARE(m_events->shows, (QStringList{"shown", "hidden"}));
    QCOMPARE(programFiles(), files);
    // The host keeps its files without the download folder, so the folder part is cut from the
    // name before the served original is looked up.
    for (const QString& name : files)
        QCOMPARE(QFileInfo(m_folder->filePath(name)).size(),
                 QFileInfo(host.served(QFileInfo(name).fileName())).size());
    QVERIFY(m_events->sizes.contains(QString::number(QFileInfo(host.served("pack1.zip")).size())));
    // The package of the current version must not even be asked for; its absence from the folder
    // alone would not show that.
    QVERIFY(!host.requests().join('\n').contains("same.zip"));
    // FTP delivered everything, so the second way by HTTP was never needed.
    QVERIFY(host.requestsOf("HTTP").isEmpty());
    QCOMPARE(m_updater.count, 1);
    QCOMPARE(m_updater.program, m_folder->filePath("Velupdate"));
    // The whole job is one argument, with fields between bars. The field after the user is empty:
    // the password goes by the input, as the next check shows.
    QCOMPARE(m_updater.arguments,
             QStringList{"|quibeng|3.66|quibver.ini|QuibBaduk|kim||" + avatarFlag + "|"});
    QCOMPARE(m_updater.input, QByteArray("fsboo\n"));
}

// A fault is written as protocol, kind and file name. byHttp names the paths expected at the HTTP
// side in the order of the requests; an empty list means that FTP managed alone.
void TestLauncherRun::fetchesDespiteFaults_data()
{
    QTest::addColumn<QStringList>("faults");
    QTest::addColumn<bool>("refuseLogin");
    QTest::addColumn<QString>("httpOnly");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("byHttp");
    const QString line = LauncherUpdateLine("3.66", "127.0.0.1", "/quibupgrade/", "quibeng", "kim");
    // FTP not telling a size is no failure: the transfer is accepted and nothing goes to HTTP.
    QTest::newRow("no size from FTP")
        << QStringList{"ftp:nosize:pack1.zip"} << false << "" << line << QStringList();
    // Just the file that failed is fetched again by HTTP; the others stay with FTP, so one path is
    // expected.
    QTest::newRow("a file missing on FTP") << QStringList{"ftp:missing:pack2.zip"} << false << ""
                                           << line << QStringList{"/quibupgrade/pack2.zip"};
    QTest::newRow("a cut data channel") << QStringList{"ftp:cut:pack1.zip"} << false << "" << line
                                        << QStringList{"/quibupgrade/pack1.zip"};
    QTest::newRow("a short FTP transfer") << QStringList{"ftp:short:pack3.zip"} << false << ""
                                          << line << QStringList{"/quibupgrade/pack3.zip"};
    // The host stays connected but is too slow, so it is the stall timeout of settingsFor() that
    // ends the FTP attempt.
    QTest::newRow("a stalled FTP transfer") << QStringList{"ftp:slow:notice.txt"} << false << ""
                                            << line << QStringList{"/quibupgrade/notice.txt"};
    // The order in which a run fetches: the list first, since it names the rest, then the extra
    // file, then the packages.
    const QStringList everything{"/quibupgrade/quibver.ini", "/quibupgrade/notice.txt",
                                 "/quibupgrade/pack1.zip", "/quibupgrade/pack2.zip",
                                 "/quibupgrade/pack3.zip"};
    QTest::newRow("a refused login") << QStringList() << true << "" << line << everything;
    // The host the setting names resolves to this machine, as every *.localhost does.
    QTest::newRow("the HTTP-only host skips FTP")
        << QStringList() << false << "quibjp"
        << LauncherUpdateLine("3.66", "quibjp.com.localhost", "/quibupgrade/", "quibeng", "kim")
        << everything;
    // The folder in the line is ignored when the host is empty. The fault on pack1.zip forces one
    // HTTP request, whose path then shows that the default folder was used and not "/elsewhere/".
    QTest::newRow("an empty host takes the default host and folder")
        << QStringList{"ftp:missing:pack1.zip"} << false << ""
        << LauncherUpdateLine("3.66", "", "/elsewhere/", "quibeng", "kim")
        << QStringList{"/quibupgrade/pack1.zip"};
}

void TestLauncherRun::fetchesDespiteFaults()
{
    QFETCH(QStringList, faults);
    QFETCH(bool, refuseLogin);
    QFETCH(QString, httpOnly);
    QFETCH(QString, line);
    QFETCH(QStringList, byHttp);
    UpdateHost host;
    START_UPDATE_HOST(host, "three", faults, refuseLogin);
    LauncherSettings settings = settingsFor(host);
    settings.HttpOnlyHost = httpOnly;
    QCOMPARE(runUpdate(settings, line), LauncherRun::Outcome::UpdaterStarted);
    // With the prefix cut off, the paths remain. Order and number are compared as well, so a
    // second request for the same file would fail the row.
    QCOMPARE(host.requestsOf("HTTP").replaceInStrings("HTTP GET ", ""), byHttp);
    // The setting is "quibjp" while the host in the line is "quibjp.com.localhost", so an exact
    // comparison of the two would not do. FTP must not be tried at all for such a host, not even
    // for the list.
    if (!httpOnly.isEmpty())
        QCOMPARE(host.requestsOf("FTP"), QStringList());
    // One caption per package, even where a package took two attempts.
    QCOMPARE(m_events->captions.size(), 3);
    // The list the run has just fetched, so the files are measured against the same entries the
    // run had.
    const VersionList list(m_folder->filePath("quibver.ini"));
    for (const char* name : {"pack1.zip", "pack2.zip", "pack3.zip"}) {
        // No value means that the list has no usable entry for the name, so it is tested before it
        // is dereferenced.
        const std::optional<FileCheck> check = list.Check(name);
        QVERIFY2(check && VersionList::Matches(*check, downloaded(name)), name);
    }
    const std::optional<FileCheck> notice = list.Check("notice.txt");
    QVERIFY(notice && VersionList::Matches(*notice, m_folder->filePath("notice.txt")));
    QCOMPARE(m_updater.count, 1);
}

// Faults come in pairs for FTP and HTTP, because a failure of FTP alone is made good by HTTP. The
// outcome passes through the table as an int.
void TestLauncherRun::failedFileLeavesNothingUnderItsName_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<QStringList>("faults");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("outcome");
    const int file = int(LauncherRun::Outcome::FileFailed);
    QTest::newRow("a 404 page") << "three"
                                << QStringList{"ftp:missing:pack1.zip", "http:missing:pack1.zip"}
                                << "pack1.zip" << file;
    QTest::newRow("a short body") << "three"
                                  << QStringList{"ftp:short:pack1.zip", "http:short:pack1.zip"}
                                  << "pack1.zip" << file;
    // With no length announced, the size and hash in the list are left to show that the body is
    // incomplete.
    QTest::newRow("a short body without length")
        << "three" << QStringList{"ftp:cut:pack1.zip", "http:nolength:pack1.zip"} << "pack1.zip"
        << file;
    // A redirect counts as a failure; the run does not end with a file from another address.
    QTest::newRow("a redirect") << "three"
                                << QStringList{"ftp:missing:pack1.zip", "http:redirect:pack1.zip"}
                                << "pack1.zip" << file;
    QTest::newRow("a stalled server")
        << "three" << QStringList{"ftp:slow:pack1.zip", "http:slow:pack1.zip"} << "pack1.zip"
        << file;
    QTest::newRow("the extra file missing")
        << "three" << QStringList{"ftp:missing:notice.txt", "http:missing:notice.txt"}
        << "notice.txt" << file;
    // From here the scenario has no transfer faults: the files arrive, or are never asked for, and
    // the list itself is what makes the run fail.
    QTest::newRow("a bad hash") << "bad-hash" << QStringList() << "pack1.zip" << file;
    QTest::newRow("a wrong size") << "wrong-size" << QStringList() << "pack1.zip" << file;
    QTest::newRow("a file without its entry") << "no-entry" << QStringList() << "pack1.zip" << file;
    QTest::newRow("a name with ../") << "traversal" << QStringList() << "../evil.zip" << file;
    QTest::newRow("a name of our updater")
        << "program-name" << QStringList() << "Velupdate" << file;
    // Without the list there is nothing to check other files against, so this has an outcome of
    // its own, ListFailed.
    QTest::newRow("the version list missing")
        << "three" << QStringList{"ftp:missing:quibver.ini", "http:missing:quibver.ini"}
        << "quibver.ini" << int(LauncherRun::Outcome::ListFailed);
}

// A failure is the box of the failure, never a success: no updater, and no
// file under the name, partial or whole.
void TestLauncherRun::failedFileLeavesNothingUnderItsName()
{
    QFETCH(QString, scenario);
    QFETCH(QStringList, faults);
    QFETCH(QString, name);
    QFETCH(int, outcome);
    UpdateHost host;
    START_UPDATE_HOST(host, scenario, faults);
    // The updater of the folder is never replaced by a download.
    QFile updater(m_folder->filePath("Velupdate"));
    // Planted before the run, so that the row with the updater's own name has something a download
    // could overwrite.
    QVERIFY(updater.open(QIODevice::WriteOnly));
    updater.write("the updater");
    updater.close();
    QCOMPARE(int(runUpdate(settingsFor(host))), outcome);
    QCOMPARE(m_updater.count, 0);
    // Here the file is meant to exist, so its contents are compared instead. The missing request
    // shows that the name is refused before any transfer.
    if (name == "Velupdate") {
        QVERIFY(updater.open(QIODevice::ReadOnly));
        QCOMPARE(updater.readAll(), QByteArray("the updater"));
        QVERIFY(!host.requests().join('\n').contains("Velupdate"));
    } else {
        QVERIFY(!QFile::exists(m_folder->filePath(name)));
        QVERIFY(!QFile::exists(downloaded(name)));
    }
    // A name is enough to find leftovers in either folder, as programFiles() also lists hidden
    // files and subfolders.
    const QStringList left = programFiles().filter(".part");
    QCOMPARE(left, QStringList());
    // This path lies beside the temporary folder, where programFiles() does not look. The next
    // check covers the same name with its folder part cut off.
    QVERIFY(!QFile::exists(m_folder->filePath("../evil.zip")));
    QVERIFY(!QFile::exists(m_folder->filePath("evil.zip")));
}

void TestLauncherRun::endlessTransfersStopAtTheirBound_data()
{
    QTest::addColumn<QStringList>("faults");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("outcome");
    QTest::newRow("an endless package")
        << QStringList{"ftp:endless:pack1.zip", "http:endless:pack1.zip"} << "pack1.zip"
        << int(LauncherRun::Outcome::FileFailed);
    // Endless by FTP alone, so HTTP can still deliver the package and the run goes on to the
    // updater.
    QTest::newRow("an endless package by FTP, whole by HTTP")
        << QStringList{"ftp:endless:pack2.zip"} << "pack2.zip"
        << int(LauncherRun::Outcome::UpdaterStarted);
    QTest::newRow("an endless extra file")
        << QStringList{"ftp:endless:notice.txt", "http:endless:notice.txt"} << "notice.txt"
        << int(LauncherRun::Outcome::FileFailed);
    QTest::newRow("an endless list")
        << QStringList{"ftp:endless:quibver.ini", "http:endless:quibver.ini"} << "quibver.ini"
        << int(LauncherRun::Outcome::ListFailed);
}

// A host that sends on and on is cut off once it passes the size the list
// names (the list, its own bound): the disk holds no more than that, and
// nothing is started on what came.
void TestLauncherRun::endlessTransfersStopAtTheirBound()
{
    QFETCH(QStringList, faults);
    QFETCH(QString, name);
    QFETCH(int, outcome);
    UpdateHost host;
    START_UPDATE_HOST(host, "three", faults);
    // The list cannot name its own size and has a fixed bound instead. For the 35 bytes of
    // notice.txt the limits below work out as follows: 35 is under 65536, so no partial file need
    // be seen, and at most 35 + 1048576 = 1048611 bytes may have moved. As mostMoved covers the
    // whole run, the other files have to stay below that limit too.
    const qint64 bound =
        name == "quibver.ini" ? VersionList::MaxBytes : QFileInfo(host.served(name)).size();
    m_events->watched = m_folder->path();
    // Has to match the name the run gives its partial file; otherwise nothing is found and
    // largestPart stays 0.
    m_events->watchedPart = "." + name + ".part";
    QCOMPARE(int(runUpdate(settingsFor(host))), outcome);
    // A bound smaller than one read (the extra file's 35 bytes) may see its
    // first read refused whole, so nothing of it need reach the disk.
    QVERIFY2((m_events->largestPart > 0 || bound < (1 << 16)) && m_events->largestPart <= bound,
             qPrintable(QString::number(m_events->largestPart)));
    // What came beyond the bound is at most what one read brings.
    QVERIFY2(m_events->mostMoved <= bound + (1 << 20),
             qPrintable(QString::number(m_events->mostMoved)));
    QCOMPARE(programFiles().filter(".part"), QStringList());
    QCOMPARE(m_updater.count, outcome == int(LauncherRun::Outcome::UpdaterStarted) ? 1 : 0);
    if (outcome != int(LauncherRun::Outcome::UpdaterStarted)) {
        QVERIFY(!QFile::exists(m_folder->filePath(name)));
        QVERIFY(!QFile::exists(downloaded(name)));
    } else {
        // Cut off by FTP, then fetched whole by HTTP.
        QCOMPARE(host.requestsOf("HTTP").filter(name).size(), 1);
        // The package must be the whole one from HTTP, without anything left of the FTP attempt,
        // so size and hash are checked again here.
        const std::optional<FileCheck> check =
            VersionList(m_folder->filePath("quibver.ini")).Check(name);
        QVERIFY(check && VersionList::Matches(*check, downloaded(name)));
    }
}

void TestLauncherRun::failureAtTheSecondPackageKeepsTheFirst()
{
    UpdateHost host;
    START_UPDATE_HOST(host, "second-fails");
    QCOMPARE(runUpdate(settingsFor(host)), LauncherRun::Outcome::FileFailed);
    // The caption is reported before its package is fetched, so the failing second one still shows
    // "2 / 3", and the third never appears.
    QCOMPARE(m_events->captions, (QStringList{"1 / 3", "2 / 3"}));
    // What was fetched and checked before the failure stays on the disk; the run does not clear it
    // away.
    QCOMPARE(programFiles(), (QStringList{PackageDownloadFolder() + "/pack1.zip", "quibver.ini"}));
    QVERIFY(!host.requests().join('\n').contains("pack3.zip"));
    QCOMPARE(m_updater.count, 0);
}

void TestLauncherRun::unwritableProgramFolderIsReportedFirst()
{
    UpdateHost host;
    START_UPDATE_HOST(host, "three");
    // Never created, so the run finds no folder it could write to.
    const QString missing = m_folder->filePath("not-there");
    RecordedEvents events;
    // Built by hand because runUpdate() works on m_folder. No starter is set, as the run has to
    // end long before an updater.
    LauncherRun run(LauncherJob::FromCommandLine(
                        LauncherUpdateLine("3.66", "127.0.0.1", "/quibupgrade/", "quibeng", "kim")),
                    settingsFor(host), LauncherTexts::For(LauncherTexts::Language::English),
                    missing, events);
    const LauncherRun::Outcome outcome = run.Run();
    QCOMPARE(outcome, LauncherRun::Outcome::FolderFailed);
    // The text names the folder with a closing slash, although it was passed without one.
    QCOMPARE(run.OutcomeText(outcome),
             QStringLiteral("The program folder cannot be written: ") + missing + "/");
    // The folder is tried before the network, so the host sees no request at all.
    QCOMPARE(host.requests(), QStringList());
}

// present names the files created on the disk, second the second file of the job, and stored what
// must arrive. Each file of the job gives two statuses, the start and its result.
void TestLauncherRun::uploadSendsBothFiles_data()
{
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("refuseLogin");
    QTest::addColumn<QStringList>("statuses");
    QTest::addColumn<QStringList>("stored");
    const QString start = "Begin file transfer.";
    const QString done = "File transfer was achieved successfully.";
    const QString failed = "There is problem in file transfer. Retry after a moment.";
    QTest::newRow("both files") << QStringList{"kim-1.jpg", "kim-1.txt"} << "kim-1.txt" << false
                                << QStringList{start, done, start, done}
                                << QStringList{"kim-1.jpg", "kim-1.txt"};
    QTest::newRow("a missing first file still sends the second")
        << QStringList{"kim-1.txt"} << "kim-1.txt" << false
        << QStringList{start, failed, start, done} << QStringList{"kim-1.txt"};
    // An empty second name means no second transfer, so there are two statuses instead of four.
    QTest::newRow("no second file") << QStringList{"kim-1.jpg"} << "" << false
                                    << QStringList{start, done} << QStringList{"kim-1.jpg"};
    // The second file is tried although the login has just failed, and each failure is reported on
    // its own.
    QTest::newRow("a refused login") << QStringList{"kim-1.jpg", "kim-1.txt"} << "kim-1.txt" << true
                                     << QStringList{start, failed, start, failed} << QStringList();
}

void TestLauncherRun::uploadSendsBothFiles()
{
    QFETCH(QStringList, present);
    QFETCH(QString, second);
    QFETCH(bool, refuseLogin);
    QFETCH(QStringList, statuses);
    QFETCH(QStringList, stored);
    UpdateHost host;
    START_UPDATE_HOST(host, "two", {}, refuseLogin);
    // The folder of the job is used on both sides: the files are read from it below the program
    // folder and stored under the same name at the host.
    QDir(m_folder->path()).mkdir("data");
    for (const QString& name : present) {
        QFile file(m_folder->filePath("data/" + name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("report " + name.toUtf8());
    }
    LauncherJob job = LauncherJob::FromCommandLine(
        LauncherUploadLine("127.0.0.1", "guest", "data", "kim-1.jpg", second));
    // The upload line leaves the password field empty, so it is set on the job.
    job.FtpPassword = QStringLiteral("guest");
    LauncherRun run(job, settingsFor(host), LauncherTexts::For(LauncherTexts::Language::English),
                    m_folder->path(), *m_events);
    // The outcome is the same in every row, failed transfers included; the statuses alone tell how
    // an upload went.
    QCOMPARE(run.Run(), LauncherRun::Outcome::Ended);
    QCOMPARE(m_events->statuses, statuses);
    // Unlike an update, an upload does not report the window as hidden at its end.
    QCOMPARE(m_events->shows, QStringList{"shown"});
    // Sorted by name, as the expected lists are. A folder that was never made gives an empty list,
    // which is what the refused login expects.
    QCOMPARE(QDir(host.uploadFolder() + "/data").entryList(QDir::Files, QDir::Name), stored);
    for (const QString& name : stored) {
        QFile file(host.uploadFolder() + "/data/" + name);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Each file contains its own name, so two files stored under exchanged names would fail
        // here.
        QCOMPARE(file.readAll(), "report " + name.toUtf8());
    }
}

QTEST_GUILESS_MAIN(TestLauncherRun)
#include "tst_launcherrun.moc"
