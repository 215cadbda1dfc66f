/*
 * Checks, byte for byte, the frames that the Send functions put on the line. Tables pair a call
 * with the frames it must produce; the _data functions make a test row of each entry, and the call
 * then runs through the shared frame writer over a real connection to a local TestServer. A marker
 * frame follows each call, so missing and surplus frames are both noticed. Calls that must be held
 * back are recognised by what the writer's two handlers put into m_shown. Connection and handlers
 * are set once in initTestCase() and taken back in cleanupTestCase().
 */
#include "../TestClientState.h"
#include "Catalogue.h"
#include "Sites.h"
#include "TestServer.h"
#include "dispatch/DispatchHelpers.h"
#include "net/FrameWriter.h"
#include "net/TComm.h"
#include "protocol/Builders.h"

#include <QSignalSpy>
#include <QTest>
#include <functional>

namespace {

// A frame as it must arrive: the length is the byte count of the body as
// written here (Korean text spelled out in CP949 bytes).
QByteArray wire(qint64 route, int major, int minor, const QByteArray& body)
{
    // ESC TAB opens the frame and ESC LF ends it; the header between them is route, length, major,
    // minor and a constant 1. The body |140| with route 0, major 0 and minor 3 gives
    // 0/5/0/3/1/|140|. The length counts bytes, so |안녕|pw| has length 9 although it is seven
    // characters long.
    return "\x1b\t" + QByteArray::number(route) + '/' + QByteArray::number(body.size()) + '/' +
           QByteArray::number(major) + '/' + QByteArray::number(minor) + "/1/" + body + "\x1b\n";
}

// What a row expects besides its frames.
enum class Shown
{
    // Neither handler may have been called.
    Nothing,
    // The notice handler got message 133 and no frame went out.
    Notice,
    // The members-only handler was called in place of sending the frame.
    MembersOnly
};

// One row of builders(). An empty frame list means that the call must send nothing, and several
// frames must arrive in the order listed. A row that leaves out the last member also checks that
// no notice appeared.
struct Case
{
    const char* name;
    // Runs when the row is tested, not when the table is built. It may change global state such as
    // SiteName, provided it puts the old value back before it returns.
    std::function<void()> send;
    QList<QByteArray> frames;
    Shown shown = Shown::Nothing;
};

const QString Korean = QString::fromUtf8("안녕");
// The same two characters as four bytes. They are spelled out instead of encoded, so that a fault
// in the encoding cannot hide by appearing on both sides of the comparison.
const QByteArray KoreanBytes = "\xbe\xc8\xb3\xe7";
// ESC has to be dropped from typed text, because ESC LF in a body would end the frame early and
// the rest would be read as another one. Only the ESC itself goes: the memo "a", ESC, LF,
// 0/0/2/1/1/, ESC, "b" arrives with everything else still in place.
const QString Esc = QString(QChar(27));

QList<Case> connectionCases()
{
    // Apart from the chat ban list with its route 1234, these frames have route 0. The keep-alive
    // row expects 140 for a timer of 120000 ms, 20 seconds more than the timer itself. The hall
    // list is written out as a whole frame instead of through wire(), so the frame layout is also
    // checked against a plain literal with an empty body of length 0.
    return {
        {"version check",
         [] { SendVersionCheck("QUIBBADUK_VERSION_3.66", "3.66", "kim"); },
         {wire(0, 0, 1, "|QUIBBADUK_VERSION_3.66|quibbaduk-3.66|kim|")}},
        {"ftp info", [] { SendFtpInfoRequest(); }, {wire(0, 0, 2, "")}},
        {"keep-alive of the 120 s timer",
         [] { SendKeepAlive(KeepAliveSeconds(120000)); },
         {wire(0, 0, 3, "|140|")}},
        {"login", [] { SendLogin("kim", "pw"); }, {wire(0, 1, 1, "|kim|pw|")}},
        {"login with korean id",
         [] { SendLogin(Korean, "pw"); },
         {wire(0, 1, 1, "|" + KoreanBytes + "|pw|")}},
        {"force disconnect", [] { SendForceDisconnect("lee"); }, {wire(0, 1, 3, "|lee|")}},
        {"memo list", [] { SendMemoListRequest(3); }, {wire(0, 1, 4, "")}},
        {"memo list, restricted account on site 11",
         [] {
             // SiteName is global and is read during the call, so it is switched just around it.
             // If it were not put back, the rows that follow would run for the wrong site.
             SiteName = "quibjapan";
             SendMemoListRequest(3);
             SiteName = "quibbaduk";
         },
         {},
         Shown::MembersOnly},
        {"memo list, ordinary account on site 11",
         [] {
             // Account type 1 gets its list on this site, whereas type 3 is refused in the row
             // before. On quibbaduk type 3 is served as well, so the refusal needs both the site
             // and the type.
             SiteName = "quibjapan";
             SendMemoListRequest(1);
             SiteName = "quibbaduk";
         },
         {wire(0, 1, 4, "")}},
        {"memo", [] { SendMemo("lee", Korean); }, {wire(0, 1, 5, "|lee|" + KoreanBytes + "|")}},
        {"memo carrying ESC",
         [] { SendMemo("lee", "a" + Esc + "\n0/0/2/1/1/" + Esc + "b"); },
         {wire(0, 1, 5, "|lee|a\n0/0/2/1/1/b|")}},
        {"add friend, empty memo",
         [] { SendAddFriend("lee", 0, ""); },
         {wire(0, 1, 7, "|lee|0||")}},
        {"change friend", [] { SendChangeFriend("lee", 1, "go"); }, {wire(0, 1, 8, "|lee|1|go|")}},
        {"delete friend", [] { SendDeleteFriend("lee"); }, {wire(0, 1, 9, "|lee|")}},
        {"friend list", [] { SendFriendListRequest(); }, {wire(0, 1, 10, "")}},
        {"user search", [] { SendUserSearch("park"); }, {wire(0, 1, 12, "|park|")}},
        {"user message",
         [] { SendUserMessage("park", "1hello"); },
         {wire(0, 1, 13, "|park|1hello|")}},
        {"operator call from a room",
         [] { SendOperatorCall(3, 15, "pw", "krHelp\r\nwhy", 1); },
         {wire(0, 1, 15, "|3|15|pw|krHelp\r\nwhy|1|")}},
        {"operator call without a room",
         [] { SendOperatorCall(0, 0, "", "krwhy", 0); },
         {wire(0, 1, 15, "|0|0||krwhy|0|")}},
        {"operator call answer",
         [] { SendOperatorCallAnswer("wait", "kim"); },
         {wire(0, 1, 16, "|0|wait|kim|")}},
        {"user options", [] { SendUserOptions(5); }, {wire(0, 1, 17, "|5|")}},
        {"invitation",
         [] { SendInvitation(3, 15, "", "lee", "come", "111111"); },
         {wire(0, 1, 18, "|3|15||lee|come|111111|")}},
        {"invitation during a match game",
         [] {
             // A state of its own, so that the flag does not reach other rows. The check for a
             // running match game sits in DispatchHelpers::Invite, which is why this row does not
             // call SendInvitation like the one before: the invitation is dropped and the member
             // sees a notice instead.
             ClientState playing;
             playing.MatchGameFlag = 1;
             DispatchHelpers::Invite(playing, 3, 15, "", "lee", "come", "111111");
         },
         {},
         Shown::Notice},
        {"broadcast", [] { SendBroadcast("8khello"); }, {wire(0, 1, 27, "|8khello|")}},
        {"teaching masters", [] { SendUserSearchByMode(1); }, {wire(0, 1, 29, "|1|")}},
        {"search by english name",
         [] { SendUserSearchByMode(2, "Kim"); },
         {wire(0, 1, 29, "|2|Kim|")}},
        {"mail address", [] { SendMailAddressRequest("lee"); }, {wire(0, 1, 30, "|lee|")}},
        {"total users", [] { SendTotalUsersRequest(); }, {wire(0, 1, 31, "")}},
        {"club members", [] { SendClubMemberListRequest(12); }, {wire(0, 1, 35, "|12|")}},
        {"club status memo",
         [] { SendClubStatusMemo("kim", "busy"); },
         {wire(0, 1, 36, "|kim|busy|")}},
        {"club chat state", [] { SendClubChatState("kim", 0); }, {wire(0, 1, 37, "|kim|0|")}},
        {"club chat", [] { SendClubChat(12, "hi there"); }, {wire(0, 1, 38, "|12|hi there|")}},
        {"club memo to all", [] { SendClubMemoToAll(12, "meet"); }, {wire(0, 1, 39, "|12|meet|")}},
        {"group list", [] { SendGroupListRequest(); }, {wire(0, 1, 40, "")}},
        {"add blacklist",
         [] { SendAddBlackList("bad", 0, "rude"); },
         {wire(0, 1, 42, "|bad|0|rude|")}},
        {"change blacklist",
         [] { SendChangeBlackList("bad", 1, ""); },
         {wire(0, 1, 43, "|bad|1||")}},
        {"delete blacklist", [] { SendDeleteBlackList("bad"); }, {wire(0, 1, 44, "|bad|")}},
        {"blacklist", [] { SendBlackListRequest(); }, {wire(0, 1, 45, "")}},
        {"blacklist refusal", [] { SendBlackListRefusal("bad"); }, {wire(0, 1, 46, "|bad|1|")}},
        {"chat ban", [] { SendChatBan("bad", 30); }, {wire(0, 1, 48, "|bad|30|")}},
        {"chat ban list", [] { SendChatBanListRequest(1234, 2); }, {wire(1234, 1, 49, "|2|")}},
        {"one-line restriction",
         [] { SendOneLineRestriction("bad", 0); },
         {wire(0, 1, 50, "|bad|0|")}},
        {"point transfer", [] { SendPointTransfer("lee", 500); }, {wire(0, 1, 51, "|lee|500|")}},
        {"hall list", [] { SendHallListRequest(); }, {QByteArray("\x1b\t0/0/2/1/1/\x1b\n")}},
        {"join channel", [] { SendJoinChatChannel(503); }, {wire(0, 3, 1, "|503|")}},
        {"leave channel", [] { SendLeaveChatChannel(503); }, {wire(0, 3, 3, "|503|")}},
        {"channel chat with colour",
         [] { SendChannelChat(503, Korean + "|000080"); },
         {wire(0, 3, 5, "|503|" + KoreanBytes + "|000080|")}},
        {"channel one-line mode",
         [] { SendChannelOneLineMode(503, 10); },
         {wire(0, 3, 8, "|503|10|")}},
    };
}

// Conditions shared by the four match messages, whose bodies differ only in what stands between
// the password and the rank code. An offer has the bet points there (0), an answer puts its result
// in front of them (2|0), and the room forms put the room number behind them (0|15, or 1|0|15 for
// the answer). The 1 in front of the title is not set here.
MatchConditions sampleConditions()
{
    MatchConditions c;
    c.hall = 3;
    c.opponentId = "lee";
    c.opponentName = "Lee";
    c.colour = 1;
    c.handicap = 0;
    c.komi = "6.5";
    c.mainTime = 1800;
    c.byoYomiSeconds = 30;
    c.byoYomiPeriods = 3;
    c.title = "game";
    // Left empty, like the handicap placement below, to show that an empty value keeps its place
    // as || and does not move the fields after it.
    c.password = "";
    c.betPoints = 0;
    c.rankCode = "R";
    c.gameClass = "G";
    c.roomTypeCode = "111111";
    // Has the opposite sign to komi, so that the two cannot be swapped unnoticed.
    c.komiGiven = "-6.5";
    c.handicapPlacement = "";
    return c;
}

// Hall 3, room 15; room kind 2 gives major 5.
QList<Case> roomCases()
{
    // The room kind selects the major: 2 gives 5, 3 gives 4, 4 gives 8, and 5 and 6 both give 9.
    // Kind 7 has no major of its own and goes out under 0. Creating a room repeats the major
    // inside the body, after the hall. The user, room and invite lists add a 50 that the caller
    // does not pass. The seat state request has no closing bar, and the relay game and the loaded
    // record send the caller's text with its own bars, so the bodies do not all end alike.
    return {
        {"enter hall", [] { SendEnterHall(2, 3); }, {wire(0, 5, 1, "|3|")}},
        {"enter hall of kind 3", [] { SendEnterHall(3, 3); }, {wire(0, 4, 1, "|3|")}},
        {"enter hall of kind 4", [] { SendEnterHall(4, 3); }, {wire(0, 8, 1, "|3|")}},
        {"enter hall of kind 5", [] { SendEnterHall(5, 3); }, {wire(0, 9, 1, "|3|")}},
        {"enter hall of kind 6", [] { SendEnterHall(6, 3); }, {wire(0, 9, 1, "|3|")}},
        {"enter hall of kind 7 goes under major 0",
         [] { SendEnterHall(7, 3); },
         {wire(0, 0, 1, "|3|")}},
        {"leave hall", [] { SendLeaveHall(2, 3); }, {wire(0, 5, 2, "|3|")}},
        {"hall users", [] { SendHallUserListRequest(2, 3); }, {wire(0, 5, 3, "|3|50|")}},
        {"waiting status",
         [] { SendWaitingStatus(2, 3, "No-" + Korean); },
         {wire(0, 5, 4, "|3|No-" + KoreanBytes + "||")}},
        {"leave waiting list", [] { SendLeaveWaitingList(2, 3); }, {wire(0, 5, 5, "|3|")}},
        {"room list", [] { SendRoomListRequest(77, 2, 3); }, {wire(77, 5, 6, "|3|50|")}},
        {"create room repeats the major",
         [] { SendCreateRoom(0, 3, 3, "t", "", "111111", 0); },
         {wire(0, 4, 7, "|3|4|t||111111|0|")}},
        {"create teaching room",
         [] { SendCreateRoom(0, 2, 3, "t", "pw", "213111", -100); },
         {wire(0, 5, 7, "|3|5|t|pw|213111|-100|")}},
        {"enter room", [] { SendEnterRoom(1001, 2, 3, 15, ""); }, {wire(1001, 5, 8, "|3|15||")}},
        {"leave room", [] { SendLeaveRoom(2, 3, 15); }, {wire(0, 5, 9, "|3|15|")}},
        {"room chat",
         [] { SendRoomChat(2, 3, 15, "00" + Korean); },
         {wire(0, 5, 10, "|3|15|00" + KoreanBytes + "|")}},
        {"room chat carrying ESC",
         [] { SendRoomChat(2, 3, 15, "00x" + Esc + "\n" + Esc + "\t0/0/2/1/1/"); },
         {wire(0, 5, 10, "|3|15|00x\n\t0/0/2/1/1/|")}},
        {"board chat", [] { SendBoardChat(4, 2, 3, 15, "00hi"); }, {wire(4, 5, 10, "|3|15|00hi|")}},
        {"game header",
         [] { SendGameHeaderRequest(1001, 2, 3, 15); },
         {wire(1001, 5, 20, "|3|15|")}},
        {"move list from the teaching room",
         [] { SendMoveListRequest(15, 2, 3, 15); },
         {wire(15, 5, 21, "|3|15|")}},
        {"room state",
         [] { SendRoomStateRequest(1001, 2, 3, 7); },
         {wire(1001, 5, 22, "|3|7|POM|")}},
        {"seat state has no closing bar",
         [] { SendSeatStateRequest(1001, 2, 3, 12); },
         {QByteArray("\x1b\t1001/5/5/23/1/|3|12\x1b\n")}},
        {"invite list", [] { SendInviteListRequest(1002, 2, 3); }, {wire(1002, 5, 24, "|3|50|")}},
        {"match request for a new game",
         [] { SendMatchRequest(2, 3, "lee", -1); },
         {wire(0, 5, 14, "|3|lee|-1|")}},
        {"match answer for a withdrawn offer",
         [] { SendMatchAnswer(2, 3, "lee", -3, -3); },
         {wire(0, 5, 16, "|3|lee|-3|-3|")}},
        {"match conditions",
         [] { SendMatchConditions(2, sampleConditions()); },
         {wire(0, 5, 11, "|3|lee|Lee|1|0|6.5|1800|30|3|1|game||0|R|G|111111|-6.5||")}},
        {"match conditions answer",
         [] { SendMatchConditionsAnswer(2, sampleConditions(), 2); },
         {wire(0, 5, 13, "|3|lee|Lee|1|0|6.5|1800|30|3|1|game||2|0|R|G|111111|-6.5||")}},
        {"room match conditions",
         [] { SendRoomMatchConditions(2, sampleConditions(), 15); },
         {wire(0, 5, 25, "|3|lee|Lee|1|0|6.5|1800|30|3|1|game||0|15|R|G|111111|-6.5||")}},
        {"room match conditions answer",
         [] { SendRoomMatchConditionsAnswer(2, sampleConditions(), 1, 15); },
         {wire(0, 5, 27, "|3|lee|Lee|1|0|6.5|1800|30|3|1|game||1|0|15|R|G|111111|-6.5||")}},
        {"rematch offer",
         [] { SendRematchOffer(2, 3, "lee", 15); },
         {wire(0, 5, 30, "|3|lee|15|")}},
        {"rematch answer",
         [] { SendRematchAnswer(2, 3, "lee", 0, 15); },
         {wire(0, 5, 31, "|3|lee|0|15|")}},
        {"relay game joins two texts",
         [] { SendRelayGame(2, "|3|15|lee|", "a|b|12|"); },
         {wire(0, 5, 28, "|3|15|lee|a|b|12|")}},
        {"load record sends the text as it is",
         [] { SendLoadGibo(2, "|3|15(;FF[4])"); },
         {wire(0, 5, 29, "|3|15(;FF[4])")}},
    };
}

// Hall 3, room 15 of kind 2: in-game messages are routed by the room.
QList<Case> playCases()
{
    // Moves, counting and review carry the room number 15 as route. Undo, pause, resume, thank
    // points, ratings, judgment, chat limits and keeping or releasing a room go out with route 0
    // and name the room, if at all, only in the body. SendBet takes the hall before the kind, the
    // reverse of SendMove: (3, 2, 15) must give major 5 and hall 3. Stone lists bring their own
    // leading bar, so "|2|aaBbbB" follows |3|15 directly. Count results keep the bars inside them,
    // since these separate fields.
    return {
        {"move",
         [] { SendMove(2, 3, 15, "B[pd]", "BL[596]"); },
         {QByteArray("\x1b\t15/20/5/32/1/|3|15|B[pd]|BL[596]|\x1b\n")}},
        {"pass from the teaching room",
         [] { SendMove(2, 3, 15, "W[tt]", "WL[3600]"); },
         {wire(15, 5, 32, "|3|15|W[tt]|WL[3600]|")}},
        {"undo request", [] { SendUndoRequest(2, 3, 15); }, {wire(0, 5, 33, "|3|15|")}},
        {"undo answer", [] { SendUndoAnswer(2, 3, 15, 1); }, {wire(0, 5, 34, "|3|15|1|")}},
        {"pause request", [] { SendPauseRequest(2, 3, 15, 0); }, {wire(0, 5, 35, "|3|15|0|")}},
        {"pause answer", [] { SendPauseAnswer(2, 3, 15, 0, 1); }, {wire(0, 5, 36, "|3|15|0|1|")}},
        {"resume request", [] { SendResumeRequest(2, 3, 15); }, {wire(0, 5, 43, "|3|15|0|")}},
        {"resume answer", [] { SendResumeAnswer(2, 3, 15, 0); }, {wire(0, 5, 44, "|3|15|0|")}},
        {"cancel request", [] { SendCancelGameRequest(2, 3, 15); }, {wire(15, 5, 39, "|3|15|")}},
        {"cancel answer", [] { SendCancelGameAnswer(2, 3, 15, 1); }, {wire(15, 5, 40, "|3|15|1|")}},
        {"time loss", [] { SendTimeLoss(2, 3, 15, 2); }, {wire(15, 5, 41, "|3|15|2|")}},
        {"resign", [] { SendResign(2, 3, 15); }, {wire(15, 5, 42, "|3|15|")}},
        {"absence win claim", [] { SendAbsenceWinClaim(2, 3, 15); }, {wire(15, 5, 49, "|3|15|1|")}},
        {"remaining time in byo-yomi",
         [] { SendRemainingTime(2, 3, 15, "-45"); },
         {wire(15, 5, 90, "|3|15|-45|")}},
        {"count request", [] { SendCountRequest(2, 3, 15); }, {wire(15, 5, 37, "|3|15|")}},
        {"count answer", [] { SendCountAnswer(2, 3, 15, 0); }, {wire(15, 5, 38, "|3|15|0|")}},
        {"continue play request",
         [] { SendContinuePlayRequest(2, 3, 15); },
         {wire(15, 5, 47, "|3|15|")}},
        {"continue play answer",
         [] { SendContinuePlayAnswer(2, 3, 15, 1); },
         {wire(15, 5, 48, "|3|15|1|")}},
        {"dead stones",
         [] { SendDeadStones(2, 3, 15, "|2|aaBbbB"); },
         {wire(15, 5, 50, "|3|15|2|aaBbbB")}},
        {"no dead stones from the teaching room",
         [] { SendDeadStones(2, 3, 15, "|0||"); },
         {wire(15, 5, 50, "|3|15|0||")}},
        {"dead stones answer",
         [] { SendDeadStonesAnswer(2, 3, 15, 1); },
         {wire(15, 5, 51, "|3|15|1|")}},
        {"seki points",
         [] { SendSekiPoints(2, 3, 15, "|1|cdW"); },
         {wire(15, 5, 52, "|3|15|1|cdW")}},
        {"seki answer", [] { SendSekiAnswer(2, 3, 15, 0); }, {wire(15, 5, 53, "|3|15|0|")}},
        {"count result answer",
         [] { SendCountResultAnswer(2, 3, 15, 1); },
         {wire(15, 5, 55, "|3|15|1|")}},
        {"count marks without dead stones and seki",
         [] {
             // Two calls in one row, so two frames are expected in this order. Each text already
             // has its bars and is added right after the room number.
             SendCountMarks(2, 3, 15, "|2|0|");
             SendCountMarks(2, 3, 15, "|4|0|");
         },
         {wire(15, 5, 18, "|3|15|2|0|"), wire(15, 5, 18, "|3|15|4|0|")}},
        {"engine count result",
         [] { SendEngineCountResult(2, 3, 15, "60|70|0120"); },
         {wire(15, 5, 88, "|3|15|60|70|0120|")}},
        {"final count answer",
         [] { SendFinalCountAnswer(2, 3, 15, 1, "B+|3.5"); },
         {wire(15, 5, 89, "|3|15|1|B+|3.5|")}},
        {"final count refused",
         [] { SendFinalCountAnswer(2, 3, 15, 0, ""); },
         {wire(15, 5, 89, "|3|15|0||")}},
        {"review request",
         [] { SendReviewRequest(2, 3, 15, "kim"); },
         {wire(15, 5, 60, "|3|15|kim|")}},
        {"review answer", [] { SendReviewAnswer(2, 3, 15, 1); }, {wire(15, 5, 61, "|3|15|1|")}},
        {"review next", [] { SendReviewNext(2, 3, 15); }, {wire(15, 5, 62, "|3|15|")}},
        {"review previous", [] { SendReviewPrevious(2, 3, 15); }, {wire(15, 5, 63, "|3|15|")}},
        {"review redraw", [] { SendReviewRedraw(2, 3, 15); }, {wire(15, 5, 64, "|3|15|")}},
        {"review stone",
         [] { SendReviewStone(2, 3, 15, "W[dd]"); },
         {wire(15, 5, 65, "|3|15|W[dd]|")}},
        {"review go to", [] { SendReviewGoTo(2, 3, 15, 1); }, {wire(15, 5, 66, "|3|15|1|")}},
        {"review host change",
         [] { SendReviewHostChange(2, 3, 15, 2, "lee"); },
         {wire(15, 5, 67, "|3|15|2|lee|")}},
        {"review end", [] { SendReviewEnd(2, 3, 15); }, {wire(15, 5, 68, "|3|15|")}},
        {"review state", [] { SendReviewStateRequest(2, 3, 15); }, {wire(15, 5, 69, "|3|15|")}},
        {"thank points, 64-bit",
         [] { SendThankPoints(2, 3, 15, "lee", Korean, "key", 5000000000LL); },
         {wire(0, 5, 19, "|3|15|lee|" + KoreanBytes + "|key|5000000000|")}},
        {"bet above 32 bits",
         [] { SendBet(3, 2, 15, 1, 3000000000LL); },
         {wire(15, 5, 70, "|3|15|1|3000000000|")}},
        {"jump choice", [] { SendJumpChoice(2, 3, 15, 2); }, {wire(15, 5, 94, "|3|15|2|")}},
        {"lecture board mode",
         [] { SendLectureBoardMode(1003, 4, 3, 15, 0, 3); },
         {wire(1003, 8, 79, "|3|15|0|3|")}},
        {"teaching rating without a choice",
         [] { SendTeachingRating(2, "teacher", 0); },
         {wire(0, 5, 81, "|teacher|0|")}},
        {"rank recognition",
         [] { SendRankRecognition(2, 3, 15, "7", "stu", 20, 21); },
         {wire(0, 5, 82, "|3|15|7|stu|20|21|")}},
        {"seat action",
         [] { SendSeatAction(5, 3, 15, 1, 4, ""); },
         {wire(15, 9, 91, "|3|15|1|4||")}},
        {"blackboard text",
         [] { SendBlackboardText(5, 3, 15, Korean); },
         {wire(15, 9, 92, "|3|15|" + KoreanBytes + "|")}},
        {"room change",
         [] { SendRoomChange(5, 3, 15, "", "", "121111"); },
         {wire(15, 9, 93, "|3|15|||121111|")}},
        {"room chat restriction",
         [] { SendRoomChatRestriction(2, 3, 15, 1, 10); },
         {wire(0, 5, 58, "|3|15|1|10|")}},
        {"room chat ban", [] { SendRoomChatBan(2, 3, 15, "bad"); }, {wire(0, 5, 59, "|3|15|bad|")}},
        {"judgment", [] { SendJudgment(2, 3, 15, 3); }, {wire(0, 5, 56, "|3|15|3|")}},
        {"keep room", [] { SendKeepRoom(2, 3, 15); }, {wire(0, 5, 85, "|3|15|")}},
        {"release room", [] { SendReleaseRoom(2, 3, 15); }, {wire(0, 5, 86, "|3|15|")}},
    };
}

QList<Case> recordCases()
{
    // The second entry is empty to show that a blank macro keeps its position. The lambdas below
    // capture the list by copy, because they run long after this function has returned.
    const QStringList twelve{"a", "", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"};
    // A record search stops at its first empty value: "kim", "", "x" sends only kim, and the x is
    // lost. The rank lists, in contrast, send an empty first value as an empty field. The point
    // ranking and the thank points of the play cases carry values that do not fit in 32 bits.
    return {
        {"first record page", [] { SendGiboListRequest(1004, -1); }, {wire(1004, 6, 1, "|-1|50|")}},
        {"search by id",
         [] { SendGiboSearch(1004, -1, 50, "LI", "kim", "", "x"); },
         {wire(1004, 6, 2, "|-1|50|LI|kim|")}},
        {"search by rank range",
         [] { SendGiboSearch(1004, 99, 50, "LK", "O", "20", "25"); },
         {wire(1004, 6, 2, "|99|50|LK|O|20|25|")}},
        {"search with an empty third value",
         [] { SendGiboSearch(1004, 99, 100, "LD", "20240101", "20240301", ""); },
         {wire(1004, 6, 2, "|99|100|LD|20240101|20240301|")}},
        {"record", [] { SendGiboRequest(1004, 1234); }, {wire(1004, 6, 3, "|1234|")}},
        {"rejudge", [] { SendGiboRejudge(1234, 2); }, {wire(0, 6, 5, "|1234|2|")}},
        {"restore", [] { SendGiboRestore(1234); }, {wire(0, 6, 6, "|1234|")}},
        {"user info", [] { SendUserInfoRequest(0, "lee", 1); }, {wire(0, 7, 1, "|lee|1|")}},
        {"user info for a name popup",
         [] { SendUserInfoRequest(1005, "lee", 4); },
         {wire(1005, 7, 1, "|lee|4|")}},
        {"user profile", [] { SendUserProfileRequest(0, "lee"); }, {wire(0, 7, 2, "|lee|")}},
        {"password update",
         [] {
             // Only id and password are filled in; the remaining fields still go out, but empty,
             // so the body has its nine fields.
             MemberInfoUpdate u;
             u.id = "kim";
             u.password = "newpw";
             SendMemberInfoUpdate(u);
         },
         {wire(0, 7, 3, "|kim||newpw|||||||")}},
        {"avatar", [] { SendAvatarRequest(1001, "lee"); }, {wire(1001, 7, 4, "|lee|")}},
        {"avatar change", [] { SendAvatarChange("kim", 120); }, {wire(0, 7, 5, "|kim|120|")}},
        {"rank list", [] { SendRankListRequest(1006, "", 0); }, {wire(1006, 7, 6, "||50|0|")}},
        {"greeting macros",
         [twelve] { SendGreetingMacros("kim", twelve); },
         {wire(0, 7, 8, "|kim|a||c|d|e|f|g|h|i|j|k|l|")}},
        {"greeting macros short of twelve",
         [] {
             // Two macros are filled up with ten empty ones, since the message has room for
             // exactly twelve after the id.
             SendGreetingMacros("kim", {"a", "b"});
         },
         {wire(0, 7, 8, "|kim|a|b|||||||||||")}},
        {"chat macros beyond twelve",
         [twelve] {
             // The thirteenth and fourteenth macro are cut off, so the frame equals the one for
             // the plain list of twelve.
             SendChatMacros("kim", twelve + QStringList{"m", "n"});
         },
         {wire(0, 7, 15, "|kim|a||c|d|e|f|g|h|i|j|k|l|")}},
        {"greeting macros request",
         [] { SendGreetingMacrosRequest("kim"); },
         {wire(0, 7, 9, "|kim|")}},
        {"point ranking",
         [] { SendPointRankListRequest(1006, "", 0, 999999999999LL); },
         {wire(1006, 7, 10, "||50|0|999999999999|")}},
        {"betting status",
         [] { SendBettingStatusRequest(1007, "b", "w", "k1"); },
         {wire(1007, 7, 11, "|b|w|k1|")}},
        {"record reset", [] { SendRecordReset(); }, {wire(0, 7, 13, "")}},
        {"chat macros",
         [twelve] { SendChatMacros("kim", twelve); },
         {wire(0, 7, 15, "|kim|a||c|d|e|f|g|h|i|j|k|l|")}},
        {"chat macros request", [] { SendChatMacrosRequest("kim"); }, {wire(0, 7, 16, "|kim|")}},
        {"bettor list",
         [] { SendBettorListRequest(1007, "k1", 2); },
         {wire(1007, 7, 17, "|k1|2|")}},
    };
}

// A text a member typed, with a '|' in it, and how it must go out.
const QString Typed = "a|b";
// The bar separates fields, so one inside a text would add a field and move those after it. A
// blank takes its place, which also leaves the byte count at 3.
const QByteArray Sent = "a b";

struct FreeTextCase
{
    const char* name;
    std::function<void()> send;
    QByteArray frame;
    // Counted in freeText() as the bars of the body less one: |lee|a b| has three bars and
    // therefore two fields. This states the layout apart from the frame text, so a mistake made in
    // writing out the frame is noticed too.
    int fields; // as the message's layout has them
};

// Each entry puts a bar into the texts a member can type, and where a message has several of them,
// into more than one. Line breaks within a text are left alone, as the operator call and the paid
// message show.
QList<FreeTextCase> freeTextCases()
{
    MatchConditions c = sampleConditions();
    c.title = Typed;
    c.password = "p|w";
    // The parts before and after the bet points are the same in all four condition messages; each
    // entry adds only its own middle. The offer has 18 fields, the answer and the room offer 19
    // with one value more, and the room answer 20 with both.
    const QByteArray head = "|3|lee|Lee|1|0|6.5|1800|30|3|1|" + Sent + "|p w|";
    const QByteArray tail = "R|G|111111|-6.5||";
    // Eight values make nine fields, because the message has an empty field between the seventh
    // and the eighth.
    MemberInfoUpdate info{"kim", Typed, "p|w", "02|1", "1|2", "Seoul|Mapo", "k|m@x", "4"};
    return {
        {"memo", [] { SendMemo("lee", Typed); }, wire(0, 1, 5, "|lee|" + Sent + "|"), 2},
        {"friend memo", [] { SendAddFriend("lee", 1, Typed); },
         wire(0, 1, 7, "|lee|1|" + Sent + "|"), 3},
        {"typed friend name", [] { SendAddFriend(Typed, 1, "m"); },
         wire(0, 1, 7, "|" + Sent + "|1|m|"), 3},
        {"typed blacklisted name", [] { SendAddBlackList(Typed, 0, "m"); },
         wire(0, 1, 42, "|" + Sent + "|0|m|"), 3},
        {"changed friend memo", [] { SendChangeFriend("lee", 0, Typed); },
         wire(0, 1, 8, "|lee|0|" + Sent + "|"), 3},
        {"user search word", [] { SendUserSearch(Typed); }, wire(0, 1, 12, "|" + Sent + "|"), 1},
        {"operator call: room password and reason",
         [] { SendOperatorCall(3, 15, "p|w", "krHelp\r\nwhy|not", 1); },
         wire(0, 1, 15, "|3|15|p w|krHelp\r\nwhy not|1|"), 5},
        {"operator call answer", [] { SendOperatorCallAnswer(Typed, "kim"); },
         wire(0, 1, 16, "|0|" + Sent + "|kim|"), 3},
        {"invitation: room password and message",
         [] { SendInvitation(3, 15, "p|w", "lee", Typed, "111111"); },
         wire(0, 1, 18, "|3|15|p w|lee|" + Sent + "|111111|"), 6},
        {"paid message", [] { SendBroadcast("5k*** kim(1d)\r\n" + Typed); },
         wire(0, 1, 27, "|5k*** kim(1d)\r\n" + Sent + "|"), 1},
        {"search by english name", [] { SendUserSearchByMode(2, Typed); },
         wire(0, 1, 29, "|2|" + Sent + "|"), 2},
        {"club status memo", [] { SendClubStatusMemo("kim", Typed); },
         wire(0, 1, 36, "|kim|" + Sent + "|"), 2},
        {"club line", [] { SendClubChat(12, Typed); }, wire(0, 1, 38, "|12|" + Sent + "|"), 2},
        {"club memo to all", [] { SendClubMemoToAll(12, Typed); },
         wire(0, 1, 39, "|12|" + Sent + "|"), 2},
        {"blacklist memo", [] { SendAddBlackList("bad", 0, Typed); },
         wire(0, 1, 42, "|bad|0|" + Sent + "|"), 3},
        {"changed blacklist memo", [] { SendChangeBlackList("bad", 1, Typed); },
         wire(0, 1, 43, "|bad|1|" + Sent + "|"), 3},
        {"lobby memo", [] { SendWaitingStatus(2, 3, "Yes-" + Typed); },
         wire(0, 5, 4, "|3|Yes-" + Sent + "||"), 3},
        {"room title and password", [] { SendCreateRoom(0, 2, 3, Typed, "p|w", "111111", 0); },
         wire(0, 5, 7, "|3|5|" + Sent + "|p w|111111|0|"), 6},
        {"room entry password", [] { SendEnterRoom(1001, 2, 3, 15, "p|w"); },
         wire(1001, 5, 8, "|3|15|p w|"), 3},
        {"conditions: title and password", [c] { SendMatchConditions(2, c); },
         wire(0, 5, 11, head + "0|" + tail), 18},
        {"conditions answer", [c] { SendMatchConditionsAnswer(2, c, 1); },
         wire(0, 5, 13, head + "1|0|" + tail), 19},
        {"room conditions", [c] { SendRoomMatchConditions(2, c, 15); },
         wire(0, 5, 25, head + "0|15|" + tail), 19},
        {"room conditions answer", [c] { SendRoomMatchConditionsAnswer(2, c, 1, 15); },
         wire(0, 5, 27, head + "1|0|15|" + tail), 20},
        {"blackboard text", [] { SendBlackboardText(5, 3, 15, Typed); },
         wire(15, 9, 92, "|3|15|" + Sent + "|"), 3},
        {"room change: title and password", [] { SendRoomChange(5, 3, 15, Typed, "p|w", ""); },
         wire(15, 9, 93, "|3|15|" + Sent + "|p w||"), 5},
        {"record search words", [] { SendGiboSearch(1004, -1, 50, "LD", Typed, "c|d", "e|f"); },
         wire(1004, 6, 2, "|-1|50|LD|" + Sent + "|c d|e f|"), 6},
        {"own information", [info] { SendMemberInfoUpdate(info); },
         wire(0, 7, 3, "|kim|" + Sent + "|p w|02 1|1 2|Seoul Mapo|k m@x||4|"), 9},
        {"password dialog",
         [] {
             // The same function as for the member's own information, here with the password
             // alone: its bar is replaced although the fields around it are empty.
             MemberInfoUpdate u;
             u.id = "kim";
             u.password = "p|w";
             SendMemberInfoUpdate(u);
         },
         wire(0, 7, 3, "|kim||p w|||||||"), 9},
        {"greeting macros",
         [] {
             SendGreetingMacros("kim", {Typed, "c|d"});
         },
         wire(0, 7, 8, "|kim|" + Sent + "|c d|||||||||||"), 13},
        {"chat macros",
         [] {
             // The empty first macro must stay in front of the typed one, so the text arrives as
             // the second macro and not as the first.
             SendChatMacros("kim", {"", Typed});
         },
         wire(0, 7, 15, "|kim||" + Sent + "|||||||||||"), 13},
    };
}

const QList<Case>& cases()
{
    // Built once on first use and kept, so that the index stored in a row means the same entry in
    // builders_data() and in builders(), and a reference to an entry stays valid.
    static const QList<Case> all = [] {
        QList<Case> list;
        list += connectionCases();
        list += roomCases();
        list += playCases();
        list += recordCases();
        return list;
    }();
    return all;
}

} // namespace

class TestBuilders : public QObject
{
    Q_OBJECT
    TestClientState m_state;
private slots:
    void initTestCase();
    void cleanupTestCase();
    void builders_data();
    void builders();
    void freeText_data();
    void freeText();
    void notConnected();
    // Covers a route too large for 32 bits, which the tables do not contain.
    void betRouteBeyond32Bits();

private:
    // Each row is followed by this frame, so a row that must send nothing
    // is seen to have sent nothing.
    void sendMarker() { SendKeepAlive(0); }
    // The keep-alive with 0 seconds occurs in no table row, so it cannot be mistaken for a frame
    // under test.
    const QByteArray marker = wire(0, 0, 3, "|0|");

