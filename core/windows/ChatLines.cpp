#include "windows/ChatLines.h"

#include "Codec.h"

#include <QRegularExpression>

namespace {

QString DecodeReferences(const QString& text)
{
    static const QList<QPair<QString, QChar>> references = {
        {QStringLiteral("&lt;"), QLatin1Char('<')},
        {QStringLiteral("&gt;"), QLatin1Char('>')},
        {QStringLiteral("&amp;"), QLatin1Char('&')},
        {QStringLiteral("&quot;"), QLatin1Char('"')},
    };
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        bool decoded = false;
        if (text.at(i) == QLatin1Char('&')) {
            for (const auto& [reference, character] : references) {
                if (QStringView(text).mid(i).startsWith(reference)) {
                    out += character;
                    i += reference.size() - 1;
                    decoded = true;
                    break;
                }
            }
        }
        if (!decoded)
            out += text.at(i);
    }
    return out;
}

} // namespace

QString ChatMarkupToText(const QString& html)
{
    QString stripped;
    stripped.reserve(html.size());
    for (int i = 0; i < html.size(); ++i) {
        if (html.at(i) != QLatin1Char('<')) {
            stripped += html.at(i);
            continue;
        }
        const int close = html.indexOf(QLatin1Char('>'), i);
        if (close < 0)
            break;
        i = close;
    }
    return DecodeReferences(stripped);
}

QString ChatLines::Line(int index) const
{
    return index >= 0 && index < m_lines.size() ? m_lines.at(index).html : QString();
}

QString ChatLines::PlainLine(int index) const
{
    return index >= 0 && index < m_lines.size() ? m_lines.at(index).plain : QString();
}

void ChatLines::AddLine(const QString& html)
{
    Append(html);
}

void ChatLines::AddText(const QString& text)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    for (const QString& line : text.split(lineBreak))
        Append(QStringLiteral("<span style=\"white-space: pre-wrap\">") + line.toHtmlEscaped() +
               QStringLiteral("</span>"));
}

int ChatLines::TrimOldest(int above, int count)
{
    return m_lines.size() > above ? DropOldest(count) : 0;
}

void ChatLines::Clear()
{
    DropOldest(m_lines.size());
}

int ChatLines::TextByteLength() const
{
    int total = 0;
    for (const Entry& entry : m_lines)
        total += Codec::ByteLength(entry.plain) + 2;
    return total;
}

void ChatLines::Append(const QString& html)
{
    if (m_lines.size() >= kMaxLines)
        DropOldest(m_lines.size() - kMaxLines + 1);
    m_lines.append({html, ChatMarkupToText(html)});
}

int ChatLines::DropOldest(int count)
{
    const int n = qBound(0, count, int(m_lines.size()));
    m_lines.remove(0, n);
    m_dropped += n;
    return n;
}
