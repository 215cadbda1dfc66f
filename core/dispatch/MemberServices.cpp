/*
 * Routes member replies to the windows that show them, and guards the menu actions that open those
 * windows or send requests. A reply carries little context, so flags in the shared client state
 * (partner request, voice search, match stage) decide who receives it; the first two are cleared
 * by the reply that uses them. Macros and groups are stored in that state instead of being shown
 * at once. The menu actions check the account type and site before they open a window or send
 * anything.
 */
#include "dispatch/MemberServices.h"

#include "Catalogue.h"
#include "Fields.h"
#include "Sites.h"
#include "dispatch/DispatchHelpers.h"
#include "dispatch/Dispatcher.h"
#include "dispatch/Notices.h"
#include "dispatch/VoiceChat.h"
#include "dispatch/WindowRegistry.h"
#include "net/FrameWriter.h"
#include "protocol/Builders.h"
#include "records/ChatText.h"
#include "records/RoomTable.h"
#include "records/ServiceRecords.h"
#include "services/ClubMessenger.h"
#include "services/FriendLists.h"
#include "services/HallChat.h"
#include "services/MatchWindows.h"
#include "services/MemoBox.h"
#include "services/MessengerWindows.h"
#include "services/PointDialogs.h"
#include "services/RecordScreens.h"
#include "services/SayWindow.h"
#include "services/Services.h"
#include "services/UserInfoWindow.h"
#include "services/UserSearchDialog.h"
#include "services/WaitingList.h"
#include "session/ClientState.h"
#include "session/MemberSettings.h"
#include "session/TMyInfo.h"
#include "system/SystemHelpers.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

using namespace DispatchHelpers;

namespace {

// Fields per memo, after the count in field 1: a body of 25 fields holds (25 - 1) / 12 = 2 memos,
// whatever count it claims.
constexpr int MemoFields = 12;
constexpr int Macros = 12;
constexpr int GroupCapacity = 100;
constexpr int MemoListTopOffset = 70;

constexpr int OwnDataPurpose = 2;
constexpr int ChatMenuPurpose = 3;
constexpr int ChatRoomNamePurpose = 4;

constexpr int RestrictedAccount = 3;
constexpr int OperatorType = 1;
constexpr int ProfessionalType = 4;
constexpr int TeachingMasterType = 5;

constexpr int MasterInfoText2 = 16;
constexpr int ProfessionalInfoText2 = 17;
constexpr int TeachingMasterInfoText2 = 18;
constexpr int ClubLineArrivedText2 = 113;
constexpr int PaidMembersOnlyText2 = 344;

// Members of these types have their records and profiles held back from others in the handlers
// below.
bool isMasterType(int type)
{
    return type == OperatorType || type == ProfessionalType || type == TeachingMasterType;
}

bool restrictedOnSite11(ClientState& state)
{
    return CurrentSite() == 11 && state.MyInfo.MemberType == RestrictedAccount;
}

void showMembersOnly()
{
    MainFrameWriter().showMembersOnly();
}

// The main window's top right, 70 pixels down, kept on the screen.
QPoint memoListPlace(const QSize& size)
{
    QWidget* main = MainWindow();
    if (!main)
        return {};
    const QRect frame = main->frameGeometry();
    // Lines up the right edges: a frame at 1000, 800 wide, puts a list 300 wide at 1500. On a
    // screen 1440 wide that is past the edge, so it moves to 1440 - 300 = 1140.
    int left = frame.left() + frame.width() - size.width();
    int top = frame.top() + MemoListTopOffset;
    if (const QScreen* screen = main->screen()) {
        const QSize s = screen->size();
        if (left >= s.width())
            left = s.width() - size.width();
        if (top >= s.height())
            top = s.height() - size.height();
    }
    return {left, top};
}

} // namespace

