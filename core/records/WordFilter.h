#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The chat word filter. Its five word lists are data, compiled in from
// resources/wordfilter/badwords.txt.
const QList<QStringList>& BadWordLists();
// The first listed word that the text contains, lists and words in their
// order; empty when none. The same on every site.
QString FindBadWord(const QString& text);
// Reads lists in the word file's form: "[n]" starts a list, '#' a comment.
QList<QStringList> ParseBadWordLists(const QString& fileText);
