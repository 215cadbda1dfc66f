/*
 * Carries the member from program start to a logged-in session, and back to the login panel or out
 * of the program when the connection ends. StartLogin reads the settings, then waits for the login
 * panel in client mode or connects with the login string in web mode. HandleLoginReply takes over
 * the member's data, checks the version and sends the first requests, while HandleConnectionError
 * tries other servers in turn. Three timers drive this: one restarts the login, one retries the
 * connection and one keeps the session alive. ReconnectState remembers how far the retries have
 * come.
 */
#include "dispatch/LoginSession.h"

#include "Catalogue.h"
#include "Codec.h"
#include "Fields.h"
#include "Sites.h"
#include "dispatch/WindowRegistry.h"
#include "net/TComm.h"
#include "protocol/BuildersConnection.h"
#include "protocol/BuildersRecords.h"
#include "records/RoomTable.h"
#include "records/ServiceRecords.h"
#include "services/DialogService.h"
#include "services/HallChat.h"
#include "services/HallScreens.h"
#include "services/MessengerWindows.h"
#include "services/NoticeWindows.h"
#include "services/ReviewRoomHandles.h"
#include "services/RoomOpener.h"
#include "services/RoomOpening.h"
#include "services/Services.h"
#include "session/ClientState.h"
#include "session/MemberSettings.h"
#include "session/SecretStore.h"
#include "session/TMyInfo.h"
#include "system/SiteUrls.h"
#include "system/StartTrace.h"
#include "system/SystemHelpers.h"
#include "system/UrlOpener.h"

#include <QTimer>

// The callback is looked up when the timer fires, so onTimeout may be set after construction, and
// an empty one is skipped. The connection ends with the timer, which this object owns.
QtSessionTimer::QtSessionTimer(int intervalMs, bool singleShot) : m_timer(new QTimer)
{
    m_timer->setInterval(intervalMs);
    m_timer->setSingleShot(singleShot);
    QObject::connect(m_timer.get(), &QTimer::timeout, [this] {
        if (onTimeout)
            onTimeout();
    });
}

QtSessionTimer::~QtSessionTimer() = default;

void QtSessionTimer::start()
{
    m_timer->start();
}

void QtSessionTimer::stop()
{
    m_timer->stop();
}

bool QtSessionTimer::isActive() const
{
    return m_timer->isActive();
}

int QtSessionTimer::interval() const
{
    return m_timer->interval();
}

// Finds the part of the login reply that belongs to this product. The entry starts at the first
// occurrence of the product code, wherever that is in the body.
EditionEntry ReadEditionEntry(const QString& body, const QString& productCode)
{
    EditionEntry e;
    // An empty code would be found at position 0 of any body and make unrelated fields look like
    // an entry.
    if (productCode.isEmpty())
        return e;
    const qsizetype at = body.indexOf(productCode);
    if (at < 0)
        return e;
    // The added bar makes the product code field 1: an entry "AB|105|n" becomes "|AB|105|n", with
    // the version in field 2. Fields 6 and 7 are not used.
    const QString fields = QLatin1Char('|') + body.mid(at);
    e.Found = true;
    e.ProductCode = GetField(fields, 1);
    e.LatestVersion = GetField(fields, 2);
    e.NoticeField = GetField(fields, 3);
    e.ExitField = GetField(fields, 4);
    e.UpdateHost = GetField(fields, 5);
    e.UpdateFolder = GetField(fields, 8);
    return e;
}

// Splits "2page,400,300" into mode "2", address "page", width 400 and height 300. Without a
// leading '1' or '2' the mode stays empty, and a missing or unreadable size becomes 0.
PageField SplitPageField(const QString& field)
{
    PageField p;
    QString rest = field;
    if (rest.startsWith(QLatin1Char('1')) || rest.startsWith(QLatin1Char('2'))) {
        p.Mode = rest.left(1);
        rest.remove(0, 1);
    }
    const QStringList parts = rest.split(QLatin1Char(','));
    p.Address = parts.value(0);
    p.Width = parts.value(1).trimmed().toInt();
    p.Height = parts.value(2).trimmed().toInt();
    return p;
}

