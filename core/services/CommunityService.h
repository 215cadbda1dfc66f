#pragma once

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
