#pragma once

#include "model/BroadcastSender.h"

// The broadcast window's sender: the core's builder.
class BroadcastFrames : public BroadcastSender
{
public:
    void SendBroadcast(const QString& text) override;
};
