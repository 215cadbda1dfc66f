#include "TRRBuffer.h"

#include "Frame.h"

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

static bool parseInt(const QByteArray& field, qint32& out)
{
    qsizetype i = 0;
    while (i < field.size() && field.at(i) == ' ')
        ++i;
    bool ok = false;
    out = QByteArrayView(field).sliced(i).toInt(&ok, 10);
    return ok;
}

bool TRRBuffer::ParseFrame(const QByteArray& text, TRRUrl& url)
{
    qsizetype pos = 0;
    qint32* fields[5] = {&url.Route, &url.BodyLen, &url.Major, &url.Minor, &url.Status};
    for (qint32* f : fields) {
        const qsizetype slash = text.indexOf('/', pos);
        if (slash < 0 || !parseInt(text.mid(pos, slash - pos), *f))
            return false;
        pos = slash + 1;
    }
    url.Body = text.mid(pos);
    return true;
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
        const qsizetype e = m_data.indexOf(Frame::EndMark, m_searched);
        if (e < 0) {
            m_searched = qMax(m_start + 2, m_data.size() - 1);
            compact();
            return false;
        }
        const QByteArray text = m_data.mid(m_start + 2, e - m_start - 2);
        m_start = e + 2;
        m_searched = -1;
        compact();
        TRRUrl parsed;
        if (ParseFrame(text, parsed)) {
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
