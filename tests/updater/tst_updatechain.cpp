#include "Codec.h"
#include "Fields.h"
#include "PackageMaker.h"
#include "TestServer.h"
#include "UpdateFiles.h"
#include "UpdateHost.h"

#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

// The launcher and the updater as programs in a program folder of their own,
// with the launcher tests' stand-in beside them as the client, which records
// the arguments and standard input it is started with; the registry key and
// the temporary folder are private to the test.
class TestUpdateChain : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void launcherAndUpdaterBringTheClientBack();
    void updaterRefusesADamagedPackage();
    void clientComesBackUpdatedAndLoggedIn();
    void packageNamedLikeAnInstalledFile();
    void stoppedInstallIsRolledBackByTheNextProgram_data();
    void stoppedInstallIsRolledBackByTheNextProgram();

private:
    QString program(const QString& name) const { return m_folder + "/" + name; }
    QProcessEnvironment environment() const;
    bool run(const QString& name, const QString& argument, const QByteArray& input);
    QStringList clientRecord();
    // The launcher's ports of the update host, and the web host of the login string.
    bool writeServerIni(const UpdateHost& host);
    qint64 runningClient() const;

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_folder, m_config, m_temp;
};

void TestUpdateChain::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_folder = m_dir->filePath("program");
    m_config = m_dir->filePath("config");
    m_temp = m_dir->filePath("tmp");
    for (const QString& folder : {m_folder, m_config, m_temp})
        QVERIFY(QDir().mkpath(folder));
    QVERIFY(QFile::copy(QUIB_LAUNCHER_PROGRAM, program("Velbaduk")));
    QVERIFY(QFile::copy(QUIB_UPDATER_PROGRAM, program("Velupdate")));
    QVERIFY(QFile::copy(QUIB_UPDATER_FAKE, program("QuibBaduk")));
    QVERIFY(WriteFile(program("readme.txt"), "The old version.\n"));
    QVERIFY(WriteFile(program("image/avatar/101.png"), "old avatar"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_config);
    LauncherRegistryKey{"QuibBaduk", "quibver.ini", "1"}.Write("quibeng");
}

QProcessEnvironment TestUpdateChain::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", m_config);
    env.insert("TMPDIR", m_temp);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    return env;
}

bool TestUpdateChain::run(const QString& name, const QString& argument, const QByteArray& input)
{
    QProcess process;
    process.setProcessEnvironment(environment());
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(program(name), {argument});
    if (!process.waitForStarted(30000))
        return false;
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool TestUpdateChain::writeServerIni(const UpdateHost& host)
{
    return WriteFile(program("Server.ini"),
                     QStringLiteral("[UPDATE]\r\nFtpPort=%1\r\nHttpPort=%2\r\nStallTimeout=5\r\n"
                                    "[SERVICE]\r\nWebHost=www.example.com\r\n")
                         .arg(host.ftpPort)
                         .arg(host.httpPort)
                         .toLatin1());
}

QStringList TestUpdateChain::clientRecord()
{
    // The stand-in names its record after the updater it was made to replace.
    return QString::fromUtf8(ReadFile(program("updater-fake.txt"))).split('\n', Qt::SkipEmptyParts);
}

void TestUpdateChain::launcherAndUpdaterBringTheClientBack()
{
    UpdateHost host;
    START_UPDATE_HOST(host, "chain");
    QVERIFY(writeServerIni(host));
    const QString stored = StoredFormOfPassword("secret");
    QVERIFY(run("Velbaduk",
                LauncherUpdateLine("3.66", "127.0.0.1", "/quibupgrade/", "quibeng", "kim"),
                stored.toLatin1() + '\n'));
    // The updater runs on after the launcher ended, and starts the client.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(program("updater-fake.txt")), 60000);
    const QStringList record = clientRecord();
    QCOMPARE(record.value(0),
             QStringLiteral("arg:quibbaduk://www.example.com|kim|QuibId|QuibPs||"));
    QCOMPARE(record.value(1), "stdin:" + stored);
    QVERIFY(!record.value(2).contains(stored));

    QCOMPARE(ReadFile(program("readme.txt")), QByteArray("The new version.\n"));
    QVERIFY(QFileInfo(program("sounds.dat")).size() == 64 * 1024);
    QVERIFY(!QFileInfo::exists(program("data")));
    QVERIFY(QFileInfo(program("engine.dll")).size() == 32 * 1024);
    QCOMPARE(ReadFile(program("image/avatar/102.png")), QByteArray("\x89PNG not really"));
    QCOMPARE(ReadFile(program("image/avatar/101.png")), QByteArray("old avatar"));
    QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(program("quibver.ini")), 30000);
    // The download folder went with its packages.
    QVERIFY(!QFileInfo::exists(program(PackageDownloadFolder())));
}

