#pragma once

#include <QString>
#include <QStringView>

// Short texts that thousands of list rows repeat (country codes, grade
// letters, type codes, state captions) are kept once, and each row's copy
// shares the kept text instead of holding an allocation of its own. Longer
// texts, and any text once the store is full, are plain copies, so a server
// sending ever new values can't grow the store without bound. For the GUI
// thread, where the lists are read.
namespace SharedText {

inline constexpr qsizetype MaxLength = 12;
inline constexpr qsizetype MaxKept = 4096;

QString Of(QStringView text);

} // namespace SharedText
