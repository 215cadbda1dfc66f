#pragma once

#include <QString>
#include <array>
#include <optional>

// The texts the macro editors and the function keys send, and the member's
// reserved phrases as his file keeps them.
namespace MacroLines {

// Twelve texts used from 1 to 12, as TMyInfo keeps its macro sets.
using Set = std::array<QString, 13>;

// Where the greeting editor was opened: 0 a watcher or plain member, 1 and 2 a
// player or a chat room's own role, 3 no room.
struct EditorRoom
{
    int role = 3;
    int memberType = 0;
    bool sharpShown = false;
    bool sharpOn = false;
};

// The chat line that the editor's button n (1 to 12) sends with the text of
// its field: the two-character kind, then the text with '|' blanked; nothing
// without a room.
std::optional<QString> EditorLine(const EditorRoom& room, int n, const QString& text);

// The twelve texts of a macro reply, (7,9) or (7,16), fields 1 to 12.
Set ReadMacros(const QString& body);

// "01" to "12".
QString KindOf(int n);

// [MACRO] Data1 to Data12 of the member's file in the data folder of the
// program folder given; empty texts where it has none.
Set LoadReservedPhrases(const QString& programDir, const QString& userId);
void SaveReservedPhrases(const QString& programDir, const QString& userId, const Set& phrases);

} // namespace MacroLines
