/*
 * Carries out the toolbar's commands: opens web pages, runs dialogs through the services and sends
 * requests to the server. A handler first checks what applies to it, such as the login switch, the
 * member type or the edition, and stops with a notice or silently when refused. Dialog results are
 * written to the shared ClientState and sent on from there. Several handlers leave a mark in that
 * state before sending a request. Web addresses go through OpenMenuPage, which covers the empty
 * ones.
 */
#include "windows/MainMenuCommands.h"

#include "Catalogue.h"
#include "Sites.h"
#include "dispatch/Dispatcher.h"
#include "dispatch/VoiceChat.h"
#include "dispatch/WindowRegistry.h"
#include "net/FrameWriter.h"
#include "protocol/Builders.h"
#include "records/ChatText.h"
#include "records/GameRecordText.h"
#include "records/Ranks.h"
#include "records/ServiceRecords.h"
#include "services/ClubMessenger.h"
#include "services/DialogService.h"
#include "services/HallMenus.h"
#include "services/HallScreens.h"
#include "services/LobbyButtons.h"
#include "services/LobbyLists.h"
#include "services/MainMenuDialogs.h"
#include "services/MemberActions.h"
#include "services/MenuDialogs.h"
#include "services/NoticeWindows.h"
#include "services/RecordScreens.h"
#include "services/SayWindow.h"
#include "services/Services.h"
#include "services/TryOutBoardOpener.h"
#include "services/VoiceDialogs.h"
#include "session/ClientState.h"
#include "session/DeploySettings.h"
#include "session/MemberSettings.h"
#include "session/TMyInfo.h"
#include "system/DataFolder.h"
#include "system/SiteUrls.h"
#include "system/SystemHelpers.h"
#include "system/UrlOpener.h"
#include "windows/FileChooserService.h"

#include <QFileInfo>
#include <QWidget>
#include <cmath>

using namespace MessageBox;

namespace {

constexpr int UnderPreparationText2 = 127;
constexpr int PremierRankingText2 = 23;
constexpr int OnVoiceChatText2 = 24;
constexpr int EndVoiceTexts = 1416;
constexpr int ChallengeYourselfText2 = 50;
constexpr int InMatchGameText2 = 132;

void notice(int text2)
{
    // The zeros are the position and the 3 is the timeout in seconds.
    ShowMessageDialog(KindConfirm, MessageText2(text2), ButtonsOk, 0, 0, 3);
}

bool restricted(const TMyInfo& me)
{
    return me.MemberType == 3;
}

// Every modal dialog of the menus runs inside the modal-dialog hook.
template <typename F> auto modal(F&& run)
{
    // The two hook calls must stay paired around run. Its result is held in a variable so that the
    // closing call comes before the return, which is why a run with nothing to report still
    // returns 0.
    ModalDialogHook(1, 0);
    auto result = run();
    ModalDialogHook(2, 0);
    return result;
}

// Appended to ServiceWebHost by pmnuTSangClick, which takes entry n - 1; the order must match the
// league captions in the toolbar.
const char* const LeaguePaths[5] = {
    "/coalition/QZL/", "/coalition/QZL/map/html/sMap.htm", "/coalition/QZL/sub.htm?nFile=01/01s",
    "/coalition/QZL/sub.htm?nFile=02/02s", "/coalition/QZL/sub.htm?nFile=03/03s"};

} // namespace

void ShowMembersOnlyNotice()
{
    const int site = CurrentSite();
    // These six editions get a box with the ButtonsMemberNo choice that stays up to 15 seconds.
    // The others from 1 to 16 get a plain notice, and a number outside that range shows nothing.
    if (site == 1 || site == 2 || site == 7 || site == 8 || site == 13 || site == 14)
        ShowMessageDialog(KindConfirm, MessageText2(261), ButtonsMemberNo, 0, 0, 15);
    else if (site >= 1 && site <= 16)
        notice(75);
}

void OpenMenuPage(const QString& address)
{
    if (address.isEmpty())
        notice(UnderPreparationText2);
    else
        OpenWebAddress(address);
}

MainMenuCommands::MainMenuCommands(ClientState& state, QWidget* mainWindow)
    : m_state(state), m_main(mainWindow)
{
}

QDate MainMenuCommands::currentDate() const
{
    // The override is used only when set; otherwise the system's date counts.
    return today ? today() : QDate::currentDate();
}

void MainMenuCommands::fbtnHomeClick()
{
    OpenMenuPage(m_state.Urls.Home);
}

void MainMenuCommands::pmnuDoSaClick()
{
    OpenMenuPage(m_state.Urls.Dosahal);
}

