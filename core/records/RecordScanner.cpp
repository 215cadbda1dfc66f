#include "records/RecordScanner.h"

#include "records/GameRecord.h"

#include <QString>
#include <algorithm>
#include <cmath>

namespace {

// A point of a record's letters on the 19 x 19 board; false off it.
bool PointOf(QChar first, QChar second, qint32& column, qint32& row)
{
    const int c = first.unicode() - u'a';
    const int r = second.unicode() - u'a';
    if (c < 0 || c > 18 || r < 0 || r > 18)
        return false;
    column = c;
    row = r;
    return true;
}

// The points of a set-up value: one point, or a rectangle "aa:cc"; no more
// than room of them.
void AppendSetupPoints(const QString& value, qint32 colour, qsizetype room, QList<TSgfMove>& out)
{
    qint32 c1 = 0, r1 = 0, c2 = 0, r2 = 0;
    if (value.size() == 2 && PointOf(value.at(0), value.at(1), c1, r1)) {
        if (room > 0)
            out.append({colour, c1, r1, 0});
        return;
    }
    if (value.size() != 5 || value.at(2) != QLatin1Char(':') ||
        !PointOf(value.at(0), value.at(1), c1, r1) || !PointOf(value.at(3), value.at(4), c2, r2))
        return;
    for (int row = std::min(r1, r2); row <= std::max(r1, r2); ++row) {
        for (int col = std::min(c1, c2); col <= std::max(c1, c2) && room > 0; ++col, --room)
            out.append({colour, col, row, 0});
    }
}

// A property name of up to four capitals as one number, a byte a letter:
// names are compared as numbers, without allocating.
struct Ident
{
    quint32 code = 0;
    int size = 0;
    bool overflow = false;

    void add(char16_t letter)
    {
        if (size < 4)
            code |= quint32(letter) << (8 * size++);
        else
            overflow = true;
    }
    bool operator==(quint32 name) const { return code == name && !overflow; }
};

// The code of a name of two capitals or fewer.
constexpr quint32 Name(const char (&name)[3])
{
    return quint32(quint8(name[0])) | quint32(quint8(name[1])) << 8;
}
constexpr quint32 Name(const char (&name)[2])
{
    return quint32(quint8(name[0]));
}

// One pass over the text that keeps the root's properties and, of the later
// nodes, only moves, clocks and set-up stones; values of other properties
// (comments above all) are skipped without being copied. The main line ends
// at the first ')' met on it: what follows are the other variations.
class RecordScanner
{
public:
    explicit RecordScanner(const QString& text)
        : m_at(text.constData()), m_end(text.constData() + text.size())
    {
    }

    void Read(TRecordRead& out)
    {
        const Start start = seekStart();
        if (start == Start::None)
            return;
        // A move node takes ten characters or more.
        out.Record.Moves.reserve(std::min<qsizetype>((m_end - m_at) / 10 + 1, kMaxRecordMoves));
        bool root = true;
        if (start == Start::Properties) {
            readRoot(out);
            root = false;
        }
        bool moved = false;
        while (m_at < m_end) {
            const char16_t c = m_at->unicode();
            if (c == u')')
                return;
            if (c == u';') {
                ++m_at;
                if (root)
                    readRoot(out);
                else
                    readNode(out, moved);
                root = false;
            } else if (c == u'[') {
                skipValue();
            } else {
                ++m_at; // '(' of the first variation, blanks, stray text
            }
        }
    }

private:
    struct Span
    {
        const QChar* begin;
        const QChar* end;
        qsizetype size() const { return end - begin; }
    };

    enum class Start
    {
        None,
        Node,       // m_at on the root's ';'
        Properties, // m_at on the root's first property, its ';' left out
    };

    // The first '(' followed, after blanks, by ';': text before it is no
    // record. Some files leave out the root's ';': then the first '(' before
    // a property name.
    Start seekStart()
    {
        const QChar* const from = m_at;
        for (const bool strict : {true, false}) {
            for (m_at = from; m_at < m_end; ++m_at) {
                if (m_at->unicode() != u'(')
                    continue;
                const QChar* p = m_at + 1;
                while (p < m_end && p->isSpace())
                    ++p;
                if (p < m_end && p->unicode() == u';') {
                    m_at = p;
                    return Start::Node;
                }
                if (!strict && p < m_end && p->unicode() >= u'A' && p->unicode() <= u'Z') {
                    m_at = p;
                    return Start::Properties;
                }
            }
        }
        return Start::None;
    }