// The launcher gets mode "2" for an upload, where the update after login uses "1". The password is
// not part of the upload line; it goes encoded as a separate input.
bool StartUploadLauncher(const ClientState& state, const QString& pictureFile,
                         const QString& textFile)
{
    const TFTPInfo& server = state.FTPInfo;
    return StartLauncherWithInput(
        state.ProgramDir, QStringLiteral("2"),
        LauncherUploadLine(server.Host, server.User, server.Folder, pictureFile, textFile),
        Codec::Encode(server.Password));
}

namespace {

// Timer lengths in milliseconds: a login restart follows almost at once, a reconnect after 3
// seconds, and the keep-alive every 2 minutes.
constexpr int LoginTimerMs = 100;
constexpr int ReconnectTimerMs = 3000;
constexpr int KeepAliveTimerMs = 120000;
// The club a member must belong to in the engine editions; HandleLoginReply turns others away.
constexpr int EngineClub = 146;

bool isEngineEdition(int site)
{
    return site == 12 || site == 16;
}

} // namespace

// Date and host lookup are held as functions and called through the members. The connection and
// the host window are used without a null check, so both must be valid by the time a login starts.
LoginSession::LoginSession(ClientState& state, TComm* comm, LoginHost* host, QObject* parent)
    : QObject(parent), m_state(state), m_comm(comm), m_host(host),
      m_today([] { return QDate::currentDate(); }),
      m_resolve([](const QString& name, QString& address) { return ResolveHost(name, address); })
{
    setTimerFactory([](int ms, bool singleShot) -> std::unique_ptr<SessionTimer> {
        return std::make_unique<QtSessionTimer>(ms, singleShot);
    });
}

LoginSession::~LoginSession() = default;

// Replaces all three timers with new, stopped ones, so call it before a login is under way. The
// login and reconnect timers fire once per start; the keep-alive timer repeats until stopped.
void LoginSession::setTimerFactory(const TimerFactory& factory)
{
    m_tmLogIn = factory(LoginTimerMs, true);
    m_tmLogIn->onTimeout = [this] { tmLogInTimer(); };
    m_tmLogIn1 = factory(ReconnectTimerMs, true);
    m_tmLogIn1->onTimeout = [this] { tmLogIn1Timer(); };
    m_tmTotalUser = factory(KeepAliveTimerMs, false);
    m_tmTotalUser->onTimeout = [this] { tmTotalUserTimer(); };
}

// English leaves the switch and shares the final return, which also serves a language value that
// matches no case.
QString LoginSession::PasswordNotSavedText()
{
    switch (MessageLanguage(CurrentSite())) {
    case SiteLanguage::Korean:
        return QStringLiteral("이 컴퓨터에는 비밀번호를 저장할 수 없습니다. 다음 접속 때 다시 "
                              "입력해 주십시오.");
    case SiteLanguage::Japanese:
        return QStringLiteral("このコンピューターにはパスワードを保存できません。次回のログイン時に"
                              "もう一度入力してください。");
    case SiteLanguage::Chinese:
        return QStringLiteral("此电脑无法保存密码。下次登录时请重新输入。");
    case SiteLanguage::English:
        break;
    }
    return QStringLiteral("The password can't be saved on this computer. Please type it at the "
                          "next login.");
}

// The keep-alive belongs to a logged-in session, so it stops and the toolbar is disabled before a
// new login begins.
void LoginSession::tmLogInTimer()
{
    m_tmTotalUser->stop();
    m_tmLogIn->stop();
    m_host->EnableToolbar(false);
    StartLogin();
}

// Replaces the host name by its address. After a successful lookup the name is gone, so the test
// for "baduk" below catches a failed one; other names that do not resolve are kept and tried as
// they are.
void LoginSession::resolveServerHost()
{
    QString address;
    if (m_resolve(ServerHost, address))
        ServerHost = address;
    ServerAddress = ServerHost;
    // A configured name of the service that does not resolve gives way to
    // the fallback server.
    if (ServerHost.left(5) == QLatin1String("baduk")) {
        ServerHost = m_deploy.FallbackAddress;
        ServerAddress = ServerHost;
    }
}

