#pragma once

#include "dispatch/Halls.h"
#include "dispatch/WindowRegistry.h"
#include "services/CommunityService.h"
#include "services/GameService.h"
#include "services/LobbyService.h"
#include "services/LoginService.h"
#include "services/ReviewService.h"
#include "services/RoomWindow.h"
#include "services/Services.h"
#include "system/UrlOpener.h"
#include "windows/DialogService.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <functional>
#include <optional>

// Every effect of the fakes below goes into one list, in the order it happened.
inline QStringList& Effects()
{
    static QStringList effects;
    return effects;
}

inline void Record(const QString& effect)
{
    Effects() << effect;
}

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
    explicit RecordingWindow(const QString& name) : m_name(name)
    {
        handle = Windows().Register(this, this);
    }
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

class ScriptedDialogs : public DialogService
{
public:
    QList<bool> answers; // taken in order; a box without one answers No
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

class RecordingOpener : public UrlOpener
{
public:
    void Open(const QUrl& url) override { Record(QStringLiteral("open ") + url.toString()); }
};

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
};

class FakeLobby : public LobbyService
{
public:
    qint32 lobbyWindow = 0;
    int hallKind = 3;
    int hall = 7;
    qint32 LobbyWindow() const override { return lobbyWindow; }
    int CurrentHallKind() const override { return hallKind; }
    int CurrentHall() const override { return hall; }
    void HandleChannelMessage(int k, const QString& b) override
    {
        Record(QStringLiteral("lobby.HandleChannelMessage %1 ").arg(k) + b);
    }
    void AddChatLine(const QString& l) override { Record("lobby.AddChatLine " + l); }
    void ShowHallMenuPanel() override { Record("lobby.ShowHallMenuPanel"); }
    void RequestNextAutoGame() override { Record("lobby.RequestNextAutoGame"); }
    void ShowChatBanMenus() override { Record("lobby.ShowChatBanMenus"); }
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
    void AddHall(int h, int k, int g, const QString& t, const QString& l) override
    {
        Record(QStringLiteral("lobby.AddHall %1,%2,%3,%4,%5").arg(h).arg(k).arg(g).arg(t, l));
    }
    void ClearHallMenus() override { Record("lobby.ClearHallMenus"); }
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
};

class FakeGame : public GameService
{
public:
    void HandleMatchResult(qint32, const QString& b) override
    {
        Record("game.HandleMatchResult " + b);
    }
    void HandleMatchOffer(qint32, const QString& b) override
    {
        Record("game.HandleMatchOffer " + b);
    }
    void HandleRematchOffer(const QString& b) override { Record("game.HandleRematchOffer " + b); }
    void CloseMatchMessage() override { Record("game.CloseMatchMessage"); }
    // Makes the room windows when set; otherwise there is none.
    std::function<RoomWindow*(const RoomOpening&)> make;
    RoomWindow* CreateGameRoom(const RoomOpening& r) override
    {
        Record("game.CreateGameRoom " + Opening(r));
        return make ? make(r) : nullptr;
    }
    BetChoice betChoice;       // how the betting dialog ends
    qint32 bettingDialog = 77; // its handle
    BettingSetup bettingSetup;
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
};

class FakeReview : public ReviewService
{
public:
    qint32 observation = 0, teaching = 0, lecture = 0;
    qint32 ObservationWindow() const override { return observation; }
    qint32 TeachingWindow() const override { return teaching; }
    qint32 VoiceLectureWindow() const override { return lecture; }
    void ReceiveTeachingGameHeader(qint32 r, const QString& b) override
    {
        Record(QStringLiteral("review.ReceiveTeachingGameHeader %1 ").arg(r) + b);
    }
    void ReceiveTeachingMoveList(qint32 r, const QString& b) override
    {
        Record(QStringLiteral("review.ReceiveTeachingMoveList %1 ").arg(r) + b);
    }
    void OpenTeachingBoard(const RoomOpening& r) override
    {
        Record("review.OpenTeachingBoard " + Opening(r));
    }
    std::function<RoomWindow*(const RoomOpening&)> make;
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
};

