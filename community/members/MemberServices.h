#pragma once

#include "services/MemberActions.h"
#include "services/Services.h"

class FrameRoutes;
struct ClientState;

// The member services: what the menus of every window ask (the friend and
// blacklist windows, the member search, point transfers, a member's
// records), and the subscription of the community's replies to the frames.
class MemberServices : public Services::Provides<MemberActions>
{
public:
    explicit MemberServices(ClientState& state);

    // Subscribes the replies of memos, macros, member records and profiles,
    // friends, blacklist, search and clubs; they act on state, which must
    // outlive the routes.
    static void SubscribeReplies(ClientState& state, FrameRoutes& routes);

    void OpenFriendList() override;
    void OpenBlackList() override;
    void SearchUser(const QString& text) override;
    void TransferPoints(const QString& recipientId, const QString& country,
                        int recipientType) override;
    void ShowUserRecords(const QString& userId) override;

private:
    // A restricted account on site 11.
    bool restrictedOnSite11() const;

    ClientState& m_state;
};
