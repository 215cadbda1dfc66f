#pragma once

#include "MenuDialogs.h"
#include "RoomOpening.h"

#include <QPoint>
#include <QSize>
class RoomWindow;

#include <QString>
#include <QStringList>
#include <optional>

// What the core sets on the voice-chat dialog. Absent parts stay as they are.
struct VoiceBoxUpdate
{
    QString caption;
    // The partner: id, second id and language.
    QString id, name, key;
    std::optional<QStringList> lines; // lbMsg1 to lbMsg3
    std::optional<bool> yes, no, connect, disconnect, close;
    // The display timer closes the dialog after this many milliseconds; 0 leaves it.
    int closeAfterMs = 0;
};
#include <functional>
#include <optional>

// The search dialog's choice: by id, the teaching masters, or by English name.
struct UserSearchChoice
{
    enum Mode
    {
        ById,
        Masters,
        EnglishName
    };
    Mode mode = ById;
    QString text;
};

// What the point-transfer dialog is opened with, and what its OK gives back.
struct PointTransferRequest
{
    QString senderId;
    QString recipientId;
    int senderType = 0;
    int recipientType = 0;
};
struct PointTransferChoice
{
    QString recipientId;
    int amount = 0;
};

// The invitation dialog in its receive mode.
struct InvitationQuestion
{
    QString caption;
    QString inviterName;
    QStringList lines;
    int timeoutMs = 0;
};
enum class InvitationAnswer
{
    Accepted,
    Refused,
    TimedOut
};

// What the friend and blacklist entry dialogs give back on OK.
struct MemberEntryChoice
{
    QString id;
    bool alarm = false;
    QString memo;
};

// What the invitation dialog in its send mode gives back on OK.
struct InvitationChoice
{
    QString inviteeId;
    QString message;
};

// What the dispatch hands to the community windows and to the main window's
// member services. The default does nothing, so an unwired service is silent.
class CommunityService
{
public:
    virtual ~CommunityService() = default;
    virtual void HandleOperatorCall(const QString& body) { Q_UNUSED(body); }
    // A new chat-room window for the opener; nullptr while there is none.
    virtual RoomWindow* CreateChatRoom(const RoomOpening& room)
    {
        Q_UNUSED(room);
        return nullptr;
    }
    // Hides the one-to-one, club and messenger windows when the connection ends.
    virtual void HideMessengerWindows() {}
    // The notice page of the login, shown modally: returns when the member
    // closes it. Without a size the window keeps its designed one.
    virtual void ShowNoticePage(const QString& address, int width, int height, bool sized)
    {
        Q_UNUSED(address);
        Q_UNUSED(width);
        Q_UNUSED(height);
        Q_UNUSED(sized);
    }
    // The operator-call window, not modal.
    virtual void ShowCallReceive(const CallReceiveSetup& setup) { Q_UNUSED(setup); }
    // The settings dialog, centred and modal; true on OK with the choices changed.
    virtual bool RunSetUserDialog(SetUserChoices& choices)
    {
        Q_UNUSED(choices);
        return false;
    }
    // The ranking window, modal; mode 1 grades, 2 points.
    virtual void RunRankWindow(int mode) { Q_UNUSED(mode); }
    // The member-list dialog as a chat-ban list of that kind, modal;
    // created(handle) runs before it is shown.
    virtual void RunChatBanList(int kind, const QString& caption,
                                const std::function<void(qint32)>& created)
    {
        Q_UNUSED(kind);
        Q_UNUSED(caption);
        Q_UNUSED(created);
    }
    // The paid message dialog, modal; true on OK.
    virtual bool RunWritePR(QString& text)
    {
        Q_UNUSED(text);
        return false;
    }
    // The voice-partner search dialog, modal; true on OK.
    virtual bool RunSearchVoice(QString& id)
    {
        Q_UNUSED(id);
        return false;
    }
    // The operator-call dialog with only its reason, modal; true on OK.
    virtual bool RunAdminCall(QString& reason)
    {
        Q_UNUSED(reason);
        return false;
    }
    // Operator notice window 0 to 3, not modal.
    virtual void ShowOperatorNotice(int window) { Q_UNUSED(window); }
    // The one-to-one window's reserved phrase n (1 to 12) and partner.
    virtual QString SayUserPhrase(int n) const
    {
        Q_UNUSED(n);
        return {};
    }
    virtual QString SayUserPartner() const { return {}; }
    // Trims the one-to-one history, adds the member's own line with the
    // phrase in black and scrolls to it.
    virtual void AddSayUserOwnLine(const QString& line, const QString& phrase)
    {
        Q_UNUSED(line);
        Q_UNUSED(phrase);
    }
    virtual QString GroupChatPhrase(int n) const
    {
        Q_UNUSED(n);
        return {};
    }
    // The club messenger shows the member as unavailable for club chat.
    virtual bool GroupChatUnavailable() const { return false; }
    // Places the club messenger from its saved position and shows it.
    virtual void ShowGroupChat() {}

