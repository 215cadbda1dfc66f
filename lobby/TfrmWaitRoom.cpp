/*
 * Builds the lobby with its models and helpers, and handles hall changes, the hall menus, the
 * member's waiting status, the quick-switch buttons and incoming notices. EnterHall stores the
 * hall, its kind and its class; RequestHallLists and the status methods read them later, so
 * EnterHall has to come first. Data sent to the registered window arrives in OnCopyData, which
 * decodes it and passes it on as a room page or a notice. Notices and chat lines end up in hlbChat
 * through AddChatLine, while room entry and channel messages are handed to RoomActions and
 * LobbyChat.
 */
#include "TfrmWaitRoom.h"

#include "Catalogue.h"
#include "ChatMenus.h"
#include "Codec.h"
#include "Fields.h"
#include "LobbyChat.h"
#include "LobbyIcons.h"
#include "RoomActions.h"
#include "Sites.h"
#include "SteadyLayout.h"
#include "TfrmSelectGrade.h"
#include "model/RoomListModel.h"
#include "model/UserListModel.h"
#include "protocol/BuildersConnection.h"
#include "protocol/BuildersRoom.h"
#include "protocol/Protocol.h"
#include "records/ChatText.h"
#include "records/HallRights.h"
#include "records/MenuInfo.h"
#include "records/RoomTable.h"
#include "services/DialogService.h"
#include "services/HallScreens.h"
#include "services/Services.h"
#include "session/ClientState.h"
#include "session/TMyInfo.h"
#include "system/SystemHelpers.h"
#include "windows/ChatListView.h"
#include "windows/TfrmDlg.h"
#include "windows/WebPageView.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int HallClosedText2 = 15;
// A notice crosses the banner in 200 steps of 150 ms, which is about 30 seconds.
constexpr int ScrollSteps = 200;
constexpr int ScrollStepMs = 150;

// Puts the availability in front of the member's memo: with games accepted and the memo "hi" the
// text is "Yes-hi", otherwise "No-hi".
QString StatusText(const TMyInfo& me)
{
    return (me.AcceptGames ? QStringLiteral("Yes-") : QStringLiteral("No-")) + me.WaitMemo;
}

// The waiting status goes out only if the member may chat in this hall class and is not playing;
// both RequestHallLists and SendMyStatus ask this first.
bool MayAnnounce(const ClientState& state, int hallClass)
{
    return IsChatAllowed(hallClass, state.MyInfo.MemberType, 0, state.MyInfo.ChatGroup) &&
           state.IsNotPlaying();
}

} // namespace