void MainMenuCommands::pmnuLetterClick()
{
    OpenMenuPage(m_state.Urls.Letter);
}

void MainMenuCommands::pmnuJidoClick()
{
    OpenMenuPage(m_state.Urls.Jidosabum);
}

void MainMenuCommands::pmnuMusicClick(int n)
{
    const QString* pages[3] = {&m_state.Urls.Music1, &m_state.Urls.Music2, &m_state.Urls.Music3};
    // Checked before the array is indexed; another n does nothing.
    if (n >= 1 && n <= 3)
        OpenMenuPage(*pages[n - 1]);
}

void MainMenuCommands::pmnuTSangClick(int n)
{
    if (n < 1 || n > 5)
        return;
    // Without a host the address is left empty, so that OpenMenuPage shows its notice instead of
    // opening a bare path.
    OpenMenuPage(m_state.Deploy.ServiceWebHost.isEmpty()
                     ? QString()
                     : m_state.Deploy.ServiceWebHost + QLatin1String(LeaguePaths[n - 1]));
}

void MainMenuCommands::pmnuDongHomeClick()
{
    OpenMenuPage(m_state.Urls.Dong);
}

void MainMenuCommands::fbtnHelpClick()
{
    OpenMenuPage(m_state.Urls.Help);
}

void MainMenuCommands::pmnuRankClick()
{
    // Dates written year first with padded months and days sort as text in calendar order, so
    // comparing strings is enough. The day itself is included: "2002-10-20" is refused and
    // "2002-10-19" is not.
    if (restricted(m_state.MyInfo) &&
        currentDate().toString(QStringLiteral("yyyy-MM-dd")) >= QLatin1String("2002-10-20")) {
        notice(PremierRankingText2);
        return;
    }
    modal([] {
        Services::Get<MainMenuDialogs>().RunRankWindow(1);
        return 0;
    });
}

void MainMenuCommands::pmnuPointRankClick()
{
    modal([] {
        Services::Get<MainMenuDialogs>().RunRankWindow(2);
        return 0;
    });
}

// Runs the member's settings dialog on a copy of the current choices, then writes the copy back,
// saves it and tells the server. Cancelling leaves MyInfo, the saved options and the server as
// they were.
void MainMenuCommands::pmnuSetClick()
{
    if (!m_enabled)
        return;
    if (CurrentSite() == 11 && restricted(m_state.MyInfo)) {
        ShowMembersOnlyNotice();
        return;
    }
    SetUserChoices choices;
    // Every choice is filled in first, because all of them are copied back on OK; one left out
    // would overwrite the member's setting with a default.
    choices.waitMemo = m_state.MyInfo.WaitMemo;
    choices.wanted = m_state.MyInfo.AcceptGames;
    choices.invite = m_state.MyInfo.AcceptInvite;
    choices.voice = m_state.MyInfo.AcceptVoice;
    choices.say = m_state.MyInfo.AcceptSay;
    choices.memo = m_state.MyInfo.MemoAlert;
    choices.call = m_state.MyInfo.AcceptCall;
    choices.reason = m_state.MyInfo.CallReply;
    bool number = false;
    const int avatar = m_state.MyInfo.AvatarText.toInt(&number);
    // Avatar text that is not a number falls back to 101: "205" gives 205, while an empty text
    // gives 101.
    choices.avatarCode = number ? avatar : 101;
    if (!modal([&] { return Services::Get<MainMenuDialogs>().RunSetUserDialog(choices); }))
        return;
    m_state.MyInfo.AcceptGames = choices.wanted;
    m_state.MyInfo.AcceptInvite = choices.invite;
    m_state.MyInfo.AcceptSay = choices.say;
    m_state.MyInfo.MemoAlert = choices.memo;
    m_state.MyInfo.AcceptVoice = choices.voice;
    m_state.MyInfo.AcceptCall = choices.call;
    m_state.MyInfo.CallReply = choices.reason;
    m_state.MyInfo.WaitMemo = choices.waitMemo;
    Services::Get<LobbyButtons>().ShowAvailability(m_state.MyInfo.AcceptGames);
    // Both avatar texts are set together so that they hold the same code.
    m_state.MyInfo.AvatarText = m_state.MyInfo.AvatarText2 = QString::number(choices.avatarCode);
    // Saving takes the whole of MyInfo, so it has to follow the copying above.
    MemberSettings::SaveUserOptions(m_state.ProgramDir, m_state.MyInfo);
    SendUserOptions(m_state.MyInfo.OptionBits);
    // The avatar goes to the server as a message of its own, on the operator editions only.
    if (IsOperatorEdition(CurrentSite()))
        SendAvatarChange(m_state.MyInfo.UserId, choices.avatarCode);
    Services::Get<HallScreens>().ResendLobbyStatus(0);
}