// A package that the list names like the member's settings file is fetched
// beside it, not over it, and deleted from there once installed.
void TestUpdateChain::packageNamedLikeAnInstalledFile()
{
    UpdateHost host;
    START_UPDATE_HOST(host, "installed-name");
    QVERIFY(writeServerIni(host));
    const QByteArray settings = "[USER]\r\nAddress=127.0.0.1\r\nPort=9998\r\n";
    QVERIFY(WriteFile(program("User.ini"), settings));
    QVERIFY(run("Velbaduk",
                LauncherUpdateLine("3.66", "127.0.0.1", "/quibupgrade/", "quibeng", "kim"),
                StoredFormOfPassword("secret").toLatin1() + '\n'));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(program("updater-fake.txt")), 60000);
    QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(program("quibver.ini")), 30000);
    QCOMPARE(ReadFile(program("readme.txt")), QByteArray("The new version.\n"));
    QCOMPARE(ReadFile(program("User.ini")), settings);
    QVERIFY(!QFileInfo::exists(program(PackageDownloadFolder())));
}

void TestUpdateChain::stoppedInstallIsRolledBackByTheNextProgram_data()
{
    QTest::addColumn<QString>("next");
    QTest::addColumn<int>("renames");
    // Two replaced files of two renames each, then a new one in a new folder.
    for (const char* next : {"QuibBaduk", "Velbaduk"}) {
        for (int renames : {1, 3, 4})
            QTest::addRow("%s after %d renames", next, renames) << QString(next) << renames;
    }
}

// The updater killed in the middle of its renames leaves old and new files
// side by side; the next program to start, whichever it is, puts the old
// ones back before it reads anything of the folder.
void TestUpdateChain::stoppedInstallIsRolledBackByTheNextProgram()
{
    QFETCH(QString, next);
    QFETCH(int, renames);
    QVERIFY(WriteFile(program("sounds.dat"), "old sounds"));
    if (next == "QuibBaduk") {
        QFile::remove(program("QuibBaduk"));
        QVERIFY(QFile::copy(QUIB_CLIENT_PROGRAM, program("QuibBaduk")));
    }
    const QMap<QString, QByteArray> before = FolderContents(program(""));
    const QString archive = m_dir->filePath("pack1.zip");
    QVERIFY(MakePackage(archive, {{"readme.txt", "The new version.\n"},
                                  {"sounds.dat", "new sounds"},
                                  {"plugins/engine.dll", "engine"}}));
    QProcess stopped;
    stopped.start(QUIB_STOPPED_INSTALL, {program(""), archive, QString::number(renames)});
    QVERIFY(stopped.waitForFinished(60000));
    QCOMPARE(stopped.exitStatus(), QProcess::CrashExit);
    QVERIFY(QFileInfo::exists(program(".quib-update-journal")));
    QVERIFY(FolderContents(program("")) != before);

    QProcess started;
    started.setProcessEnvironment(environment());
    started.setProcessChannelMode(QProcess::ForwardedChannels);
    // The launcher in its upload mode with nothing to upload ends once it has started.
    started.start(program(next),
                  next == "QuibBaduk"
                      ? QStringList()
                      : QStringList{LauncherUploadLine("127.0.0.1", "guest", "data", "", "")});
    QVERIFY(started.waitForStarted(30000));
    started.closeWriteChannel();
    const auto restored = [&] {
        QMap<QString, QByteArray> now = FolderContents(program(""));
        // What the client makes of its own at its start.
        now.removeIf([&](const auto& file) { return !before.contains(file.key()); });
        return now == before && !QFileInfo::exists(program(".quib-update-journal")) &&
               !QFileInfo::exists(program("plugins"));
    };
    QTRY_VERIFY_WITH_TIMEOUT(restored(), 60000);
    if (started.state() != QProcess::NotRunning) {
        started.kill();
        started.waitForFinished(30000);
    }
    for (const QString& name : QDir(program("")).entryList(QDir::AllEntries | QDir::Hidden))
        QVERIFY2(!name.startsWith(".quib-update"), qPrintable(name));
}

