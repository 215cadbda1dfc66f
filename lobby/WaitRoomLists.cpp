// The lobby's lists on screen: pages and changes into the list models, the
// counters, the sorting by column and the filter controls above both lists.
#include "Catalogue.h"
#include "Fields.h"
#include "Sites.h"
#include "SteadyLayout.h"
#include "TfrmWaitRoom.h"
#include "dispatch/TeachingRouting.h"
#include "model/ListCounters.h"
#include "model/RoomListModel.h"
#include "model/UserListModel.h"
#include "protocol/BuildersRecords.h"
#include "services/LobbyRoomList.h"
#include "services/ReviewRoomHandles.h"
#include "services/RoomOpening.h"
#include "services/Services.h"
#include "session/AnalysisQuota.h"
#include "session/ClientState.h"
#include "session/MemberSettings.h"
#include "session/TMyInfo.h"
#include "system/StartTrace.h"
#include "system/SystemHelpers.h"
#include "windows/ChatListView.h"

#include <QAction>
#include <QDateTime>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

namespace {

// Compared with m_hall in UpdateUser and RemoveUser, so comings and goings are announced in this
// hall alone.
constexpr int HallOfEntryLines = 6;
constexpr int OwnInfoPage = 1;
// Passed as the last argument of the user info request when the member asks for their own record.
constexpr int OwnRecordMode = 2;

// A line of the operators' chat when a member comes into or leaves hall 6.
QString ComingAndGoingLine(const QString& id, const QString& words)
{
    // Escaping comes after the parts are joined, so an id holding characters such as < is shown
    // literally in the chat. The format ends in a blank, which puts a space between the minutes
    // and the closing bracket.
    return (id + QLatin1Char('(') +
            QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm ")) +
            QLatin1Char(')') + words)
        .toHtmlEscaped();
}

} // namespace

int TfrmWaitRoom::RoomCount() const
{
    return m_rooms->rowCount();
}

// Copies the shown rows in their present order, so the result stays as it is when the model
// changes later.
QList<LobbyRoomRow> TfrmWaitRoom::ShownRoomRows() const
{
    QList<LobbyRoomRow> rows;
    const int count = m_rooms->rowCount();
    rows.reserve(count);
    for (int r = 0; r < count; ++r) {
        LobbyRoomRow row;
        // columnText counts columns from 1, while index() below counts from 0.
        row.caption = m_rooms->columnText(r, 1);
        // Sub-item k is column k + 2: column 1 is the icon column.
        for (int column = 2; column <= RoomListModel::kColumns; ++column)
            row.subItems << m_rooms->columnText(r, column);
        // The icon has no text. Its index is read through a role on column 0, and toInt turns a
        // missing value into 0.
        row.image = m_rooms->data(m_rooms->index(r, 0), RoomListModel::IconIndexRole).toInt();
        rows.append(row);
    }
    return rows;
}

// The form has two buttons for opening a room; both are switched here so that they cannot
// disagree.
void TfrmWaitRoom::SetCreateButtonsEnabled(bool enabled)
{
    ibtnNewRoom->setEnabled(enabled);
    ibtnNewRoom1->setEnabled(enabled);
}

// The count lives in the client state and the button merely displays it, so a new count must be
// written to both, as here.
void TfrmWaitRoom::CountPlayedGame()
{
    ++m_state.PlayedGameCount;
    Button2->setText(QString::number(m_state.PlayedGameCount));
    Button2->show();
}

// Returns the button's text rather than the counter, so before the first counted game it is
// whatever caption the button already had.
QString TfrmWaitRoom::PlayedGamesCaption() const
{
    return Button2->text();
}

int TfrmWaitRoom::WaitingUserCount() const
{
    return m_users->rowCount();
}

// The range text is written at once, while the two counts go through a request on m_userLabels.
// Call this after every change to the user list or its filters.
void TfrmWaitRoom::RefreshUserLabels()
{
    lbGrade2->setText(m_filters.UserRangeText(m_edition.site));
    m_userLabels->request();
}