    // The property name at m_at: capitals kept, lower-case letters dropped.
    Ident name()
    {
        Ident ident;
        while (m_at < m_end) {
            const char16_t c = m_at->unicode();
            if (c >= u'A' && c <= u'Z')
                ident.add(c);
            else if (!(c >= u'a' && c <= u'z'))
                break;
            ++m_at;
        }
        return ident;
    }

    void skipBlanks()
    {
        while (m_at < m_end && (m_at->unicode() <= u' ' || m_at->isSpace()))
            ++m_at;
    }

    // The first c in from ... to, or to.
    static const QChar* Find(const QChar* from, const QChar* to, char16_t c)
    {
        const qsizetype at = QStringView(from, to).indexOf(QChar(c));
        return at < 0 ? to : from + at;
    }

    // m_at on '['; leaves it after the closing ']' and gives the raw value.
    Span skipValue()
    {
        ++m_at;
        const QChar* begin = m_at;
        // Most values are a point or a clock: a few characters are looked at
        // one by one, longer values (comments) searched for their end.
        const QChar* const near = m_end - m_at > 8 ? m_at + 8 : m_end;
        while (m_at < near && m_at->unicode() != u']' && m_at->unicode() != u'\\')
            ++m_at;
        if (m_at == near && near < m_end) {
            for (;;) {
                const QChar* const close = Find(m_at, m_end, u']');
                const QChar* const escape = Find(m_at, close, u'\\');
                if (escape == close) {
                    m_at = close;
                    break;
                }
                m_at = escape + 1 < m_end ? escape + 2 : m_end;
            }
        } else {
            while (m_at < m_end && m_at->unicode() != u']') {
                if (m_at->unicode() == u'\\' && m_at + 1 < m_end)
                    ++m_at;
                ++m_at;
            }
        }
        const Span raw{begin, m_at};
        if (m_at < m_end)
            ++m_at;
        return raw;
    }

    // A raw value with its escapes resolved.
    static QString Text(Span raw)
    {
        const QChar* p = raw.begin;
        while (p < raw.end && p->unicode() != u'\\')
            ++p;
        if (p == raw.end)
            return QString(raw.begin, raw.size());
        QString v(raw.size(), Qt::Uninitialized);
        QChar* to = v.data();
        for (p = raw.begin; p < raw.end; ++p) {
            if (p->unicode() == u'\\' && p + 1 < raw.end)
                ++p;
            *to++ = *p;
        }
        v.truncate(to - v.constData());
        return v;
    }

    // Properties of one node up to its end: each name with its values.
    template <typename Take> void properties(Take take)
    {
        for (;;) {
            skipBlanks();
            if (m_at >= m_end)
                return;
            const char16_t c = m_at->unicode();
            if (c == u';' || c == u'(' || c == u')')
                return;
            if (c == u'[') { // a value without a name
                skipValue();
                continue;
            }
            const Ident ident = name();
            if (ident.size == 0 && (m_at >= m_end || m_at->unicode() != u'[')) {
                ++m_at; // a character that belongs to nothing
                continue;
            }
            skipBlanks();
            take(ident);
        }
    }

    // The values following a name, each handed on raw.
    template <typename Each> void values(Each each)
    {
        while (m_at < m_end && m_at->unicode() == u'[') {
            each(skipValue());
            skipBlanks();
        }
    }

    // Entries beyond a move list's are never kept, however long the file.
    qsizetype room() const
    {
        return kMaxRecordMoves - m_stored - m_setup[0].size() - m_setup[1].size();
    }

    void setup(const Ident& ident, Span raw)
    {
        const bool white = ident == Name("AW");
        AppendSetupPoints(Text(raw), white ? kSgfWhite : kSgfBlack, room(), m_setup[white]);
    }

