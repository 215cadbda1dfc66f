/*
 * Holds the storage for process-wide values that windows read and write directly, and the one
 * function that puts them back. Nothing here guards or announces a change, so a reader sees
 * whatever was stored last. Each start value stands twice, in the definition and in the reset, and
 * the two must stay equal.
 */
#include "records/SharedGlobals.h"

QString VersionKey;
QString VersionNumber;
QString ProductCode;
QString ProgramDir;
QString ProgramFileName;
QString ImageDir;
QString EditionProgram;
QString LoginMode;
int BoardLanguage = 0;

bool CloseWithoutAsking = false;
bool LoggedIn = false;
bool MatchBusy = false;
int MatchStage = 0;
int MatchGameFlag = 0;
int BetPoints = 0;
bool SpecialNegotiation = false;
qint32 NegotiationWindow = 0;

QString NoticePage, NoticeMode, ExitPage, ExitMode;
QString VoiceServerAddress;
// Page sizes start at 200 rather than 0, so they hold a usable size before any other is stored.
int NoticeWidth = 200, NoticeHeight = 200, ExitWidth = 200, ExitHeight = 200;

bool OneToOneMessageSeen = false;
bool ClubListReceived = false;
int SelectedTeachBoard = 0;
bool CallWindowOpen = false;
int SelectedViewSlot = 0;

bool AutoMatchRunning = false;
int AutoMatchIndex = 0;
bool AutoRequestPermit = false;
bool StreakRequestRunning = false;
int AutoRequestCount = 0;
int StreakRequestTries = 0;
int StreakRequestLeft = 0;
bool TeachingMode = false;
bool MultiViewFlag = false;
bool VoiceLectureOpen = false;
bool LectureMusicLib = false;
bool ChatRoomActive = false;
bool BettingOpen = false;
qint32 BettingDialog = 0;
bool JumpChanceOpen = false;
bool ClubChatOpen = false;
bool SayWindowShown = false;
bool PartnerRequest = false;
// Starts at 36, not 0; the reset repeats the number.
int LeagueHall = 36;
bool VoiceSearchRequest = false;
QString Partner5MenuPage;

// Only assigns: window handles such as NegotiationWindow and BettingDialog become 0 without their
// windows being closed, and the open flags drop the same way. A variable newly defined above needs
// its line here too, or its old value survives the reset.
void ResetSharedGlobals()
{
    VersionKey.clear();
    VersionNumber.clear();
    ProductCode.clear();
    ProgramDir.clear();
    ProgramFileName.clear();
    ImageDir.clear();
    EditionProgram.clear();
    LoginMode.clear();
    BoardLanguage = 0;
    CloseWithoutAsking = false;
    LoggedIn = false;
    MatchBusy = false;
    MatchStage = 0;
    MatchGameFlag = 0;
    BetPoints = 0;
    SpecialNegotiation = false;
    NegotiationWindow = 0;
    NoticePage.clear();
    VoiceServerAddress.clear();
    NoticeMode.clear();
    ExitPage.clear();
    ExitMode.clear();
    NoticeWidth = NoticeHeight = ExitWidth = ExitHeight = 200;
    OneToOneMessageSeen = false;
    ClubListReceived = false;
    SelectedTeachBoard = 0;
    CallWindowOpen = false;
    SelectedViewSlot = 0;
    AutoMatchRunning = false;
    AutoMatchIndex = 0;
    AutoRequestPermit = false;
    StreakRequestRunning = false;
    AutoRequestCount = 0;
    StreakRequestTries = 0;
    StreakRequestLeft = 0;
    TeachingMode = false;
    MultiViewFlag = false;
    VoiceLectureOpen = false;
    Partner5MenuPage.clear();
    LectureMusicLib = false;
    ChatRoomActive = false;
    BettingOpen = false;
    BettingDialog = 0;
    JumpChanceOpen = false;
    ClubChatOpen = false;
    SayWindowShown = false;
    PartnerRequest = false;
    LeagueHall = 36;
    VoiceSearchRequest = false;
}
