#include "windows/WebPageView.h"

#include <QImage>
#include <QTextDocument>

namespace {

// The page is read here as the document's own reader reads it, so that what
// is left out and cut is exactly what that reader would have built: every
// '<' opens a tag, blanks may follow it, names and values may be written
// with character references, and quotes keep a '>' inside a value.
class TagReader
{
public:
    explicit TagReader(const QString& text) : m_text(text) {}

    struct Tag
    {
        bool closing = false;
        bool declaration = false; // a comment or <!...>: kept as it is
        QString name;             // lower case
        QStringList attributes;   // key, value, key, value, ...
    };

    // Reads the tag whose '<' stands at pos; pos ends behind it.
    Tag Read(qsizetype& pos)
    {
        m_pos = pos + 1;
        Tag tag;
        eatSpace();
        if (prefix(u'!')) {
            tag.declaration = true;
            ++m_pos;
            if (prefix(u'-') && prefix(u'-', 1)) {
                const qsizetype end = m_text.indexOf(QLatin1String("-->"), m_pos + 2);
                m_pos = end >= 0 ? end + 3 : m_text.size();
            } else {
                skipPast();
            }
        } else if (prefix(u'/')) {
            tag.closing = true;
            ++m_pos;
            tag.name = word().toLower().trimmed();
            skipPast();
        } else {
            tag.name = word().toLower();
            while (m_pos < m_text.size()) {
                eatSpace();
                if (prefix(u'>') || prefix(u'/'))
                    break;
                const QString key = word().toLower();
                if (key.isEmpty())
                    break;
                QString value = QStringLiteral("1");
                eatSpace();
                if (prefix(u'=')) {
                    ++m_pos;
                    eatSpace();
                    value = word();
                }
                if (!value.isEmpty())
                    tag.attributes << key << value;
            }
            skipPast();
        }
        pos = m_pos;
        return tag;
    }

private:
    bool prefix(char16_t c, qsizetype ahead = 0) const
    {
        return m_pos + ahead < m_text.size() && m_text.at(m_pos + ahead) == c;
    }
    void eatSpace()
    {
        while (m_pos < m_text.size() && m_text.at(m_pos).isSpace())
            ++m_pos;
    }
    void skipPast()
    {
        while (m_pos < m_text.size() && m_text.at(m_pos++) != u'>')
            ;
    }
    QString word()
    {
        QString out;
        const QChar quote = m_pos < m_text.size() ? m_text.at(m_pos) : QChar();
        if (quote == u'"' || quote == u'\'') {
            ++m_pos;
            while (m_pos < m_text.size()) {
                const QChar c = m_text.at(m_pos++);
                if (c == quote)
                    break;
                out += c == u'&' ? entity() : QString(c);
            }
            return out;
        }
        while (m_pos < m_text.size()) {
            const QChar c = m_text.at(m_pos);
            if (c == u'>' || (c == u'/' && prefix(u'>', 1)) || c == u'<' || c == u'=' ||
                c.isSpace())
                break;
            if (c == u'&') {
                ++m_pos;
                out += entity();
            } else {
                out += c;
                ++m_pos;
            }
        }
        return out;
    }
    // A character reference after its '&': a number gives its character, a
    // name a character that is no letter of a tag or digit of a span.
    QString entity()
    {
        const qsizetype start = m_pos;
        qsizetype length = 0;
        bool ended = false;
        while (m_pos < m_text.size()) {
            const QChar c = m_text.at(m_pos++);
            if (c.isSpace() || m_pos - start > 9)
                break;
            if (c == u';') {
                ended = true;
                break;
            }
            ++length;
        }
        if (ended && length > 0) {
            QStringView name = QStringView(m_text).mid(start, length);
            if (name.size() > 1 && name.at(0) == u'#') {
                name = name.mid(1);
                int base = 10;
                if (name.at(0).toLower() == u'x') {
                    name = name.mid(1);
                    base = 16;
                }
                bool ok = false;
                const uint code = name.toUInt(&ok, base);
                if (ok && code < 0x80)
                    return QString(QChar(char16_t(code)));
            }
            return QString(QChar(0xfffd));
        }
        m_pos = start;
        return QStringLiteral("&");
    }

