#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

class QProcess;
class QTimer;

// Cuts a GTP engine's output into replies: "=id text" or "?id text", each
// running to an empty line. Text outside a reply is skipped.
class GtpReplyReader
{
public:
    struct Reply
    {
        int id = -1; // -1 when the reply carries no number
        bool ok = false;
        QString text;
    };

    // Takes the bytes as they come; returns the replies they complete.
    QList<Reply> Feed(const QByteArray& bytes);

private:
    QByteArray m_buffer;
};

// Talks GTP to an engine child process: numbered commands written one at a
// time from a queue, each with a time-out of its own. A reply to a command
// that timed out is dropped when it comes at last. The process ending or
// failing to start is reported once.
class GtpClient : public QObject
{
    Q_OBJECT
public:
    struct Result
    {
        bool ok = false;
        bool timedOut = false;
        QString text;
    };
    using Callback = std::function<void(const Result&)>;

    explicit GtpClient(QObject* parent = nullptr);
    ~GtpClient() override;

    // The program must be an absolute path to an executable file; anything
    // else is reported as Died from the event loop.
    void Start(const QString& program, const QStringList& arguments);
    // Queues one command (a single line) and returns its number; done gets
    // the reply or the time-out. Nothing is answered once the engine died.
    int Send(const QString& command, int timeoutMs, Callback done = {});

    // Ends the process without reporting it; nothing is answered after.
    void Stop();

    struct Queued
    {
        QString text;
        int timeoutMs = 0;
        Callback done;
    };
    // Takes the commands not yet written, to hand them to another engine.
    QList<Queued> TakeQueued();

    bool IsDead() const { return m_dead; }
    qint64 ProcessId() const;

signals:
    void Answered(int id, bool ok, const QString& text);
    void TimedOut(int id, const QString& command);
    void Died(const QString& reason);

private:
    struct Command
    {
        int id = 0;
        QString text;
        int timeoutMs = 0;
        Callback done;
    };

    void writeNext();
    void onOutput();
    void onTimeout();
    void die(const QString& reason);

    QProcess* m_process = nullptr;
    QTimer* m_timer = nullptr;
    GtpReplyReader m_reader;
    QList<Command> m_queue;
    Command m_inFlight;
    bool m_busy = false;
    bool m_started = false;
    bool m_dead = false;
    QSet<int> m_abandoned;
    int m_nextId = 1;
};
