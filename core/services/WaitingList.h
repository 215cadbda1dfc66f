#pragma once

#include <QString>

// The member on the hall's waiting list and his own-information panel, as
// the dispatch and the rooms change them. The default does nothing.
class WaitingList
{
public:
    virtual ~WaitingList() = default;
    virtual void SendMyStatus(int mode) { Q_UNUSED(mode); }
    // A room window took the member into a room: off the hall's waiting list.
    virtual void LeaveWaitingList() {}
    // The own-information panel.
    virtual void ShowMyInfo(const QString& body) { Q_UNUSED(body); }
};
