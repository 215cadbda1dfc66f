#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <array>
#include <functional>

struct TMyInfo;

// Where the debug lines go: the debug window's text box.
class FrameLogSink
{
public:
    virtual ~FrameLogSink() = default;
    virtual int LineCount() const = 0;
    virtual void Clear() = 0;
    virtual void AddLine(const QString& line) = 0;
};

// Replaces the secrets of a stream of frame bytes by "***": chunks may cut a
// frame anywhere, so it follows the frames from chunk to chunk.
class SecretMask
{
public:
    enum class Direction
    {
        Sent,
        Received
    };
    // The body fields of a message that hold a secret; unused places are 0.
    using Fields = std::array<int, 2>;

    // No header of a frame is longer. The bytes of a longer one are not
    // kept, so that a header without end can't fill the memory, and its
    // whole body is masked.
    static constexpr qsizetype MaxHeaderBytes = 256;

    explicit SecretMask(Direction direction) : m_direction(direction) {}

    QByteArray Apply(const QByteArray& bytes);
    // The bytes the mask holds between chunks: the header read so far.
    qsizetype HeldBytes() const { return m_header.size(); }
    // Follows the bytes as Apply does without writing them out: for chunks
    // that no log keeps, so that a log switched on later masks rightly.
    void Follow(const QByteArray& bytes);
    static Fields SecretFields(Direction direction, qint32 major, qint32 minor);

private:
    enum class State
    {
        Outside,
        Esc,
        Header,
        Body,
        BodyEsc
    };
    void startHeader();
    void endHeader();
    bool inSecret() const;
    void bodyByte(char c, QByteArray* out);
    void run(const QByteArray& bytes, QByteArray* out);

    Direction m_direction;
    State m_state = State::Outside;
    QByteArray m_header;
    int m_slashes = 0;
    int m_field = 0;
    Fields m_secretFields{};
    bool m_masked = false;
    bool m_maskAll = false;
    bool m_overlong = false;
};

// The log of frames sent and chunks read: lines in the debug window while the
// debug switch is on, and the engine editions' "aidata.txt" in the data
// folder. The login and the member update are never logged, and passwords
// are masked in both logs. The debug switch is that of the member's record,
// the data folder that of the program folder given; both are kept by
// reference, so that they may be set after the log is made.
class FrameLog
{
public:
    static constexpr int MaxLines = 5000;

    FrameLog(const TMyInfo& me, const QString& programDir);
    FrameLog(const TMyInfo& me, QString&& programDir) = delete;

    void SetSink(FrameLogSink* sink) { m_sink = sink; }
    // Tests fix the clock.
    void SetClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

    void LogSentFrame(const QByteArray& text);
    void LogReceivedFrame(const QByteArray& text);
    // A line of the client's own: a message box that was not shown, a frame
    // that was dropped.
    void LogNote(const QString& text);

    // Whether a text is left out on a site: its header fields 2 and 3 (the
    // major and minor of a text that begins with a frame), compared as texts.
    static bool IsLeftOut(const QByteArray& text, int site);
    static QString LogFilePath(const QString& programDir);

private:
    // Whether a line would go anywhere: the debug window while the switch is
    // on, or the engine editions' file.
    bool writes(int site) const;
    void log(const char* direction, const QByteArray& raw, SecretMask& mask);
    void addLine(const char* direction, const QByteArray& text, int site);
    void appendToFile(const QDateTime& now, const QByteArray& text);

    const TMyInfo& m_me;
    const QString& m_programDir;
    FrameLogSink* m_sink = nullptr;
    std::function<QDateTime()> m_clock;
    SecretMask m_sentMask{SecretMask::Direction::Sent};
    SecretMask m_readMask{SecretMask::Direction::Received};
};
