/*
 * One object answers fourteen service interfaces, so code elsewhere can open community windows
 * without knowing the window classes. It gets its windows in three ways: the say-to-user window
 * and the main window come through the constructor, the broadcast, member list, user info and club
 * windows come through setters, and the voice, memo and call windows are tracked while open. All
 * these windows are held in guarded pointers, which turn null when a window is destroyed. The
 * setters have to run before the services that use their windows, because those pointers start out
 * null.
 */
#pragma once

#include "TfrmBlackList.h"
#include "TfrmCallReceive.h"
#include "TfrmFriend.h"
#include "TfrmGroupChat.h"
#include "TfrmMemoList.h"
#include "TfrmMsgVoice.h"
#include "TfrmSayUser.h"
#include "TfrmUserInfo.h"
#include "services/ChatRoomMaker.h"
#include "services/ClubMessenger.h"
#include "services/FriendLists.h"
#include "services/MainMenuDialogs.h"
#include "services/MemberDialogs.h"
#include "services/MemoBox.h"
#include "services/MessengerWindows.h"
#include "services/NoticeWindows.h"
#include "services/PointDialogs.h"
#include "services/RoomToolDialogs.h"
#include "services/SayWindow.h"
#include "services/Services.h"
#include "services/UserInfoWindow.h"
#include "services/UserSearchDialog.h"
#include "services/VoiceDialogs.h"

#include <QPointer>

// A forward declaration is enough here because the class only holds a reference. The window
// classes need their full headers, since the inline accessors below convert a guarded QObject
// pointer to the concrete type.
struct ClientState;

