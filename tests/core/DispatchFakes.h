/*
 * Puts fakes behind the program's service interfaces, so that tests run without its real windows,
 * dialogs and login. Calls that would do something visible write one line into the shared list
 * Effects(), and questions are answered from public fields that a test sets beforehand; an answer
 * left unset counts as a cancelled or refused dialog. A test creates FakeServices, runs code of
 * the program and compares Effects(), whole or filtered, letter for letter, so a change to a
 * format here changes what tests must expect. FakeServices does not empty the list: a test that
 * needs it empty clears it first.
 */
#pragma once

#include "dispatch/Halls.h"
#include "dispatch/WindowRegistry.h"
#include "records/MenuInfo.h"
#include "services/AutoMatchPanel.h"
#include "services/BettingWindows.h"
#include "services/ChatRoomMaker.h"
#include "services/ClubMessenger.h"
#include "services/DialogService.h"
#include "services/FriendLists.h"
#include "services/GameRoomMaker.h"
#include "services/GameRoomRouting.h"
#include "services/HallChat.h"
#include "services/HallMenus.h"
#include "services/LectureRoomMaker.h"
#include "services/LobbyButtons.h"
#include "services/LobbyHallInfo.h"
#include "services/LobbyLists.h"
#include "services/LobbyRoomList.h"
#include "services/LobbyScreen.h"
#include "services/LobbyVoiceControls.h"
#include "services/LoginService.h"
#include "services/MainMenuDialogs.h"
#include "services/MatchWindows.h"
#include "services/MemberDialogs.h"
#include "services/MemoBox.h"
#include "services/MessengerWindows.h"
#include "services/NoticeWindows.h"
#include "services/PointDialogs.h"
#include "services/RecordScreens.h"
#include "services/RelayPickers.h"
#include "services/ReviewRoomHandles.h"
#include "services/RoomButtons.h"
#include "services/RoomToolDialogs.h"
#include "services/RoomWindow.h"
#include "services/SayWindow.h"
#include "services/Services.h"
#include "services/TeachingDialogs.h"
#include "services/TeachingRooms.h"
#include "services/TryOutBoardOpener.h"
#include "services/UserInfoWindow.h"
#include "services/UserSearchDialog.h"
#include "services/VoiceDialogs.h"
#include "services/WaitingList.h"
#include "session/ClientState.h"
#include "system/UrlOpener.h"
#include "windows/FileChooserService.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

// Every effect of the fakes below goes into one list, in the order it happened.
inline QStringList& Effects()
{
    // The static of an inline function is one object for the whole test program, however many
    // files include this header. It is handed out by reference so that tests can clear it.
    static QStringList effects;
    return effects;
}

inline void Record(const QString& effect)
{
    Effects() << effect;
}

// Writes the fields as hall, kind, asPlayer, type, title, password and room. Hall 12 of kind 4
// with asPlayer true, type A, title t, no password and room 5 gives "12,4,1,A,t,,5".
inline QString Opening(const RoomOpening& r)
{
    return QStringLiteral("%1,%2,%3,%4,%5,%6,%7")
        .arg(r.hall)
        .arg(r.kind)
        .arg(r.asPlayer)
        .arg(r.roomType, r.title, r.password)
        .arg(r.room);
}

// A window that takes replies and records each one under its name.
class RecordingWindow : public QObject, public CopyDataReceiver
{
public:
    // Registers itself at once and keeps the handle by which the program can then address it. It
    // is passed twice because it is both the object and the receiver.
    explicit RecordingWindow(const QString& name) : m_name(name)
    {
        handle = Windows().Register(this, this);
    }
    // A window named main that gets code 5, wparam 2 and the body ab records "main<-5/2:ab".
    // Latin-1 gives one character for each byte, so bytes above 127 show up as they came instead
    // of being decoded.
    void OnCopyData(int code, int wparam, const QByteArray& body) override
    {
        Record(QStringLiteral("%1<-%2/%3:%4")
                   .arg(m_name)
                   .arg(code)
                   .arg(wparam)
                   .arg(QString::fromLatin1(body)));
    }
    void OnUserMessage() override { Record(m_name + QStringLiteral("<-user")); }
    qint32 handle = 0;

private:
    QString m_name;
};

// Records message boxes instead of showing them and answers at once, so no test waits for a click
// or a timeout. Room boxes get No here; AnsweringDialogs gives them a script as well.
class ScriptedDialogs : public DialogService
{
public:
    QList<bool> answers; // taken in order; a box without one answers No
    // "box 3/1/0,0/3s:text" is a box of kind 3 with buttons 1 at 0,0 and a timeout of 3 seconds. A
    // filter for "box " matches anywhere in a line, so it also picks up the "roombox" and "voice
    // box" lines.
    bool ShowMessageDialog(int kind, const QString& msg, int buttons, int left, int top,
                           int timeoutSec) override
    {
        Record(QStringLiteral("box %1/%2/%3,%4/%5s:%6")
                   .arg(kind)
                   .arg(buttons)
                   .arg(left)
                   .arg(top)
                   .arg(timeoutSec)
                   .arg(msg));
        return answers.isEmpty() ? false : answers.takeFirst();
    }
    // Has the same form as a plain box, with rightX where that one has left. The answers list is
    // not touched, so a room box never uses up the answer meant for a plain one.
    bool ShowRoomMessageDialog(int kind, const QString& msg, int buttons, int rightX, int top,
                               int timeoutSec) override
    {
        Record(QStringLiteral("roombox %1/%2/%3,%4/%5s:%6")
                   .arg(kind)
                   .arg(buttons)
                   .arg(rightX)
                   .arg(top)
                   .arg(timeoutSec)
                   .arg(msg));
        return false;
    }
};