    static QString identText(const Ident& ident)
    {
        char letters[4];
        for (int i = 0; i < ident.size; ++i)
            letters[i] = char(ident.code >> (8 * i));
        return QString::fromLatin1(letters, ident.size);
    }

    void readRoot(TRecordRead& out)
    {
        properties([&](const Ident& ident) {
            TSgfProperty p{identText(ident), {}};
            const bool stones = ident == Name("AB") || ident == Name("AW");
            values([&](Span raw) {
                p.Values.append(Text(raw));
                if (stones)
                    setup(ident, raw);
            });
            if (ident.size > 0)
                out.Root.append(std::move(p));
        });
        flushSetup(out, false);
    }

    void readNode(TRecordRead& out, bool& moved)
    {
        TSgfMove move;
        bool found = false;
        properties([&](const Ident& ident) {
            const bool black = ident == Name("B");
            if (!found && (black || ident == Name("W"))) {
                found = true;
                move.Colour = black ? kSgfBlack : kSgfWhite;
                move.Column = move.Row = kSgfPass;
                bool first = true;
                values([&](Span raw) {
                    // "B[]", "tt" and any point off the board are a pass.
                    if (first && raw.size() == 2 &&
                        !PointOf(raw.begin[0], raw.begin[1], move.Column, move.Row))
                        move.Column = move.Row = kSgfPass;
                    first = false;
                });
            } else if (ident == Name("BL") || ident == Name("WL")) {
                bool first = true;
                values([&](Span raw) {
                    if (first)
                        move.Time = ClockText(raw);
                    first = false;
                });
            } else if (ident == Name("AB") || ident == Name("AW")) {
                values([&](Span raw) { setup(ident, raw); });
            } else {
                values([](Span) {});
            }
        });
        flushSetup(out, moved);
        if (!found)
            return;
        moved = true;
        if (room() > 0) {
            out.Record.Moves.append(move);
            ++m_stored;
        }
    }

    // Set-up stones before the first move are the list's first entries;
    // later ones are entries of the line.
    void flushSetup(TRecordRead& out, bool moved)
    {
        if (m_setup[0].isEmpty() && m_setup[1].isEmpty())
            return;
        QList<TSgfMove>& to = moved ? out.Record.Moves : out.Setup;
        to += m_setup[0];
        to += m_setup[1];
        m_stored += m_setup[0].size() + m_setup[1].size();
        m_setup[0].clear();
        m_setup[1].clear();
    }

    // Seconds of a clock value, which other programs write with decimals.
    static qint32 ClockText(Span raw)
    {
        // Clocks are written as whole seconds or with a few decimals: those
        // are read here, the seconds cut toward zero as the number reader's
        // result is; anything else goes to the number reader.
        const QChar* p = raw.begin;
        const bool negative = p < raw.end && p->unicode() == u'-';
        if (negative)
            ++p;
        const QChar* const digits = p;
        qint32 whole = 0;
        while (p < raw.end && p - digits < 9 && p->unicode() >= u'0' && p->unicode() <= u'9')
            whole = whole * 10 + (p++->unicode() - u'0');
        if (p > digits) {
            if (p < raw.end && p->unicode() == u'.' && p + 1 < raw.end) {
                const QChar* const point = p++;
                while (p < raw.end && p - point <= 9 && p->unicode() >= u'0' &&
                       p->unicode() <= u'9')
                    ++p;
                if (p == raw.end)
                    return negative ? -whole : whole;
            } else if (p == raw.end) {
                return negative ? -whole : whole;
            }
        }
        bool ok = false;
        const double v = QStringView(raw.begin, raw.end).trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(v))
            return 0;
        return static_cast<qint32>(std::clamp(v, -2147483647.0, 2147483647.0));
    }

    const QChar* m_at;
    const QChar* m_end;
    QList<TSgfMove> m_setup[2]; // black and white stones of the node being read
    qsizetype m_stored = 0;     // set-up stones and moves kept so far
};

} // namespace

void ScanRecordText(const QString& text, TRecordRead& out)
{
    RecordScanner(text).Read(out);
}