// Starts over from the saved settings, so an address changed by earlier retries is replaced.
// Client mode ends with the panel waiting for LoginPanelOk; web mode goes through to Connect
// without input.
void LoginSession::StartLogin()
{
    const int site = CurrentSite();
    const MemberSettings::LoginStart start =
        MemberSettings::ReadLoginStart(m_state.ProgramDir, m_deploy);
    // Numbers this start, because the saved password arrives through a callback that may come
    // after another start has begun.
    const int thisStart = ++m_loginStarts;
    ServerHost = start.Address;
    ServerPort = start.Port;
    m_state.MyInfo.DebugMode = start.Debug;
    m_state.MyInfo.WaitChatColor = start.WaitChatColor;

    resolveServerHost();

    const QString argument = m_arguments.value(0);
    WebLoginId = GetField(argument, 1);
    m_state.LoginMode = loginModeFor(site);

    if (m_state.LoginMode == QLatin1String("client")) {
        m_host->ShowLoginPanel(true);
        m_host->SetSaveBox(start.PassSave == 1);
        if (start.PassSave == 1) {
            if (isEngineEdition(site)) {
                m_comm->Address = ServerHost;
                m_comm->Port = ServerPort;
            }
            MemberSettings::ReadSavedPassword(
                start.UserId, store(), this,
                [this, thisStart, id = start.UserId](const QString& password) {
                    // An answer that belongs to an earlier start is dropped, so it can't overwrite
                    // the fields of the newer one.
                    if (thisStart == m_loginStarts)
                        m_host->SetLoginFields(id, password);
                });
        }
        return;
    }

    // A missing or malformed login string ends the program before the panels change. Error 4, a
    // string without a user id, is reported after the connecting panel has replaced the login
    // panel.
    const int error = loginStringErrorOf(argument);
    if (error == 1 || error == 3) {
        loginStringError(error);
        return;
    }
    m_host->ShowLoginPanel(false);
    m_host->ShowConnectingPanel(true);
    if (error == 4) {
        loginStringError(4);
        return;
    }
    const QString id = GetField(argument, 1);
    // Site 2 logs in with the password from the deployment settings; the other sites take it from
    // field 4 of the login string, where it is in stored form.
    const QString password =
        site == 2 ? m_deploy.PartnerPassword : PasswordFromStoredForm(GetField(argument, 4));
    m_host->SetLoginFields(id, password);
    m_comm->Address = ServerHost;
    m_comm->Port = ServerPort;
    Connect(id, password);
    m_host->ShowConnectingPanel(false);
}

// Sites 2, 7 and 11 use web mode even without a login string, so starting them plainly ends in
// error 1. The one site name tested here is the exception. On the other sites a user id in field 1
// of the argument selects web mode.
QString LoginSession::loginModeFor(int site) const
{
    if ((site == 2 || site == 7 || site == 11) && SiteName != QLatin1String("quibtesterjapan"))
        return QStringLiteral("web");
    if (site == 2 || site == 7 || site == 11)
        return QStringLiteral("client");
    return GetField(m_arguments.value(0), 1).isEmpty() ? QStringLiteral("client")
                                                       : QStringLiteral("web");
}

// Returns 1 for no argument, 3 for text that is not a login string, 4 for one without a user id
// and 0 for a usable one.
int LoginSession::loginStringErrorOf(const QString& argument)
{
    if (argument.trimmed().isEmpty())
        return 1;
    if (!IsClientLoginString(argument))
        return 3;
    return GetField(argument, 1).isEmpty() ? 4 : 0;
}

// Makes the same tests as StartLogin without starting anything, so the two must be kept in step.
bool LoginSession::ConnectsAtOnce() const
{
    return loginModeFor(CurrentSite()) == QLatin1String("web") &&
           loginStringErrorOf(m_arguments.value(0)) == 0;
}

