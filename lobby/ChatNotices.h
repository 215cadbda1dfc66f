#pragma once

#include <QString>

// What a line of the hall's channel shows and what of it goes to the game
// rooms. Values from the channel are shown as plain text: only the
// fragments of the chat markup are markup.

struct ChatNotice
{
    QString line;        // chat markup for the chat list, empty for none
    QString roomKind;    // "24" or "98" when the rooms get a line, else empty
    QString roomMessage; // plain text of that line
    int onlyRoom = 0;    // when not 0, only the room of this number gets it
    bool toObservation = false;
    QString broadcast; // an operator-broadcast body, empty for none
};

namespace ChatNotices {

// The notice prefix; a typed line that begins with it is a forgery.
inline constexpr const char* kPrefix = "-_+";

// The (3,6) body |channel|id|second name|grade code|display key|text|colour|
// read as a member's line or as a notice; the empty result for a notice
// outside the table or one of the point notices the edition does not show.
ChatNotice Read(const QString& ownKey, const QString& body, bool pointNotices);

// The room chat record of a notice line for a room of the hall.
QString RoomRecord(int hall, int room, const QString& kind, const QString& message);

} // namespace ChatNotices
