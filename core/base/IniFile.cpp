/*
 * Parses an ini file into sections of lines, answers reads and writes from memory, and puts the
 * whole file back on save. Names and values are held as code page bytes; text is converted only on
 * the way in and out. Each lookup finds the section by a scan and the key through the section's
 * index, so every change to the lines must keep that index right. Changes set m_dirty, without
 * which save() does nothing, and the destructor saves unless that is turned off.
 */
#include "IniFile.h"

#include "Codec.h"
#include "Fields.h"
#include "Sites.h"

#include <QFile>
#include <QSaveFile>

IniFile::IniFile(const QString& path, int site) : m_path(path), m_site(site)
{
    load();
}

IniFile::~IniFile()
{
    // The result is lost here, so a caller that must know of a failure calls save() itself
    // beforehand.
    if (m_saveOnDestroy)
        save();
}

int IniFile::site() const
{
    return m_site < 0 ? CurrentSite() : m_site;
}

QByteArray IniFile::encode(const QString& text) const
{
    return Codec::Encode(text, site());
}

QString IniFile::decode(const QByteArray& bytes) const
{
    return Codec::Decode(bytes, site());
}

static bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

static QByteArray trimBlanks(const QByteArray& b)
{
    qsizetype s = 0, e = b.size();
    while (s < e && isBlank(b.at(s)))
        ++s;
    while (e > s && isBlank(b.at(e - 1)))
        --e;
    return b.mid(s, e - s);
}

static QByteArray unquote(const QByteArray& v)
{
    // The size test keeps a lone quote, which both starts and ends the value, from being taken for
    // a pair.
    if (v.size() >= 2 && v.startsWith('"') && v.endsWith('"'))
        return v.mid(1, v.size() - 2);
    return v;
}

static QByteArray quoteIfNeeded(const QByteArray& v)
{
    // Quotes keep blanks at the ends, and a value that itself starts and
    // ends with a quote, through the trimming of the reader.
    if (v.isEmpty())
        return v;
    const bool blankEnds = isBlank(v.front()) || isBlank(v.back());
    const bool quoted = v.size() >= 2 && v.startsWith('"') && v.endsWith('"');
    // For example, a value of one blank and "a" is written inside quotes, and unquote() gives the
    // blank back on the next load.
    return (blankEnds || quoted) ? '"' + v + '"' : v;
}

// Names compare without regard to case in the way of the profile functions
// (ASCII letters), as their lower-case forms.
static QByteArray nameKey(const QByteArray& name)
{
    return name.toLower();
}

void IniFile::Section::append(const Line& line)
{
    // A key that stands twice is read from its first line.
    if (!line.key.isEmpty()) {
        const QByteArray name = nameKey(line.key);
        if (!index.contains(name))
            index.insert(name, lines.size());
    }
    lines.append(line);
}

void IniFile::Section::reindex()
{
    index.clear();
    // Runs from the back so that, of lines with the same key, the first is inserted last and
    // replaces the others.
    for (qsizetype i = lines.size() - 1; i >= 0; --i)
        if (!lines.at(i).key.isEmpty())
            index.insert(nameKey(lines.at(i).key), i);
}

void IniFile::fromBytes(const QByteArray& bytes)
{
    m_sections.clear();
    // Section 0 always exists and takes the lines before the first header; the searches by name
    // start at 1.
    m_sections.append(Section{});
    const QList<QByteArray> lines = bytes.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QByteArray line = lines.at(i);
        if (line.endsWith('\r'))
            line.chop(1);
        // A file that ends in a line break splits into one empty piece too many; keeping it would
        // add a blank line with each save.
        if (i == lines.size() - 1 && line.isEmpty())
            break;
        const QByteArray t = trimBlanks(line);
        if (t.startsWith('[') && t.contains(']')) {
            Section s;
            s.name = trimBlanks(t.mid(1, t.indexOf(']') - 1));
            // The header is kept whole, so anything after the bracket survives a save.
            s.header = line;
            m_sections.append(s);
            continue;
        }
        Line l;
        const qsizetype eq = line.indexOf('=');
        // The first '=' divides the line, so "a=b=c" has the key "a" and the value "b=c". A line
        // that starts with '=' or is a ';' comment stays raw.
        if (eq > 0 && !t.startsWith(';')) {
            l.key = trimBlanks(line.left(eq));
            l.value = unquote(trimBlanks(line.mid(eq + 1)));
        }
        // Also catches a key made of blanks alone, as in " =x", which is kept as it was read.
        if (l.key.isEmpty())
            l.raw = line;
        m_sections.last().append(l);
    }
}

QByteArray IniFile::toBytes() const
{
    QByteArray out;
    for (const Section& s : m_sections) {
        if (!s.header.isEmpty())
            out += s.header + "\r\n";
        // Only raw lines come back exactly as read. Key lines are rebuilt, so "a = 1" is written
        // as "a=1" even if its value never changed, and line ends become CRLF.
        for (const Line& l : s.lines) {
            if (l.key.isEmpty())
                out += l.raw;
            else
                out += l.key + '=' + quoteIfNeeded(l.value);
            out += "\r\n";
        }
    }
    return out;
}

bool IniFile::load()
{
    // Loading again replaces the sections, so changes not yet saved are dropped.
    m_dirty = false;
    QFile f(m_path);
    if (!f.exists()) {
        fromBytes({});
        return true;
    }
    // A file that exists but can't be opened also leaves an empty ini; only the false result tells
    // it from a missing one.
    if (!f.open(QIODevice::ReadOnly)) {
        fromBytes({});
        return false;
    }
    fromBytes(f.readAll());
    return true;
}