// The code is put before the message, as in "(3) ", so that the two errors sharing text 13 can be
// told apart.
void LoginSession::loginStringError(int code)
{
    const QString text = QStringLiteral("(%1) ").arg(code) + MessageText2(code == 4 ? 14 : 13);
    ShowMessageDialog(MessageBox::KindConfirm, text, MessageBox::ButtonsOk, 0, 0, 3);
    endProgram();
}

void LoginSession::endProgram()
{
    // Set before the close, so that it already holds while the main window is closing.
    m_state.CloseWithoutAsking = true;
    m_host->CloseMainWindow();
}

void LoginSession::CloseMainWindow()
{
    m_host->CloseMainWindow();
}

void LoginSession::CloseAllRoomWindows(int mode)
{
    m_host->CloseAllRoomWindows(mode);
}

// False means the input was rejected and no login was begun. True means only that the login is
// under way; its result comes later through HandleLoginReply or HandleConnectionError.
bool LoginSession::LoginPanelOk(const QString& userId, const QString& password, bool savePassword)
{
    if (userId.trimmed().isEmpty() || password.trimmed().isEmpty()) {
        ShowMessageDialog(MessageBox::KindConfirm, MessageText2(19), MessageBox::ButtonsOk, 0, 0,
                          3);
        return false;
    }
    // The operators' own edition takes operator ids only: their first six
    // bytes are the word for operator.
    if (CurrentSite() == 92 && !userId.trimmed().startsWith(QStringLiteral("운영자"))) {
        ShowMessageDialog(MessageBox::KindConfirm,
                          QStringLiteral("운영자 ID 만이 입력 가능합니다."), MessageBox::ButtonsOk,
                          0, 0, 3);
        return false;
    }
    m_comm->Address = ServerHost;
    m_comm->Port = ServerPort;
    // The connection is opened from the callback, after the attempt to save. A password that could
    // not be saved costs a message but does not stop the login.
    MemberSettings::SaveLoginSettings(m_state.ProgramDir, userId, password, savePassword, store(),
                                      this, [this, userId, password](bool saved) {
                                          if (!saved)
                                              ShowMessageDialog(MessageBox::KindConfirm,
                                                                PasswordNotSavedText(),
                                                                MessageBox::ButtonsOk, 0, 0, 3);
                                          Connect(userId, password);
                                      });
    return true;
}

SecretStore& LoginSession::store() const
{
    // A store set on this session takes precedence over the common password store.
    return m_store ? *m_store : PasswordStore();
}

void LoginSession::JoinClicked()
{
    if (!m_state.Urls.Member.isEmpty())
        OpenWebAddress(m_state.Urls.Member);
    else
        ShowMessageDialog(MessageBox::KindConfirm, MessageText2(127), MessageBox::ButtonsOk, 0, 0,
                          3);
}

void LoginSession::ConnectClicked()
{
    // In web mode StartLogin hides the login panel, so it is shown again afterwards.
    StartLogin();
    m_host->ShowLoginPanel(true);
}

// The address and port must already be set on the connection. Id and password are kept in MyInfo
// as well, where the reconnect timer reads them for its next try.
void LoginSession::Connect(const QString& userId, const QString& password)
{
    m_state.MyInfo.UserId = userId;
    m_state.MyInfo.Password = password;
    m_comm->UserID = userId;
    m_comm->UserPass = password;
    StartTrace::Mark("connecting");
    m_comm->Open();
}

// Both flags describe what the current session has received, so they are cleared before the server
// is greeted.
void LoginSession::SendHello()
{
    m_state.OneToOneMessageSeen = false;
    m_state.ClubListReceived = false;
    SendVersionCheck(m_state.VersionKey, m_state.VersionNumber, m_state.MyInfo.UserId);
    // A server that takes the connection but answers neither the hello nor
    // the login fails after the transport's time-out, as a refused one does.
    m_comm->AwaitAnswer();
}

