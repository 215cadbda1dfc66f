/*
 * Hands out implicitly shared copies of short strings from one static set, which has no lock and
 * never drops a text.
 */
#include "SharedText.h"

#include <QSet>

namespace SharedText {

QString Of(QStringView text)
{
    if (text.isEmpty())
        return {};
    if (text.size() > MaxLength)
        return text.toString();
    static QSet<QString> kept;
    const QString copy = text.toString();
    const auto found = kept.constFind(copy);
    if (found != kept.cend())
        return *found;
    // A full set still serves the texts it holds.
    if (kept.size() < MaxKept)
        kept.insert(copy);
    return copy;
}

} // namespace SharedText
