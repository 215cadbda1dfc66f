#pragma once

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

// An update host on loopback ports: the packages of a scenario built by
// make_packages.py and served by fixtures.py over FTP and HTTP, with the
// faults a test asks for, and an FTP user "guest" whose folder takes uploads.
class UpdateHost
{
public:
    UpdateHost() = default;
    UpdateHost(const UpdateHost&) = delete;
    UpdateHost& operator=(const UpdateHost&) = delete;

    ~UpdateHost()
    {
        if (m_server.state() != QProcess::NotRunning) {
            // Its input closing ends the fixture.
            m_server.closeWriteChannel();
            if (!m_server.waitForFinished(5000))
                m_server.kill();
            m_server.waitForFinished(5000);
        }
    }

    // Empty when the fixtures can run, else why not.
    static QString Missing()
    {
        static const QString missing = [] {
            QProcess probe;
            probe.start(QStringLiteral(QUIB_FIXTURE_PYTHON),
                        {QStringLiteral("-c"), QStringLiteral("import pyftpdlib")});
            if (probe.waitForFinished(20000) && probe.exitStatus() == QProcess::NormalExit &&
                probe.exitCode() == 0)
                return QString();
            return QStringLiteral("%1 without pyftpdlib: scripts/install-deps.sh installs "
                                  "python3-pyftpdlib")
                .arg(QStringLiteral(QUIB_FIXTURE_PYTHON));
        }();
        return missing;
    }

    // Builds the scenario and starts the servers; false with the reason in
    // error() when that failed.
    bool start(const QString& scenario, const QStringList& faults = {}, bool refuseLogin = false)
    {
        if (!m_dir.isValid())
            return fail(QStringLiteral("no temporary folder"));
        QDir(m_dir.path()).mkpath(QStringLiteral("guest/data"));
        QProcess make;
        make.start(QStringLiteral(QUIB_FIXTURE_PYTHON),
                   {fixture(QStringLiteral("make_packages.py")), root(), scenario});
        if (!make.waitForFinished(60000) || make.exitCode() != 0)
            return fail(QString::fromUtf8(make.readAllStandardError()));
        QStringList args{fixture(QStringLiteral("fixtures.py")),
                         QStringLiteral("--root"),
                         root(),
                         QStringLiteral("--user"),
                         QStringLiteral("guest:guest:") + uploadFolder(),
                         QStringLiteral("--lifetime"),
                         QStringLiteral("240")};
        for (const QString& fault : faults)
            args << QStringLiteral("--fault") << fault;
        if (refuseLogin)
            args << QStringLiteral("--refuse-login");
        m_server.setProcessChannelMode(QProcess::SeparateChannels);
        m_server.setStandardErrorFile(QProcess::nullDevice());
        m_server.start(QStringLiteral(QUIB_FIXTURE_PYTHON), args);
        if (!m_server.waitForStarted(20000))
            return fail(QStringLiteral("the fixture did not start"));
        QElapsedTimer waited;
        waited.start();
        static const QRegularExpression ready(QStringLiteral("^READY ftp=(\\d+) http=(\\d+)$"));
        while (waited.elapsed() < 30000) {
            if (!m_server.canReadLine() && !m_server.waitForReadyRead(1000))
                continue;
            const QString line = QString::fromUtf8(m_server.readLine()).trimmed();
            const auto match = ready.match(line);
            if (match.hasMatch()) {
                ftpPort = match.captured(1).toInt();
                httpPort = match.captured(2).toInt();
                return true;
            }
        }
        return fail(QStringLiteral("the fixture never became ready"));
    }

    QString error() const { return m_error; }
    // The folder whose "quibupgrade" folder is served.
    QString root() const { return m_dir.filePath(QStringLiteral("served")); }
    QString served(const QString& name) const
    {
        return root() + QStringLiteral("/quibupgrade/") + name;
    }
    // The FTP user's folder.
    QString uploadFolder() const { return m_dir.filePath(QStringLiteral("guest")); }

    // Every request the servers saw so far: "FTP RETR name", "HTTP GET path", ...
    QStringList requests()
    {
        // Lines are written before the reply, so a short wait takes the last ones.
        m_server.waitForReadyRead(200);
        while (m_server.canReadLine())
            m_requests << QString::fromUtf8(m_server.readLine()).trimmed();
        return m_requests;
    }
    QStringList requestsOf(const QString& service)
    {
        return requests().filter(QRegularExpression(QLatin1Char('^') + service + QLatin1Char(' ')));
    }

    int ftpPort = 0;
    int httpPort = 0;

private:
    static QString fixture(const QString& name)
    {
        return QStringLiteral(QUIB_FIXTURE_DIR "/") + name;
    }
    bool fail(const QString& why)
    {
        m_error = why;
        return false;
    }

    QTemporaryDir m_dir;
    QProcess m_server;
    QStringList m_requests;
    QString m_error;
};

// Skips the test when the fixtures can't run, and starts them.
#define START_UPDATE_HOST(host, ...)                                                               \
    do {                                                                                           \
        if (!UpdateHost::Missing().isEmpty())                                                      \
            QSKIP(qPrintable(UpdateHost::Missing()));                                              \
        QVERIFY2((host).start(__VA_ARGS__), qPrintable((host).error()));                           \
    } while (false)
