/*
 * Turns the bodies of the server's hall messages into small structs; each keeps the whole body
 * beside the fields picked out, so later readers can still take the rest from it.
 */
#include "model/HallMessages.h"

#include "Fields.h"
#include "protocol/Protocol.h"

namespace HallMessages {

namespace {

bool IsHallChannel(int channel)
{
    return channel >= 500 && channel <= 989;
}

} // namespace

std::optional<ChannelMessage> ReadChannelMessage(const QString& body)
{
    const int channel = GetFieldInt(body, 1);
    if (!IsHallChannel(channel))
        return std::nullopt;
    return ChannelMessage{channel, body};
}

UserChange ReadUserChange(const QString& body)
{
    return UserChange{GetFieldInt(body, 1), GetField(body, 2), body};
}

int EventMajor(int kind, int fallback)
{
    // Connection stands for a kind without a room major here, so it is swapped for the caller's
    // fallback.
    const qint32 major = Protocol::RoomKindToMajor(kind);
    return major == Protocol::Major::Connection ? fallback : major;
}

} // namespace HallMessages
