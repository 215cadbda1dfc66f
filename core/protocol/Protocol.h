#pragma once

#include <QtGlobal>

// Message codes of the game-server protocol. A code is (major, minor); room
// messages take their major from the room kind (RoomKindToMajor).
namespace Protocol {

// Status of every frame the client sends; in replies 1 means success.
constexpr qint32 StatusOk = 1;

// Page size of the list requests.
constexpr int PageSize = 50;

namespace Major {
constexpr qint32 Connection = 0;
constexpr qint32 Service = 1;
constexpr qint32 HallList = 2;
constexpr qint32 ChatChannel = 3;
constexpr qint32 RoomKind3 = 4;
constexpr qint32 RoomKind2 = 5;
constexpr qint32 Gibo = 6;
constexpr qint32 UserInfo = 7;
constexpr qint32 RoomKind4 = 8;
constexpr qint32 RoomKind5And6 = 9;
// The room majors share their minors: a room message is the same under each.
constexpr qint32 RoomMajors[] = {RoomKind3, RoomKind2, RoomKind4, RoomKind5And6};
} // namespace Major

// Minors of major 0.
namespace Connection {
constexpr qint32 VersionCheck = 1;
constexpr qint32 FtpInfo = 2;
constexpr qint32 KeepAlive = 3;
} // namespace Connection

// Minors of major 1.
namespace Service {
constexpr qint32 Login = 1;
constexpr qint32 ForceDisconnect = 3;
constexpr qint32 MemoList = 4;
constexpr qint32 Memo = 5;
constexpr qint32 AddFriend = 7;
constexpr qint32 ChangeFriend = 8;
constexpr qint32 DeleteFriend = 9;
constexpr qint32 FriendList = 10;
constexpr qint32 UserSearch = 12;
constexpr qint32 UserMessage = 13;
constexpr qint32 OperatorCall = 15;
constexpr qint32 OperatorCallAnswer = 16;
constexpr qint32 UserOptions = 17;
constexpr qint32 Invitation = 18;
constexpr qint32 Broadcast = 27;
constexpr qint32 UserSearchByMode = 29;
constexpr qint32 MailAddress = 30;
constexpr qint32 TotalUsers = 31;
constexpr qint32 ClubMemberList = 35;
constexpr qint32 ClubStatusMemo = 36;
constexpr qint32 ClubChatState = 37;
constexpr qint32 ClubChat = 38;
constexpr qint32 ClubMemoToAll = 39;
constexpr qint32 GroupList = 40;
constexpr qint32 AddBlackList = 42;
constexpr qint32 ChangeBlackList = 43;
constexpr qint32 DeleteBlackList = 44;
constexpr qint32 BlackList = 45;
constexpr qint32 BlackListRefusal = 46;
constexpr qint32 ChatBan = 48;
constexpr qint32 ChatBanList = 49;
constexpr qint32 OneLineRestriction = 50;
constexpr qint32 PointTransfer = 51;
} // namespace Service

// Minors of major 2.
namespace HallList {
constexpr qint32 Request = 1;
} // namespace HallList

// Minors of major 3. A hall's channel is the hall number plus ChannelOffset,
// and only halls FirstChannelHall to LastChannelHall have one.
namespace ChatChannel {
constexpr qint32 Join = 1;
constexpr qint32 Leave = 3;
constexpr qint32 Chat = 5;
constexpr qint32 OneLineMode = 8;
constexpr int ChannelOffset = 500;
constexpr int FirstChannelHall = 2;
constexpr int LastChannelHall = 499;
} // namespace ChatChannel

// Minors of the room messages (major from the room kind).
namespace Room {
constexpr qint32 EnterHall = 1;
constexpr qint32 LeaveHall = 2;
constexpr qint32 HallUserList = 3;
constexpr qint32 WaitingStatus = 4;
constexpr qint32 LeaveWaitingList = 5;
constexpr qint32 RoomList = 6;
constexpr qint32 CreateRoom = 7;
constexpr qint32 EnterRoom = 8;
constexpr qint32 LeaveRoom = 9;
constexpr qint32 RoomChat = 10;
constexpr qint32 MatchConditions = 11;
constexpr qint32 MatchConditionsAnswer = 13;
constexpr qint32 MatchRequest = 14;
constexpr qint32 MatchAnswer = 16;
constexpr qint32 CountMarks = 18;
constexpr qint32 ThankPoints = 19;
constexpr qint32 GameHeader = 20;
constexpr qint32 MoveList = 21;
constexpr qint32 RoomState = 22;
constexpr qint32 SeatState = 23;
constexpr qint32 InviteList = 24;
constexpr qint32 RoomMatchConditions = 25;
constexpr qint32 RoomMatchConditionsAnswer = 27;
constexpr qint32 RelayGame = 28;
constexpr qint32 LoadGibo = 29;
constexpr qint32 RematchOffer = 30;
constexpr qint32 RematchAnswer = 31;
constexpr qint32 Move = 32;
constexpr qint32 UndoRequest = 33;
constexpr qint32 UndoAnswer = 34;
constexpr qint32 PauseRequest = 35;
constexpr qint32 PauseAnswer = 36;
constexpr qint32 CountRequest = 37;
constexpr qint32 CountAnswer = 38;
constexpr qint32 CancelGameRequest = 39;
constexpr qint32 CancelGameAnswer = 40;
constexpr qint32 TimeLoss = 41;
constexpr qint32 Resign = 42;
constexpr qint32 ResumeRequest = 43;
constexpr qint32 ResumeAnswer = 44;
constexpr qint32 ContinuePlayRequest = 47;
constexpr qint32 ContinuePlayAnswer = 48;
constexpr qint32 AbsenceWinClaim = 49;
constexpr qint32 DeadStones = 50;
constexpr qint32 DeadStonesAnswer = 51;
constexpr qint32 SekiPoints = 52;
constexpr qint32 SekiAnswer = 53;
constexpr qint32 CountResultAnswer = 55;
constexpr qint32 Judgment = 56;
constexpr qint32 RoomChatRestriction = 58;
constexpr qint32 RoomChatBan = 59;
constexpr qint32 ReviewRequest = 60;
constexpr qint32 ReviewAnswer = 61;
constexpr qint32 ReviewNext = 62;
constexpr qint32 ReviewPrevious = 63;
constexpr qint32 ReviewRedraw = 64;
constexpr qint32 ReviewStone = 65;
constexpr qint32 ReviewGoTo = 66;
constexpr qint32 ReviewHostChange = 67;
constexpr qint32 ReviewEnd = 68;
constexpr qint32 ReviewStateRequest = 69;
constexpr qint32 Bet = 70;
constexpr qint32 LectureBoardMode = 79;
constexpr qint32 TeachingRating = 81;
constexpr qint32 RankRecognition = 82;
constexpr qint32 KeepRoom = 85;
constexpr qint32 ReleaseRoom = 86;
constexpr qint32 EngineCountResult = 88;
constexpr qint32 FinalCountAnswer = 89;
constexpr qint32 RemainingTime = 90;
constexpr qint32 SeatAction = 91;
constexpr qint32 BlackboardText = 92;
constexpr qint32 RoomChange = 93;
constexpr qint32 JumpChoice = 94;
constexpr qint32 CountFigures = 54;
constexpr qint32 RankRecognitionOffer = 84;

// The fixed third field of the room-state request.
inline constexpr const char* RoomStateTag = "POM";
} // namespace Room

// Minors of major 6.
namespace Gibo {
constexpr qint32 List = 1;
constexpr qint32 Search = 2;
constexpr qint32 Request = 3;
constexpr qint32 Rejudge = 5;
constexpr qint32 Restore = 6;
} // namespace Gibo

// Minors of major 7.
namespace UserInfo {
constexpr qint32 Info = 1;
constexpr qint32 Profile = 2;
constexpr qint32 MemberUpdate = 3;
constexpr qint32 Avatar = 4;
constexpr qint32 AvatarChange = 5;
constexpr qint32 RankList = 6;
constexpr qint32 GreetingMacros = 8;
constexpr qint32 GreetingMacrosRequest = 9;
constexpr qint32 PointRankList = 10;
constexpr qint32 BettingStatus = 11;
constexpr qint32 RecordReset = 13;
constexpr qint32 ChatMacros = 15;
constexpr qint32 ChatMacrosRequest = 16;
constexpr qint32 BettorList = 17;
} // namespace UserInfo

// Room kinds that map to a room major; any other kind maps to major 0.
constexpr qint32 RoomKindToMajor(qint64 roomKind)
{
    switch (roomKind) {
    case 2:
        return Major::RoomKind2;
    case 3:
        return Major::RoomKind3;
    case 4:
        return Major::RoomKind4;
    case 5:
    case 6:
        return Major::RoomKind5And6;
    default:
        return Major::Connection;
    }
}

// Second-table text shown when an invitation is refused during a match or
// betting game.
constexpr int InvitationRefusedText2 = 133;
// Site and member type of the restricted accounts that may not read memos.
constexpr int RestrictedMemoSite = 11;
constexpr int RestrictedMemberType = 3;

} // namespace Protocol