// The total needs both models: the users shown in the list and those the room list counts in its
// rooms.
void TfrmWaitRoom::ShowUserLabels()
{
    SetSteadyText(lbUserCnt, ListCounters::UserCountText(m_users->usersShown()));
    SetSteadyText(lbTotalCount,
                  ListCounters::TotalCountText(m_users->usersShown(), m_rooms->usersInRooms()));
}

void TfrmWaitRoom::UpdateRoomCounters()
{
    m_roomCounters->request();
}

// Reads the figures from the model at the moment of display, so it needs no arguments and shows
// the latest state however many changes came before.
void TfrmWaitRoom::ShowRoomCounters()
{
    SetSteadyText(lbRoomUser,
                  ListCounters::RoomCountText(m_rooms->roomsShown(), m_rooms->usersInRooms()));
}

// The labels are refreshed after each page, whatever the model returns; the result decides just
// whether the trace mark is set.
void TfrmWaitRoom::LoadUserListPage(const QString& body)
{
    if (m_users->LoadUserListPage(body))
        StartTrace::Mark("members-filled");
    RefreshUserLabels();
}

void TfrmWaitRoom::UpdateUser(const QString& body)
{
    // The model decides what the frame meant: a dropped change ends here with labels and chat
    // untouched, and an added member may also be announced.
    const UserListModel::Change change = m_users->UpdateUser(body);
    if (change == UserListModel::Change::Dropped)
        return;
    const QString id = GetField(body, 2);
    // Just a newly added member is announced, so a later change to the same row adds no second
    // line. The member's own arrival stays silent.
    if (change == UserListModel::Change::Added && id != m_state.MyInfo.UserId &&
        m_hall == HallOfEntryLines) {
        // An edition with operator tools gets the chat line and does not start the alert program,
        // even if one is named. Other editions start it when its name is not empty.
        if (m_edition.operatorTools)
            AddChatLine(ComingAndGoingLine(id, QStringLiteral("님이 입장하셨습니다.")));
        else if (!m_edition.entryAlertProgram.isEmpty())
            StartAlertProgram(m_state.ProgramDir, m_edition.entryAlertProgram);
    }
    RefreshUserLabels();
}

void TfrmWaitRoom::RemoveUser(const QString& body)
{
    m_users->RemoveUser(body);
    // The id is taken from the frame and not from the list, because the row has already been
    // removed at this point.
    const QString id = GetField(body, 2);
    if (m_edition.operatorTools && m_hall == HallOfEntryLines && id != m_state.MyInfo.UserId)
        AddChatLine(ComingAndGoingLine(id, QStringLiteral("님이 나가셨습니다.")));
    RefreshUserLabels();
}

void TfrmWaitRoom::LoadRoomListPage(const QString& body)
{
    // True marks the last page. The teaching boards wait for it because they are opened from the
    // own rooms the model has gathered over the pages.
    const bool last = m_rooms->LoadRoomListPage(body);
    UpdateRoomCounters();
    lbGrade1->setText(m_filters.RoomRangeText(m_edition.site));
    if (last) {
        StartTrace::Mark("rooms-filled");
        OpenTeachingBoards();
    }
}

// Runs after every complete room list, so it first checks for an existing teaching window;
// otherwise a reloaded list would open the boards again. With no own simul rooms nothing is
// opened.
void TfrmWaitRoom::OpenTeachingBoards()
{
    if (Services::Get<ReviewRoomHandles>().TeachingWindow() != 0 || m_rooms->ownSimulCount() == 0)
        return;
    Teaching::OpenTeachingRoom();
    // Without the window the boards would be entered into nothing.
    if (!Teaching::ModeOn())
        return;
    for (int i = 0; i < m_rooms->ownSimulCount(); ++i) {
        // Hall and kind are those of the current lobby and the room number comes from the model;
        // together they identify the board to be opened.
        RoomOpening board;
        board.hall = m_hall;
        board.kind = m_hallKind;
        board.room = m_rooms->ownSimulRooms()[std::size_t(i)];
        Teaching::OpenTeachingBoard(m_state, board);
    }
}

