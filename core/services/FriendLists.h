#pragma once

#include <QString>
#include <QStringList>

// The friend and blacklist windows, as the member services, the game
// requests and the member menus reach them. The default does nothing and
// lists no one.
class FriendLists
{
public:
    virtual ~FriendLists() = default;
    // The friend and blacklist windows; placed and made visible when hidden.
    virtual void ShowFriendWindow() {}
    virtual void ShowFriendList(const QString& body) { Q_UNUSED(body); }
    virtual void ShowBlackListWindow() {}
    virtual void ShowBlackList(const QString& body) { Q_UNUSED(body); }
    // Member ids of the blacklist window's entries, in list order.
    virtual QStringList BlackListIds() const { return {}; }
    // Entries of the friend window.
    virtual int FriendCount() const { return 0; }
};