bool IniFile::save()
{
    if (!m_dirty)
        return true;
    QSaveFile f(m_path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(toBytes());
    // On failure m_dirty stays set, so a later save() tries again.
    if (!f.commit())
        return false;
    m_dirty = false;
    return true;
}

int IniFile::findSection(const QString& section) const
{
    const QByteArray name = nameKey(encode(section));
    // Lines before the first header can't be reached by name, though they are saved. Of sections
    // with the same name, the first is used.
    for (int i = 1; i < m_sections.size(); ++i) {
        if (nameKey(m_sections.at(i).name) == name)
            return i;
    }
    return -1;
}

qsizetype IniFile::findKey(const Section& s, const QString& key) const
{
    return s.index.value(nameKey(encode(key)), -1);
}

QByteArray IniFile::readBytes(const QString& section, const QString& key,
                              const QByteArray& defaultValue) const
{
    const int si = findSection(section);
    if (si < 0)
        return defaultValue;
    const qsizetype ki = findKey(m_sections.at(si), key);
    return ki < 0 ? defaultValue : m_sections.at(si).lines.at(ki).value;
}

QString IniFile::readString(const QString& section, const QString& key,
                            const QString& defaultValue) const
{
    // Asking first keeps a key with an empty value apart from a missing key: the former gives the
    // empty text, not the default.
    if (!valueExists(section, key))
        return defaultValue;
    return decode(readBytes(section, key));
}

int IniFile::readInt(const QString& section, const QString& key, int defaultValue) const
{
    bool ok = false;
    const int v = TextToInt(readString(section, key).trimmed(), &ok);
    // A missing key, an empty value and a text that is no number all give the default.
    return ok ? v : defaultValue;
}

bool IniFile::readBool(const QString& section, const QString& key, bool defaultValue) const
{
    // Any number but 0 is true; a word such as "true" is no number and gives the default.
    return readInt(section, key, defaultValue ? 1 : 0) != 0;
}

void IniFile::writeBytes(const QString& section, const QString& key, const QByteArray& value)
{
    // A line break would end the value and start a line of its own.
    QByteArray v = value;
    v.replace('\r', ' ').replace('\n', ' ');
    int si = findSection(section);
    if (si < 0) {
        Section s;
        s.name = encode(section);
        s.header = '[' + s.name + ']';
        m_sections.append(s);
        si = int(m_sections.size()) - 1;
    }
    Section& s = m_sections[si];
    const qsizetype ki = findKey(s, key);
    if (ki >= 0) {
        // Writing the value already held leaves m_dirty alone, so it causes no save of the file.
        if (s.lines[ki].value == v)
            return;
        s.lines[ki].value = v;
    } else {
        // New keys go after the last key of the section, before trailing blank lines.
        qsizetype at = s.lines.size();
        // Stops at a key or a comment: after "a=1" and two blank lines, the new key goes to
        // position 1, and the blank lines still part it from the next section.
        while (at > 0 && s.lines.at(at - 1).key.isEmpty() &&
               trimBlanks(s.lines.at(at - 1).raw).isEmpty())
            --at;
        const QByteArray name = encode(key);
        s.lines.insert(at, Line{{}, name, v});
        // The new line stands after every indexed one, so adding its own entry is enough.
        s.index.insert(nameKey(name), at);
    }
    m_dirty = true;
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    writeBytes(section, key, encode(value));
}

void IniFile::writeInt(const QString& section, const QString& key, int value)
{
    writeBytes(section, key, QByteArray::number(value));
}

void IniFile::writeBool(const QString& section, const QString& key, bool value)
{
    writeInt(section, key, value ? 1 : 0);
}

bool IniFile::sectionExists(const QString& section) const
{
    return findSection(section) >= 0;
}

bool IniFile::valueExists(const QString& section, const QString& key) const
{
    const int si = findSection(section);
    return si >= 0 && findKey(m_sections.at(si), key) >= 0;
}

void IniFile::eraseSection(const QString& section)
{
    const int si = findSection(section);
    if (si < 0)
        return;
    // Takes the section's comments and raw lines along with its keys.
    m_sections.removeAt(si);
    m_dirty = true;
}

void IniFile::deleteKey(const QString& section, const QString& key)
{
    const int si = findSection(section);
    if (si < 0)
        return;
    const qsizetype ki = findKey(m_sections.at(si), key);
    if (ki < 0)
        return;
    m_sections[si].lines.removeAt(ki);
    // The lines behind the removed one have moved up, and a second line with the same key now
    // counts: after "a=1" and "a=2", deleting "a" makes it read 2.
    m_sections[si].reindex();
    m_dirty = true;
}

QStringList IniFile::sections() const
{
    QStringList out;
    for (int i = 1; i < m_sections.size(); ++i)
        out << decode(m_sections.at(i).name);
    return out;
}

QStringList IniFile::keys(const QString& section) const
{
    QStringList out;
    const int si = findSection(section);
    if (si < 0)
        return out;
    // A key that stands twice is listed twice, though reads use its first line.
    for (const Line& l : m_sections.at(si).lines) {
        if (!l.key.isEmpty())
            out << decode(l.key);
    }
    return out;
}
