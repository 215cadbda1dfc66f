/*
 * Holds the chat lines as markup and derives plain text, text sizes and a shortened display form
 * from them on request. Additions go through Append, which makes room first, and removals through
 * DropOldest, which keeps the running numbers right. Nothing derived is stored, so each total
 * strips the markup of every line again.
 */
#include "windows/ChatLines.h"

#include "Codec.h"

#include <QRegularExpression>

namespace {

// Decodes in one pass and never reads its own output again, so "&amp;lt;" becomes "&lt;" and not
// "<".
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
    // Decoding comes last: a "&lt;" decoded earlier would be taken for the start of a tag.
    return DecodeReferences(stripped);
}

QString ChatMarkupShown(const QString& html)
{
    constexpr int kMaxCharacters = 3000;
    constexpr int kMaxTags = 200;
    static const QString ellipsis(QChar(0x2026));
    int characters = 0;
    int tags = 0;
    for (qsizetype i = 0; i < html.size();) {
        const QChar c = html.at(i);
        if (c == QLatin1Char('<')) {
            const qsizetype close = html.indexOf(QLatin1Char('>'), i);
            if (close < 0)
                break;
            if (++tags > kMaxTags)
                return html.left(i) + ellipsis;
            i = close + 1;
            continue;
        }
        // Checked only when one more character follows, so a line of exactly 3,000 characters with
        // just closing tags after them is returned whole.
        if (characters == kMaxCharacters)
            return html.left(i) + ellipsis;
        ++characters;
        if (c == QLatin1Char('&')) {
            const qsizetype semicolon = html.indexOf(QLatin1Char(';'), i);
            // A reference counts as one character: in "&quot;" the semicolon is 5 places on, so i
            // moves by 6. An '&' with no semicolon within 8 places counts alone.
            i = semicolon > i && semicolon - i <= 8 ? semicolon + 1 : i + 1;
        } else {
            // Both halves of a surrogate pair are passed together, so the cut cannot part them.
            i += c.isHighSurrogate() && i + 1 < html.size() ? 2 : 1;
        }
    }
    return html;
}

QString ChatLines::Line(int index) const
{
    return index >= 0 && index < m_lines.size() ? m_lines.at(index) : QString();
}

QString ChatLines::PlainLine(int index) const
{
    return ChatMarkupToText(Line(index));
}

void ChatLines::AddLine(const QString& html)
{
    Append(html);
}

void ChatLines::AddText(const QString& text)
{
    // CR LF stands first so that it makes one break, not two. Text ending in a break adds an empty
    // last line, and empty text adds one empty line.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    for (const QString& line : text.split(lineBreak))
        Append(QStringLiteral("<span style=\"white-space: pre-wrap\">") + line.toHtmlEscaped() +
               QStringLiteral("</span>"));
}

int ChatLines::TrimOldest(int above, int count)
{
    // With 301 lines held, above 300 and count 100, 100 go and 201 stay.
    return m_lines.size() > above ? DropOldest(count) : 0;
}

void ChatLines::Clear()
{
    // Clearing counts as dropping, so later lines do not take up running numbers already used.
    DropOldest(m_lines.size());
}

int ChatLines::TextByteLength() const
{
    int total = 0;
    for (const QString& line : m_lines)
        total += Codec::ByteLength(ChatMarkupToText(line)) + 2;
    return total;
}

qsizetype ChatLines::TextLength() const
{
    qsizetype total = 0;
    for (const QString& line : m_lines)
        total += ChatMarkupToText(line).size() + 1;
    return total;
}

QStringList ChatLines::PlainLines() const
{
    QStringList lines;
    lines.reserve(m_lines.size());
    for (const QString& line : m_lines)
        lines << ChatMarkupToText(line);
    return lines;
}

void ChatLines::Append(const QString& html)
{
    if (m_lines.size() >= kMaxLines)
        DropOldest(m_lines.size() - kMaxLines + 1);
    m_lines.append(html);
}

int ChatLines::DropOldest(int count)
{
    const int n = qBound(0, count, int(m_lines.size()));
    m_lines.remove(0, n);
    m_dropped += n;
    return n;
}
