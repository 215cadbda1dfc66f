#pragma once

#include <QString>

// Process-wide values and flags that windows of every subsystem set and read.
// All start 0, false or empty.

extern QString VersionKey;
extern QString VersionNumber;
extern QString ProductCode;
extern QString ProgramDir; // with a trailing '/'
extern QString ProgramFileName;
extern QString ImageDir;
extern QString EditionProgram;
extern QString LoginMode; // "web" or "client"
extern int BoardLanguage;

extern bool CloseWithoutAsking;
extern bool LoggedIn;
extern bool MatchBusy;
extern int MatchStage;
extern int MatchGameFlag;
extern int BetPoints;
extern bool SpecialNegotiation;
extern qint32 NegotiationWindow; // handle of the open negotiation window, 0 when none

// Web pages from the login reply, each with its mode ("1", "2" or " ").
extern QString NoticePage, NoticeMode, ExitPage, ExitMode;
extern int NoticeWidth, NoticeHeight, ExitWidth, ExitHeight;
// The voice server's address when the login reply names one.
extern QString VoiceServerAddress;

extern bool OneToOneMessageSeen;
extern bool ClubListReceived;
extern int SelectedTeachBoard;
extern bool CallWindowOpen;

// The lobby's automatic game-request runs: AutoMatchRunning is 1 while a run
// goes on and AutoMatchIndex its place in the candidate list; the permit
// allows exactly one request of the run; a streak run keeps its own counts.
extern bool AutoMatchRunning;
extern int AutoMatchIndex;
extern bool AutoRequestPermit;
extern bool StreakRequestRunning;
extern int AutoRequestCount;
extern int StreakRequestTries;
extern int StreakRequestLeft;
// Games played in the engine editions since start, shown by the lobby's counter.
extern int PlayedGameCount;
extern bool VoiceLectureOpen;
extern bool LectureMusicLib;
extern bool ChatRoomActive;
extern bool BettingOpen;
extern qint32 BettingDialog; // handle of the open betting dialog, 0 when none
extern bool JumpChanceOpen;
extern bool ClubChatOpen;
extern bool SayWindowShown;
extern bool PartnerRequest;
extern int LeagueHall; // 36 at start
// Set while the voice-chat menu searches the typed id for a voice partner.
extern bool VoiceSearchRequest;
// Set while the territory estimate window exists; no second one opens.
extern bool AnalysisOpen;

// The partner edition's (site 5) web menu page, shown instead of a hall
// after the hall list; a deployment setting.
extern QString Partner5MenuPage;

// A game room of a match class is open: records are neither printed nor saved.
extern bool NoRecordFlag;
// The member plays a game of a sponsored class: memos and invitations are refused.
extern bool DoNotDisturb;
// Pause and cancel requests asked in the current game; both are cleared when a game ends.
extern int PauseRequestCount;
extern int CancelRequestCount;
// A renegotiation was started in a room of simultaneous games.
extern bool SimulRenegotiation;
// The room number to which the next negotiation belongs.
extern int NegotiationRoom;

// Puts every value above back to its start value.
void ResetSharedGlobals();