class FakeCommunity : public CommunityService
{
public:
    QSet<QString> blacklist;
    bool IsBlacklisted(const QString& id) const override { return blacklist.contains(id); }
    void HandleUserMessage(const QString& s, const QString& f6, const QString& l,
                           const QString&) override
    {
        Record(QStringLiteral("community.HandleUserMessage %1,%2,%3").arg(s, f6, l));
    }
    void HandleMemoList(const QString& b) override { Record("community.HandleMemoList " + b); }
    void HandleFriendList(const QString& b) override { Record("community.HandleFriendList " + b); }
    void HandleBlackList(const QString& b) override { Record("community.HandleBlackList " + b); }
    void HandleSearchResult(const QString& b, int m) override
    {
        Record(QStringLiteral("community.HandleSearchResult %1 ").arg(m) + b);
    }
    void HandleOperatorCall(const QString& b) override
    {
        Record("community.HandleOperatorCall " + b);
    }
    void HandleRoomInvitation(const QString& b) override
    {
        Record("community.HandleRoomInvitation " + b);
    }
    void HandleBroadcast(const QString& b) override { Record("community.HandleBroadcast " + b); }
    void HandleTotalUsers(const QString& b) override { Record("community.HandleTotalUsers " + b); }
    void HandleClubMemberList(const QString& b) override
    {
        Record("community.HandleClubMemberList " + b);
    }
    void HandleClubChatLine(const QString& b) override
    {
        Record("community.HandleClubChatLine " + b);
    }
    void HandleGroupList(const QString& b) override { Record("community.HandleGroupList " + b); }
    void HandleUserRecord(qint32 w, const QString& b) override
    {
        Record(QStringLiteral("community.HandleUserRecord %1 ").arg(w) + b);
    }
    void HandleUserProfile(qint32 w, const QString& b) override
    {
        Record(QStringLiteral("community.HandleUserProfile %1 ").arg(w) + b);
    }
    void HandleGreetingMacros(const QString& b) override
    {
        Record("community.HandleGreetingMacros " + b);
    }
    void HandleChatMacros(const QString& b) override { Record("community.HandleChatMacros " + b); }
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
    std::optional<VoicePartner> voicePartner; // set while a voice chat is connected
    QStringList sayPhrases, groupPhrases;     // phrases 1 to 12, from index 0
    QString sayPartner;
    bool groupUnavailable = false;
    void ShowCallReceive(const CallReceiveSetup& c) override
    {
        Record(QStringLiteral("community.ShowCallReceive %1|%2|%3|%4|%5|%6|%7")
                   .arg(c.displayName, c.language, c.reason, c.callCheck, c.callType, c.body)
                   .arg(c.goVisible));
    }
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
        created(55);
    }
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
    bool VoiceChatConnected(VoicePartner* p) const override
    {
        if (p && voicePartner)
            *p = *voicePartner;
        return voicePartner.has_value();
    }
    void SetVoiceSearch(bool on) override
    {
        Record(QStringLiteral("community.SetVoiceSearch %1").arg(on));
    }
    void ShowVoiceChatEnd(const VoiceChatEndSetup& v) override
    {
        Record("community.ShowVoiceChatEnd " + v.partner.id + "," + v.displayName);
    }
    void OpenFriendList() override { Record("community.OpenFriendList"); }
    void OpenBlackList() override { Record("community.OpenBlackList"); }
    void SearchUser(const QString& t) override { Record("community.SearchUser " + t); }
    void WriteMemo(const QString& r) override { Record("community.WriteMemo " + r); }
    QString SayUserPhrase(int n) const override { return sayPhrases.value(n - 1); }
    QString SayUserPartner() const override { return sayPartner; }
    void AddSayUserOwnLine(const QString& line, const QString& phrase) override
    {
        Record("community.AddSayUserOwnLine " + line + "," + phrase);
    }
    QString GroupChatPhrase(int n) const override { return groupPhrases.value(n - 1); }
    bool GroupChatUnavailable() const override { return groupUnavailable; }
    void ShowGroupChat() override { Record("community.ShowGroupChat"); }
};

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

// Installs every fake for the life of a test and takes them out again.
struct FakeServices
{
    FakeLogin login;
    FakeLobby lobby;
    FakeGame game;
    FakeReview review;
    FakeCommunity community;
    ScriptedDialogs dialogs;
    RecordingOpener opener;
    FakeMainScreen screen;
    FakeServices()
    {
        Halls::SetMainScreen(&screen);
        Services::SetLogin(&login);
        Services::SetLobby(&lobby);
        Services::SetGame(&game);
        Services::SetReview(&review);
        Services::SetCommunity(&community);
        SetDialogService(&dialogs);
        SetUrlOpener(&opener);
    }
    ~FakeServices()
    {
        Services::Reset();
        Halls::SetMainScreen(nullptr);
        SetDialogService(nullptr);
        SetUrlOpener(nullptr);
    }
};
