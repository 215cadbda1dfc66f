/*
 * Looks emoji and meanings up in a table that is parsed from an embedded resource at the first
 * lookup with a valid index and then kept for the life of the program. An index out of range
 * returns before the table is touched.
 */
#include "records/EmoticonTable.h"

#include <QFile>
#include <QStringList>
#include <array>

static void InitCoreResources()
{
    // The macro declares an external function, so it must be expanded outside every namespace.
    Q_INIT_RESOURCE(core);
}

namespace {

struct Entry
{
    QString emoji;
    QString meaning;
};

const std::array<Entry, kEmoticonCount>& Entries()
{
    static const std::array<Entry, kEmoticonCount> entries = [] {
        InitCoreResources();
        std::array<Entry, kEmoticonCount> read;
        QFile file(QStringLiteral(":/emoticons/emoticons.txt"));
        if (!file.open(QIODevice::ReadOnly))
            return read;
        for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
            if (line.startsWith(QLatin1Char('#')))
                continue;
            const QStringList fields = line.split(QLatin1Char('\t'));
            bool ok = false;
            const int index = fields.value(0).toInt(&ok);
            // Column 1 is ignored; trimming also takes off the '\r' of Windows line ends.
            if (ok && fields.size() == 4 && index >= 0 && index < kEmoticonCount)
                read[size_t(index)] = {fields.at(2), fields.at(3).trimmed()};
        }
        return read;
    }();
    return entries;
}

} // namespace

namespace EmoticonTable {

QString Emoji(int index)
{
    return index >= 0 && index < kEmoticonCount ? Entries()[size_t(index)].emoji : QString();
}

QString Meaning(int index)
{
    return index >= 0 && index < kEmoticonCount ? Entries()[size_t(index)].meaning : QString();
}

} // namespace EmoticonTable
