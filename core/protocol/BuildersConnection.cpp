/*
 * Turns each connection, service, hall-list and chat-channel request into one frame. A builder
 * joins its arguments into a body and hands it, with a major and a minor code, to the process-wide
 * FrameWriter; the order of the Join arguments is the order of the fields on the wire. Three local
 * helpers fix the major code and routing value 0, so most builders supply just a minor code and a
 * body. Nothing is kept between calls and nothing is returned, so a caller can't learn here
 * whether its frame went out.
 */
#include "protocol/BuildersConnection.h"

#include "Catalogue.h"
#include "Sites.h"
#include "protocol/Protocol.h"

using namespace Protocol;
using BodyText::FreeText;
using BodyText::Join;

namespace {

// The path defaults to the main window's; SendOperatorCallAnswer is the one caller that overrides
// it.
void SendService(qint32 minor, const QString& body,
                 FrameWriter::Path path = FrameWriter::Path::MainWindow)
{
    MainFrameWriter().Send(NoRoute, Major::Service, minor, body, path);
}

void SendConnection(qint32 minor, const QString& body)
{
    MainFrameWriter().Send(NoRoute, Major::Connection, minor, body);
}

// The routing value stays 0, so the channel is known only from the body: each caller puts its
// channel number in the first field.
void SendChannel(qint32 minor, const QString& body)
{
    MainFrameWriter().Send(NoRoute, Major::ChatChannel, minor, body);
}

} // namespace

void SendVersionCheck(const QString& versionKey, const QString& versionNumber,
                      const QString& memberId)
{
    // Site name and number share one field, joined by a hyphen, so the body has three fields: with
    // number 3.66 the second one is the site name followed by -3.66.
    SendConnection(Connection::VersionCheck,
                   Join(versionKey, SiteName + QLatin1Char('-') + versionNumber, memberId));
}

void SendFtpInfoRequest()
{
    // A null QString gives a body of zero bytes. Join() without arguments would give a lone '|'
    // instead.
    SendConnection(Connection::FtpInfo, QString());
}

// The value goes out as given. For a 60000 ms timer KeepAliveSeconds yields 60 + 20, which makes
// the body |80|.
void SendKeepAlive(int seconds)
{
    SendConnection(Connection::KeepAlive, Join(seconds));
}

void SendLogin(const QString& memberId, const QString& password)
{
    SendService(Service::Login, Join(memberId, password));
}

void SendForceDisconnect(const QString& userId)
{
    SendService(Service::ForceDisconnect, Join(userId));
}

void SendMemoListRequest(int memberType)
{
    // Both tests must hold; another site, or another member type on this site, goes on to the
    // request. The caller isn't told which way it went, so after the notice no list reply will
    // come.
    if (CurrentSite() == RestrictedMemoSite && memberType == RestrictedMemberType) {
        MainFrameWriter().showMembersOnly();
        return;
    }
    SendService(Service::MemoList, QString());
}

void SendMemo(const QString& recipientId, const QString& memoText)
{
    SendService(Service::Memo, Join(recipientId, FreeText(memoText)));
}

void SendAddFriend(const QString& friendId, int alarm, const QString& memo)
{
    // The name is typed by the member, so it is free text as the memo is.
    SendService(Service::AddFriend, Join(FreeText(friendId), alarm, FreeText(memo)));
}

// The id goes out unchanged, unlike in SendAddFriend, so it must hold no '|'; one inside it would
// move alarm and memo back by a field.
void SendChangeFriend(const QString& friendId, int alarm, const QString& memo)
{
    SendService(Service::ChangeFriend, Join(friendId, alarm, FreeText(memo)));
}

void SendDeleteFriend(const QString& friendId)
{
    SendService(Service::DeleteFriend, Join(friendId));
}

void SendFriendListRequest()
{
    SendService(Service::FriendList, QString());
}

void SendUserSearch(const QString& userId)
{
    SendService(Service::UserSearch, Join(FreeText(userId)));
}

void SendUserMessage(const QString& targetId, const QString& text)
{
    SendService(Service::UserMessage, Join(targetId, text));
}

void SendOperatorCall(int hall, int room, const QString& roomPassword, const QString& callText,
                      int callKind)
{
    // callKind stands behind two typed texts. FreeText on both keeps it the fifth field whatever
    // was typed.
    SendService(Service::OperatorCall,
                Join(hall, room, FreeText(roomPassword), FreeText(callText), callKind));
}

