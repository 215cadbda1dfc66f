#pragma once

#include <QChar>
#include <QStringList>

// The captions of a counted caption list of the catalogue: the count, then
// the captions ("|4|a|b|c|d|", or "4,a,b,c,d" with a comma); no more than
// the list holds, whatever count it names.
QStringList CountedCaptions(const QString& text, QChar separator = QLatin1Char('|'));
