#pragma once

#include "MenuDialogs.h"
#include "RoomOpening.h"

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

// What the dispatch hands to the community windows and to the main window's
// member services. The default does nothing, so an unwired service is silent.
class CommunityService
{
public:
    virtual ~CommunityService() = default;
    virtual void HandleMemoList(const QString& body) { Q_UNUSED(body); }
    virtual void HandleFriendList(const QString& body) { Q_UNUSED(body); }
    virtual void HandleBlackList(const QString& body) { Q_UNUSED(body); }
    // Mode 1 for (1,12), 2 for (1,29).
    virtual void HandleSearchResult(const QString& body, int mode)
    {
        Q_UNUSED(body);
        Q_UNUSED(mode);
    }
    virtual void HandleOperatorCall(const QString& body) { Q_UNUSED(body); }
    virtual void HandleRoomInvitation(const QString& body) { Q_UNUSED(body); }
    virtual void HandleBroadcast(const QString& body) { Q_UNUSED(body); }
    virtual void HandleTotalUsers(const QString& body) { Q_UNUSED(body); }
    virtual void HandleClubMemberList(const QString& body) { Q_UNUSED(body); }
    virtual void HandleClubChatLine(const QString& body) { Q_UNUSED(body); }
    virtual void HandleGroupList(const QString& body) { Q_UNUSED(body); }
    virtual void HandleUserRecord(qint32 window, const QString& body)
    {
        Q_UNUSED(window);
        Q_UNUSED(body);
    }
    virtual void HandleUserProfile(qint32 window, const QString& body)
    {
        Q_UNUSED(window);
        Q_UNUSED(body);
    }
    virtual void HandleGreetingMacros(const QString& body) { Q_UNUSED(body); }
    virtual void HandleChatMacros(const QString& body) { Q_UNUSED(body); }
    virtual void OpenChatRoom(const RoomOpening& room) { Q_UNUSED(room); }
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
    virtual void SetVoiceSearch(bool on) { Q_UNUSED(on); }
    virtual void OpenFriendList() {}
    virtual void OpenBlackList() {}
    virtual void SearchUser(const QString& text) { Q_UNUSED(text); }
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
};
