/*
 * Fills the dialog's combo boxes and tests game classes, allowing for empty lists and unusable
 * indexes.
 */
#include "MatchBadukLists.h"

#include "Catalogue.h"

namespace MatchBaduk {

QStringList CountedList(int text)
{
    return MessageList(text);
}

void Fill(QComboBox* box, const QStringList& entries)
{
    box->clear();
    box->addItems(entries);
    // Index -1 leaves an empty box with nothing chosen.
    box->setCurrentIndex(entries.isEmpty() ? -1 : 0);
}

void SetIndexIfValid(QComboBox* box, int index)
{
    // With 3 entries, index 3 or -1 keeps the present choice.
    if (index >= 0 && index < box->count())
        box->setCurrentIndex(index);
}

bool IsTeachingClass(const QString& gameClass)
{
    return gameClass == QLatin1String("3") || gameClass == QLatin1String("4");
}

} // namespace MatchBaduk
