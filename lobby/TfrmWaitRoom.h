#pragma once

#include "dispatch/WindowRegistry.h"
#include "model/LobbyEdition.h"
#include "model/LobbyFilterActions.h"
#include "model/LobbyFilters.h"
#include "services/AutoMatchPanel.h"
#include "services/HallChat.h"
#include "services/HallMenus.h"
#include "services/LobbyButtons.h"
#include "services/LobbyHallInfo.h"
#include "services/LobbyLists.h"
#include "services/LobbyRoomList.h"
#include "services/LobbyScreen.h"
#include "services/LobbyVoiceControls.h"
#include "services/RoomButtons.h"
#include "services/Services.h"
#include "services/WaitingList.h"

#include <QWidget>
#include <functional>
#include <memory>

class AutoMatch;
struct ClientState;
struct MemberRow;
class ChatListView;
class ChatMenus;
class EmoticonPanel;
class LobbyChat;
class MyInfoPanel;
class PacedCall;
class QComboBox;
class QFrame;
class QAction;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableView;
class QTimer;
class QTreeWidget;
class WebPageView;
class QTreeWidgetItem;
class RoomActions;
class RoomListModel;
class TfrmDebug;
class UserListModel;

// The lobby: halls, room and user lists, hall chat. The window itself is
// never shown; its panel pnlWaitRoom is one of the main window's screens.
class TfrmWaitRoom
    : public QWidget,
      public Services::Provides<AutoMatchPanel, HallChat, HallMenus, LobbyButtons, LobbyHallInfo,
                                LobbyLists, LobbyRoomList, LobbyScreen, LobbyVoiceControls,
                                RoomButtons, WaitingList>,
      public CopyDataReceiver
{
    Q_OBJECT
public:
    // The edition is fixed when the lobby is made; its parts are given it,
    // and the client state.
    explicit TfrmWaitRoom(ClientState& state, const LobbyEdition& edition = LobbyEdition::Current(),
                          QWidget* parent = nullptr);
    ~TfrmWaitRoom() override;

    QWidget* pnlWaitRoom = nullptr;
    // Upper half: the rooms and the hall menus.
    QWidget* pnlRoomBack = nullptr;
    QWidget* pnlRoomTop = nullptr;
    QLabel* lbTitle = nullptr;
    QLabel* lbRoomUser = nullptr;
    QPushButton* ibtnAll1 = nullptr;
    QPushButton* lbGrade1 = nullptr;
    QPushButton* pnlSeclct10 = nullptr;
    QPushButton* pnlSeclct11 = nullptr;
    QPushButton* pnlSeclct12 = nullptr;
    QPushButton* pnlSeclct13 = nullptr;
    QMenu* pmmuSelect11 = nullptr;
    QAction* pmmuSelect11_1 = nullptr;
    QAction* pmmuSelect11_2 = nullptr;
    QAction* pmmuSelect11_3 = nullptr;
    QAction* pmmuSelect11_4 = nullptr;
    QPushButton* btnReRoomList = nullptr;
    QWidget* pnlMessRoom = nullptr;
    QLabel* lbView = nullptr;
    QPushButton* btnView1 = nullptr;
    QPushButton* btnView2 = nullptr;
    QPushButton* btnView3 = nullptr;
    QTableView* lvRoomList = nullptr;
    QWidget* pnlMenu = nullptr;
    QTabWidget* pgcMenu = nullptr;
    QWidget* pgtMenu1 = nullptr;
    QWidget* pgtMenu2 = nullptr;
    QWidget* pgtMenu3 = nullptr;
    QTreeWidget* lvMenu1 = nullptr;
    QTreeWidget* lvMenu2 = nullptr;
    QTreeWidget* lvMenu3 = nullptr;
    QTabWidget* pgcMenuInfo = nullptr;
    QWidget* pgtMenuInfo1 = nullptr;
    QWidget* pgtMenuInfo2 = nullptr;
    QWidget* pgtMenuInfo3 = nullptr;
    // Lower half: the waiting users, the banner and the hall chat.
    QWidget* pnlUserBack = nullptr;
    QWidget* pnlUserTop = nullptr;
    QLabel* lbUserCnt = nullptr;
    QLabel* lbTotalCount = nullptr;
    QPushButton* ibtnAll2 = nullptr;
    QPushButton* lbGrade2 = nullptr;
    QPushButton* pnlSeclct20 = nullptr;
    QPushButton* pnlSeclct21 = nullptr;
    QPushButton* pnlSeclct22 = nullptr;
    QPushButton* pnlSeclct23 = nullptr;
    QPushButton* ibtnDno = nullptr;
    QPushButton* ibtnDyes = nullptr;
    QPushButton* fbtnYenGame = nullptr;
    QWidget* pnlBanner = nullptr;
    // The voice chat's levels: the partner's sound and the own microphone.
    QWidget* pnlVoice = nullptr;
    QProgressBar* gagMike = nullptr;
    QProgressBar* gagSpeaker = nullptr;
    QLabel* alMsg = nullptr;
    WebPageView* wbBanner = nullptr;
    QTableView* lvUserList = nullptr;
    ChatListView* hlbChat = nullptr;
    QPushButton* ibtnNewRoom = nullptr;
    QPushButton* ibtnNewRoom1 = nullptr;
    // The engine editions' count of played games, hidden until the first one.
    QPushButton* Button2 = nullptr;
    QPushButton* btnMView = nullptr;
    // Entering and creating rooms, the room menu, refresh and the observation-room button.
    RoomActions* roomActions = nullptr;

    // The window handle a quick-switch button stands for, 0 when free.
    static qint32 Tag(const QPushButton* button);
    const LobbyEdition& Edition() const { return m_edition; }

    const RoomListModel& RoomList() const { return *m_rooms; }
    const UserListModel& UserList() const { return *m_users; }
    const LobbyFilters& Filters() const { return m_filters; }
    // The room number of the selected row of the room list, 0 when none.
    int SelectedRoomNumber() const;

    // The lobby services
    qint32 LobbyWindow() const override { return m_handle; }
    int CurrentHallKind() const override { return m_hallKind; }
    int CurrentHall() const override { return m_hall; }
    QWidget* ContentPanel() override { return pnlWaitRoom; }
    void AfterMainShow() override {}
    void EnterHall(int hall, int kind, int gradeClass) override;
    void RequestHallLists(int hall, int kind, int gradeClass) override;
    void AddHall(int hall, int kind, int gradeClass, const QString& title,
                 const QString& letter) override;
    void ClearHallMenus() override;
    void ClearLists() override;
    void SetHallMenuTabVisible(int menu, bool visible) override;
    void SendMyStatus(int mode) override;
    void LeaveWaitingList() override;
    void ShowTotalLabel() override;
    void MoveWaitingCountLabel(int left) override;
    bool AssignRoomButton(qint32 window, const QString& caption) override;
    void ReleaseRoomButton(qint32 window, const QString& caption) override;
    void ShowAvailability(bool wanted) override;
    void LoadUserListPage(const QString& body) override;
    void UpdateUser(const QString& body) override;
    void RemoveUser(const QString& body) override;
    void UpdateRoom(const QString& body) override;
    void RemoveRoom(const QString& body) override;
    void AddChatLine(const QString& line) override;
    int RoomCount() const override;
    int WaitingUserCount() const override;
    QList<LobbyRoomRow> ShownRoomRows() const override;
    int RoomListPinMode() const override { return m_filters.RoomListPriority; }
    void SetRoomListPinMode(int mode) override { m_filters.RoomListPriority = mode; }
    void SetCreateButtonsEnabled(bool enabled) override;
    void CountPlayedGame() override;
    QString PlayedGamesCaption() const override;

    void LoadRoomListPage(const QString& body);
    // The counts above the lists follow them a few times a second at most.
    void UpdateRoomCounters();
    void TrimChatList();
    // A notice of the main window: one kind digit, then the text.
    void ReceiveNotice(const QString& data);
    void EnterSelectedHall(int menu);
    void LoadLobbyFilters();
    void SaveLobbyFilters();

    // CopyDataReceiver: the room pages (6) and notices (777).
    void OnCopyData(int code, int wparam, const QByteArray& body) override;

    // The filter controls above the lists.
    void ibtnAll1Click();
    void pnlSeclct10Click();
    void lbGrade1Click();
    void pnlSeclct11Click();
    void pmmuSelect11Click(int item);
    void pnlSeclct12Click();
    void pnlSeclct13Click();
    void ibtnAll2Click();
    void pnlSeclct20Click();
    void lbGrade2Click();
    void pnlSeclctUserClick(int mode);
    void lvRoomListColumnClick(int column);
    void lvUserListColumnClick(int column);
    void pgcMenuInfoChange(int index);
    // A double click on a room of the list: entering the room.
    void lvRoomListDblClick();

    // Where the grade-range dialog is asked; tests replace it. True on OK
    // with the chosen range.
    using RangeChooser = std::function<bool(int& start, int& end)>;
    void SetRangeChooser(RangeChooser chooser) { m_chooseRange = std::move(chooser); }

    // Requests to members and automatic matching (WaitRoomMembers.cpp).
    QMenu* pmnuObserver = nullptr;
    QAction* N1 = nullptr;
    QAction* N5 = nullptr;
    QAction* N111 = nullptr;
    QAction* N2 = nullptr;
    QAction* N3 = nullptr;
    QAction* N14 = nullptr;
    QAction* N8 = nullptr;
    QAction* N12 = nullptr;
    QAction* N24 = nullptr;
    QAction* pmnuSVoice = nullptr;
    QAction* pmnuSVoice1 = nullptr;
    QAction* pmnuSChgMemo = nullptr;
    QAction* pmnuSChgPass = nullptr;
    QPushButton* ibtnSearchUser = nullptr;
    QPushButton* fbtnAutoGame = nullptr;
    QWidget* pnlAutoList = nullptr;
    QLabel* lbAutoName = nullptr;
    QProgressBar* pbAutoName = nullptr;
    QTreeWidget* lvAutoList = nullptr;
    QPushButton* fbtnAutoGameStop = nullptr;
    AutoMatch& AutoRun() { return *m_autoMatch; }
    // The selected row of the user list; empty id when none is selected.
    MemberRow SelectedMember() const;
    void RequestGame(const QString& id, const QString& country, int memberClass);
    void AddFriend(const QString& id);
    void AddToBlackList(const QString& id);
    void InviteUser(const QString& id, const QString& gradeText, const QString& roomTypeCode);
    void ConnectVoice(const QString& id, const QString& displayName);
    void DisconnectVoice();
    void RequestStreakAutoGame();
    void RequestNextAutoGame() override;
    void ShowHallMenuPanel() override;
    void SetVoiceMenus(bool connected) override;
    void SetSpeakerLevel(int level) override;
    void SetMicLevel(int level) override;
    void lvUserListDblClick();
    // A right-button press at this point of the user list's viewport.
    void lvUserListMouseDown(const QPoint& at);
    void fbtnAutoGameClick();
    void fbtnYenGameClick();
    void fbtnAutoGameStopClick();
    // Where the range of an automatic run is asked; tests replace it.
    using AutoRangeChooser = std::function<bool(int ownPosition, int& from, int& to)>;
    void SetAutoRangeChooser(AutoRangeChooser chooser) { m_chooseAutoRange = std::move(chooser); }

private:
    // Columns of a hall menu: icon, display name, and hidden number, kind and class.
    enum HallColumn
    {
        IconColumn,
        NameColumn,
        NumberColumn,
        KindColumn,
        ClassColumn,
        HallColumns
    };
    // The property of a quick-switch button that holds its window handle.
    static constexpr const char* TagProperty = "Tag";

    static QTreeWidget* NewHallMenu(const QString& name, QWidget* parent);
    void BuildRoomHalf();
    void BuildMenuPanel();
    void BuildUserHalf();
    void ApplyTexts();
    void ApplyColumns();
    void OpenBanner();
    void StartScrollingNotice(const QString& text);
    void StepScrollingNotice();
    void RefreshUserLabels();
    void ShowUserLabels();
    void ShowRoomCounters();
    void ShowRoomPanels(QPushButton* lowered);
    void ShowUserPanels(QPushButton* lowered);
    void CheckSelectItem(QAction* checked);
    void OpenTeachingBoards();
    bool OwnRowShown() const;
    QList<QPushButton*> roomButtons() const;
    QTreeWidget* hallMenu(int menu) const;

    ClientState& m_state;
    const LobbyEdition m_edition;
    qint32 m_handle = 0;
    int m_hall = 0;
    int m_hallKind = 0;
    int m_hallClass = 0;
    LobbyFilters m_filters;
    RoomListModel* m_rooms = nullptr;
    UserListModel* m_users = nullptr;
    PacedCall* m_userLabels = nullptr;
    PacedCall* m_roomCounters = nullptr;
    std::unique_ptr<LobbyFilterActions> m_actions;
    RangeChooser m_chooseRange;
    QTimer* m_noticeTimer = nullptr;
    int m_noticeStep = 0;

    // Requests to members and automatic matching.
    void BuildMemberRequests();
    void BuildAutoPanel();
    void PrepareMemberMenu(const MemberRow& row);
    void ShowAutoPanel(bool shown);
    void FillAutoRow(int row);
    QList<MemberRow> MemberRows() const;
    AutoMatch* m_autoMatch = nullptr;
    AutoRangeChooser m_chooseAutoRange;

public:
    // The hall chat: its panel with the input, the emoticon panel and the
    // one-line countdown; LobbyChat builds and drives them.
    QWidget* pnlRoomChat = nullptr;
    QWidget* pnlEdChat = nullptr;
    QComboBox* edChat = nullptr;
    QPushButton* fbtnPicture = nullptr;
    QPushButton* fbtnChatShow = nullptr;
    EmoticonPanel* tmpnlImo = nullptr;
    QTabWidget* pg95Imo = nullptr;
    QTimer* tmChatWait = nullptr;
    LobbyChat* lobbyChat = nullptr;
    // Where the chat list was last clicked, for its menus.
    QPoint chatMenuPoint;

    void HandleChannelMessage(int kind, const QString& body) override;
    void SetOneLineMode(const QString& body) override;
    bool EnterRoomByNumber(const QString& text) override;

    // The member's own record and settings (WaitRoomMyInfo.cpp).
    MyInfoPanel* pnlMenuUser = nullptr;
    void ShowMyInfo(const QString& body) override;
    void ibtnDnoClick();
    void ibtnDyesClick();
    void pmnuSChgMemoClick();
    void pmnuSChgPassClick();
    void fbtnClearRankingClick();
    // The points icon and box (not on sites 4, 11 and 15) open the point
    // legend on page 1, the RP box on page 2, under the room list's header.
    void ShowPointLegend(int page);
    // Hides or shows the hall-menu panel; the caption tells what a click does.
    QPushButton* fbtnMenuShow = nullptr;
    void fbtnMenuShowClick();
    // A double click opens the frame log's window while the debug switch is on.
    QLabel* imgDebug = nullptr;
    void SetDebugWindow(TfrmDebug* window) { m_debug = window; }
    void imgDebugDblClick();

private:
    void BuildMyInfo();
    TfrmDebug* m_debug = nullptr;

public:
    // The hall chat's menus and chat bans (ChatMenus).
    ChatMenus* chatMenus = nullptr;
    void ShowChatUserMenu(const QString& body) override;
};
