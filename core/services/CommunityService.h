#pragma once

#include "MenuDialogs.h"
#include "RoomOpening.h"

class RoomWindow;

#include <QString>
#include <functional>

// What the dispatch hands to the community windows and to the main window's
// member services. The default does nothing, so an unwired service is silent.
class CommunityService
{
public:
    virtual ~CommunityService() = default;
    virtual bool IsBlacklisted(const QString& id) const
    {
        Q_UNUSED(id);
        return false;
    }
    virtual void HandleUserMessage(const QString& senderId, const QString& field6,
                                   const QString& line, const QString& body)
    {
        Q_UNUSED(senderId);
        Q_UNUSED(field6);
        Q_UNUSED(line);
        Q_UNUSED(body);
    }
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
    virtual bool VoiceChatConnected(VoicePartner* partner) const
    {
        Q_UNUSED(partner);
        return false;
    }
    virtual void SetVoiceSearch(bool on) { Q_UNUSED(on); }
    virtual void ShowVoiceChatEnd(const VoiceChatEndSetup& setup) { Q_UNUSED(setup); }
    virtual void OpenFriendList() {}
    virtual void OpenBlackList() {}
    virtual void SearchUser(const QString& text) { Q_UNUSED(text); }
    virtual void WriteMemo(const QString& recipient) { Q_UNUSED(recipient); }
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
};
