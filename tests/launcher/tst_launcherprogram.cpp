#include "UpdateFiles.h"
#include "UpdateHost.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

// The launcher as a program: copied with a stand-in updater into a program
// folder of its own, its registry key and temporary folder private to the test.
class TestLauncherProgram : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void updateStartsTheUpdaterWithoutPassword();
    void failedUpdateKeepsTheInstalledFiles_data();
    void failedUpdateKeepsTheInstalledFiles();
    void secondLauncherEndsWithoutWindow();
    void emptyOrUnknownModeEnds_data();
    void emptyOrUnknownModeEnds();

private:
    // False when the launcher didn't start or had to be killed; the exit code is then left as it
    // was. A crash returns true with -1.
    bool runLauncher(const QStringList& arguments, const QByteArray& input, int* exitCode,
                     QByteArray* errorOutput = nullptr);
    void writeServerIni(const UpdateHost& host);

    QTemporaryDir m_dir;
    QString m_folder, m_config, m_temp;
};

void TestLauncherProgram::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_folder = m_dir.filePath("program");
    m_config = m_dir.filePath("config");
    m_temp = m_dir.filePath("tmp");
    for (const QString& folder : {m_folder, m_config, m_temp})
        QVERIFY(QDir().mkpath(folder));
    QVERIFY(QFile::copy(QStringLiteral(QUIB_LAUNCHER_PROGRAM), m_folder + "/Velbaduk"));
    QVERIFY(QFile::copy(QStringLiteral(QUIB_UPDATER_FAKE), m_folder + "/Velupdate"));
    // The registry key as an installation writes it, where the launcher's
    // settings will look for it.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_config);
    // Written by this process but read by the launcher, so the path set above has to be the folder
    // that runLauncher() passes as XDG_CONFIG_HOME.
    LauncherRegistryKey{"QuibBaduk", "quibver.ini", "0"}.Write("quibeng");
}

void TestLauncherProgram::init()
{
    // A record left by an earlier test would pass for an updater started by this one.
    for (const char* name : {"updater-fake.txt", "quibver.ini", "notice.txt", "Server.ini"})
        QFile::remove(m_folder + "/" + name);
    QDir(m_folder + "/" + PackageDownloadFolder()).removeRecursively();
}

void TestLauncherProgram::writeServerIni(const UpdateHost& host)
{
    // The ports are known only once the host has started, so this has to follow START_UPDATE_HOST;
    // before that both are 0.
    QFile ini(m_folder + "/Server.ini");
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write(QStringLiteral("[UPDATE]\r\nFtpPort=%1\r\nHttpPort=%2\r\nStallTimeout=5\r\n")
                  .arg(host.ftpPort)
                  .arg(host.httpPort)
                  .toLatin1());
}

bool TestLauncherProgram::runLauncher(const QStringList& arguments, const QByteArray& input,
                                      int* exitCode, QByteArray* errorOutput)
{
    QProcess launcher;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", m_config);
    // QLockFile and other users of the temporary folder in the launcher end up in the test's own,
    // apart from any launcher running on the machine.
    env.insert("TMPDIR", m_temp);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    launcher.setProcessEnvironment(env);
    // Without a buffer for it, the launcher's error output goes straight to that of the test,
    // where it helps to explain a failure.
    launcher.setProcessChannelMode(errorOutput ? QProcess::SeparateChannels
                                               : QProcess::ForwardedErrorChannel);
    launcher.start(m_folder + "/Velbaduk", arguments);
    if (!launcher.waitForStarted(30000))
        return false;
    launcher.write(input);
    // Ends the launcher's input, so a read past the given line meets the end instead of waiting.
    launcher.closeWriteChannel();
    if (!launcher.waitForFinished(120000)) {
        launcher.kill();
        launcher.waitForFinished();
        return false;
    }
    *exitCode = launcher.exitStatus() == QProcess::NormalExit ? launcher.exitCode() : -1;
    if (errorOutput)
        *errorOutput = launcher.readAllStandardError();
    return true;
}

void TestLauncherProgram::updateStartsTheUpdaterWithoutPassword()
{
    UpdateHost host;
    START_UPDATE_HOST(host, "three");
    writeServerIni(host);
    const QString line = LauncherUpdateLine("3.66", "127.0.0.1", "/quibupgrade/", "quibeng", "kim");
    int exitCode = -1;
    QVERIFY(runLauncher({line}, "fsboo\n", &exitCode));
    QCOMPARE(exitCode, 0);
    const QString record = m_folder + "/updater-fake.txt";
    // The updater is a process of its own and may still be running when the launcher has ended,
    // hence the polling. Its record is renamed into place when complete, so it can be read as soon
    // as it exists.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record), 30000);
    QFile file(record);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.value(0), QStringLiteral("arg:|quibeng|3.66|quibver.ini|QuibBaduk|kim||0|"));
    QCOMPARE(lines.value(1), QStringLiteral("stdin:fsboo"));
    QVERIFY(lines.value(2).startsWith("cmdline:"));
    // The password may reach the updater through standard input only, since a command line can be
    // read in the process list.
    QVERIFY(!lines.value(2).contains("fsboo"));
    QVERIFY(!line.contains("fsboo"));
    for (const char* name : {"pack1.zip", "pack2.zip", "pack3.zip"})
        QVERIFY2(QFile::exists(m_folder + "/" + PackageDownloadFolder() + "/" + name), name);
    QVERIFY(QFile::exists(m_folder + "/notice.txt"));
}