// Answers the file dialogs with the names a test gives, in order; a dialog
// without one is cancelled. What each dialog was opened with is kept.
class ScriptedFiles : public FileChooserService
{
public:
    QStringList answers;
    // One opening of a file dialog. For an open dialog save is false, and proposedName and suffix
    // stay empty.
    struct Asked
    {
        bool save = false;
        QString folder, proposedName, filter, suffix;
    };
    QList<Asked> asked;
    // The request is noted before the answer is looked up, so a cancelled dialog leaves its trace
    // too. Open and save dialogs draw on the same answers in the order they are opened, and an
    // empty name means cancel.
    QString ChooseOpenFile(QWidget*, const QString& folder, const QString& filter) override
    {
        asked.append({false, folder, QString(), filter, QString()});
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
    QString ChooseSaveFile(QWidget*, const QString& folder, const QString& proposedName,
                           const QString& filter, const QString& suffix) override
    {
        asked.append({true, folder, proposedName, filter, suffix});
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
};

// Room boxes answer from the list as well; a room box without an answer says No.
class AnsweringDialogs : public ScriptedDialogs
{
public:
    QList<bool> roomAnswers;
    // The base is called for its record alone and its No is dropped. Plain and room boxes have
    // separate lists, so each kind is answered in its own order.
    bool ShowRoomMessageDialog(int kind, const QString& msg, int buttons, int rightX, int top,
                               int timeoutSec) override
    {
        ScriptedDialogs::ShowRoomMessageDialog(kind, msg, buttons, rightX, top, timeoutSec);
        return roomAnswers.isEmpty() ? false : roomAnswers.takeFirst();
    }
};

// Keeps pages from being opened in a browser while tests run; the address goes into Effects()
// after the word open.
class RecordingOpener : public UrlOpener
{
public:
    void Open(const QUrl& url) override { Record(QStringLiteral("open ") + url.toString()); }
};

// Nothing is sent or closed: each call leaves the method's name after "login.", followed by its
// argument if it has one.
class FakeLogin : public LoginService
{
public:
    void SendHello() override { Record(QStringLiteral("login.SendHello")); }
    void HandleConnectionError(const QString& t) override
    {
        Record(QStringLiteral("login.HandleConnectionError ") + t);
    }
    void HandleDisconnect() override { Record(QStringLiteral("login.HandleDisconnect")); }
    void HandleLoginReply(const QString& b) override
    {
        Record(QStringLiteral("login.HandleLoginReply ") + b);
    }
    void Disconnect(int mode) override { Record(QStringLiteral("login.Disconnect %1").arg(mode)); }
    void CloseMainWindow() override { Record(QStringLiteral("login.CloseMainWindow")); }
    void CloseAllRoomWindows(int mode) override
    {
        Record(QStringLiteral("login.CloseAllRoomWindows %1").arg(mode));
    }
};

// One object for the eleven lobby services. Calls that change something are recorded under
// "lobby.", while the const questions answer from public fields and leave no record, so it does
// not matter to Effects() how often the code asks.
class FakeLobby : public Services::Provides<AutoMatchPanel, HallChat, HallMenus, LobbyButtons,
                                            LobbyHallInfo, LobbyLists, LobbyRoomList, LobbyScreen,
                                            LobbyVoiceControls, RoomButtons, WaitingList>
{
public:
    // The handle given out as the lobby's. A test can set it to the handle of a RecordingWindow to
    // see what is sent there.
    qint32 lobbyWindow = 0;
    // The lobby says it is in hall 7 of kind 3 until a test changes it. This differs from hall 12
    // of kind 4, which ListHall12() adds, so a record shows which of the two the code has used.
    int hallKind = 3;
    int hall = 7;
    qint32 LobbyWindow() const override { return lobbyWindow; }
    // The rows the lobby's room list shows, as a test sets them.
    QList<LobbyRoomRow> roomRows;
    QList<LobbyRoomRow> ShownRoomRows() const override { return roomRows; }
    int CurrentHallKind() const override { return hallKind; }
    int CurrentHall() const override { return hall; }
    // A fixed text: CountPlayedGame() is recorded but does not raise it.
    QString playedGames = QStringLiteral("0");
    void CountPlayedGame() override { Record("lobby.CountPlayedGame"); }
    QString PlayedGamesCaption() const override { return playedGames; }
    // The body is joined on after the number has been filled in. Inside the format, a percent sign
    // with a digit in the body could be mistaken for a place to fill. Other records with a free
    // text at their end are built the same way.
    void HandleChannelMessage(int k, const QString& b) override
    {
        Record(QStringLiteral("lobby.HandleChannelMessage %1 ").arg(k) + b);
    }
    void AddChatLine(const QString& l) override { Record("lobby.AddChatLine " + l); }
    void ShowHallMenuPanel() override { Record("lobby.ShowHallMenuPanel"); }
    void RequestNextAutoGame() override { Record("lobby.RequestNextAutoGame"); }
    void ShowChatBanMenus() override { Record("lobby.ShowChatBanMenus"); }
    // Entering is only recorded. hall and hallKind keep their values, so a test that needs the new
    // hall to be the current one sets them itself.
    void EnterHall(int h, int k, int g) override
    {
        Record(QStringLiteral("lobby.EnterHall %1,%2,%3").arg(h).arg(k).arg(g));
    }
    void RequestHallLists(int h, int k, int g) override
    {
        Record(QStringLiteral("lobby.RequestHallLists %1,%2,%3").arg(h).arg(k).arg(g));
    }
    void LoadUserListPage(const QString& b) override { Record("lobby.LoadUserListPage " + b); }
    void UpdateUser(const QString& b) override { Record("lobby.UpdateUser " + b); }
    void RemoveUser(const QString& b) override { Record("lobby.RemoveUser " + b); }
    void UpdateRoom(const QString& b) override { Record("lobby.UpdateRoom " + b); }
    void RemoveRoom(const QString& b) override { Record("lobby.RemoveRoom " + b); }
    // Both texts go in with one call of arg(), so a "%5" within the first is not replaced by the
    // second.
    void AddHall(int h, int k, int g, const QString& t, const QString& l) override
    {
        Record(QStringLiteral("lobby.AddHall %1,%2,%3,%4,%5").arg(h).arg(k).arg(g).arg(t, l));
    }
    void ClearHallMenus() override { Record("lobby.ClearHallMenus"); }
    // A bool is written as 1 or 0: showing tab 2 gives "lobby.SetHallMenuTabVisible 2 1".
    void SetHallMenuTabVisible(int m, bool v) override
    {
        Record(QStringLiteral("lobby.SetHallMenuTabVisible %1 %2").arg(m).arg(v));
    }
    void SetOneLineMode(const QString& b) override { Record("lobby.SetOneLineMode " + b); }
    void SendMyStatus(int m) override { Record(QStringLiteral("lobby.SendMyStatus %1").arg(m)); }
    void ShowTotalLabel() override { Record("lobby.ShowTotalLabel"); }
    void AfterMainShow() override { Record("lobby.AfterMainShow"); }
    void MoveWaitingCountLabel(int l) override
    {
        Record(QStringLiteral("lobby.MoveWaitingCountLabel %1").arg(l));
    }
    void ShowAvailability(bool w) override
    {
        Record(QStringLiteral("lobby.ShowAvailability %1").arg(w));
    }
    void ClearLists() override { Record("lobby.ClearLists"); }
    // Set by the test and not counted from roomRows: a test whose code asks for both the rows and
    // their number has to keep them in step.
    int rooms = 0, waiting = 0;
    void ShowMyInfo(const QString& b) override { Record("lobby.ShowMyInfo " + b); }
    void ShowChatUserMenu(const QString& b) override { Record("lobby.ShowChatUserMenu " + b); }
    int RoomCount() const override { return rooms; }
    int WaitingUserCount() const override { return waiting; }
    void SetVoiceMenus(bool c) override { Record(QStringLiteral("lobby.SetVoiceMenus %1").arg(c)); }
    void SetSpeakerLevel(int l) override
    {
        Record(QStringLiteral("lobby.SetSpeakerLevel %1").arg(l));
    }
    void SetMicLevel(int l) override { Record(QStringLiteral("lobby.SetMicLevel %1").arg(l)); }
    void LeaveWaitingList() override { Record("lobby.LeaveWaitingList"); }
    // The number is accepted whatever it is, so the caller goes on as after a successful entry.
    bool EnterRoomByNumber(const QString& t) override
    {
        Record("lobby.EnterRoomByNumber " + t);
        return true;
    }
};

// Fakes the game rooms and the windows around a match. The calls that stand for modal dialogs,
// RunBettingDialog() and RunNegotiation(), return at once, but give the test its say in between
// through a callback.
class FakeGame
    : public Services::Provides<BettingWindows, GameRoomMaker, GameRoomRouting, MatchWindows>
{
public:
    // The negotiation's record names the match flags of this state.
    explicit FakeGame(const ClientFlags& flags) : m_flags(flags) {}

    // What GameRooms() answers. CreateGameRoom() adds nothing to it, so a test enters the rooms it
    // needs.
    QList<GameRoomRecord> rooms;
    // Called while the fake negotiation window is "open".
    std::function<void(const NegotiationSetup&)> whileNegotiating;
    void CloseMatchMessage() override { Record("game.CloseMatchMessage"); }
    // Makes the room windows when set; otherwise there is none.
    std::function<RoomWindow*(const RoomOpening&)> make;
    // The request is recorded before make runs, so it is in the list even when null is returned,
    // and effects of the new window come after it.
    RoomWindow* CreateGameRoom(const RoomOpening& r) override
    {
        Record("game.CreateGameRoom " + Opening(r));
        return make ? make(r) : nullptr;
    }
    BetChoice betChoice;       // how the betting dialog ends
    qint32 bettingDialog = 77; // its handle
    BettingSetup bettingSetup;
    // Goes through a modal dialog in one call: it keeps the set-up for the test, reports a handle
    // through created as if the window had just opened, and returns the choice made beforehand.
    // created must hold a function, since calling an empty one throws.
    BetChoice RunBettingDialog(const BettingSetup& setup,
                               const std::function<void(qint32)>& created) override
    {
        bettingSetup = setup;
        Record("game.RunBettingDialog");
        created(bettingDialog);
        return betChoice;
    }
    void ShowJumpResult(int key) override
    {
        Record(QStringLiteral("game.ShowJumpResult %1").arg(key));
    }
    void OpenJumpChanceWindow(bool canPlay) override
    {
        Record(QStringLiteral("game.OpenJumpChanceWindow %1").arg(canPlay));
    }
    void ShowOpponentRecord(const QString& b) override { Record("game.ShowOpponentRecord " + b); }
    void ShowOpponentProfile(const QString& b) override { Record("game.ShowOpponentProfile " + b); }
    // Caption, offer and question are set apart by bars, followed by hall, kind, requester, room,
    // name, grade, class and mode with commas. A question line without a value is written
    // "(kept)", which tells it from one that was set to an empty text.
    void ShowMatchOffer(const MatchOfferWindow& w) override
    {
        Record(QStringLiteral("game.ShowMatchOffer %1|%2|%3|%4,%5,%6,%7,%8,%9")
                   .arg(w.caption, w.offerLine, w.questionLine.value_or("(kept)"))
                   .arg(w.hall)
                   .arg(w.hallKind)
                   .arg(w.requesterId)
                   .arg(w.room)
                   .arg(w.displayName)
                   .arg(w.gradeCode) +
               QStringLiteral(",%1,%2").arg(w.memberClass).arg(w.mode));
    }
    // The record ends with MatchBusy and MatchStage as they are when the negotiation opens, which
    // shows what the caller set beforehand. The callback runs after that, so its effects follow in
    // the list, and the caller goes on only when it has returned, as with a modal window.
    void RunNegotiation(const NegotiationSetup& s) override
    {
        Record(QStringLiteral("game.RunNegotiation stage %1 room %2 pw '%3' type '%4' class '%5' "
                              "%6(%7)-%8(%9)")
                   .arg(s.stage)
                   .arg(s.room)
                   .arg(s.password, s.roomTypeCode, s.gameClass, s.requester.Id,
                        s.requester.DisplayName, s.requested.Id, s.requested.DisplayName) +
               QStringLiteral(" busy %1 stage %2").arg(m_flags.MatchBusy).arg(m_flags.MatchStage));
        if (whileNegotiating)
            whileNegotiating(s);
    }
    QList<GameRoomRecord> GameRooms() const override { return rooms; }
    void CloseResultBanner() override { Record("game.CloseResultBanner"); }
    void ShowMatchWaiting(int hall, int kind, const QString& id, int room) override
    {
        Record(QStringLiteral("game.ShowMatchWaiting %1,%2,%3,%4")
                   .arg(hall)
                   .arg(kind)
                   .arg(id)
                   .arg(room));
    }

private:
    // A reference and not a copy, so that RunNegotiation() sees the flags of the moment. The state
    // must therefore outlive this fake.
    const ClientFlags& m_flags;
};

// Fakes the observation, teaching and lecture windows, the record screens and the relay pickers.
// Opening a window changes what later questions about it answer, which the fakes for lobby and
// game do not do.
class FakeReview
    : public Services::Provides<LectureRoomMaker, RecordScreens, RelayPickers, ReviewRoomHandles,
                                TeachingDialogs, TeachingRooms, TryOutBoardOpener>
{
public:
    // Handles of the three windows, 0 for none. Opening a window does not fill them in: a test
    // gives the handle itself.
    qint32 observation = 0, teaching = 0, lecture = 0;
    // Opening a window marks it open; like the real windows, one without a
    // handle is not open.
    bool observationOpen = false, teachingOpen = false;
    qint32 ObservationWindow() const override { return observation; }
    qint32 TeachingWindow() const override { return teaching; }
    // With observation at 0, OpenObservationWindow() sets the flag and this still answers false.
    // With a handle of 5 it answers true after opening, and false before.
    bool ObservationOpen() const override { return observationOpen && observation != 0; }
    bool TeachingOpen() const override { return teachingOpen && teaching != 0; }
    qint32 VoiceLectureWindow() const override { return lecture; }
    void ReceiveTeachingGameHeader(qint32 r, const QString& b) override
    {
        Record(QStringLiteral("review.ReceiveTeachingGameHeader %1 ").arg(r) + b);
    }
    void ReceiveTeachingMoveList(qint32 r, const QString& b) override
    {
        Record(QStringLiteral("review.ReceiveTeachingMoveList %1 ").arg(r) + b);
    }
    std::function<RoomWindow*(const RoomOpening&)> make;
    // Works like CreateGameRoom() in FakeGame: the record comes first, then the window from make,
    // or null without it.
    RoomWindow* CreateVoiceLectureRoom(const RoomOpening& r) override
    {
        Record("review.CreateVoiceLectureRoom " + Opening(r));
        return make ? make(r) : nullptr;
    }
    void ShowRecordLibrary() override { Record("review.ShowRecordLibrary"); }
    void OpenRecordViewer(const QString& c, const QString& f) override
    {
        Record("review.OpenRecordViewer " + c + "," + f);
    }
    void RunTryOutBoard(int l, int t, int w, int h) override
    {
        Record(QStringLiteral("review.RunTryOutBoard %1,%2,%3,%4").arg(l).arg(t).arg(w).arg(h));
    }
    void ShowUserGibo(const QString& id) override { Record("review.ShowUserGibo " + id); }
    void OpenTeachingWindow() override
    {
        Record("review.OpenTeachingWindow");
        teachingOpen = true;
    }
    void ShowTeachBoard(int n) override
    {
        Record(QStringLiteral("review.ShowTeachBoard %1").arg(n));
    }
    void OpenObservationWindow() override
    {
        Record("review.OpenObservationWindow");
        observationOpen = true;
    }
    // The invitation dialog's answer; it is cancelled while unset.
    std::optional<InvitationChoice> inviteTeach;
    // The same number as the handle of the betting dialog in FakeGame. A test that uses both and
    // must tell them apart changes one.
    qint32 inviteTeachHandle = 77;
    std::optional<InvitationChoice>
    RunInviteTeach(const InviteTeachSetup& s, const std::function<void(qint32)>& created) override
    {
        Record(QStringLiteral("review.RunInviteTeach %1,%2,%3,%4,%5")
                   .arg(s.whiteId, s.blackId)
                   .arg(s.mode)
                   .arg(s.hall)
                   .arg(s.roomKind));
        // created runs after the record and before the answer is returned, so the code sees the
        // dialog as open while it handles the handle. It must hold a function.
        created(inviteTeachHandle);
        return inviteTeach;
    }
    // The whole set-up of the last board shown, because the record names only its caption and the
    // number of its moves. It is empty until a board is shown.
    std::optional<TryOutBoardSetup> tryOut;
    void ShowTryOutBoard(const TryOutBoardSetup& s) override
    {
        Record(QStringLiteral("review.ShowTryOutBoard %1 moves %2")
                   .arg(s.caption)
                   .arg(s.moves.size()));
        tryOut = s;
    }
    std::optional<RelayChoice> relayChoice;
    std::optional<QString> relayGibo;
    // The rectangle is left out of the record, so tests do not depend on where the picker opens.
    std::optional<RelayChoice> RunRelayPicker(const QRect&, int handicap,
                                              const QString& stones) override
    {
        Record(QStringLiteral("review.RunRelayPicker %1,").arg(handicap) + stones);
        return relayChoice;
    }
    // The record has the handicap, the stones and then the own id, while relayGibo alone decides
    // the answer: none of the arguments has an influence on it.
    std::optional<QString> RunRelayGiboPicker(const QRect&, int handicap, const QString& stones,
                                              const QString& ownId) override
    {
        Record(QStringLiteral("review.RunRelayGiboPicker %1,").arg(handicap) + stones + "," +
               ownId);
        return relayGibo;
    }
    // The dialogs' answers; unset answers as cancelled.
    std::optional<int> rating, grade;
    std::optional<int> AskTeachingRating(QWidget*) override
    {
        Record("review.AskTeachingRating");
        return rating;
    }
    // The index the dialog is opened with is recorded but does not become the answer: with grade
    // unset the result is empty, whatever the index.
    std::optional<int> ChooseRecognisedGrade(QWidget*, int index) override
    {
        Record(QStringLiteral("review.ChooseRecognisedGrade %1").arg(index));
        return grade;
    }
};

// Fakes the chat, memo, friend, club, point and voice windows. Scripts come in three forms: an
// optional value for one fixed answer, a list for answers used up in order, and a function where
// the dialog changes data of its caller or something has to happen while it is open.
class FakeCommunity
    : public Services::Provides<ChatRoomMaker, ClubMessenger, FriendLists, MainMenuDialogs,
                                MemberDialogs, MemoBox, MessengerWindows, NoticeWindows,
                                PointDialogs, RoomToolDialogs, SayWindow, UserInfoWindow,
                                UserSearchDialog, VoiceDialogs>
{
public:
    QStringList blacklist;
    // The memo editor's answer: OK with this recipient and text, or cancel when unset.
    std::optional<QPair<QString, QString>> memo;
    std::function<RoomWindow*(const RoomOpening&)> make;
    RoomWindow* CreateChatRoom(const RoomOpening& r) override
    {
        Record("community.CreateChatRoom " + Opening(r));
        return make ? make(r) : nullptr;
    }
    void HideMessengerWindows() override { Record("community.HideMessengerWindows"); }
    void ShowNoticePage(const QString& a, int w, int h, bool sized) override
    {
        Record(
            QStringLiteral("community.ShowNoticePage %1,%2,%3,%4").arg(a).arg(w).arg(h).arg(sized));
    }
    // What the dialogs answer: a dialog with no script is cancelled.
    std::function<bool(SetUserChoices&)> setUser;
    std::optional<QString> writePR, searchVoice, adminCall;
    QStringList sayPhrases, groupPhrases; // phrases 1 to 12, from index 0
    QString sayPartner;
    bool groupUnavailable = false;
    void ShowCallReceive(const CallReceiveSetup& c) override
    {
        Record(QStringLiteral("community.ShowCallReceive %1|%2|%3|%4|%5|%6|%7")
                   .arg(c.displayName, c.language, c.reason, c.callCheck, c.callType, c.body)
                   .arg(c.goVisible));
    }
    // The dialog edits the choices in place, so its script is a function that changes them and
    // returns true for OK. If none is set the dialog is cancelled, and the test before the call
    // keeps the empty function from throwing.
    bool RunSetUserDialog(SetUserChoices& c) override
    {
        Record("community.RunSetUserDialog");
        return setUser && setUser(c);
    }
    void RunRankWindow(int m) override
    {
        Record(QStringLiteral("community.RunRankWindow %1").arg(m));
    }
    void RunChatBanList(int k, const QString& c,
                        const std::function<void(qint32)>& created) override
    {
        Record(QStringLiteral("community.RunChatBanList %1 ").arg(k) + c);
        // A fixed handle, passed on as if the window had just opened. created must hold a
        // function.
        created(55);
    }
    // Shared by the three dialogs below that ask for a text. OK overwrites the caller's text and
    // cancel leaves it as it was. Those three write nothing into Effects(), so a test sees them
    // only through what the caller does next.
    static bool answer(const std::optional<QString>& script, QString& text)
    {
        if (script)
            text = *script;
        return script.has_value();
    }
    bool RunWritePR(QString& t) override { return answer(writePR, t); }
    bool RunSearchVoice(QString& t) override { return answer(searchVoice, t); }
    bool RunAdminCall(QString& t) override { return answer(adminCall, t); }
    void ShowOperatorNotice(int w) override
    {
        Record(QStringLiteral("community.ShowOperatorNotice %1").arg(w));
    }
    // Phrases are numbered from 1, so phrase 1 is read from index 0. value() gives an empty text
    // outside the list, which lets a test fill in just the first few or none.
    QString SayUserPhrase(int n) const override { return sayPhrases.value(n - 1); }
    QString SayUserPartner() const override { return sayPartner; }
    void AddSayUserOwnLine(const QString& line, const QString& phrase) override
    {
        Record("community.AddSayUserOwnLine " + line + "," + phrase);
    }
    // Numbered like the phrases of SayUserPhrase(), with an empty text for a number beyond the
    // list.
    QString GroupChatPhrase(int n) const override { return groupPhrases.value(n - 1); }
    bool GroupChatUnavailable() const override { return groupUnavailable; }
    void ShowGroupChat() override { Record("community.ShowGroupChat"); }
    bool memoList = false;
    QSize memoListSize{300, 200};
    bool MemoListExists() const override { return memoList; }
    // The first memos bring the list into being: MemoListExists() answers false before this call
    // and true after it, so a second batch meets an existing list. A test can also set memoList
    // itself to begin with one.
    void AddMemos(int n, const QString& b, int mode) override
    {
        Record(QStringLiteral("community.AddMemos %1,%2 ").arg(n).arg(mode) + b);
        memoList = true;
    }
    QSize MemoListSize() const override { return memoListSize; }
    // Only the place is recorded. Showing the list does not make it exist; that is left to
    // AddMemos().
    void ShowMemoList(const QPoint& p) override
    {
        Record(QStringLiteral("community.ShowMemoList %1,%2").arg(p.x()).arg(p.y()));
    }
    void ShowUserRecord(const QString& b) override { Record("community.ShowUserRecord " + b); }
    void ShowUserProfile(const QString& b) override { Record("community.ShowUserProfile " + b); }
    void SelectPartner(const QString& n) override { Record("community.SelectPartner " + n); }
    void ShowFriendWindow() override { Record("community.ShowFriendWindow"); }
    void ShowFriendList(const QString& b) override { Record("community.ShowFriendList " + b); }
    void ShowBlackListWindow() override { Record("community.ShowBlackListWindow"); }
    void ShowBlackList(const QString& b) override { Record("community.ShowBlackList " + b); }
    std::optional<UserSearchChoice> searchChoice;
    std::optional<UserSearchChoice> AskUserSearch() override
    {
        Record("community.AskUserSearch");
        return searchChoice;
    }
    void ShowSearchResults(const QString& b, int m) override
    {
        Record(QStringLiteral("community.ShowSearchResults %1 ").arg(m) + b);
    }
    void ShowClubMemberList(const QString& b) override
    {
        Record("community.ShowClubMemberList " + b);
    }
    void ShowClubChat() override { Record("community.ShowClubChat"); }
    void AddClubChatLine(const QString& b) override { Record("community.AddClubChatLine " + b); }
    std::optional<PointTransferChoice> pointChoice;
    // Records both ids and both member types, then gives the prepared choice. While pointChoice is
    // unset the dialog counts as cancelled.
    std::optional<PointTransferChoice> AskPointTransfer(const PointTransferRequest& r) override
    {
        Record(QStringLiteral("community.AskPointTransfer %1,%2,%3,%4")
                   .arg(r.senderId, r.recipientId)
                   .arg(r.senderType)
                   .arg(r.recipientType));
        return pointChoice;
    }
    // Answers in order; while the first question is open, whileAsked runs
    // what the test wants there (another invitation arriving).
    QList<InvitationAnswer> invitationAnswers;
    std::function<void()> whileAsked;
    // Records caption, inviter, the lines joined by "~", and the timeout. Lines a and b with 500
    // ms end the record with "a~b/500ms".
    InvitationAnswer AskInvitation(const InvitationQuestion& q) override
    {
        Record(QStringLiteral("community.AskInvitation %1/%2/%3/%4ms")
                   .arg(q.caption, q.inviterName, q.lines.join(QLatin1Char('~')))
                   .arg(q.timeoutMs));
        // The answer is taken before whileAsked runs. If that brings in a second invitation, the
        // second gets the next answer in the list: with two answers prepared, the outer question
        // has the first and the inner one the second. An empty list refuses.
        const InvitationAnswer answer =
            invitationAnswers.isEmpty() ? InvitationAnswer::Refused : invitationAnswers.takeFirst();
        // whileAsked is emptied before it is called. A question asked from within it then finds
        // nothing to run, so the two cannot call each other without end.
        if (whileAsked)
            std::exchange(whileAsked, nullptr)();
        return answer;
    }
    void ShowTotalUsers(const QString& t) override { Record("community.ShowTotalUsers " + t); }
    QStringList BlackListIds() const override { return blacklist; }
    void PlaceSayWindow() override { Record("community.PlaceSayWindow"); }
    void ShowSayWindow() override { Record("community.ShowSayWindow"); }
    void AddSayChatLine(const QString& n, const QString& k, const QString& l) override
    {
        Record(QStringLiteral("community.AddSayChatLine %1,%2,%3").arg(n, k, l));
    }
    void AddOwnSayLine(const QString& n, const QString& l) override
    {
        Record(QStringLiteral("community.AddOwnSayLine %1,%2").arg(n, l));
    }
    // This record begins with "voice box" and not with "community.", and the rest is the line made
    // by VoiceBox(). A test can build the text it expects with the same method.
    void ShowVoiceBox(const VoiceBoxUpdate& u) override { Record("voice box " + VoiceBox(u)); }
    // The recipient recorded is the one the caller proposed. OK then replaces both recipient and
    // text, while cancel changes neither.
    bool RunMemoEditor(QString& recipient, QString& text) override
    {
        Record("community.RunMemoEditor " + recipient);
        if (!memo)
            return false;
        recipient = memo->first;
        text = memo->second;
        return true;
    }
    // The update as one line: caption, partner, lines, buttons (Y N C D X,
    // '+' shown, '-' hidden, '.' kept) and the timer.
    static QString VoiceBox(const VoiceBoxUpdate& u)
    {
        // Three cases are told apart: no value gives '.', true gives '+' and false gives '-'. The
        // empty case is tested first, since an optional without a value must not be read.
        auto mark = [](const std::optional<bool>& b) { return !b ? '.' : *b ? '+' : '-'; };
        // With yes and no shown, connect hidden and the other two not set, this gives
        // "Y+N+C-D.X.".
        const QString buttons = QStringLiteral("Y%1N%2C%3D%4X%5")
                                    .arg(mark(u.yes))
                                    .arg(mark(u.no))
                                    .arg(mark(u.connect))
                                    .arg(mark(u.disconnect))
                                    .arg(mark(u.close));
        // Caption V, id lee, name Lee, key k, lines a and b and no delay give "V [lee,Lee,k] a/b",
        // then the buttons and "0ms". Lines that are not set are written "(kept)", unlike an empty
        // list, which leaves nothing between the spaces.
        return QStringLiteral("%1 [%2,%3,%4] %5 %6 %7ms")
            .arg(u.caption, u.id, u.name, u.key,
                 u.lines ? u.lines->join(QLatin1Char('/')) : QStringLiteral("(kept)"), buttons)
            .arg(u.closeAfterMs);
    }
    int FriendCount() const override { return friends; }
    // Only the page is recorded; the point at which the legend opens is ignored.
    void RunPointLegend(int page, const QPoint&) override
    {
        Record(QStringLiteral("community.RunPointLegend %1").arg(page));
    }
    // One dialog serves both lists, and the record tells which by the word blacklist or friend.
    // The answer is the same entry for either, so a test that opens both in turn changes entry in
    // between.
    std::optional<MemberEntryChoice> AskMemberEntry(bool blackList, const QString& caption,
                                                    const QString& id) override
    {
        Record(QStringLiteral("community.AskMemberEntry %1 %2:%3")
                   .arg(blackList ? "blacklist" : "friend", caption, id));
        return entry;
    }
    // The hall kind and id are recorded, but the answer comes from invitation alone, which is not
    // used up: asking again gives the same choice.
    std::optional<InvitationChoice> AskInvitationToSend(int hallKind, const QString& id) override
    {
        Record(QStringLiteral("community.AskInvitationToSend %1,%2").arg(hallKind).arg(id));
        return invitation;
    }
    int friends = 0;
    std::optional<MemberEntryChoice> entry;
    std::optional<InvitationChoice> invitation;
    std::optional<AdminCallChoice> roomAdminCall;
    std::optional<AdminCallChoice> AskRoomAdminCall() override
    {
        Record("community.AskRoomAdminCall");
        return roomAdminCall;
    }
    // What the greeting editor stores on OK; it is cancelled while unset.
    std::function<void()> greetingEditor;
    // The function runs before true is returned, so what it stores is there when the caller goes
    // on. It is not given the set-up, so it works on what the test has captured. It stays set, and
    // a second opening runs it again.
    bool RunGreetingEditor(const GreetingEditorSetup& s) override
    {
        Record(QStringLiteral("community.RunGreetingEditor %1,%2,%3,%4,%5,%6")
                   .arg(s.hall)
                   .arg(s.roomKind)
                   .arg(s.room)
                   .arg(s.ownRole)
                   .arg(s.sharpShown)
                   .arg(s.sharpOn));
        if (!greetingEditor)
            return false;
        greetingEditor();
        return true;
    }
    // Cells are joined by commas and rows by semicolons: two rows read "a,3d,2,35,a;b,3d,2,35,b".
    // An empty list leaves just the name with a space after it.
    void RunMatchVoice(const QList<VoicePartnerRow>& rows) override
    {
        QStringList shown;
        for (const VoicePartnerRow& r : rows)
            shown << QStringList{r.caption, r.grade, r.memberClass, r.gradeCode, r.id}.join(',');
        Record("community.RunMatchVoice " + shown.join(';'));
    }
};

// Set through Halls::SetMainScreen() and not through Services, so it is a class apart from the
// fakes above and is taken out by a call of its own.
class FakeMainScreen : public Halls::MainScreen
{
public:
    void ShowScreenPanel(int s) override
    {
        Record(QStringLiteral("main.ShowScreenPanel %1").arg(s));
    }
    void ShowPlainMessage(const QString& t) override { Record("main.ShowPlainMessage " + t); }
    void ShowWebMenuPage(const QString& a) override { Record("main.ShowWebMenuPage " + a); }
};

// The hall that the tests' offers, invitations and rooms name: hall 12 of
// kind 4 (room major 8), open.
inline void ListHall12(TMenuInfo& halls, const QString& status = QStringLiteral("1"))
{
    // If hall 12 is listed already its slot is used again, so a second call can change the status
    // without adding a second entry. Otherwise the first free slot is taken: slots count from 1,
    // Find() gives 0 for a hall not listed, and a HallNo of 0 marks a free slot. One must be free
    // in that case.
    int slot = halls.Find(12);
    for (int i = 1; slot == 0 && i <= TMenuInfo::Slots; ++i)
        if (halls.HallNo[i] == 0)
            slot = i;
    halls.HallNo[slot] = 12;
    halls.HallKind[slot] = 4;
    halls.Status[slot] = status;
}

// Installs every fake for the life of a test and takes them out again.
struct FakeServices
{
    // The state of the test, the one the fakes are installed for.
    ClientState& state;
    FakeLogin login;
    FakeLobby lobby;
    // Bound to the state above, which is declared first and so is set by the time this is made.
    FakeGame game{state};
    FakeReview review;
    FakeCommunity community;
    ScriptedDialogs dialogs;
    ScriptedFiles files;
    RecordingOpener opener;
    FakeMainScreen screen;
    // Hands out the addresses of this object's own members, so it has to stay where it is for as
    // long as the fakes are used. Only one should live at a time, because the destructor of one
    // also takes out what another has installed.
    explicit FakeServices(ClientState& clientState) : state(clientState)
    {
        ListHall12(state.MenuInfo);
        Halls::SetMainScreen(&screen);
        // FakeLogin is a LoginService itself and is set under that type. The four fakes after it
        // name their services in Provides, and Install() puts each of them in under all of those.
        Services::Set<LoginService>(&login);
        Services::Install(&lobby);
        Services::Install(&game);
        Services::Install(&review);
        Services::Install(&community);
        SetDialogService(&dialogs);
        SetFileChooserService(&files);
        SetUrlOpener(&opener);
    }
    ~FakeServices()
    {
        // The main screen, the dialogs, the file chooser and the opener were set outside Services,
        // so each is cleared by its own call; otherwise those pointers would lead to destroyed
        // members. This body runs while the fakes still exist. Hall 12 stays in the state and the
        // recorded lines stay in Effects().
        Services::Reset();
        Halls::SetMainScreen(nullptr);
        SetDialogService(nullptr);
        SetFileChooserService(nullptr);
        SetUrlOpener(nullptr);
    }
};
