#pragma once

#include <QString>

// What the menus of every window ask of the member services: the friend and
// blacklist windows with their lists, the member search, a point transfer
// and a member's records. The default does nothing.
class MemberActions
{
public:
    virtual ~MemberActions() = default;
    // The window, then the request for its list; the friend list is for
    // members only on site 11.
    virtual void OpenFriendList() {}
    virtual void OpenBlackList() {}
    // Searches the typed id; an empty text opens the search dialog.
    virtual void SearchUser(const QString& text) { Q_UNUSED(text); }
    // The transfer dialog for a member of the recipient type, then the transfer.
    virtual void TransferPoints(const QString& recipientId, const QString& country,
                                int recipientType)
    {
        Q_UNUSED(recipientId);
        Q_UNUSED(country);
        Q_UNUSED(recipientType);
    }
    // The record panel with the member's records.
    virtual void ShowUserRecords(const QString& userId) { Q_UNUSED(userId); }
};