namespace MemberServices {

void HandleMemoList(const QString& body)
{
    int count = GetFieldInt(body, 1);
    // An empty reply is dropped unless MemoRequest is 2; then the list is shown even with no memos
    // to add.
    if (count <= 0 && Client().MenuInfo.MemoRequest != 2)
        return;
    // The count is the server's; the list reads only the memos that came.
    count = qBound(0, count, (FieldCount(body) - 1) / MemoFields);
    MemoBox& community = Services::Get<MemoBox>();
    // Whether the list exists is asked before it is shown below, since that picks the mode: 2 for
    // an existing list, 1 otherwise.
    community.AddMemos(count, body, community.MemoListExists() ? 2 : 1);
    community.ShowMemoList(memoListPlace(community.MemoListSize()));
}

void HandleGreetingMacros(const QString& body)
{
    // Slots are numbered from 1 like the fields, so slot 0 stays unused. Saving waits until all
    // twelve are in place.
    for (int i = 1; i <= Macros; ++i)
        Client().MyInfo.GreetingMacros[i] = GetField(body, i);
    MemberSettings::SaveGreetingMacros(Client().MyInfo);
}

void HandleChatMacros(const QString& body)
{
    for (int i = 1; i <= Macros; ++i)
        Client().MyInfo.ChatMacros[i] = GetField(body, i);
    MemberSettings::SaveChatMacros(Client().MyInfo);
}

void HandleUserRecord(qint32 window, const QString& body, const QByteArray& raw)
{
    // The three known purposes go straight to their window and skip the master filter below; the
    // room name popup gets the raw bytes instead of the decoded text.
    switch (GetFieldInt(body, 1)) {
    case OwnDataPurpose:
        Services::Get<WaitingList>().ShowMyInfo(body);
        return;
    case ChatMenuPurpose:
        Services::Get<HallChat>().ShowChatUserMenu(body);
        return;
    case ChatRoomNamePurpose:
        Dispatcher::ForwardUserRecordPopup(window, raw);
        return;
    default:
        break;
    }
    const int site = CurrentSite();
    // On sites 1 to 90 another member's record is dropped without a notice when its type is a
    // master's. The member's own record always passes.
    if (GetField(body, 2) != Client().MyInfo.UserId && site >= 1 && site <= 90 &&
        isMasterType(GetFieldInt(body, 6)))
        return;
    if (Client().MatchStage == 2)
        Services::Get<MatchWindows>().ShowOpponentRecord(body);
    else
        Services::Get<UserInfoWindow>().ShowUserRecord(body);
}

void HandleUserProfile(const QString& body)
{
    if (Client().PartnerRequest) {
        // Cleared before the partner is selected, so that the next profile reply is shown as an
        // ordinary one.
        Client().PartnerRequest = false;
        Services::Get<SayWindow>().SelectPartner(
            GetDisplayName(GetField(body, 1), GetField(body, 2), GetField(body, 8)));
        return;
    }
    const int site = CurrentSite();
    // The id and type sit in fields 1 and 5 here, one lower than in a user record.
    if (GetField(body, 1) != Client().MyInfo.UserId && (site < 91 || site > 93)) {
        const int type = GetFieldInt(body, 5);
        // In match stage 2 a master's profile is dropped silently; otherwise a notice takes its
        // place, for example text 17 for type 4. A text of 0 means no master, and the profile is
        // shown.
        if (Client().MatchStage == 2) {
            if (isMasterType(type))
                return;
        } else {
            const int text = type == OperatorType         ? MasterInfoText2
                             : type == ProfessionalType   ? ProfessionalInfoText2
                             : type == TeachingMasterType ? TeachingMasterInfoText2
                                                          : 0;
            if (text != 0) {
                Notice(MessageText2(text), 3);
                return;
            }
        }
    }
    if (Client().MatchStage == 2)
        Services::Get<MatchWindows>().ShowOpponentProfile(body);
    else
        Services::Get<UserInfoWindow>().ShowUserProfile(body);
}

void HandleFriendList(const QString& body)
{
    Services::Get<FriendLists>().ShowFriendList(body);
}

void HandleBlackList(const QString& body)
{
    Services::Get<FriendLists>().ShowBlackList(body);
}

void HandleSearchResult(const QString& body, int mode)
{
    if (Client().VoiceSearchRequest) {
        // The flag is used up even when field 11 is not 0; such a reply then offers no chat and
        // shows no search results.
        Client().VoiceSearchRequest = false;
        if (GetFieldInt(body, 11) == 0)
            VoiceChat::OfferVoiceChat(Client(), GetField(body, 1), GetField(body, 2),
                                      GetField(body, 7));
        return;
    }
    Services::Get<UserSearchDialog>().ShowSearchResults(body, mode);
}

void HandleClubMemberList(const QString& body)
{
    Services::Get<ClubMessenger>().ShowClubMemberList(body);
}

void HandleClubChatLine(const QString& body)
{
    // With rooms open and the club chat closed, the member gets only a notice that a line arrived;
    // the line itself is not added. Otherwise the chat is shown, even for an empty body.
    if (!Windows().IsOpen(WindowKind::ClubChat) && Client().RoomInfo.Count >= 1) {
        Notices::PostNotice(Client().RoomInfo, 1, MessageText2(ClubLineArrivedText2));
        return;
    }
    Services::Get<ClubMessenger>().ShowClubChat();
    if (!body.isEmpty())
        Services::Get<ClubMessenger>().AddClubChatLine(body);
}

void HandleGroupList(const QString& body)
{
    const int count = GetFieldInt(body, 1);
    // An empty reply leaves the groups of an earlier one in place.
    if (count <= 0)
        return;
    // Only pairs that came are read, and the table holds a hundred.
    const int stored = std::min({count, GroupCapacity, (FieldCount(body) - 1) / 2});
    // Starts from a fresh table, so a shorter list leaves no entries of a longer one behind.
    Client().GroupInfo = TGroupInfo();
    Client().GroupInfo.Count = stored;
    // Group i takes fields 2i and 2i + 1: the third has its number in field 6 and its name in
    // field 7.
    for (int i = 1; i <= stored; ++i) {
        Client().GroupInfo.ClubNo[i] = GetFieldInt(body, 2 * i);
        Client().GroupInfo.ClubName[i] = GetField(body, 2 * i + 1);
    }
}

void OpenFriendList()
{
    if (restrictedOnSite11(Client())) {
        showMembersOnly();
        return;
    }
    Services::Get<FriendLists>().ShowFriendWindow();
    SendFriendListRequest();
}

// Unlike the friend list, this has no account check.
void OpenBlackList()
{
    Services::Get<FriendLists>().ShowBlackListWindow();
    SendBlackListRequest();
}

void SearchUser(const QString& text)
{
    if (restrictedOnSite11(Client())) {
        showMembersOnly();
        return;
    }
    if (!text.isEmpty()) {
        SendUserSearch(text);
        return;
    }
    const std::optional<UserSearchChoice> choice =
        Services::Get<UserSearchDialog>().AskUserSearch();
    // A dialog closed without a choice sends nothing.
    if (!choice)
        return;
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

void TransferPoints(const QString& recipientId, const QString& country, int recipientType)
{
    // Refuses the restricted account on every site, where the friend list and the search do so on
    // site 11 alone.
    if (Client().MyInfo.MemberType == RestrictedAccount) {
        showMembersOnly();
        return;
    }
    // Country is compared with the names GetCountryName gives, so callers must pass that form and
    // not the code. A recipient from elsewhere, or the member himself, ends this without a notice.
    if (country == GetCountryName(QStringLiteral("jp")) ||
        country != GetCountryName(QStringLiteral("kr")) || recipientId == Client().MyInfo.UserId)
        return;
    if (recipientType == 1 || recipientType == 3 || recipientType == 4 || recipientType == 6) {
        Notice(MessageText2(PaidMembersOnlyText2), 3);
        return;
    }
    const std::optional<PointTransferChoice> choice =
        Services::Get<PointDialogs>().AskPointTransfer(
            {Client().MyInfo.UserId, recipientId, Client().MyInfo.MemberType, recipientType});
    // The recipient comes from the dialog's answer, not from the argument.
    if (choice)
        SendPointTransfer(choice->recipientId, choice->amount);
}

void ShowRecordLibrary()
{
    Services::Get<RecordScreens>().ShowRecordLibrary();
}

void ShowUserRecords(const QString& userId)
{
    // The reverse of the site 11 rule: a restricted account is limited to its own records on the
    // other sites, and not limited here on site 11.
    if (CurrentSite() != 11 && Client().MyInfo.MemberType == RestrictedAccount &&
        userId != Client().MyInfo.UserId) {
        showMembersOnly();
        return;
    }
    Services::Get<RecordScreens>().ShowUserGibo(userId);
}

void HideMessengerWindows()
{
    Services::Get<MessengerWindows>().HideMessengerWindows();
}

} // namespace MemberServices