    const QString& m_text;
    qsizetype m_pos = 0;
};

bool IsTableTag(const QString& name)
{
    static const QStringList tags{"table", "tr", "td", "th", "thead", "tbody", "tfoot", "caption"};
    return tags.contains(name);
}

QString Escaped(const QString& text)
{
    QString out = text;
    return out.replace(u'&', QLatin1String("&amp;"))
        .replace(u'"', QLatin1String("&quot;"))
        .replace(u'<', QLatin1String("&lt;"))
        .replace(u'>', QLatin1String("&gt;"));
}

// The tag again with its spans cut, or an empty text when none is too wide.
QString WithSpansCut(const TagReader::Tag& tag)
{
    if (tag.name != QLatin1String("td") && tag.name != QLatin1String("th"))
        return {};
    QStringList attributes = tag.attributes;
    bool cut = false;
    for (qsizetype i = 0; i + 1 < attributes.size(); i += 2) {
        if (attributes.at(i) != QLatin1String("colspan") &&
            attributes.at(i) != QLatin1String("rowspan"))
            continue;
        bool ok = false;
        const int span = attributes.at(i + 1).toInt(&ok);
        if (ok && span > WebPageView::MaxSpan) {
            attributes[i + 1] = QString::number(WebPageView::MaxSpan);
            cut = true;
        }
    }
    if (!cut)
        return {};
    QString out = QLatin1Char('<') + tag.name;
    for (qsizetype i = 0; i + 1 < attributes.size(); i += 2)
        out += QLatin1Char(' ') + Escaped(attributes.at(i)) + QLatin1String("=\"") +
               Escaped(attributes.at(i + 1)) + QLatin1Char('"');
    return out + QLatin1Char('>');
}

} // namespace

QString WebPageView::BoundedPage(const QString& html)
{
    QString out;
    out.reserve(html.size());
    TagReader reader(html);
    int depth = 0;
    qsizetype at = 0;
    while (at < html.size()) {
        const qsizetype open = html.indexOf(u'<', at);
        if (open < 0) {
            out += QStringView(html).mid(at);
            break;
        }
        out += QStringView(html).mid(at, open - at);
        at = open;
        const TagReader::Tag tag = reader.Read(at);
        const QStringView raw = QStringView(html).mid(open, at - open);
        if (tag.declaration) {
            out += raw;
            continue;
        }
        const bool table = tag.name == QLatin1String("table");
        if (table && !tag.closing)
            ++depth;
        // A row or cell outside every table opens a table of its own; it is
        // counted until the page ends, which leaves out more, never less.
        if (!table && !tag.closing && depth == 0 && IsTableTag(tag.name))
            depth = 1;
        const bool kept = depth <= MaxTableDepth || !IsTableTag(tag.name);
        if (table && tag.closing && depth > 0)
            --depth;
        if (!kept)
            continue;
        const QString cut = tag.closing ? QString() : WithSpansCut(tag);
        if (cut.isEmpty())
            out += raw;
        else
            out += cut;
    }
    return out;
}

void WebPageView::SetPage(const QString& html)
{
    setHtml(BoundedPage(html));
}

QVariant WebPageView::loadResource(int type, const QUrl& name)
{
    // Only the pictures compiled into the program; anything a page names on
    // the disk or elsewhere shows nothing. The answer is a blank picture
    // rather than no answer, since the document reads local files itself
    // when its view gives none.
    if (name.scheme() == QLatin1String("qrc"))
        return QTextBrowser::loadResource(type, name);
    if (type == QTextDocument::ImageResource) {
        QImage blank(1, 1, QImage::Format_ARGB32);
        blank.fill(Qt::transparent);
        return blank;
    }
    return QString();
}