// The community windows behind the core's community services.
class CommunityWindows
    : public Services::Provides<ChatRoomMaker, ClubMessenger, FriendLists, MainMenuDialogs,
                                MemberDialogs, MemoBox, MessengerWindows, NoticeWindows,
                                PointDialogs, RoomToolDialogs, SayWindow, UserInfoWindow,
                                UserSearchDialog, VoiceDialogs>
{
public:
    // mainWindow owns the voice dialog and is the window it is centred on.
    CommunityWindows(ClientState& state, TfrmSayUser* sayUser, QWidget* mainWindow);

    void PlaceSayWindow() override;
    void ShowSayWindow() override;
    void AddSayChatLine(const QString& name, const QString& key, const QString& line) override;
    void AddOwnSayLine(const QString& ownName, const QString& line) override;
    void HideMessengerWindows() override;
    void ShowVoiceBox(const VoiceBoxUpdate& update) override;
    bool RunGreetingEditor(const GreetingEditorSetup& setup) override;
    // The choices are a non-const reference, so the caller's own object can change during the
    // call. Pass a copy if the original has to survive.
    bool RunSetUserDialog(SetUserChoices& choices) override;
    RoomWindow* CreateChatRoom(const RoomOpening& room) override;
    QString SayUserPhrase(int n) const override;
    QString SayUserPartner() const override;
    void AddSayUserOwnLine(const QString& line, const QString& phrase) override;
    void SelectPartner(const QString& displayName) override;
    bool MemoListExists() const override;
    void AddMemos(int count, const QString& body, int mode) override;
    QSize MemoListSize() const override;
    void ShowMemoList(const QPoint& topLeft) override;
    // Both strings can be changed through their references, so the caller should read them again
    // after the call.
    bool RunMemoEditor(QString& recipient, QString& text) override;
    void ShowCallReceive(const CallReceiveSetup& setup) override;
    bool RunAdminCall(QString& reason) override;
    std::optional<AdminCallChoice> AskRoomAdminCall() override;
    // An empty optional means no choice was returned, which leaves every value of InvitationChoice
    // free for real answers.
    std::optional<InvitationChoice> AskInvitationToSend(int hallKind, const QString& id) override;
    // Unlike the call above, this returns a plain value, so each outcome, a closed window
    // included, has to be expressed by InvitationAnswer itself.
    InvitationAnswer AskInvitation(const InvitationQuestion& question) override;
    // The optional keeps no answer apart from an answer of 0 points, so test has_value() and not
    // the number.
    std::optional<int> AskThankPoints(const QString& message) override;
    void RunRankWindow(int mode) override;
    bool RunWritePR(QString& text) override;
    void ShowTotalUsers(const QString& total) override;
    void ShowOperatorNotice(int window) override;
    void ShowNoticePage(const QString& address, int width, int height, bool sized) override;
    // The callback comes by const reference and may be a temporary that ends with the call. An
    // implementation that needs it later has to keep a copy.
    void RunChatBanList(int kind, const QString& caption,
                        const std::function<void(qint32)>& created) override;
    void RunMatchVoice(const QList<VoicePartnerRow>& rows) override;
    bool RunSearchVoice(QString& id) override;

    // The four operator broadcast windows, in the order the menu numbers them.
    void SetBroadcastWindows(const QList<QWidget*>& windows);

    // The friend and blacklist windows made at start.
    void SetMemberLists(TfrmFriend* friends, TfrmBlackList* blackList);
    void ShowFriendWindow() override;
    void ShowFriendList(const QString& body) override;
    void ShowBlackListWindow() override;
    void ShowBlackList(const QString& body) override;
    // Returned by value, so the caller holds a snapshot that later changes to the blacklist do not
    // reach.
    QStringList BlackListIds() const override;
    int FriendCount() const override;
    std::optional<MemberEntryChoice> AskMemberEntry(bool blackList, const QString& caption,
                                                    const QString& id) override;
    std::optional<PointTransferChoice> AskPointTransfer(const PointTransferRequest& r) override;
    void RunPointLegend(int page, const QPoint& topRight) override;
    // The window's range button opens the RP legend at its top left corner.
    void SetUserInfoWindow(TfrmUserInfo* window);
    void ShowUserRecord(const QString& body) override;
    void ShowUserProfile(const QString& body) override;
    std::optional<UserSearchChoice> AskUserSearch() override;
    void ShowSearchResults(const QString& body, int mode) override;

    // The club messenger made at start.
    void SetGroupChat(TfrmGroupChat* window);
    QString GroupChatPhrase(int n) const override;
    bool GroupChatUnavailable() const override;
    void ShowGroupChat() override;
    void ShowClubMemberList(const QString& body) override;
    void ShowClubChat() override;
    void AddClubChatLine(const QString& body) override;

    // The voice dialog last created, while it is open.
    TfrmMsgVoice* VoiceBox() const { return m_voice; }
    // The memo list while it is open.
    TfrmMemoList* MemoList() const { return m_memoList; }
    // The operator's call window, while it is open.
    TfrmCallReceive* CallReceive() const { return m_callReceive; }

private:
    // A reference cannot be rebound, so the ClientState given to the constructor has to outlive
    // this object.
    ClientState& m_state;
    // Placed from its saved position when it was hidden, then shown.
    static void ShowListWindow(MemberListWindow* window);
    QWidget* caller() const;

    // A QPointer does not own its window: destroying this object leaves the window alive, and
    // destroying the window sets the pointer to null. Each use therefore needs its own null check.
    QPointer<TfrmSayUser> m_sayUser;
    QPointer<QWidget> m_main;
    // VoiceBox() hands this out as a raw pointer, which is null before the first dialog and after
    // the last one is destroyed. Fetch it again after any event loop has run instead of keeping
    // it.
    QPointer<TfrmMsgVoice> m_voice;
    QPointer<TfrmMemoList> m_memoList;
    // This pointer and m_blackList are null until SetMemberLists runs, and become null again if
    // their window is destroyed.
    QPointer<TfrmFriend> m_friends;
    QPointer<TfrmBlackList> m_blackList;
    QPointer<TfrmCallReceive> m_callReceive;
    // Position carries meaning here. A destroyed window leaves a null entry instead of shortening
    // the list, so the windows after it keep their menu numbers.
    QList<QPointer<QWidget>> m_broadcasts;
    QPointer<TfrmUserInfo> m_userInfo;
    QPointer<TfrmGroupChat> m_groupChat;
};