void TfrmWaitRoom::UpdateRoom(const QString& body)
{
    const RoomListModel::Update update = m_rooms->UpdateRoom(body);
    // An update the model did not apply leaves the quota, the counters and the range text as they
    // were.
    if (!update.applied)
        return;
    // A finished game gives up its analysis quota. The quota is found by hall, kind and room
    // number, so all three have to be passed.
    if (update.ended)
        ClearAnalysisQuota(m_state.ProgramDir, m_state.MyInfo, m_hall, m_hallKind,
                           update.roomNumber);
    UpdateRoomCounters();
    lbGrade1->setText(m_filters.RoomRangeText(m_edition.site));
}

void TfrmWaitRoom::RemoveRoom(const QString& body)
{
    m_rooms->RemoveRoom(body);
    UpdateRoomCounters();
}

void TfrmWaitRoom::lvRoomListColumnClick(int column)
{
    m_actions->RoomColumnClicked(column);
}

void TfrmWaitRoom::lvUserListColumnClick(int column)
{
    m_users->SortUserList(column);
}

// The own record is requested each time the page is opened, so it is fetched afresh instead of
// relying on an earlier answer. Other pages send nothing.
void TfrmWaitRoom::pgcMenuInfoChange(int index)
{
    if (index == OwnInfoPage)
        SendUserInfoRequest(0, m_state.MyInfo.UserId, OwnRecordMode);
}

// Checks the one panel that equals the argument and unchecks the rest, so the four act as a single
// choice. With nullptr none matches and all four are raised.
void TfrmWaitRoom::ShowRoomPanels(QPushButton* lowered)
{
    for (QPushButton* panel : {pnlSeclct10, pnlSeclct11, pnlSeclct12, pnlSeclct13})
        panel->setChecked(panel == lowered);
}

void TfrmWaitRoom::ShowUserPanels(QPushButton* lowered)
{
    for (QPushButton* panel : {pnlSeclct20, pnlSeclct21, pnlSeclct22, pnlSeclct23})
        panel->setChecked(panel == lowered);
}

// Keeps the ticks of the strength menu exclusive by setting all four items on each choice.
void TfrmWaitRoom::CheckSelectItem(QAction* checked)
{
    for (QAction* item : {pmmuSelect11_1, pmmuSelect11_2, pmmuSelect11_3, pmmuSelect11_4})
        item->setChecked(item == checked);
}

// Restores the saved filters and shows them on the panels. The file path contains the member's id,
// so MyInfo.UserId must be set before this runs, and the path must be set before Load.
void TfrmWaitRoom::LoadLobbyFilters()
{
    m_filters.setSettingsFile(
        MemberSettings::MemberFilePath(m_state.ProgramDir, m_state.MyInfo.UserId));
    m_filters.Load();
    ShowRoomPanels(nullptr);
    ShowUserPanels(nullptr);
    // Panels 0 and 1 are lowered from the saved mode; for any other result the room panels all
    // stay raised.
    const int roomPanel = m_filters.RoomPanelForMode();
    if (roomPanel == 0) {
        pnlSeclct10->setChecked(true);
    } else if (roomPanel == 1) {
        const QList<QAction*> items{pmmuSelect11_1, pmmuSelect11_2, pmmuSelect11_3, pmmuSelect11_4};
        // The menu item is the mode's distance from Up: Up itself ticks the first item, Up + 2 the
        // third. The mode must lie between Up and Up + 3, or at() is out of range.
        items.at(m_filters.RoomMode - LobbyFilters::Up)->setChecked(true);
        pnlSeclct11->setChecked(true);
    }
    const QList<QPushButton*> users{pnlSeclct20, pnlSeclct21, pnlSeclct22, pnlSeclct23};
    // A negative result means that no user panel stands for the saved mode, so none is lowered.
    const int userPanel = m_filters.UserPanelForMode();
    if (userPanel >= 0)
        users.at(userPanel)->setChecked(true);
}

void TfrmWaitRoom::SaveLobbyFilters()
{
    m_filters.Save();
}

