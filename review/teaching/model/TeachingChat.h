#pragma once

#include "model/RoomMessages.h"

#include <QString>
#include <optional>

// The teaching room's one chat for every board: which arriving lines it
// shows and how, and when its memo is emptied to stay small.
namespace TeachingChat {

inline constexpr int MaxLines = 200;
inline constexpr int MaxCharacters = 30001;

struct Line
{
    QString text;
    // The memo's size is checked before the line is added.
    bool sizeChecked = true;
};

// A chat message (code 10) of a board's room: the line it adds, or nothing
// for the member's own lines (shown as they were sent) and kinds not shown.
std::optional<Line> Incoming(const RoomMessages::ChatLine& chat, int room, const QString& ownId,
                             const QString& ownKey);
// Whether a memo of this many lines and characters is emptied before a line is added.
bool MustClear(int lines, int characters);
// The member's own line as it is shown once sent.
QString OwnLine(const QString& ownDisplayName, const QString& text);

} // namespace TeachingChat