    TestServer m_server;
    TComm m_comm;
    // Collects what both handlers report. builders() empties it before each call.
    QStringList m_shown;
};

void TestBuilders::initTestCase()
{
    SiteName = "quibbaduk";
    m_state.VersionKey = "QUIBBADUK_VERSION_3.66";
    m_state.VersionNumber = "3.66";
    QVERIFY(m_server.listen());
    QVERIFY(m_server.connectClient(m_comm));
    MainFrameWriter().attach(&m_comm);
    // Both handlers capture this object, while the writer is shared; they are therefore replaced
    // by empty ones in cleanupTestCase().
    MainFrameWriter().setNoticeHandler([this](const QString& text) { m_shown << text; });
    MainFrameWriter().setMembersOnlyHandler([this] { m_shown << "members only"; });
}

void TestBuilders::cleanupTestCase()
{
    MainFrameWriter().attach(nullptr);
    MainFrameWriter().setNoticeHandler({});
    MainFrameWriter().setMembersOnlyHandler({});
    m_comm.Disconnect();
}

void TestBuilders::builders_data()
{
    // A row holds only the position in the table. A Case contains a std::function and would
    // otherwise have to be made known to the meta-type system.
    QTest::addColumn<int>("index");
    for (int i = 0; i < cases().size(); ++i)
        QTest::newRow(cases()[i].name) << i;
}

void TestBuilders::builders()
{
    QFETCH(int, index);
    const Case& c = cases()[index];
    // The server keeps the frames of all earlier rows, so this row's frames are found by counting
    // from here.
    const int before = int(m_server.frames().size());
    m_shown.clear();

    c.send();
    sendMarker();

    // One more than the row's own frames, for the marker.
    const int expected = int(c.frames.size()) + 1;
    QVERIFY(m_server.waitForFrames(before + expected));
    // The wait ends once enough frames are there; this comparison catches a surplus. A call that
    // sends one frame too many has it in front of the marker, so the count is exceeded when the
    // marker arrives.
    QCOMPARE(int(m_server.frames().size()), before + expected);
    for (int i = 0; i < c.frames.size(); ++i)
        QCOMPARE(m_server.frames()[before + i].raw, c.frames[i]);
    // The marker was sent last over the same connection, so finding it at the end means that the
    // frames before it are everything the call sent.
    QCOMPARE(m_server.frames().last().raw, marker);

    // Looked at only after the marker has arrived, when the call has long returned and its
    // handlers have run.
    switch (c.shown) {
    case Shown::Nothing:
        QVERIFY(m_shown.isEmpty());
        break;
    case Shown::Notice:
        QCOMPARE(m_shown, QStringList{MessageText2(133)});
        break;
    case Shown::MembersOnly:
        QCOMPARE(m_shown, QStringList{"members only"});
        break;
    }
}

void TestBuilders::freeText_data()
{
    QTest::addColumn<int>("index");
    const QList<FreeTextCase> all = freeTextCases();
    for (int i = 0; i < all.size(); ++i)
        QTest::newRow(all[i].name) << i;
}

// A '|' in typed text goes out as a blank, so the body keeps its fields.
void TestBuilders::freeText()
{
    QFETCH(int, index);
    // Copied, because the list is built anew here and is gone after this statement; a reference to
    // its entry would not survive.
    const FreeTextCase c = freeTextCases()[index];
    const int before = int(m_server.frames().size());
    c.send();
    sendMarker();
    // The frame under test and the marker. Unlike in the table above, each entry here sends
    // exactly one frame.
    QVERIFY(m_server.waitForFrames(before + 2));
    const QByteArray raw = m_server.frames()[before].raw;
    QCOMPARE(raw, c.frame);
    // Cuts off the header and the closing ESC LF. In 0/9/1/5/1/|lee|a b| the first "/1/" belongs
    // to major 1, so a piece of the header stays in front; the count is still right, as the header
    // contains no bar.
    const QByteArray body = raw.mid(raw.indexOf("/1/") + 3).chopped(2);
    QCOMPARE(int(body.count('|')) - 1, c.fields);
}

void TestBuilders::notConnected()
{
    const int before = int(m_server.frames().size());
    TComm idle;
    // First a connection object that was never connected, then none at all: in both cases the
    // calls must return without sending and without crashing.
    MainFrameWriter().attach(&idle);
    SendLogin("kim", "pw");
    SendHallListRequest();
    MainFrameWriter().attach(nullptr);
    SendLogin("kim", "pw");
    // Has to happen before the function ends, because the writer holds a pointer and idle is a
    // local object. It also shows that what was dropped is not sent later: with the connection
    // back, only the marker arrives.
    MainFrameWriter().attach(&m_comm);
    sendMarker();
    QVERIFY(m_server.waitForFrames(before + 1));
    QCOMPARE(int(m_server.frames().size()), before + 1);
    QCOMPARE(m_server.frames().last().raw, marker);
}

// A bet's room number is 64-bit and goes into the route unchanged.
void TestBuilders::betRouteBeyond32Bits()
{
    // 4294967311 is 2^32 + 15, so a route cut to 32 bits would turn into 15, a plausible room
    // number. The frame is built directly and needs no server.
    QCOMPARE(FrameWriter::BuildFrame(4294967311LL, 5, 70, "|3|4294967311|1|2|"),
             wire(4294967311LL, 5, 70, "|3|4294967311|1|2|"));
}

// The sockets need an application object and its event loop, but no window is opened, so the
// variant without a GUI is enough.
QTEST_GUILESS_MAIN(TestBuilders)
#include "tst_builders.moc"