void TestUpdateChain::updaterRefusesADamagedPackage()
{
    const QString package = program(PackageDownloadFolder() + "/pack1.zip");
    QVERIFY(MakePackage(package, {{"readme.txt", "DAMAGED new version"}}));
    QVERIFY(WriteVersionList(program("quibver.ini"), {"|3.67|pack1.zip|0||"}, {}, {"pack1.zip"}));
    QVERIFY(FlipByteOf(package, "DAMAGED"));
    QMap<QString, QByteArray> before = FolderContents(program(""));
    before.remove(PackageDownloadFolder() + "/");
    before.remove(PackageDownloadFolder() + "/pack1.zip");
    before.remove("quibver.ini");

    QProcess updater;
    updater.setProcessEnvironment(environment());
    updater.start(program("Velupdate"),
                  {UpdaterCommandLine("quibeng", "3.66", "quibver.ini", "QuibBaduk", "kim", "0")});
    QVERIFY(updater.waitForStarted(30000));
    updater.write("stored\n");
    updater.closeWriteChannel();
    QVERIFY(updater.waitForFinished(60000));
    QCOMPARE(updater.exitCode(), 0);
    // Where no one can see the box, its text goes to the error output.
    QVERIFY(QString::fromUtf8(updater.readAllStandardError())
                .contains("Update: There is problem in upgrade. Retry after a moment."));
    QCOMPARE(FolderContents(program("")), before);
}

qint64 TestUpdateChain::runningClient() const
{
    // A running client holds its single-instance locks in our temporary
    // folder; each names its owner's process id on its first line.
    for (const QString& lock : QDir(m_temp).entryList({"*.lock"})) {
        if (lock.startsWith("Velbaduk"))
            continue;
        const qint64 pid = ReadFile(m_temp + "/" + lock).split('\n').value(0).toLongLong();
        if (pid > 0 && ::kill(pid_t(pid), 0) == 0)
            return pid;
    }
    return 0;
}

void TestUpdateChain::clientComesBackUpdatedAndLoggedIn()
{
    UpdateHost host;
    START_UPDATE_HOST(host, "chain");
    TestServer server;
    QVERIFY(server.listen());
    // The first login hears of version 3.7, the one after the update of 3.66.
    QStringList logins;
    server.reply(0, 1, 0, 1, 1, "|OK|");
    server.onRequest(1, 1, [&logins](TestConnection& connection, const RecordedFrame& frame) {
        const QString body = Codec::Decode(frame.url.Body);
        logins << GetField(body, 1) + ":" + GetField(body, 2);
        const QString latest = logins.size() == 1 ? "3.7" : "3.66";
        connection.sendFrame(0, 1, 1, 1,
                             Codec::Encode("|kim|35|1|0|0|0||kim|1|||divezedi|" + latest +
                                           "|||127.0.0.1|||/quibupgrade/|0|"));
    });
    QFile::remove(program("QuibBaduk"));
    QVERIFY(QFile::copy(QUIB_CLIENT_PROGRAM, program("QuibBaduk")));
    QVERIFY(writeServerIni(host));
    QVERIFY(
        WriteFile(program("User.ini"), QStringLiteral("[USER]\r\nAddress=127.0.0.1\r\nPort=%1\r\n")
                                           .arg(server.port())
                                           .toLatin1()));

    // As the updater starts it: the login string, and the password on standard input.
    QProcess client;
    client.setProcessEnvironment(environment());
    client.setProcessChannelMode(QProcess::ForwardedChannels);
    client.start(program("QuibBaduk"), {ClientLoginString("www.example.com", "kim")});
    QVERIFY(client.waitForStarted(30000));
    client.write(StoredFormOfPassword("secret").toLatin1() + '\n');
    client.closeWriteChannel();
    // Told of a newer version, it starts the launcher and ends.
    QTRY_COMPARE_WITH_TIMEOUT(logins.size(), 1, 60000);
    QVERIFY(client.waitForFinished(60000));

    // The launcher fetches, the updater installs and starts the client, which logs in again.
    QTRY_COMPARE_WITH_TIMEOUT(logins.size(), 2, 120000);
    QCOMPARE(logins, QStringList({"kim:secret", "kim:secret"}));
    QCOMPARE(ReadFile(program("readme.txt")), QByteArray("The new version.\n"));
    QCOMPARE(ReadFile(program("image/avatar/102.png")), QByteArray("\x89PNG not really"));
    QVERIFY(!QFileInfo::exists(program("quibver.ini")));
    QVERIFY(!QFileInfo::exists(program(PackageDownloadFolder())));

    // The restarted client runs on; it ends with the test.
    const qint64 pid = runningClient();
    QVERIFY(pid > 0);
    ::kill(pid_t(pid), SIGTERM);
    QTRY_VERIFY_WITH_TIMEOUT(::kill(pid_t(pid), 0) != 0, 30000);
}

QTEST_GUILESS_MAIN(TestUpdateChain)
#include "tst_updatechain.moc"
