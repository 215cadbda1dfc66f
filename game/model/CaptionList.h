#pragma once

#include <QChar>
#include <QStringList>

// The captions of a counted caption list of the catalogue: the count, then
// the captions ("|4|a|b|c|d|", or "4,a,b,c,d" with a comma); no more than
// the list holds, whatever count it names.
QStringList CountedCaptions(const QString& text, QChar separator = QLatin1Char('|'));
// Fields first to first + count - 1 of a caption text ("|caption|hint|" or
// a counted list read from a fixed place); a field the text lacks is empty.
QStringList CaptionFields(const QString& text, int first, int count,
                          QChar separator = QLatin1Char('|'));