// Clears the range but leaves the lowered panel as it is, unlike pnlSeclct10Click, which also
// changes the panel.
void TfrmWaitRoom::ibtnAll1Click()
{
    m_actions->ClearRoomRange();
    lbGrade1->setText(m_filters.RoomRangeText(m_edition.site));
    UpdateRoomCounters();
}

void TfrmWaitRoom::pnlSeclct10Click()
{
    ShowRoomPanels(pnlSeclct10);
    m_actions->ShowAllRooms();
    lbGrade1->setText(m_filters.RoomRangeText(m_edition.site));
    UpdateRoomCounters();
}

void TfrmWaitRoom::lbGrade1Click()
{
    // The chooser works on copies, so a cancelled choice leaves the filter's own limits unchanged.
    // Without a chooser set, the click just rewrites the labels.
    int start = m_filters.RoomStart;
    int end = m_filters.RoomEnd;
    if (m_chooseRange && m_chooseRange(start, end))
        m_actions->SetRoomRange(start, end);
    lbGrade1->setText(m_filters.RoomRangeText(m_edition.site));
    UpdateRoomCounters();
}

void TfrmWaitRoom::pnlSeclct11Click()
{
    ShowRoomPanels(pnlSeclct11);
    // Opens the menu 1 pixel in and 25 pixels down from the panel's corner. The filter itself
    // changes in pmmuSelect11Click, once an item is picked.
    pmmuSelect11->popup(pnlSeclct11->mapToGlobal(QPoint(1, 25)));
}

void TfrmWaitRoom::pmmuSelect11Click(int item)
{
    const QList<QAction*> items{pmmuSelect11_1, pmmuSelect11_2, pmmuSelect11_3, pmmuSelect11_4};
    // Items count from 1, and other values are ignored before they can index the list. Item 2, for
    // example, ticks pmmuSelect11_2 and chooses strength Up + 1.
    if (item < 1 || item > items.size())
        return;
    CheckSelectItem(items.at(item - 1));
    // The fourth item is a priority like those of pnlSeclct12 and pnlSeclct13, not a strength, so
    // it takes the other call.
    if (item == 4)
        m_actions->ChooseRoomPriority(LobbyFilters::Teach);
    else
        m_actions->ChooseRoomStrength(LobbyFilters::Up + item - 1);
    lbGrade1->setText(m_filters.RoomRangeText(m_edition.site));
    UpdateRoomCounters();
}

void TfrmWaitRoom::pnlSeclct12Click()
{
    ShowRoomPanels(pnlSeclct12);
    m_actions->ChooseRoomPriority(LobbyFilters::Match);
}

void TfrmWaitRoom::pnlSeclct13Click()
{
    ShowRoomPanels(pnlSeclct13);
    m_actions->ChooseRoomPriority(LobbyFilters::Bet);
}

void TfrmWaitRoom::ibtnAll2Click()
{
    m_actions->ClearUserRange();
    RefreshUserLabels();
}

void TfrmWaitRoom::pnlSeclct20Click()
{
    ShowUserPanels(pnlSeclct20);
    m_actions->ShowAllUsers();
    RefreshUserLabels();
}

void TfrmWaitRoom::lbGrade2Click()
{
    int start = m_filters.UserStart;
    int end = m_filters.UserEnd;
    if (m_chooseRange && m_chooseRange(start, end))
        m_actions->SetUserRange(start, end);
    RefreshUserLabels();
}

// One handler serves several strength panels, told apart by the mode. The range check comes first
// because the mode less one indexes the list: mode 2 lowers pnlSeclct21.
void TfrmWaitRoom::pnlSeclctUserClick(int mode)
{
    const QList<QPushButton*> panels{pnlSeclct20, pnlSeclct21, pnlSeclct22, pnlSeclct23};
    if (mode < LobbyFilters::Up || mode > LobbyFilters::Down)
        return;
    ShowUserPanels(panels.at(mode - 1));
    m_actions->ChooseUserStrength(mode);
    RefreshUserLabels();
}
