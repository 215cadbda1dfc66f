#pragma once

#include <QByteArray>

// A window that takes replies: the data code, the word parameter and the body
// bytes, delivered by a synchronous call.
class CopyDataReceiver
{
public:
    virtual ~CopyDataReceiver() = default;
    virtual void OnCopyData(int code, int wparam, const QByteArray& body) = 0;
    // The plain user message without parameters (the negotiation window's reset).
    virtual void OnUserMessage() {}
};