// Takes over the member's data, then may stop early: a wrong club leads back to the login and an
// outdated version ends the program. Only a login that passes both reaches sendBurst.
void LoginSession::HandleLoginReply(const QString& body)
{
    const int site = CurrentSite();
    m_state.LoggedIn = true;
    m_host->ShowLoginPanel(false);

    m_state.MyInfo.NickName = GetField(body, 1);
    m_state.MyInfo.GradeCode = GetFieldInt(body, 2);
    m_state.MyInfo.MemberType = GetFieldInt(body, 3);
    m_state.MyInfo.ChatValue = GetFieldInt(body, 4);
    m_state.MyInfo.ChatGroup = GetFieldInt(body, 5);
    m_state.MyInfo.ClubNo = GetFieldInt(body, 6);
    m_state.MyInfo.LoginField7 = GetField(body, 7);
    m_state.MyInfo.DisplayKey = GetField(body, 8);
    m_state.MyInfo.MemberClass = GetField(body, 9);
    m_state.MyInfo.LoginField10 = GetField(body, 10);
    m_state.MyInfo.LoginField11 = GetField(body, 11);

    if (m_state.MyInfo.MemberType == 8)
        Services::Get<HallChat>().ShowChatBanMenus();

    // The club is known only from the reply, so the member is already marked as logged in and all
    // of that is undone here. The timer then starts a new login.
    if (isEngineEdition(site) && m_state.MyInfo.ClubNo != EngineClub) {
        m_host->ShowPlainMessage(QStringLiteral("인공지능 그룹의 아이디가 아닙니다.."));
        m_comm->Close();
        Services::Get<MessengerWindows>().HideMessengerWindows();
        m_host->CloseAllRoomWindows(1);
        m_state.LoggedIn = false;
        Services::Get<HallScreens>().SwitchScreen(0);
        m_tmLogIn->start();
        return;
    }

    // The options must be loaded before sendBurst, which saves them and sends them to the server.
    MemberSettings::LoadUserOptions(m_state.ProgramDir, m_state.MyInfo);
    MemberSettings::LoadGameOptions(m_state.ProgramDir, m_state.MyInfo);
    m_state.RoomInfo.Count = 0;
    m_host->EnableToolbar(true);
    Services::Get<HallScreens>().SwitchScreen(0);
    // Runs from here until tmLogInTimer stops it at the next login.
    m_tmTotalUser->start();

    const qsizetype voice = body.indexOf(QLatin1String("VoiceServerIP"));
    // The name "VoiceServerIP" is 13 characters long; the text after it is read as fields of its
    // own, and the first is the address.
    if (voice >= 0)
        m_state.VoiceServerAddress = GetField(body.mid(voice + 13), 1);

    // Other sites, such as 92, skip the version check, the notice and the return to a room, and go
    // straight to the requests.
    if (site >= 1 && site <= 89) {
        const EditionEntry entry = ReadEditionEntry(body, m_state.ProductCode);
        if (VersionIsOlder(m_state.VersionNumber, entry.LatestVersion)) {
            ShowMessageDialog(MessageBox::KindConfirm, MessageText(1361), MessageBox::ButtonsNone,
                              0, 0, 3);
            // The launcher is started before the program ends and gets what it needs for the
            // update and the next login; the password goes as a separate input in its stored form.
            StartLauncherWithInput(m_state.ProgramDir, QStringLiteral("1"),
                                   LauncherUpdateLine(m_state.VersionNumber, entry.UpdateHost,
                                                      entry.UpdateFolder, SiteName,
                                                      m_state.MyInfo.UserId),
                                   StoredFormOfPassword(m_state.MyInfo.Password).toLatin1());
            endProgram();
            return;
        }
        const PageField notice = SplitPageField(entry.NoticeField);
        const PageField exitPage = SplitPageField(entry.ExitField);
        m_state.NoticePage = notice.Address;
        m_state.NoticeMode = notice.Mode;
        // The notice window is larger than its page: a page of 400 by 300 gets a window of 430 by
        // 355. The exit page keeps its plain size.
        m_state.NoticeWidth = notice.Width + 30;
        m_state.NoticeHeight = notice.Height + 55;
        m_state.ExitPage = exitPage.Address;
        m_state.ExitMode = exitPage.Mode;
        m_state.ExitWidth = exitPage.Width;
        m_state.ExitHeight = exitPage.Height;

        const int returnFlag = GetFieldInt(body, 12);
        // A notice needs an address, an entry for this product and a member who still wants it
        // today. Mode "2" is then shown even after a web login, other modes only when no web login
        // id was given.
        if (!notice.Address.isEmpty() && entry.Found &&
            MemberSettings::NoticeWanted(m_state.ProgramDir, m_today())) {
            if (notice.Mode == QLatin1String(" ") || notice.Mode == QLatin1String("2"))
                Services::Get<NoticeWindows>().ShowNoticePage(notice.Address, m_state.NoticeWidth,
                                                              m_state.NoticeHeight, true);
            else if (WebLoginId.isEmpty())
                Services::Get<NoticeWindows>().ShowNoticePage(
                    notice.Address, m_state.NoticeWidth, m_state.NoticeHeight, returnFlag == 0);
        }
        // Flag 2 sends the member back into a game: fields 13 to 15 give hall, room and password,
        // and the room is opened as a player ahead of the list requests.
        if (returnFlag == 2) {
            ShowMessageDialog(MessageBox::KindConfirm, MessageText2(7), MessageBox::ButtonsNone, 0,
                              0, 2);
            RoomOpening room;
            room.hall = GetFieldInt(body, 13);
            room.room = GetFieldInt(body, 14);
            room.password = GetField(body, 15);
            room.kind = 2;
            room.asPlayer = 1;
            RoomOpeners(m_state)->OpenGameRoom(room);
        }
    }
    sendBurst();
}