void MainMenuCommands::pmnuUserinfoClick()
{
    if (!m_enabled)
        return;
    // Two requests about the member's own id, one for the information and one for the profile.
    SendUserInfoRequest(NoRoute, m_state.MyInfo.UserId, 1);
    SendUserProfileRequest(NoRoute, m_state.MyInfo.UserId);
}

void MainMenuCommands::pmnuTotalUserClick()
{
    SendTotalUsersRequest();
}

void MainMenuCommands::pmnuChatDealListClick(int kind)
{
    // A kind other than 1 gets the second caption.
    const QString caption =
        kind == 1 ? QStringLiteral("채팅 금지자 목록") : QStringLiteral("채팅 금지자 목록(한마디)");
    modal([&] {
        // The request is passed as a callback because it needs a dialog number that this method
        // does not have. It captures kind by value and so does not depend on this call's
        // variables.
        Services::Get<MainMenuDialogs>().RunChatBanList(
            kind, caption, [kind](qint32 dialog) { SendChatBanListRequest(dialog, kind); });
        return 0;
    });
}

void MainMenuCommands::pmnuGiboClick()
{
    if (m_enabled)
        Services::Get<RecordScreens>().ShowRecordLibrary();
}

void MainMenuCommands::pmnuOpenClick()
{
    const QString file = CurrentFileChooserService().ChooseOpenFile(
        m_main, RecordFolder(DataFolder::Path(m_state.ProgramDir)),
        QLatin1String(kRecordFileFilter));
    // Empty means the member cancelled.
    if (file.isEmpty())
        return;
    Services::Get<RecordScreens>().OpenRecordViewer(MessageText(1415, {file}), file);
}

void MainMenuCommands::pmnuAloneClick()
{
    const QRect r = m_main ? m_main->geometry() : QRect(0, 0, 800, 630);
    Services::Get<TryOutBoardOpener>().RunTryOutBoard(
        r.left() + 20, r.top() + 50, int(std::lround(r.height() * 0.8)), r.height() - 80);
}

void MainMenuCommands::pmnuChatClick()
{
    if (m_enabled)
        Dispatcher::HandleUserMessage(m_state, QString(), QString(), QStringLiteral("1 "),
                                      QString(), true);
}

void MainMenuCommands::pmnuFriendClick()
{
    if (m_enabled)
        Services::Get<MemberActions>().OpenFriendList();
}

void MainMenuCommands::pmnuBlackListClick()
{
    if (!m_enabled)
        return;
    // The edition is tested before the member type, so on these four a restricted member also sees
    // the preparation notice rather than the refusal.
    const int site = CurrentSite();
    if (site == 4 || site == 11 || site == 15 || site == 16)
        notice(UnderPreparationText2);
    else if (restricted(m_state.MyInfo))
        ShowMembersOnlyNotice();
    else
        Services::Get<MemberActions>().OpenBlackList();
}

void MainMenuCommands::pmnuSearchClick()
{
    if (m_enabled)
        Services::Get<MemberActions>().SearchUser(QString());
}

void MainMenuCommands::pmnuMemoClick()
{
    if (m_enabled)
        Dispatcher::WriteMemo(m_state, QString());
}

void MainMenuCommands::pmnuMemolistClick()
{
    // Tested before the login switch, so a match game gives its notice even while the member
    // buttons are off.
    if (m_state.MatchGameFlag != 0) {
        notice(InMatchGameText2);
        return;
    }
    if (!m_enabled)
        return;
    // Set before the request is sent, so the mark is in place when the answer arrives.
    m_state.MenuInfo.MemoRequest = 2;
    SendMemoListRequest(m_state.MyInfo.MemberType);
}

void MainMenuCommands::pmnuWritePRClick()
{
    if (restricted(m_state.MyInfo)) {
        ShowMembersOnlyNotice();
        return;
    }
    QString text;
    if (!Services::Get<MainMenuDialogs>().RunWritePR(text))
        return;
    // The text opens with a line naming the sender and grade, closed by CR LF so that the member's
    // own words start on the next line.
    SendBroadcast(QStringLiteral("5k*** ") + m_state.MyInfo.UserId + QLatin1Char('(') +
                  GetGradeText(m_state.MyInfo.GradeCode) + QStringLiteral(") 님의 메세지\r\n") +
                  text);
}

