/*
 * Loads the word lists from the compiled-in resource on first use, keeps them for the life of the
 * process and searches texts against them.
 */
#include "records/WordFilter.h"

#include <QFile>

static void InitCoreResources()
{
    // The macro must be expanded outside any namespace, hence this separate function.
    Q_INIT_RESOURCE(core);
}

QList<QStringList> ParseBadWordLists(const QString& fileText)
{
    QList<QStringList> lists;
    for (const QString& raw : fileText.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            lists.append(QStringList());
            continue;
        }
        // Words ahead of the first heading get their own list: "a", "[1]", "b" gives {a}, {b}.
        if (lists.isEmpty())
            lists.append(QStringList());
        lists.last().append(line);
    }
    return lists;
}

const QList<QStringList>& BadWordLists()
{
    // Runs once; a failed open is kept as well, leaving the filter empty.
    static const QList<QStringList> lists = [] {
        InitCoreResources();
        QFile file(QStringLiteral(":/wordfilter/badwords.txt"));
        if (!file.open(QIODevice::ReadOnly))
            return QList<QStringList>();
        return ParseBadWordLists(QString::fromUtf8(file.readAll()));
    }();
    return lists;
}

QString FindBadWord(const QString& text)
{
    for (const QStringList& list : BadWordLists()) {
        for (const QString& word : list) {
            // Matches inside longer words: "abc" is found in "xabcx", not in "ABC".
            if (text.contains(word, Qt::CaseSensitive))
                return word;
        }
    }
    return QString();
}