// Sends the first requests of a session. Accepting games is switched on at every login, whatever
// was saved before; without it HandleMatchOffer would answer offers as not available.
void LoginSession::sendBurst()
{
    const int site = CurrentSite();
    m_state.MyInfo.AcceptGames = true;
    MemberSettings::SaveUserOptions(m_state.ProgramDir, m_state.MyInfo);
    SendUserOptions(m_state.MyInfo.OptionBits);

    // Worked out before the memo list is requested in either branch below.
    m_state.MenuInfo.MemoRequest =
        MemberSettings::MemoListOrigin(m_state.ProgramDir, m_state.MyInfo.UserId);

    // This site asks for neither the group list nor the blacklist, and members of type 3 do not
    // request memos.
    if (site == 11) {
        if (m_state.MyInfo.MemberType != 3)
            SendMemoListRequest(m_state.MyInfo.MemberType);
        SendAvatarRequest(NoRoute, m_state.MyInfo.UserId);
        SendGreetingMacrosRequest(m_state.MyInfo.UserId);
        SendChatMacrosRequest(m_state.MyInfo.UserId);
        SendFtpInfoRequest();
        SendFriendListRequest();
        SendHallListRequest();
    } else {
        SendMemoListRequest(m_state.MyInfo.MemberType);
        SendAvatarRequest(NoRoute, m_state.MyInfo.UserId);
        SendGreetingMacrosRequest(m_state.MyInfo.UserId);
        SendChatMacrosRequest(m_state.MyInfo.UserId);
        SendFtpInfoRequest();
        SendGroupListRequest();
        SendFriendListRequest();
        SendBlackListRequest();
        // Requested after the other lists, because handling the answer can already enter a hall.
        SendHallListRequest();
    }
    SendUserInfoRequest(NoRoute, m_state.MyInfo.UserId, 2);
}

void LoginSession::tmTotalUserTimer()
{
    // The value comes from the running timer, so a changed interval is reported without a second
    // constant.
    SendKeepAlive(KeepAliveSeconds(m_tmTotalUser->interval()));
}

// The panel appears at once, while the timer soon runs StartLogin again, which reloads the
// settings and refills the panel.
void LoginSession::backToLoginPanel()
{
    Services::Get<MessengerWindows>().HideMessengerWindows();
    m_host->CloseAllRoomWindows(1);
    m_state.RoomInfo.Count = 0;
    m_tmLogIn->start();
    m_host->ShowLoginPanel(true);
}