void MainMenuCommands::pmnuSVoiceClick()
{
    if (!m_enabled)
        return;
    // A member already on a voice connection gets a notice and no search dialog.
    if (m_state.VoiceState.connected) {
        notice(OnVoiceChatText2);
        return;
    }
    QString id;
    if (!modal([&] { return Services::Get<VoiceDialogs>().RunSearchVoice(id); }))
        return;
    // Only an exact match with the member's own id is turned away; the comparison is
    // case-sensitive.
    if (id == m_state.MyInfo.UserId) {
        notice(ChallengeYourselfText2);
        return;
    }
    // The search goes out through the general SendUserSearch, so this flag is what records that it
    // was made for voice. It is set before sending.
    m_state.VoiceSearchRequest = true;
    SendUserSearch(id);
}

void MainMenuCommands::pmnuSVoice1Click()
{
    // Not tied to the login switch, so a voice connection can be ended while the member buttons
    // are off.
    VoiceChat::DisconnectVoice(m_state, EndVoiceTexts);
}

void MainMenuCommands::pmnuDongChatClick()
{
    if (!m_enabled)
        return;
    // An open club window is not shown a second time. The member list is a separate question: it
    // is asked for even then, if it has not been received and the member has a club (number 0
    // means none).
    if (!Windows().IsOpen(WindowKind::ClubChat))
        Services::Get<ClubMessenger>().ShowGroupChat();
    if (!m_state.ClubListReceived && m_state.MyInfo.ClubNo != 0)
        SendClubMemberListRequest(m_state.MyInfo.ClubNo);
}

void MainMenuCommands::fbtnCallClick()
{
    if (!m_enabled)
        return;
    if (restricted(m_state.MyInfo)) {
        ShowMembersOnlyNotice();
        return;
    }
    const int site = CurrentSite();
    // Operator editions get the notice menu in place of the call dialog. The toolbar supplies the
    // callback, and without a toolbar it may be unset.
    if (IsOperatorEdition(site)) {
        if (popupCallMenu)
            popupCallMenu();
        return;
    }
    if (site < 1 || site > 16)
        return;
    QString reason;
    if (!modal([&] { return Services::Get<MainMenuDialogs>().RunAdminCall(reason); }))
        return;
    // The reason typed in the dialog follows a prefix chosen by the edition.
    SendOperatorCall(0, 0, QString(), OperatorCallLanguage(site) + reason, 0);
}

void MainMenuCommands::pmnuCallClick(int n)
{
    // Menu numbers 1 to 4 become notice numbers 0 to 3.
    if (m_enabled && n >= 1 && n <= 4)
        Services::Get<NoticeWindows>().ShowOperatorNotice(n - 1);
}

void MainMenuCommands::fbtnCloseClick()
{
    // The window is optional in the constructor. Closing goes through its close event, which can
    // still refuse.
    if (m_main)
        m_main->close();
}

void MainMenuCommands::btnaiCloseClick()
{
    // Set before closing, because close() delivers the close event at once and the mode must be
    // readable by then.
    EngineCloseMode = 2;
    fbtnCloseClick();
}

void MainMenuCommands::fbtnMenuClick()
{
    if (!m_enabled)
        return;
    // The old lists and menus are emptied and the screen switched before the request goes out, so
    // the answer does not mix with what was there.
    Services::Get<LobbyLists>().ClearLists();
    Services::Get<HallMenus>().ClearHallMenus();
    Services::Get<HallScreens>().SwitchScreen(0);
    m_state.MenuInfo.Screen = 1;
    SendHallListRequest();
}

// Sends a reserved phrase to the window that is open. The say window comes first, so with both
// open the club chat gets nothing; with neither open, or with an empty phrase, nothing is sent.
void MainMenuCommands::MenuItem2Click(int tag)
{
    if (Windows().IsOpen(WindowKind::SayWindow)) {
        SayWindow& say = Services::Get<SayWindow>();
        const QString phrase = say.SayUserPhrase(tag);
        if (phrase.isEmpty())
            return;
        // The member's own line is added here, with the id in brackets. The partner is sent the
        // phrase alone, passed through FreeText behind a '1'.
        say.AddSayUserOwnLine(
            QLatin1Char('[') + m_state.MyInfo.UserId + QStringLiteral("] ") + phrase, phrase);
        SendUserMessage(say.SayUserPartner(), QLatin1Char('1') + BodyText::FreeText(phrase));
    } else if (Windows().IsOpen(WindowKind::ClubChat)) {
        const ClubMessenger& club = Services::Get<ClubMessenger>();
        const QString phrase = club.GroupChatPhrase(tag);
        if (phrase.isEmpty())
            return;
        // The state change has to reach the server ahead of the phrase, so it is sent first.
        if (club.GroupChatUnavailable())
            SendClubChatState(m_state.MyInfo.UserId, 1);
        SendClubChat(m_state.MyInfo.ClubNo, phrase);
    }
}
