#pragma once

#include <QString>

// The user information window, as the member services fill it. The default
// does nothing.
class UserInfoWindow
{
public:
    virtual ~UserInfoWindow() = default;
    // Placed and made visible when hidden.
    virtual void ShowUserRecord(const QString& body) { Q_UNUSED(body); }
    virtual void ShowUserProfile(const QString& body) { Q_UNUSED(body); }
};
