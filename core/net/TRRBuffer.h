#pragma once

#include "net/TRRUrl.h"

#include <QByteArray>
#include <functional>

// Receive buffer: keeps the bytes received and cuts them into frames.
// Cutting is linear in the bytes received: the search for the marks goes on
// where the previous search stopped. A start mark that comes before the end
// mark of the frame it would interrupt begins the frame anew, and a frame that
// grows past MaxFrameBytes without its end mark is dropped, so a broken server
// can neither swallow the next frame nor fill the memory.
class TRRBuffer
{
public:
    using FrameHandler = std::function<void(TRRBuffer* sender, PRRUrl url)>;
    using DropHandler = std::function<void(qsizetype droppedBytes)>;

    static constexpr qsizetype DefaultMaxFrameBytes = 32 * 1024 * 1024;

    TRRBuffer() = default;
    ~TRRBuffer() { Clear(); }

    void Clear();
    // Appends received bytes and delivers every complete frame through OnFrame.
    // A frame that can't be parsed, or whose handler throws, is dropped alone.
    void AddData(const QByteArray& text);

    // Appends bytes without cutting.
    void Append(const QByteArray& text);
    // Cuts the next complete frame into url. Malformed frames are skipped.
    // Returns false when no complete frame is buffered.
    bool TakeFrame(TRRUrl& url);
    // Bytes buffered and not yet cut.
    qsizetype Pending() const { return m_data.size() - m_start; }

    FrameHandler OnFrame;
    // Told of every unfinished frame dropped for its size.
    DropHandler OnDropped;

    void SetMaxFrameBytes(qsizetype bytes) { m_maxFrameBytes = bytes; }
    qsizetype MaxFrameBytes() const { return m_maxFrameBytes; }

    // Parses the text between the start and end mark; false when a header
    // field is missing or not a number.
    static bool ParseFrame(const QByteArray& text, TRRUrl& url);

private:
    void compact();
    // The first end mark after the frame's start; -1 when none is buffered yet.
    qsizetype findEndMark();
    void dropFrame(qsizetype bytes);

    QByteArray m_data;
    qsizetype m_start = 0;     // first byte not yet consumed
    qsizetype m_searched = -1; // mark search resumes here once a start mark is found
    qsizetype m_maxFrameBytes = DefaultMaxFrameBytes;
    TRRUrl FUrl;
};
