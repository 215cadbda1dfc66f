#pragma once

#include <QString>

// The number of emoticons: their codes, pictures and table rows.
inline constexpr int kEmoticonCount = 89;

// The emoji that each of the 89 emoticons is drawn from and what it shows,
// read once from the table compiled into the program.
namespace EmoticonTable {

// The emoji of an emoticon index; empty outside 0 ... 88.
QString Emoji(int index);
// The English word for what it shows; empty outside 0 ... 88.
QString Meaning(int index);

} // namespace EmoticonTable