// An error with text is final: it is shown and leads back to the login panel. An empty text means
// the connection itself failed, and the next server is tried according to ReconnectState.
void LoginSession::HandleConnectionError(const QString& text)
{
    const bool web = m_state.LoginMode == QLatin1String("web");
    if (!text.trimmed().isEmpty()) {
        backToLoginPanel();
        ShowMessageDialog(MessageBox::KindConfirm, text, MessageBox::ButtonsOk, 0, 0, 3);
        Services::Get<HallScreens>().SwitchScreen(0);
        if (web)
            endProgram();
        return;
    }
    const bool partner = CurrentSite() == 6;
    // A client login goes from its first server to the fallback address, then to the second
    // address, and the third failure returns to the login panel. Site 6 uses its partner address
    // for both retries.
    switch (ReconnectState) {
    case 0:
        ReconnectState = 1;
        ServerHost = partner ? m_deploy.PartnerAddress : m_deploy.FallbackAddress;
        resolveServerHost();
        m_comm->Address = ServerHost;
        m_comm->Close();
        // Nothing is logged in while the ladder retries; only a login reply
        // sets the flag.
        ShowMessageDialog(MessageBox::KindConfirm, MessageText2(11), MessageBox::ButtonsOk, 0, 0,
                          1);
        m_host->ShowLoginPanel(false);
        // Started after the dialog has returned, so the 3 seconds do not run out while the message
        // is still open.
        m_tmLogIn1->start();
        break;
    case 1:
        ReconnectState = 2;
        ServerHost = partner ? m_deploy.PartnerAddress : m_deploy.SecondAddress;
        resolveServerHost();
        m_comm->Address = ServerHost;
        ShowMessageDialog(MessageBox::KindConfirm, MessageText2(10), MessageBox::ButtonsOk, 0, 0,
                          3);
        m_host->ShowLoginPanel(false);
        // A web login gets a single retry: its second failure ends the program, as there is no
        // panel to return to.
        if (web) {
            m_state.LoggedIn = false;
            endProgram();
            break;
        }
        m_tmLogIn1->start();
        break;
    default:
        Services::Get<HallScreens>().SwitchScreen(0);
        backToLoginPanel();
        ShowMessageDialog(MessageBox::KindConfirm, MessageText2(9), MessageBox::ButtonsOk, 0, 0, 3);
        if (web) {
            m_state.LoggedIn = false;
            endProgram();
        }
        break;
    }
}

void LoginSession::tmLogIn1Timer()
{
    m_tmLogIn1->stop();
    // Retries with the same id and password; the new address was already set by
    // HandleConnectionError.
    Connect(m_state.MyInfo.UserId, m_state.MyInfo.Password);
}

// A connection lost during a session is not retried. An open voice lecture is told to close, the
// member is informed and the program ends.
void LoginSession::HandleDisconnect()
{
    if (m_state.LectureMusicLib)
        Windows().Deliver(Services::Get<ReviewRoomHandles>().VoiceLectureWindow(), 999, 0,
                          QByteArrayLiteral("Close"));
    ShowMessageDialog(MessageBox::KindConfirm, MessageText2(12), MessageBox::ButtonsOk, 0, 0, 3);
    m_state.LoggedIn = false;
    endProgram();
}

// Mode 1 asks the member first and stops if he declines, mode 2 logs out without asking, and other
// modes do nothing. The program stays open, and the timer brings back the login.
void LoginSession::Disconnect(int mode)
{
    if (mode == 1) {
        if (!ShowMessageDialog(MessageBox::KindSelection, MessageText2(8), MessageBox::ButtonsYesNo,
                               0, 0, 0))
            return;
    } else if (mode != 2) {
        return;
    }
    m_comm->Close();
    Services::Get<MessengerWindows>().HideMessengerWindows();
    m_host->CloseAllRoomWindows(1);
    m_state.LoggedIn = false;
    Services::Get<HallScreens>().SwitchScreen(0);
    m_tmLogIn->start();
}