// Codes of the messages the client receives, where they differ in meaning
// from the request codes above, and the data codes of delivery to
// windows.
namespace Incoming {

namespace Connection {
constexpr qint32 HelloAccepted = 1;
constexpr qint32 FtpInfo = 2;
constexpr qint32 ServerNotice = 4;
} // namespace Connection

namespace Service {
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
constexpr qint32 RoomConditions = 25;
constexpr qint32 RoomNegotiationOpened = 26;
constexpr qint32 RoomConditionsAnswer = 27;
constexpr qint32 RematchOffer = 30;
constexpr qint32 RematchAnswer = 31;
constexpr qint32 ChatRestriction = 58;
constexpr qint32 RoomChanged = 76;
constexpr qint32 RoomRemoved = 77;
constexpr qint32 VoiceLecture = 79;
constexpr qint32 TeachingRating = 81;
constexpr qint32 RankRecognitionResult = 82;
constexpr qint32 RankRecognition = 84;
constexpr qint32 LastMinor = 94;
// The events inside a room (entry and leaving, chat, moves, clocks, counting,
// observers, results and the rest), routed to the room by its key.
constexpr qint32 RoomEvents[] = {8,  9,  10, 18, 28, 29, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42,
                                 43, 44, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 58, 59, 60, 61, 62,
                                 63, 64, 65, 66, 67, 68, 69, 70, 72, 88, 89, 91, 92, 93, 94};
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
constexpr int NegotiationChat = 14;
constexpr int RoomNegotiation = 27;
constexpr int UserRecordPopup = 701;
constexpr int Notice = 777;
constexpr int Restore = 911;
constexpr int Close = 999;

// Word parameters of the negotiation code.
constexpr int Proposal = 1;
constexpr int Answer = 2;
} // namespace DataCode
