#include "net/TRRBuffer.h"

#include "net/Frame.h"

#include <limits>

void TRRBuffer::Clear()
{
    m_data.clear();
    m_start = 0;
    m_searched = -1;
}

void TRRBuffer::Append(const QByteArray& text)
{
    m_data.append(text);
}

void TRRBuffer::compact()
{
    // Drop consumed bytes once they make up half the buffer, so the copy cost
    // stays proportional to the bytes received.
    if (m_start > 0 && m_start * 2 >= m_data.size()) {
        m_data.remove(0, m_start);
        if (m_searched >= 0)
            m_searched -= m_start;
        m_start = 0;
    }
}

static bool parseInt(QByteArrayView field, qint32& out)
{
    // Leading blanks, an optional sign, then decimal digits only.
    qsizetype i = 0;
    while (i < field.size() && field.at(i) == ' ')
        ++i;
    bool negative = false;
    if (i < field.size() && (field.at(i) == '-' || field.at(i) == '+'))
        negative = field.at(i++) == '-';
    if (i >= field.size())
        return false;
    qint64 value = 0;
    for (; i < field.size(); ++i) {
        const char c = field.at(i);
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
        if (value > qint64(std::numeric_limits<qint32>::max()) + 1)
            return false;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<qint32>::max())
        return false;
    out = qint32(value);
    return true;
}

static bool parseHeader(QByteArrayView text, TRRUrl& url, qsizetype& bodyStart)
{
    qsizetype pos = 0;
    qint32* fields[5] = {&url.Route, &url.BodyLen, &url.Major, &url.Minor, &url.Status};
    for (qint32* f : fields) {
        const qsizetype slash = text.indexOf('/', pos);
        if (slash < 0 || !parseInt(text.sliced(pos, slash - pos), *f))
            return false;
        pos = slash + 1;
    }
    bodyStart = pos;
    return true;
}

bool TRRBuffer::ParseFrame(const QByteArray& text, TRRUrl& url)
{
    qsizetype bodyStart = 0;
    if (!parseHeader(text, url, bodyStart))
        return false;
    url.Body = text.mid(bodyStart);
    return true;
}

qsizetype TRRBuffer::findEndMark()
{
    // Every ESC is looked at once: ESC TAB moves the frame's start there, ESC
    // LF ends the frame.
    qsizetype i = m_searched;
    for (;;) {
        i = m_data.indexOf(Frame::Esc, i);
        if (i < 0 || i + 1 >= m_data.size()) {
            m_searched = i < 0 ? m_data.size() : i;
            return -1;
        }
        const char next = m_data.at(i + 1);
        if (next == Frame::EndMark.at(1))
            return i;
        if (next == Frame::StartMark.at(1)) {
            m_start = i; // the bytes of the interrupted frame are dropped
            i += 2;
        } else {
            ++i;
        }
    }
}

void TRRBuffer::dropFrame(qsizetype bytes)
{
    m_searched = -1;
    compact();
    if (OnDropped)
        OnDropped(bytes);
}

bool TRRBuffer::TakeFrame(TRRUrl& url)
{
    for (;;) {
        if (m_searched < 0) {
            const qsizetype s = m_data.indexOf(Frame::StartMark, m_start);
            if (s < 0) {
                // Junk without a start mark: keep only a trailing ESC that may
                // begin the next mark.
                const bool keepEsc = !m_data.isEmpty() && m_data.back() == Frame::Esc;
                m_start = keepEsc ? m_data.size() - 1 : m_data.size();
                compact();
                return false;
            }
            m_start = s; // bytes in front of the start mark are dropped
            m_searched = s + 2;
        }
        const qsizetype e = findEndMark();
        if (e < 0) {
            const qsizetype unfinished = m_data.size() - m_start;
            if (unfinished > m_maxFrameBytes) {
                // The rest of this frame, up to its end mark, is junk in front
                // of the next start mark and goes the same way.
                const bool keepEsc = m_data.back() == Frame::Esc;
                m_start = keepEsc ? m_data.size() - 1 : m_data.size();
                dropFrame(unfinished);
                return false;
            }
            compact();
            return false;
        }
        if (e + 2 - m_start > m_maxFrameBytes) {
            const qsizetype size = e + 2 - m_start;
            m_start = e + 2;
            dropFrame(size);
            continue;
        }
        const QByteArrayView text = QByteArrayView(m_data).sliced(m_start + 2, e - m_start - 2);
        TRRUrl parsed;
        qsizetype bodyStart = 0;
        const bool good = parseHeader(text, parsed, bodyStart);
        if (good)
            parsed.Body = text.sliced(bodyStart).toByteArray();
        m_start = e + 2;
        m_searched = -1;
        compact();
        if (good) {
            url = std::move(parsed);
            return true;
        }
        // A malformed frame is dropped by itself; the ones behind it stay.
    }
}

void TRRBuffer::AddData(const QByteArray& text)
{
    Append(text);
    while (TakeFrame(FUrl)) {
        if (!OnFrame)
            continue;
        const TRRUrl url = FUrl; // a nested AddData may overwrite FUrl
        try {
            OnFrame(this, &url);
        } catch (...) {
            // An error in one frame's handling ends only that frame.
        }
    }
}
