#pragma once

#include "RoomOpening.h"

class RoomWindow;

#include <QString>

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
};
