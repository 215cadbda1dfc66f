#pragma once

#include <QString>

// What an operator broadcast sends: a text to every member, led by the code
// of the message box or the bottom message. The broadcast window gives one
// over the core's builders, tests a recording one.
class BroadcastSender
{
public:
    virtual ~BroadcastSender() = default;
    virtual void SendBroadcast(const QString& text) = 0;
};