void SendOperatorCallAnswer(const QString& answerText, const QString& callerId)
{
    SendService(Service::OperatorCallAnswer, Join(0, FreeText(answerText), callerId),
                FrameWriter::Path::Transport);
}

// All options travel as one decimal number: bits 0 and 2 set give 5 and the body |5|.
void SendUserOptions(int optionBits)
{
    SendService(Service::UserOptions, Join(optionBits));
}

void SendInvitation(int hall, int room, const QString& roomPassword, const QString& inviteeId,
                    const QString& message, const QString& roomTypeCode)
{
    // Empty texts still take their place, so the body has six fields in every case: hall 2, room
    // 15 and no password begin it with |2|15||.
    SendService(Service::Invitation, Join(hall, room, FreeText(roomPassword), inviteeId,
                                          FreeText(message), roomTypeCode));
}

void SendBroadcast(const QString& text)
{
    SendService(Service::Broadcast, Join(FreeText(text)));
}

void SendUserSearchByMode(int mode, const QString& englishName)
{
    // Only mode 2 has a second field; for other modes englishName is ignored. Mode 1 gives |1|,
    // mode 2 with abc gives |2|abc|.
    SendService(Service::UserSearchByMode,
                mode == 2 ? Join(mode, FreeText(englishName)) : Join(mode));
}

void SendMailAddressRequest(const QString& userId)
{
    SendService(Service::MailAddress, Join(userId));
}

void SendTotalUsersRequest()
{
    SendService(Service::TotalUsers, QString());
}

void SendClubMemberListRequest(int clubNumber)
{
    SendService(Service::ClubMemberList, Join(clubNumber));
}

void SendClubStatusMemo(const QString& memberId, const QString& memo)
{
    SendService(Service::ClubStatusMemo, Join(memberId, FreeText(memo)));
}

void SendClubChatState(const QString& memberId, int state)
{
    SendService(Service::ClubChatState, Join(memberId, state));
}

void SendClubChat(int clubNumber, const QString& text)
{
    SendService(Service::ClubChat, Join(clubNumber, FreeText(text)));
}

void SendClubMemoToAll(int clubNumber, const QString& memoText)
{
    SendService(Service::ClubMemoToAll, Join(clubNumber, FreeText(memoText)));
}

void SendGroupListRequest()
{
    SendService(Service::GroupList, QString());
}

void SendAddBlackList(const QString& userId, int alarm, const QString& memo)
{
    SendService(Service::AddBlackList, Join(FreeText(userId), alarm, FreeText(memo)));
}

void SendChangeBlackList(const QString& userId, int alarm, const QString& memo)
{
    SendService(Service::ChangeBlackList, Join(userId, alarm, FreeText(memo)));
}

void SendDeleteBlackList(const QString& userId)
{
    SendService(Service::DeleteBlackList, Join(userId));
}

void SendBlackListRequest()
{
    SendService(Service::BlackList, QString());
}

void SendBlackListRefusal(const QString& senderId)
{
    // The second field is the constant 1, so sender abc gives |abc|1|.
    SendService(Service::BlackListRefusal, Join(senderId, 1));
}

void SendChatBan(const QString& userId, int minutes)
{
    SendService(Service::ChatBan, Join(userId, minutes));
}

void SendChatBanListRequest(WindowHandle listWindow, int listKind)
{
    // Goes past SendService, which would fix the routing value at 0: the echoed handle is what
    // leads the reply back to the window that asked. The handle is 32 bits wide, as is the Route
    // field of a received frame, so it fits on the way back.
    MainFrameWriter().Send(listWindow, Major::Service, Service::ChatBanList, Join(listKind));
}

void SendOneLineRestriction(const QString& userId, int seconds)
{
    SendService(Service::OneLineRestriction, Join(userId, seconds));
}

void SendPointTransfer(const QString& targetId, int amount)
{
    SendService(Service::PointTransfer, Join(targetId, amount));
}

void SendHallListRequest()
{
    // The hall list has a major code of its own, so none of the three helpers fits.
    MainFrameWriter().Send(NoRoute, Major::HallList, HallList::Request, QString());
}

void SendJoinChatChannel(int channel)
{
    SendChannel(ChatChannel::Join, Join(channel));
}

void SendLeaveChatChannel(int channel)
{
    SendChannel(ChatChannel::Leave, Join(channel));
}

void SendChannelChat(int channel, const QString& text)
{
    SendChannel(ChatChannel::Chat, Join(channel, text));
}

void SendChannelOneLineMode(int channel, int seconds)
{
    SendChannel(ChatChannel::OneLineMode, Join(channel, seconds));
}
