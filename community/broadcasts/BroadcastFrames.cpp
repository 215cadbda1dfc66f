/*
 * Forwards the text unchanged; the leading :: picks the global function, not this method.
 */
#include "BroadcastFrames.h"

#include "protocol/BuildersConnection.h"

void BroadcastFrames::SendBroadcast(const QString& text)
{
    ::SendBroadcast(text);
}
