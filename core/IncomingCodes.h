/*
 * Names the numbers by which received messages and deliveries to windows are told apart. Incoming
 * groups the message codes by kind, and a number has a meaning only within its group: 1 is
 * HelloAccepted, LoginReply, HallEntered or Record, depending on the namespace. The message codes
 * have to equal what the server sends, so they cannot be renumbered on this side alone. DataCode
 * stands outside Incoming and holds plain int values for the windows.
 */
#pragma once

#include <QtGlobal>

// Codes of the messages the client receives, where they differ in meaning
// from the request codes of Protocol.h, and the data codes of delivery to
// windows.
namespace Incoming {

namespace Connection {
constexpr qint32 HelloAccepted = 1;
constexpr qint32 FtpInfo = 2;
constexpr qint32 ServerNotice = 4;
} // namespace Connection

namespace Service {
// The numbers have gaps, such as 2, 13 and 17, so a code cannot be worked out from its place in
// the list.
constexpr qint32 LoginReply = 1;
constexpr qint32 ForcedLoginReply = 3;
constexpr qint32 MemoList = 4;
constexpr qint32 MemoSent = 5;
constexpr qint32 MemoArrived = 6;
constexpr qint32 FriendAdded = 7;
constexpr qint32 FriendChanged = 8;
constexpr qint32 FriendDeleted = 9;
constexpr qint32 FriendList = 10;
constexpr qint32 FriendConnected = 11;
constexpr qint32 SearchResult = 12;
constexpr qint32 UserLine = 14;
constexpr qint32 OperatorCallAnswer = 15;
constexpr qint32 OperatorCallReceived = 16;
constexpr qint32 RoomInvitation = 19;
constexpr qint32 Broadcast = 28;
constexpr qint32 SearchByModeResult = 29;
constexpr qint32 MailAddress = 30;
constexpr qint32 TotalUsers = 31;
constexpr qint32 ClubMemberList = 35;
constexpr qint32 ClubChatLine = 38;
constexpr qint32 ClubMemoSent = 39;
constexpr qint32 GroupList = 40;
constexpr qint32 TotalCount = 41;
// The four black list codes run in the order of the friend codes 7 to 10, each 35 higher: added,
// changed, deleted, list.
constexpr qint32 BlackListAdded = 42;
constexpr qint32 BlackListChanged = 43;
constexpr qint32 BlackListDeleted = 44;
constexpr qint32 BlackList = 45;
constexpr qint32 RefusesToReceive = 46;
constexpr qint32 ChatBanList = 49;
constexpr qint32 PointTransferResult = 51;
} // namespace Service

namespace HallList {
constexpr qint32 List = 1;
} // namespace HallList

namespace Channel {
constexpr qint32 Message1 = 2;
// The digits in these names do not follow the codes: Message4 is 3 and Message2 is 4.
constexpr qint32 Message4 = 3;
constexpr qint32 Message2 = 4;
constexpr qint32 ChatLine = 6;
constexpr qint32 Message7 = 7;
constexpr qint32 OneLineMode = 8;
} // namespace Channel

namespace Room {
constexpr qint32 HallEntered = 1;
constexpr qint32 HallUserList = 3;
constexpr qint32 UserChanged = 4;
constexpr qint32 UserLeft = 5;
constexpr qint32 RoomList = 6;
constexpr qint32 RoomCreated = 7;
constexpr qint32 EnterRoom = 8;
constexpr qint32 LeaveRoom = 9;
constexpr qint32 Conditions = 11;
constexpr qint32 NegotiationOpened = 12;
constexpr qint32 ConditionsAnswer = 13;
constexpr qint32 MatchResult = 14;
constexpr qint32 GameOffer = 16;
constexpr qint32 ThankPoints = 19;
constexpr qint32 GameHeader = 20;
constexpr qint32 MoveList = 21;
constexpr qint32 RoomState = 22;
constexpr qint32 SeatState = 23;
constexpr qint32 InviteList = 24;
// Codes 25 to 27 repeat the steps of 11 to 13 for a room, each 14 higher.
constexpr qint32 RoomConditions = 25;
constexpr qint32 RoomNegotiationOpened = 26;
constexpr qint32 RoomConditionsAnswer = 27;
constexpr qint32 RematchOffer = 30;
constexpr qint32 RematchAnswer = 31;
constexpr qint32 ChatRestriction = 58;
// The codes for a room's life are not together: creation is 7, change and removal are 76 and 77.
constexpr qint32 RoomChanged = 76;
constexpr qint32 RoomRemoved = 77;
constexpr qint32 VoiceLecture = 79;
constexpr qint32 TeachingRating = 81;
constexpr qint32 RankRecognitionResult = 82;
constexpr qint32 RankRecognition = 84;
// An upper bound rather than a message: the highest code named above is 84.
constexpr qint32 LastMinor = 94;
} // namespace Room

namespace UserInfo {
constexpr qint32 Record = 1;
constexpr qint32 Profile = 2;
constexpr qint32 OwnInfoChanged = 3;
constexpr qint32 Avatar = 4;
constexpr qint32 RankingPage = 6;
constexpr qint32 GreetingMacros = 9;
constexpr qint32 PointRankingPage = 10;
constexpr qint32 BettingStatus = 11;
constexpr qint32 RecordReset = 13;
constexpr qint32 ChatMacros = 16;
constexpr qint32 Bettors = 17;
} // namespace UserInfo

} // namespace Incoming

// Data codes of delivery beyond the reply's own minor.
namespace DataCode {
constexpr int Negotiation = 12;
// The same number as Room::MatchResult, so the value alone does not tell the two apart.
constexpr int NegotiationChat = 14;
// Equals Room::RoomConditionsAnswer, not RoomNegotiationOpened, which is 26; Negotiation above
// does equal Room::NegotiationOpened.
constexpr int RoomNegotiation = 27;
// From here on the codes lie above Room::LastMinor, clear of the message codes in this header.
constexpr int UserRecordPopup = 701;
constexpr int Notice = 777;
constexpr int Restore = 911;
constexpr int Close = 999;

// Word parameters of the negotiation code.
constexpr int Proposal = 1;
constexpr int Answer = 2;
} // namespace DataCode