TfrmWaitRoom::TfrmWaitRoom(ClientState& state, const LobbyEdition& edition, QWidget* parent)
    : QWidget(parent), m_state(state), m_edition(edition)
{
    setObjectName(QStringLiteral("frmWaitRoom"));
    ApplySiteFonts(this);

    m_rooms = new RoomListModel(m_state.MyInfo, m_filters, m_edition, this);
    m_users = new UserListModel(m_state.MyInfo, m_state.GroupInfo, m_filters, m_edition, this);
    m_userLabels = new PacedCall([this] { ShowUserLabels(); }, this);
    m_roomCounters = new PacedCall([this] { ShowRoomCounters(); }, this);
    // Takes references to both models, so it can be made only after them.
    m_actions = std::make_unique<LobbyFilterActions>(m_state.MyInfo, m_filters, *m_rooms, *m_users);

    pnlWaitRoom = new QWidget(this);
    pnlWaitRoom->setObjectName(QStringLiteral("pnlWaitRoom"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(pnlWaitRoom);

    BuildRoomHalf();
    BuildUserHalf();
    // The two halves share the height equally.
    auto* halves = new QVBoxLayout(pnlWaitRoom);
    halves->setContentsMargins(2, 2, 2, 2);
    halves->addWidget(pnlRoomBack, 1);
    halves->addWidget(pnlUserBack, 1);

    m_noticeTimer = new QTimer(this);
    m_noticeTimer->setInterval(ScrollStepMs);
    connect(m_noticeTimer, &QTimer::timeout, this, &TfrmWaitRoom::StepScrollingNotice);

    m_chooseRange = [this](int& start, int& end) {
        return TfrmSelectGrade::Choose(m_state.MyInfo, window(), start, end);
    };
    BuildMemberRequests();
    BuildMyInfo();
    chatMenus = new ChatMenus(m_state, *this);
    ApplyTexts();
    OpenBanner();
    // The handle goes along with each room list request in RequestHallLists, so the lobby has to
    // be registered before lists are asked for.
    m_handle = Windows().Register(this, this);
    roomActions = new RoomActions(m_state, this, m_edition);
    roomActions->Attach(this);
}

// Withdraws the lobby's services first, while the object is still whole, so that they are not
// looked up on a destroyed lobby.
TfrmWaitRoom::~TfrmWaitRoom()
{
    Services::Withdraw(this);
}

qint32 TfrmWaitRoom::Tag(const QPushButton* button)
{
    // A button that never had the property set yields 0, which counts as free.
    return button->property(TagProperty).toInt();
}

QList<QPushButton*> TfrmWaitRoom::roomButtons() const
{
    return {btnView1, btnView2, btnView3};
}

QTreeWidget* TfrmWaitRoom::hallMenu(int menu) const
{
    switch (menu) {
    case 1:
        return lvMenu1;
    case 2:
        return lvMenu2;
    case 3:
        return lvMenu3;
    default:
        return nullptr;
    }
}

void TfrmWaitRoom::EnterHall(int hall, int kind, int gradeClass)
{
    lbTitle->setText(m_state.MenuInfo.HallName(hall));
    LoadLobbyFilters();
    // These three are the lobby's record of the current hall; later requests, status messages and
    // the same-hall test in EnterSelectedHall rely on them.
    m_hall = hall;
    m_hallKind = kind;
    m_hallClass = gradeClass;
    m_rooms->setHall({hall, kind, gradeClass});
    m_users->setHall({hall, kind, gradeClass});
    m_rooms->resetSortDirections();
    m_users->resetSortDirections();
    using namespace Protocol::ChatChannel;
    // Only halls in this range have a chat channel. Outside it no channel is joined and the chat
    // list keeps its lines; inside it the list is cleared unless the edition has operator tools.
    if (hall >= FirstChannelHall && hall <= LastChannelHall) {
        SendJoinChatChannel(hall + ChannelOffset);
        if (!m_edition.operatorTools)
            hlbChat->Clear();
    }
    ShowAvailability(m_state.MyInfo.AcceptGames);
    lbUserCnt->show();
    ibtnAll2->show();
    lbGrade2->show();
    SendEnterHall(kind, hall);
    // The button needs both the edition's switch and a member class that starts with 1 or 2; an
    // empty class hides it.
    const QString letter = m_state.MyInfo.MemberClass.left(1);
    fbtnYenGame->setVisible(m_edition.streakButton &&
                            (letter == QLatin1String("1") || letter == QLatin1String("2")));
}

// The hall and kind passed in are ignored in favour of the ones EnterHall stored; only the class
// is taken from the call.
void TfrmWaitRoom::RequestHallLists(int, int, int gradeClass)
{
    if (MayAnnounce(m_state, gradeClass))
        SendWaitingStatus(m_hallKind, m_hall, StatusText(m_state.MyInfo));
    // Engine editions stop here: they may announce their status but request neither list.
    if (m_edition.engine)
        return;
    SendHallUserListRequest(m_hallKind, m_hall);
    SendRoomListRequest(m_handle, m_hallKind, m_hall);
}

// Picks the menu by the letter, in either case, and adds nothing for a letter other than A, B or
// C. Number, kind and class are stored as text in the row, from where EnterSelectedHall reads them
// back.
void TfrmWaitRoom::AddHall(int hall, int kind, int gradeClass, const QString& title,
                           const QString& letter)
{
    const QString upper = letter.toUpper();
    QTreeWidget* list = upper == QLatin1String("A")   ? lvMenu1
                        : upper == QLatin1String("B") ? lvMenu2
                        : upper == QLatin1String("C") ? lvMenu3
                                                      : nullptr;
    if (!list)
        return;
    const qsizetype dash = title.indexOf(QLatin1Char('-'));
    auto* item = new QTreeWidgetItem(list);
    // Only the part up to the first dash is dropped: "A-B-C" is shown as "B-C", and a title
    // without a dash is shown whole.
    item->setText(NameColumn, dash < 0 ? title : title.mid(dash + 1));
    item->setText(NumberColumn, QString::number(hall));
    item->setText(KindColumn, QString::number(kind));
    item->setText(ClassColumn, QString::number(gradeClass));
    // Kinds count from 1 and icons from 0, so kind 1 asks for icon 0; the clamp deals with kinds
    // that have no icon of their own.
    const int icon = LobbyIcons::ClampHallIcon(kind - 1);
    item->setData(IconColumn, Qt::UserRole, icon);
    item->setIcon(IconColumn, QIcon(LobbyIcons::HallIcon(icon)));
}

void TfrmWaitRoom::ClearHallMenus()
{
    for (QTreeWidget* list : {lvMenu1, lvMenu2, lvMenu3})
        list->clear();
}

void TfrmWaitRoom::ClearLists()
{
    m_rooms->ClearShown();
    m_users->ClearShown();
}

void TfrmWaitRoom::SetHallMenuTabVisible(int menu, bool visible)
{
    // Tab indices are one below menu numbers, so menu 3 is tab 2. Requests for menu 1 or an
    // unknown number are ignored, so the first tab cannot be hidden this way.
    if (menu == 2 || menu == 3)
        pgcMenu->setTabVisible(menu - 1, visible);
}

void TfrmWaitRoom::EnterSelectedHall(int menu)
{
    const QTreeWidget* list = hallMenu(menu);
    const QTreeWidgetItem* item = list ? list->currentItem() : nullptr;
    if (!item)
        return;
    const int hall = item->text(NumberColumn).toInt();
    const int kind = item->text(KindColumn).toInt();
    const int gradeClass = item->text(ClassColumn).toInt();
    // The closed test comes before the same-hall test, so choosing the current hall shows the
    // message too if it has closed.
    if (IsHallClosed(m_state.MenuInfo.HallStatusOf(hall))) {
        ShowMessageDialog(MessageBox::KindConfirm, MessageText2(HallClosedText2),
                          MessageBox::ButtonsOk, 0, 0, 3);
        return;
    }
    if (hall == m_hall)
        return;
    Services::Get<HallScreens>().SwitchScreen(0);
    Services::Get<HallScreens>().EnterHall(hall, kind, gradeClass);
    lbGrade1->setText(m_filters.RoomRangeText(m_edition.site));
}

// Searches the user model's rows for the own id in column 3. The result tells whether the own row
// is in the list here, and costs a pass over the rows.
bool TfrmWaitRoom::OwnRowShown() const
{
    for (int row = 0; row < m_users->rowCount(); ++row)
        if (m_users->columnText(row, 3) == m_state.MyInfo.UserId)
            return true;
    return false;
}

void TfrmWaitRoom::SendMyStatus(int mode)
{
    // Mode 1 sends only if the own row is missing from the list; other modes send again even when
    // it is there.
    if (mode == 1 && OwnRowShown())
        return;
    if (MayAnnounce(m_state, m_hallClass))
        SendWaitingStatus(m_hallKind, m_hall, StatusText(m_state.MyInfo));
}

void TfrmWaitRoom::LeaveWaitingList()
{
    if (OwnRowShown())
        SendLeaveWaitingList(m_hallKind, m_hall);
}

void TfrmWaitRoom::ShowTotalLabel()
{
    lbTotalCount->show();
}

void TfrmWaitRoom::MoveWaitingCountLabel(int left)
{
    lbUserCnt->move(left, lbUserCnt->y());
}

// Gives the window the first of the three buttons whose tag is 0 and returns false when all are
// taken. The tag has to be a nonzero handle, since 0 marks a button as free.
bool TfrmWaitRoom::AssignRoomButton(qint32 window, const QString& caption)
{
    for (QPushButton* button : roomButtons()) {
        if (Tag(button) != 0)
            continue;
        button->setProperty(TagProperty, window);
        button->setText(caption);
        button->setVisible(true);
        return true;
    }
    return false;
}

void TfrmWaitRoom::ReleaseRoomButton(qint32 window, const QString& caption)
{
    for (QPushButton* button : roomButtons()) {
        // Free buttons carry tag 0, so a release of window 0 would match and relabel them all
        // without this test. A released button stays visible with the new caption.
        if (window == 0 || Tag(button) != window)
            continue;
        button->setProperty(TagProperty, 0);
        button->setText(caption);
    }
}

void TfrmWaitRoom::ShowAvailability(bool wanted)
{
    // Exactly one of the two buttons is visible at a time, and which one it is shows the current
    // setting.
    ibtnDno->setVisible(!wanted);
    ibtnDyes->setVisible(wanted);
}

void TfrmWaitRoom::OnCopyData(int code, int, const QByteArray& body)
{
    if (code == Incoming::Room::RoomList)
        LoadRoomListPage(Codec::Decode(body));
    else if (code == DataCode::Notice)
        ReceiveNotice(Codec::Decode(body));
}

void TfrmWaitRoom::TrimChatList()
{
    const bool operators = m_edition.operatorTools;
    const int limit = operators ? 1000 : 200;
    hlbChat->TrimOldest(limit, operators ? 200 : 20);
}

void TfrmWaitRoom::AddChatLine(const QString& line)
{
    // Trimming comes before adding, so the new line is not among those considered for removal.
    TrimChatList();
    // An empty list gets a blank line first, so the first message stands on the second line.
    if (hlbChat->Count() == 0)
        hlbChat->AddLine(QString());
    hlbChat->AddLine(line);
}

// Kind 3 is dropped, kind 7 goes only to the chat as a highlighted line, and the others scroll
// across the banner and are also added to the chat. Empty data has a null kind and takes the last
// path with an empty text.
void TfrmWaitRoom::ReceiveNotice(const QString& data)
{
    const QChar kind = data.isEmpty() ? QChar() : data.at(0);
    const QString text = data.mid(1);
    if (kind == QLatin1Char('3'))
        return;
    if (kind == QLatin1Char('7')) {
        AddChatLine(FormatChatHtml(ChatHighlight, text, QString()));
        return;
    }
    StartScrollingNotice(text);
    AddChatLine(FormatChatHtml(ChatSystemText, QStringLiteral("***** ") + text, QString()));
}

void TfrmWaitRoom::StartScrollingNotice(const QString& text)
{
    wbBanner->hide();
    // A notice that arrives while another is scrolling replaces it: the timer stops and the step
    // count returns to 0, so the new text starts again at the right edge.
    m_noticeTimer->stop();
    alMsg->setText(text);
    alMsg->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    alMsg->show();
    m_noticeStep = 0;
    alMsg->setIndent(pnlBanner->width());
    m_noticeTimer->start();
}

void TfrmWaitRoom::StepScrollingNotice()
{
    // Right to left in equal steps from the banner's right edge.
    if (++m_noticeStep < ScrollSteps) {
        // In a banner 400 pixels wide the indent is 398 at step 1, 200 at step 100 and 2 at step
        // 199. Multiplying before dividing keeps the integer result from falling to 0, and reading
        // the width at each step follows a resized banner.
        alMsg->setIndent(pnlBanner->width() * (ScrollSteps - m_noticeStep) / ScrollSteps);
        return;
    }
    // Step 200 ends the run and brings back the web banner that StartScrollingNotice hid.
    m_noticeTimer->stop();
    alMsg->setText(QStringLiteral(" "));
    alMsg->hide();
    wbBanner->show();
}

int TfrmWaitRoom::SelectedRoomNumber() const
{
    const QModelIndex current = lvRoomList->currentIndex();
    return current.isValid() ? current.data(RoomListModel::KeyRole).toInt() : 0;
}

void TfrmWaitRoom::lvRoomListDblClick()
{
    roomActions->lvRoomListDblClick();
}

void TfrmWaitRoom::HandleChannelMessage(int kind, const QString& body)
{
    // Only kind 3 carries a chat line for the lobby; other kinds are ignored.
    if (kind == 3)
        lobbyChat->ReceiveLine(body);
}

void TfrmWaitRoom::SetOneLineMode(const QString& body)
{
    lobbyChat->SetOneLineMode(body);
}

bool TfrmWaitRoom::EnterRoomByNumber(const QString& text)
{
    return lobbyChat->EnterRoomByNumber(text);
}
