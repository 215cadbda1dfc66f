#pragma once

// Reader of the catalogue's data files for the tests, independent of the
// build's generator, so that the compiled tables can be checked against it.

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QVector>

namespace CatalogueTest {

inline const QStringList Languages = {"ko", "en", "ja", "zh"};

struct Piece
{
    QString text; // fixed text when name is empty
    QString name; // MsgParam1..8 or a setting
    bool operator==(const Piece& o) const { return text == o.text && name == o.name; }
};
using Expr = QVector<Piece>;

struct Slot
{
    Expr expr;
    bool given = false; // false: taken from the English text
};

inline QString DataPath(const QString& file)
{
    return QStringLiteral(QUIB_SOURCE_DIR "/catalogue/data/") + file;
}

// Parses one expression; ok becomes false on a malformed one.
inline Expr ParseExpr(const QString& s, bool& ok)
{
    Expr expr;
    ok = false;
    qsizetype i = 0;
    while (true) {
        if (i < s.size() && s[i] == u'"') {
            QString text;
            ++i;
            while (i < s.size() && s[i] != u'"') {
                if (s[i] == u'\\' && i + 1 < s.size()) {
                    const QChar e = s[i + 1];
                    text += e == u'n' ? QChar(u'\n') : e == u'r' ? QChar(u'\r') : e;
                    i += 2;
                } else {
                    text += s[i++];
                }
            }
            if (i == s.size())
                return {};
            ++i;
            if (!text.isEmpty())
                expr.append({text, {}});
        } else {
            qsizetype j = i;
            while (j < s.size() && s[j].isLetterOrNumber())
                ++j;
            if (j == i)
                return {};
            expr.append({{}, s.mid(i, j - i)});
            i = j;
        }
        if (i == s.size()) {
            ok = true;
            return expr;
        }
        if (s.mid(i, 3) != QLatin1String(" + "))
            return {};
        i += 3;
    }
}

// Slots of one file by number and language; an absent file gives no cells.
inline QMap<int, QMap<QString, Expr>> ReadFile(const QString& path, bool* present = nullptr)
{
    QMap<int, QMap<QString, Expr>> cells;
    QFile f(path);
    if (present)
        *present = f.exists();
    if (!f.open(QIODevice::ReadOnly))
        return cells;
    static const QRegularExpression line(QStringLiteral("^(\\d+) (ko|en|ja|zh) (.+)$"));
    for (const QString& l : QString::fromUtf8(f.readAll()).split(u'\n')) {
        if (l.trimmed().isEmpty() || l.startsWith(u'#'))
            continue;
        const auto m = line.match(l);
        bool ok = false;
        if (m.hasMatch()) {
            const Expr e = ParseExpr(m.captured(3), ok);
            cells[m.captured(1).toInt()][m.captured(2)] = e;
        }
    }
    return cells;
}

// A table after the merge: transcription first, then translations, then English.
struct Table
{
    QMap<int, QMap<QString, Slot>> entries;
    QMap<int, QMap<QString, Expr>> transcription;
};

inline Table LoadTable(const QString& name)
{
    Table t;
    t.transcription = ReadFile(DataPath(name + ".txt"));
    for (auto it = t.transcription.cbegin(); it != t.transcription.cend(); ++it)
        for (auto s = it->cbegin(); s != it->cend(); ++s)
            t.entries[it.key()][s.key()] = {s.value(), true};
    for (const QString& lang : {QStringLiteral("ko"), QStringLiteral("ja"), QStringLiteral("zh")}) {
        const auto tr = ReadFile(DataPath(name + "." + lang + ".txt"));
        for (auto it = tr.cbegin(); it != tr.cend(); ++it) {
            if (!t.entries.contains(it.key()))
                continue;
            auto& cells = t.entries[it.key()];
            for (auto s = it->cbegin(); s != it->cend(); ++s)
                if (!cells.contains(s.key()))
                    cells[s.key()] = {s.value(), true};
        }
    }
    for (auto& cells : t.entries)
        for (const QString& lang : Languages)
            if (!cells.contains(lang))
                cells[lang] = {cells.value("en").expr, false};
    return t;
}

// The text with every parameter and setting replaced by the values given.
inline QString Render(const Expr& e, const QMap<QString, QString>& values = {})
{
    QString out;
    for (const Piece& p : e)
        out += p.name.isEmpty() ? p.text : values.value(p.name);
    return out;
}

// Every parameter and setting the text embeds, once per occurrence, sorted.
inline QStringList EmbeddedNames(const Expr& e)
{
    QStringList names;
    for (const Piece& p : e)
        if (!p.name.isEmpty())
            names.append(p.name);
    names.sort();
    return names;
}

inline QStringList ParamNames(const Expr& e)
{
    QStringList names;
    for (const Piece& p : e)
        if (p.name.startsWith(QLatin1String("MsgParam")) && !names.contains(p.name))
            names.append(p.name);
    return names;
}

} // namespace CatalogueTest
