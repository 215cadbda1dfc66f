#pragma once

#include <QComboBox>
#include <QStringList>

// Small helpers of the negotiation dialog's files.
namespace MatchBaduk {

// A counted catalogue list "|n|a|b|...|": only the first n entries.
QStringList CountedList(int text);
void Fill(QComboBox* box, const QStringList& entries);
void SetIndexIfValid(QComboBox* box, int index);
bool IsTeachingClass(const QString& gameClass);

} // namespace MatchBaduk
