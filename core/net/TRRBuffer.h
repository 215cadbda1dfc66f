#pragma once

#include "net/TRRUrl.h"

#include <QByteArray>
#include <functional>

// Receive buffer: keeps the bytes received and cuts them into frames.
// Cutting is linear in the bytes received: the search for the end mark goes
// on where the previous search stopped.
class TRRBuffer
{
public:
    using FrameHandler = std::function<void(TRRBuffer* sender, PRRUrl url)>;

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

    // Parses the text between the start and end mark; false when a header
    // field is missing or not a number.
    static bool ParseFrame(const QByteArray& text, TRRUrl& url);

private:
    void compact();

    QByteArray m_data;
    qsizetype m_start = 0;     // first byte not yet consumed
    qsizetype m_searched = -1; // end-mark search resumes here once a start mark is found
    TRRUrl FUrl;
};
