#include "engine/GtpClient.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <QPointer>
#include <QProcess>
#include <QTimer>

Q_LOGGING_CATEGORY(lcGtp, "quib.engine.gtp")

QList<GtpReplyReader::Reply> GtpReplyReader::Feed(const QByteArray& bytes)
{
    for (char c : bytes) {
        if (c == '\r')
            continue;
        m_buffer.append(c == '\t' ? ' ' : c);
    }
    QList<Reply> replies;
    for (;;) {
        qsizetype start = 0;
        while (start < m_buffer.size() && m_buffer[start] == '\n')
            ++start;
        m_buffer.remove(0, start);
        const qsizetype end = m_buffer.indexOf("\n\n");
        if (end < 0)
            break;
        const QByteArray block = m_buffer.left(end);
        m_buffer.remove(0, end + 2);
        if (block[0] != '=' && block[0] != '?') {
            qCDebug(lcGtp) << "skipped engine output" << block;
            continue;
        }
        Reply reply;
        reply.ok = block[0] == '=';
        qsizetype i = 1;
        while (i < block.size() && block[i] >= '0' && block[i] <= '9')
            ++i;
        if (i > 1)
            reply.id = block.mid(1, i - 1).toInt();
        reply.text = QString::fromUtf8(block.mid(i)).trimmed();
        replies.append(reply);
    }
    return replies;
}

GtpClient::GtpClient(QObject* parent)
    : QObject(parent), m_process(new QProcess(this)), m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &GtpClient::onTimeout);
    m_process->setStandardErrorFile(QProcess::nullDevice());
    connect(m_process, &QProcess::started, this, [this] {
        m_started = true;
        writeNext();
    });
    connect(m_process, &QProcess::readyReadStandardOutput, this, &GtpClient::onOutput);
    connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart || error == QProcess::Crashed)
            die(m_process->errorString());
    });
    connect(m_process, &QProcess::finished, this, [this](int code, QProcess::ExitStatus status) {
        die(status == QProcess::CrashExit ? QStringLiteral("engine crashed")
                                          : QStringLiteral("engine exited with code %1").arg(code));
    });
}

GtpClient::~GtpClient()
{
    Stop();
}

void GtpClient::Stop()
{
    m_process->disconnect(this);
    m_timer->stop();
    m_dead = true;
    m_queue.clear();
    m_busy = false;
    if (m_process->state() != QProcess::NotRunning) {
        m_process->kill();
        m_process->waitForFinished(5000);
    }
}

void GtpClient::Start(const QString& program, const QStringList& arguments)
{
    const QFileInfo file(program);
    if (!file.isAbsolute() || !file.isFile() || !file.isExecutable()) {
        QTimer::singleShot(0, this, [this, program] {
            die(QStringLiteral("no engine program at \"%1\"").arg(program));
        });
        return;
    }
    qCDebug(lcGtp) << "starting" << program << arguments;
    m_process->start(program, arguments, QIODevice::ReadWrite);
}

int GtpClient::Send(const QString& command, int timeoutMs, Callback done)
{
    Command c;
    const int id = m_nextId++;
    c.id = id;
    // One command is one line: a line break would start a second command.
    c.text = command.simplified();
    c.timeoutMs = timeoutMs;
    c.done = std::move(done);
    m_queue.append(std::move(c));
    writeNext();
    return id;
}

QList<GtpClient::Queued> GtpClient::TakeQueued()
{
    QList<Queued> queued;
    for (Command& c : m_queue)
        queued.append({c.text, c.timeoutMs, std::move(c.done)});
    m_queue.clear();
    return queued;
}

qint64 GtpClient::ProcessId() const
{
    return m_process->processId();
}

void GtpClient::writeNext()
{
    if (m_busy || m_dead || !m_started || m_queue.isEmpty())
        return;
    m_inFlight = m_queue.takeFirst();
    m_busy = true;
    qCDebug(lcGtp) << ">" << m_inFlight.id << m_inFlight.text;
    m_process->write(QByteArray::number(m_inFlight.id) + ' ' + m_inFlight.text.toUtf8() + '\n');
    m_timer->start(m_inFlight.timeoutMs);
}

void GtpClient::onOutput()
{
    const QList<GtpReplyReader::Reply> replies = m_reader.Feed(m_process->readAllStandardOutput());
    QPointer<GtpClient> alive(this);
    for (const GtpReplyReader::Reply& reply : replies) {
        if (m_abandoned.remove(reply.id)) {
            qCDebug(lcGtp) << "late reply dropped" << reply.id;
            continue;
        }
        if (!m_busy || reply.id != m_inFlight.id) {
            qCWarning(lcGtp) << "reply to no pending command" << reply.id << reply.text;
            continue;
        }
        m_timer->stop();
        m_busy = false;
        const Command done = std::move(m_inFlight);
        m_inFlight = {};
        qCDebug(lcGtp) << "<" << reply.id << (reply.ok ? "=" : "?") << reply.text.left(80);
        if (done.done)
            done.done({reply.ok, false, reply.text});
        if (!alive)
            return;
        emit Answered(reply.id, reply.ok, reply.text);
        if (!alive || m_dead)
            return;
    }
    writeNext();
}

void GtpClient::onTimeout()
{
    if (!m_busy)
        return;
    const Command done = std::move(m_inFlight);
    m_inFlight = {};
    m_busy = false;
    m_abandoned.insert(done.id);
    qCWarning(lcGtp) << "no reply in" << done.timeoutMs << "ms to" << done.text;
    QPointer<GtpClient> alive(this);
    if (done.done)
        done.done({false, true, {}});
    if (!alive)
        return;
    emit TimedOut(done.id, done.text);
    if (alive)
        writeNext();
}

void GtpClient::die(const QString& reason)
{
    if (m_dead)
        return;
    m_dead = true;
    m_timer->stop();
    m_queue.clear();
    m_busy = false;
    m_inFlight = {};
    qCWarning(lcGtp) << "engine lost:" << reason;
    emit Died(reason);
}
