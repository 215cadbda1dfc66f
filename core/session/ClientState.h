#pragma once

#include "records/Betting.h"
#include "records/ChargeInfo.h"
#include "records/MenuInfo.h"
#include "records/RoomTable.h"
#include "records/ServiceRecords.h"
#include "session/DeploySettings.h"
#include "session/TMyInfo.h"
#include "session/VoiceChatState.h"
#include "system/SiteUrls.h"

#include <QString>

// Client-wide values and flags that windows of every subsystem set and read.
struct ClientFlags
{
    QString VersionKey;
    QString VersionNumber;
    QString ProductCode;
    QString ProgramDir; // with a trailing '/'
    QString ProgramFileName;
    QString ImageDir;
    QString EditionProgram;
    QString LoginMode; // "web" or "client"
    int BoardLanguage = 0;

    bool CloseWithoutAsking = false;
    bool LoggedIn = false;
    bool MatchBusy = false;
    int MatchStage = 0;
    int MatchGameFlag = 0;
    int BetPoints = 0;
    bool SpecialNegotiation = false;

    // Web pages from the login reply, each with its mode ("1", "2" or " ").
    QString NoticePage, NoticeMode, ExitPage, ExitMode;
    int NoticeWidth = 200, NoticeHeight = 200, ExitWidth = 200, ExitHeight = 200;
    // The voice server's address when the login reply names one.
    QString VoiceServerAddress;

    bool OneToOneMessageSeen = false;
    bool ClubListReceived = false;
    int SelectedTeachBoard = 0;

    // The lobby's automatic game-request runs: AutoMatchRunning is 1 while a run
    // goes on and AutoMatchIndex its place in the candidate list; the permit
    // allows exactly one request of the run; a streak run keeps its own counts.
    bool AutoMatchRunning = false;
    int AutoMatchIndex = 0;
    bool AutoRequestPermit = false;
    bool StreakRequestRunning = false;
    int AutoRequestCount = 0;
    int StreakRequestTries = 0;
    int StreakRequestLeft = 0;
    // Games played in the engine editions since start, shown by the lobby's counter.
    int PlayedGameCount = 0;
    bool LectureMusicLib = false;
    bool ChatRoomActive = false;
    // The operator edition's statistics: 1 from the timer's total request
    // until its answer goes to the totals file.
    int StatisticsPhase = 0;
    // Whether an invitation's question is open; invitations are asked one at a time.
    bool InvitationAsked = false;
    bool PartnerRequest = false;
    int LeagueHall = 36; // 36 at start
    // Set while the voice-chat menu searches the typed id for a voice partner.
    bool VoiceSearchRequest = false;

    // A game room of a match class is open: records are neither printed nor saved.
    bool NoRecordFlag = false;
    // The member plays a game of a sponsored class: memos and invitations are refused.
    bool DoNotDisturb = false;
    // Pause and cancel requests asked in the current game; both are cleared when a game ends.
    int PauseRequestCount = 0;
    int CancelRequestCount = 0;
    // A renegotiation was started in a room of simultaneous games.
    bool SimulRenegotiation = false;
    // The room number to which the next negotiation belongs.
    int NegotiationRoom = 0;

    // The engine editions: set once the negotiation dialog has answered for
    // the engine; every engine start clears it.
    bool EngineNegotiated = false;
    // The bet or teaching points of the negotiation; they outlive the dialog,
    // so a class whose send does not set them sends the last negotiation's.
    int NegotiationBetPoints = 0;
};

// What the client knows of its session: the member's record, the hall and
// room tables, the records the server sent and the client-wide flags. The
// program makes one at start and hands it to the parts that need it; a test
// makes its own.
struct ClientState : ClientFlags
{
    TMyInfo MyInfo;
    TMenuInfo MenuInfo; // the hall table
    TRoomInfo RoomInfo; // the open-room table
    TBadukRoom BadukRoom;
    TViewBadukRoom ViewBadukRoom;
    TChargeInfo ChargeInfo;
    TGroupInfo GroupInfo;
    TFTPInfo FTPInfo;
    TBettInfo BettInfo;
    TPJumpInfo PJumpInfo;
    VoiceChatState VoiceState;
    // The deployment's settings as applied; until then the web and music hosts
    // are empty, so they open nothing.
    DeploySettings Deploy;
    // The web pages behind the menus and buttons, read from the edition's URL
    // file as the main window starts; empty until then, so they open nothing.
    SiteUrls Urls;

    // Makes these the deployment's settings, and gives the texts their values.
    void UseDeploySettings(const DeploySettings& settings)
    {
        settings.Apply();
        Deploy = settings;
    }

    // The member sits in no room of the table and runs no teaching board.
    bool IsNotPlaying() const
    {
        if (RoomInfo.IsSeated())
            return false;
        for (int board = 1; board <= TBadukRoom::Boards; ++board) {
            if (BadukRoom.RoomState[board] != 0)
                return false;
        }
        return true;
    }

    // Puts the flags back to their start values; the records stay.
    void ResetFlags() { static_cast<ClientFlags&>(*this) = ClientFlags(); }
};
