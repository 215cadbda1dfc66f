/*
 * Carries out what the menus ask about members: it checks whether the account may do it, asks for
 * details in a dialog where needed, and sends the request. The answers do not come back here; they
 * arrive through the handlers that SubscribeReplies sets up, so that must be done before the first
 * request. A restricted account, type 3, is stopped by different rules from one method to the
 * next, and site 11 often decides which.
 */
#include "MemberServices.h"

#include "Catalogue.h"
#include "ClubReplies.h"
#include "MacroReplies.h"
#include "MemberReplies.h"
#include "MemoReplies.h"
#include "Sites.h"
#include "dispatch/DispatchHelpers.h"
#include "net/FrameWriter.h"
#include "protocol/Builders.h"
#include "services/FriendLists.h"
#include "services/PointDialogs.h"
#include "services/RecordScreens.h"
#include "services/UserSearchDialog.h"
#include "session/ClientState.h"
#include "session/TMyInfo.h"
#include "system/SystemHelpers.h"

namespace {

constexpr int RestrictedAccount = 3;
constexpr int PaidMembersOnlyText2 = 344;

void showMembersOnly()
{
    MainFrameWriter().showMembersOnly();
}

} // namespace

MemberServices::MemberServices(ClientState& state) : m_state(state) {}

void MemberServices::SubscribeReplies(ClientState& state, FrameRoutes& routes)
{
    MemoReplies::Subscribe(routes, state);
    MacroReplies::Subscribe(routes, state);
    MemberReplies::Subscribe(routes, state);
    ClubReplies::Subscribe(routes, state);
}

// Guards the friend list and the member search. The blacklist has no such check, and
// ShowUserRecords applies its rule on the sites other than 11.
bool MemberServices::restrictedOnSite11() const
{
    return CurrentSite() == 11 && m_state.MyInfo.MemberType == RestrictedAccount;
}

void MemberServices::OpenFriendList()
{
    if (restrictedOnSite11()) {
        showMembersOnly();
        return;
    }
    // The window opens first with the rows it already has; the reply to the request then fills it.
    Services::Get<FriendLists>().ShowFriendWindow();
    SendFriendListRequest();
}

void MemberServices::OpenBlackList()
{
    Services::Get<FriendLists>().ShowBlackListWindow();
    SendBlackListRequest();
}

void MemberServices::SearchUser(const QString& text)
{
    if (restrictedOnSite11()) {
        showMembersOnly();
        return;
    }
    // A text given by the caller is searched for at once, and the dialog is asked only when it is
    // empty.
    if (!text.isEmpty()) {
        SendUserSearch(text);
        return;
    }
    const std::optional<UserSearchChoice> choice =
        Services::Get<UserSearchDialog>().AskUserSearch();
    if (!choice)
        return;
    // A search by id has its own request. The other two share one: mode 1 for masters, which needs
    // no text, and mode 2 for an English name.
    switch (choice->mode) {
    case UserSearchChoice::ById:
        SendUserSearch(choice->text);
        break;
    case UserSearchChoice::Masters:
        SendUserSearchByMode(1);
        break;
    case UserSearchChoice::EnglishName:
        SendUserSearchByMode(2, choice->text);
        break;
    }
}

// The checks run from the sender to the recipient, and the dialog opens only when all have passed.
// A restricted sender is stopped on every site.
void MemberServices::TransferPoints(const QString& recipientId, const QString& country,
                                    int recipientType)
{
    if (m_state.MyInfo.MemberType == RestrictedAccount) {
        showMembersOnly();
        return;
    }
    // Only a recipient whose country equals the catalogue's name for "kr" goes on. Another
    // country, or the member's own id, ends the call without a message.
    if (country == GetCountryName(QStringLiteral("jp")) ||
        country != GetCountryName(QStringLiteral("kr")) || recipientId == m_state.MyInfo.UserId)
        return;
    // Recipients of types 1, 3, 4 and 6 can't receive points and the member is told so; type 2,
    // for example, goes on to the dialog.
    if (recipientType == 1 || recipientType == 3 || recipientType == 4 || recipientType == 6) {
        DispatchHelpers::Notice(MessageText2(PaidMembersOnlyText2), 3);
        return;
    }
    const std::optional<PointTransferChoice> choice =
        Services::Get<PointDialogs>().AskPointTransfer(
            {m_state.MyInfo.UserId, recipientId, m_state.MyInfo.MemberType, recipientType});
    if (choice)
        SendPointTransfer(choice->recipientId, choice->amount);
}

void MemberServices::ShowUserRecords(const QString& userId)
{
    // Outside site 11 a restricted account may open only its own records. On site 11 it may open
    // those of others too.
    if (CurrentSite() != 11 && m_state.MyInfo.MemberType == RestrictedAccount &&
        userId != m_state.MyInfo.UserId) {
        showMembersOnly();
        return;
    }
    Services::Get<RecordScreens>().ShowUserGibo(userId);
}
