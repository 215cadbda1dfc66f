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
    void secondLauncherEndsWithoutWindow();
    void emptyOrUnknownModeEnds_data();
    void emptyOrUnknownModeEnds();

private:
    bool runLauncher(const QStringList& arguments, const QByteArray& input, int* exitCode);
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
    LauncherRegistryKey{"QuibBaduk", "quibver.ini", "0"}.Write("quibeng");
}

void TestLauncherProgram::init()
{
    for (const char* name : {"updater-fake.txt", "quibver.ini", "pack1.zip", "Server.ini"})
        QFile::remove(m_folder + "/" + name);
}

void TestLauncherProgram::writeServerIni(const UpdateHost& host)
{
    QFile ini(m_folder + "/Server.ini");
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write(QStringLiteral("[UPDATE]\r\nFtpPort=%1\r\nHttpPort=%2\r\nStallTimeout=5\r\n")
                  .arg(host.ftpPort)
                  .arg(host.httpPort)
                  .toLatin1());
}

bool TestLauncherProgram::runLauncher(const QStringList& arguments, const QByteArray& input,
                                      int* exitCode)
{
    QProcess launcher;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", m_config);
    env.insert("TMPDIR", m_temp);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    launcher.setProcessEnvironment(env);
    launcher.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    launcher.start(m_folder + "/Velbaduk", arguments);
    if (!launcher.waitForStarted(30000))
        return false;
    launcher.write(input);
    launcher.closeWriteChannel();
    if (!launcher.waitForFinished(120000)) {
        launcher.kill();
        launcher.waitForFinished();
        return false;
    }
    *exitCode = launcher.exitStatus() == QProcess::NormalExit ? launcher.exitCode() : -1;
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
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record), 30000);
    QFile file(record);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.value(0), QStringLiteral("arg:|quibeng|3.66|quibver.ini|QuibBaduk|kim||0|"));
    QCOMPARE(lines.value(1), QStringLiteral("stdin:fsboo"));
    QVERIFY(lines.value(2).startsWith("cmdline:"));
    QVERIFY(!lines.value(2).contains("fsboo"));
    QVERIFY(!line.contains("fsboo"));
    for (const char* name : {"pack1.zip", "pack2.zip", "pack3.zip", "notice.txt"})
        QVERIFY2(QFile::exists(m_folder + "/" + name), name);
}

void TestLauncherProgram::secondLauncherEndsWithoutWindow()
{
    UpdateHost host;
    START_UPDATE_HOST(host, "three");
    writeServerIni(host);
    // A running launcher holds this lock.
    QLockFile first(m_temp + "/Velbaduk.exe.lock");
    QVERIFY(first.tryLock(0));
    int exitCode = -1;
    QVERIFY(
        runLauncher({LauncherUpdateLine("3.66", "127.0.0.1", "/quibupgrade/", "quibeng", "kim")},
                    "fsboo\n", &exitCode));
    QCOMPARE(exitCode, 0);
    QCOMPARE(host.requests(), QStringList());
    QVERIFY(!QFile::exists(m_folder + "/updater-fake.txt"));
}

void TestLauncherProgram::emptyOrUnknownModeEnds_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("no argument") << QStringList();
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
    QVERIFY(runLauncher(arguments, QByteArray(), &exitCode));
    QCOMPARE(exitCode, 0);
    QCOMPARE(host.requests(), QStringList());
}

QTEST_GUILESS_MAIN(TestLauncherProgram)
#include "tst_launcherprogram.moc"