    // The memo list, created on demand. Mode 1 starts a new list with the
    // memos kept in the member's file, mode 2 adds to the shown one.
    virtual bool MemoListExists() const { return false; }
    virtual void AddMemos(int count, const QString& body, int mode)
    {
        Q_UNUSED(count);
        Q_UNUSED(body);
        Q_UNUSED(mode);
    }
    virtual QSize MemoListSize() const { return {}; }
    virtual void ShowMemoList(const QPoint& topLeft) { Q_UNUSED(topLeft); }
    // The user information window; placed and made visible when hidden.
    virtual void ShowUserRecord(const QString& body) { Q_UNUSED(body); }
    virtual void ShowUserProfile(const QString& body) { Q_UNUSED(body); }
    // The one-to-one window's partner.
    virtual void SelectPartner(const QString& displayName) { Q_UNUSED(displayName); }
    // The friend and blacklist windows; placed and made visible when hidden.
    virtual void ShowFriendWindow() {}
    virtual void ShowFriendList(const QString& body) { Q_UNUSED(body); }
    virtual void ShowBlackListWindow() {}
    virtual void ShowBlackList(const QString& body) { Q_UNUSED(body); }
    // The modal search dialog; nothing when it was cancelled.
    virtual std::optional<UserSearchChoice> AskUserSearch() { return std::nullopt; }
    // Mode 1 for (1,12), 2 for (1,29); the modal result window.
    virtual void ShowSearchResults(const QString& body, int mode)
    {
        Q_UNUSED(body);
        Q_UNUSED(mode);
    }
    virtual void ShowClubMemberList(const QString& body) { Q_UNUSED(body); }
    // The club messenger; placed and made visible when hidden.
    virtual void ShowClubChat() {}
    virtual void AddClubChatLine(const QString& body) { Q_UNUSED(body); }
    // The modal point-transfer dialog; nothing when it was cancelled.
    virtual std::optional<PointTransferChoice> AskPointTransfer(const PointTransferRequest& request)
    {
        Q_UNUSED(request);
        return std::nullopt;
    }
    // The modal invitation question, one at a time; it counts as an open
    // box, and where none may open it is refused.
    virtual InvitationAnswer AskInvitation(const InvitationQuestion& question)
    {
        Q_UNUSED(question);
        return InvitationAnswer::Refused;
    }
    // The modal dialog with the number of connected users.
    virtual void ShowTotalUsers(const QString& total) { Q_UNUSED(total); }
    // Member ids of the blacklist window's entries, in list order.
    virtual QStringList BlackListIds() const { return {}; }
    // The one-to-one window: placed before it is shown, then shown; it sets
    // SayWindowShown itself.
    virtual void PlaceSayWindow() {}
    virtual void ShowSayWindow() {}
    // Selects name as partner and, when name, key and line are all given,
    // adds the line to the history.
    virtual void AddSayChatLine(const QString& name, const QString& key, const QString& line)
    {
        Q_UNUSED(name);
        Q_UNUSED(key);
        Q_UNUSED(line);
    }
    // Adds the member's own line to the history as it is and makes ownName
    // the partner field's text.
    virtual void AddOwnSayLine(const QString& ownName, const QString& line)
    {
        Q_UNUSED(ownName);
        Q_UNUSED(line);
    }
    // Creates the voice-chat dialog when there is none, centred on the main
    // window, applies the update and shows it not modal.
    virtual void ShowVoiceBox(const VoiceBoxUpdate& update) { Q_UNUSED(update); }
    // The memo editor, modal: false when it was not closed with OK; on OK
    // recipient and text hold what the member entered.
    virtual bool RunMemoEditor(QString& recipient, QString& text)
    {
        Q_UNUSED(recipient);
        Q_UNUSED(text);
        return false;
    }
    // Entries of the friend window.
    virtual int FriendCount() const { return 0; }
    // The friend entry dialog (blackList false) or the blacklist entry dialog,
    // with that caption and id and the alarm box unchecked, centred on the
    // main window and modal; nothing on Cancel.
    virtual std::optional<MemberEntryChoice> AskMemberEntry(bool blackList, const QString& caption,
                                                            const QString& id)
    {
        Q_UNUSED(blackList);
        Q_UNUSED(caption);
        Q_UNUSED(id);
        return std::nullopt;
    }
    // The invitation dialog in its send mode, centred on the lobby window and
    // modal; nothing on Cancel.
    virtual std::optional<InvitationChoice> AskInvitationToSend(int hallKind, const QString& id)
    {
        Q_UNUSED(hallKind);
        Q_UNUSED(id);
        return std::nullopt;
    }
    // The room's operator-call dialog, centred on the room and modal; nothing on Cancel.
    virtual std::optional<AdminCallChoice> AskRoomAdminCall() { return std::nullopt; }
    // The greeting editor for a room, modal: true on OK, once it has stored
    // the macros into the member's record.
    virtual bool RunGreetingEditor(const GreetingEditorSetup& setup)
    {
        Q_UNUSED(setup);
        return false;
    }
    // The point legend on page 1 (classes) or 2 (RP ranges), modal, its frame's
    // top right corner at topRight.
    virtual void RunPointLegend(int page, const QPoint& topRight)
    {
        Q_UNUSED(page);
        Q_UNUSED(topRight);
    }
    // The voice partner picker filled with these rows, centred and modal.
    virtual void RunMatchVoice(const QList<VoicePartnerRow>& rows) { Q_UNUSED(rows); }
    // The thank-you points dialog with its message, centred on the room and
    // modal: the chosen points on OK, nothing on Cancel.
    virtual std::optional<int> AskThankPoints(const QString& message)
    {
        Q_UNUSED(message);
        return std::nullopt;
    }
};