void TestLauncherProgram::failedUpdateKeepsTheInstalledFiles_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<QStringList>("faults");
    QTest::addColumn<QString>("box");
    const QString file = "Baduk: Had not received file normally. Retry after a moment.";
    // The faults name the file for FTP and for HTTP, so switching to the other service can't
    // rescue the transfer.
    QTest::newRow("a 404 for a package named like an installed file")
        << "installed-name" << QStringList{"ftp:missing:User.ini", "http:missing:User.ini"} << file;
    // Needs no fault, as the scenario itself lacks the file.
    QTest::newRow("a 404 for an extra file named like an installed file")
        << "installed-missing" << QStringList() << file;
    QTest::newRow("an endless package")
        << "three" << QStringList{"ftp:endless:pack2.zip", "http:endless:pack2.zip"} << file;
    QTest::newRow("an endless list")
        << "three" << QStringList{"ftp:endless:quibver.ini", "http:endless:quibver.ini"}
        << "Baduk: Unconnect with server. Retry after a moment.";
}

// A failed update shows its box and starts nothing, and what was installed
// stays as it was: a failed transfer removes its partial file, nothing else.
void TestLauncherProgram::failedUpdateKeepsTheInstalledFiles()
{
    QFETCH(QString, scenario);
    QFETCH(QStringList, faults);
    QFETCH(QString, box);
    UpdateHost host;
    START_UPDATE_HOST(host, scenario, faults);
    writeServerIni(host);
    // Stands for a member's own settings, under the very name that two of the scenarios ask for;
    // it is compared byte for byte afterwards.
    const QByteArray settings = "[USER]\r\nAddress=127.0.0.1\r\nPort=9998\r\n";
    QFile userIni(m_folder + "/User.ini");
    QVERIFY(userIni.open(QIODevice::WriteOnly));
    userIni.write(settings);
    userIni.close();
    int exitCode = -1;
    QByteArray errors;
    QVERIFY(
        runLauncher({LauncherUpdateLine("3.66", "127.0.0.1", "/quibupgrade/", "quibeng", "kim")},
                    "fsboo\n", &exitCode, &errors));
    // A failed update also ends with 0, so the box text in the error output is what tells it from
    // a successful one.
    QCOMPARE(exitCode, 0);
    QVERIFY2(errors.contains(box.toUtf8()), errors.constData());
    QVERIFY(!QFile::exists(m_folder + "/updater-fake.txt"));
    QVERIFY(userIni.open(QIODevice::ReadOnly));
    QCOMPARE(userIni.readAll(), settings);
    userIni.close();
    // Hidden files are listed too, so a partial file whose name starts with a dot is found. A
    // download folder that was never created gives an empty list and passes.
    QCOMPARE(QDir(m_folder + "/" + PackageDownloadFolder())
                 .entryList(QDir::Files | QDir::Hidden)
                 .filter(".part"),
             QStringList());
}

void TestLauncherProgram::secondLauncherEndsWithoutWindow()
{
    UpdateHost host;
    START_UPDATE_HOST(host, "three");
    writeServerIni(host);
    // A running launcher holds this lock.
    QLockFile first(m_temp + "/Velbaduk.exe.lock");
    // Taken without waiting and held until the function returns, so it covers the launcher's whole
    // run. The file is in the folder the launcher gets as TMPDIR.
    QVERIFY(first.tryLock(0));
    int exitCode = -1;
    QVERIFY(
        runLauncher({LauncherUpdateLine("3.66", "127.0.0.1", "/quibupgrade/", "quibeng", "kim")},
                    "fsboo\n", &exitCode));
    QCOMPARE(exitCode, 0);
    // The host is running and reachable, so an empty list shows that the second launcher ended
    // before asking for anything.
    QCOMPARE(host.requests(), QStringList());
    QVERIFY(!QFile::exists(m_folder + "/updater-fake.txt"));
}

void TestLauncherProgram::emptyOrUnknownModeEnds_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("no argument") << QStringList();
    // Differs from the row above: here the launcher gets one argument, of length zero.
    QTest::newRow("empty argument") << QStringList{""};
    QTest::newRow("unknown mode") << QStringList{"|3|x|"};
}

void TestLauncherProgram::emptyOrUnknownModeEnds()
{
    QFETCH(QStringList, arguments);
    UpdateHost host;
    START_UPDATE_HOST(host, "three");
    writeServerIni(host);
    int exitCode = -1;
    // The empty input closes at once, so a launcher that tried to read a password here would not
    // hang.
    QVERIFY(runLauncher(arguments, QByteArray(), &exitCode));
    QCOMPARE(exitCode, 0);
    QCOMPARE(host.requests(), QStringList());
}

// The test itself needs no GUI application; the launcher's windows live in its own process, on the
// offscreen platform.
QTEST_GUILESS_MAIN(TestLauncherProgram)
#include "tst_launcherprogram.moc"
