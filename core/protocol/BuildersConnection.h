#pragma once

#include "net/FrameWriter.h"

#include <QString>

// Builders of the connection, service, hall-list and chat-channel messages.
// All carry routing value 0 but the chat-ban list request.

// Keep-alive value for a timer interval: whole seconds plus 20.
constexpr int KeepAliveSeconds(int intervalMs)
{
    return intervalMs / 1000 + 20;
}

// The program's version key and number ("3.66") and the member's id.
void SendVersionCheck(const QString& versionKey, const QString& versionNumber,
                      const QString& memberId);
void SendFtpInfoRequest();
void SendKeepAlive(int seconds);

void SendLogin(const QString& memberId, const QString& password);
void SendForceDisconnect(const QString& userId);
// Sends nothing on the Japanese edition for a restricted account; the
// members-only notice is shown instead.
void SendMemoListRequest(int memberType);
void SendMemo(const QString& recipientId, const QString& memoText);
void SendAddFriend(const QString& friendId, int alarm, const QString& memo);
void SendChangeFriend(const QString& friendId, int alarm, const QString& memo);
void SendDeleteFriend(const QString& friendId);
void SendFriendListRequest();
void SendUserSearch(const QString& userId);
void SendUserMessage(const QString& targetId, const QString& text);
void SendOperatorCall(int hall, int room, const QString& roomPassword, const QString& callText,
                      int callKind);
void SendOperatorCallAnswer(const QString& answerText, const QString& callerId);
void SendUserOptions(int optionBits);
// The invitation frame; DispatchHelpers::Invite decides whether it goes.
void SendInvitation(int hall, int room, const QString& roomPassword, const QString& inviteeId,
                    const QString& message, const QString& roomTypeCode);
void SendBroadcast(const QString& text);
// Mode 1 lists the teaching masters; mode 2 searches by English name.
void SendUserSearchByMode(int mode, const QString& englishName = QString());
void SendMailAddressRequest(const QString& userId);
void SendTotalUsersRequest();
void SendClubMemberListRequest(int clubNumber);
void SendClubStatusMemo(const QString& memberId, const QString& memo);
void SendClubChatState(const QString& memberId, int state);
void SendClubChat(int clubNumber, const QString& text);
void SendClubMemoToAll(int clubNumber, const QString& memoText);
void SendGroupListRequest();
void SendAddBlackList(const QString& userId, int alarm, const QString& memo);
void SendChangeBlackList(const QString& userId, int alarm, const QString& memo);
void SendDeleteBlackList(const QString& userId);
void SendBlackListRequest();
void SendBlackListRefusal(const QString& senderId);
void SendChatBan(const QString& userId, int minutes);
void SendChatBanListRequest(WindowHandle listWindow, int listKind);
void SendOneLineRestriction(const QString& userId, int seconds);
void SendPointTransfer(const QString& targetId, int amount);

void SendHallListRequest();

void SendJoinChatChannel(int channel);
void SendLeaveChatChannel(int channel);
void SendChannelChat(int channel, const QString& text);
void SendChannelOneLineMode(int channel, int seconds);
