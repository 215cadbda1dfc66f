#pragma once

#include <QString>
#include <optional>

// The hall messages the lobby takes from the server, each read once from its
// body, so the hall handling reads no field by its position.
namespace HallMessages {

// A message of major 3 (a channel message, a chat line, the one-line mode),
// as the lobby's chat reads the body itself.
struct ChannelMessage
{
    int channel = 0;
    QString body;
};
// Only the halls' channels, 500 to 989, reach the lobby: a message of any
// other channel is refused.
std::optional<ChannelMessage> ReadChannelMessage(const QString& body);

// A member of a hall changed or left (room minors 4 and 5): the hall and the
// member's id, and the body the lobby's user list reads.
struct UserChange
{
    int hall = 0;
    QString userId;
    QString body;
};
UserChange ReadUserChange(const QString& body);

// The major that a hall kind's events come under, for comparing them with
// the lobby's hall; kinds without a room major give the fallback.
int EventMajor(int kind, int fallback);

} // namespace HallMessages
