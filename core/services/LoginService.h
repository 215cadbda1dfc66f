#pragma once

#include <QString>

// What the dispatch hands to the login and connection life cycle of the main
// window. The default does nothing, so an unwired service is silent.
class LoginService
{
public:
    virtual ~LoginService() = default;
    // The connection is up: hello goes out.
    virtual void SendHello() {}
    virtual void HandleConnectionError(const QString& text) { Q_UNUSED(text); }
    virtual void HandleDisconnect() {}
    virtual void HandleLoginReply(const QString& body) { Q_UNUSED(body); }
    // Mode 2 drops the connection and returns to the login state.
    virtual void Disconnect(int mode) { Q_UNUSED(mode); }
    // Closes the main window; CloseWithoutAsking is set before.
    virtual void CloseMainWindow() {}
    // Closes every room window of the open-room table; mode 1 also logs out.
    virtual void CloseAllRoomWindows(int mode) { Q_UNUSED(mode); }
};
