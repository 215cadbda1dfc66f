/*
 * Cuts a counted list into captions, dropping the empty piece before a leading '|' and capping the
 * count by the pieces present.
 */
#include "model/CaptionList.h"

#include "Fields.h"

QStringList CountedCaptions(const QString& text, QChar separator)
{
    QStringList parts = text.split(separator);
    if (separator == QLatin1Char('|') && !parts.isEmpty())
        parts.removeFirst();
    const int count =
        qBound(0, parts.isEmpty() ? 0 : TextToInt(parts.first()), int(parts.size()) - 1);
    return parts.mid(1, count);
}
