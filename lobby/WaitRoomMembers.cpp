/*
 * Turns the rows of the user list into requests about members: games, memos, friends, invitations
 * and voice, and runs the automatic search for an opponent. A shown row becomes a MemberRow
 * through MemberAt, and the menu or a double click hands it to MemberRequests. For automatic games
 * the whole list is turned into candidates for AutoMatch, whose signals then fill and show the
 * panel built here. BuildMemberRequests has to run before the other methods that use the menu, the
 * buttons or m_autoMatch.
 */
#include "AutoMatch.h"
#include "Catalogue.h"
#include "ChatMenus.h"
#include "Fields.h"
#include "MemberRequests.h"
#include "TfrmSelectAutoGrade.h"
#include "TfrmWaitRoom.h"
#include "dispatch/DispatchHelpers.h"
#include "dispatch/MemberServices.h"
#include "model/UserListModel.h"
#include "records/Ranks.h"
#include "records/RoomTable.h"
#include "session/ClientState.h"
#include "session/TMyInfo.h"
#include "windows/MainMenuCommands.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int SearchUserText = 102;
constexpr int AutoGameText = 1816;
constexpr int AutoGameStopText = 1894;
constexpr int AutoListColumnsText = 936;
// Looked up with MessageText2, unlike the four numbers above, which go to MessageText.
constexpr int PlayingElsewhereText2 = 53;

// Column positions in lvAutoList. The header captions are read in this order, so a new column
// needs its caption at the matching place in the catalogue text. AutoColumns stands last and gives
// the number of columns.
enum AutoColumn
{
    AutoIcon,
    AutoName,
    AutoRank,
    AutoState,
    AutoClass,
    AutoId,
    AutoCountry,
    AutoColumns
};

// The numbers are the column positions of UserListModel and have to follow any change there. The
// row must be a shown one. A class or grade code that is empty or not a number becomes 0.
MemberRow MemberAt(const UserListModel& users, int row)
{
    MemberRow m;
    m.displayName = users.columnText(row, 3);
    m.gradeText = users.columnText(row, 4);
    m.country = users.columnText(row, 8);
    m.memberClass = users.columnText(row, 10).toInt();
    m.gradeCode = users.columnText(row, 12).toInt();
    m.id = users.columnText(row, 14);
    m.icon = users.shownRow(row).icon;
    return m;
}

} // namespace

// Creates the member menu, the two buttons beside fbtnYenGame and the AutoMatch object, and
// connects them. The list and pnlUserTop must exist already.
void TfrmWaitRoom::BuildMemberRequests()
{
    using namespace MemberRequests;
    pmnuObserver = new QMenu(this);
    pmnuObserver->setObjectName(QStringLiteral("pmnuObserver"));
    // Adds a menu item whose handler gets the member selected when the item is triggered, not when
    // the menu was opened. With no selection the id is empty and the handler is not called. The
    // handler is copied into the connection, so it outlives this method.
    const auto item = [this](const char* name, const QString& caption, auto handler) {
        QAction* action = pmnuObserver->addAction(caption);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, [this, handler] {
            const MemberRow row = SelectedMember();
            if (!row.id.isEmpty())
                handler(row);
        });
        return action;
    };
    // Takes the same path as a double click, which reads the selected row again itself, so the row
    // passed in is not needed.
    N1 = item("N1", MessageText(181), [this](const MemberRow&) { lvUserListDblClick(); });
    N5 = item("N5", MessageText(182), [](const MemberRow& r) { ShowUserInfo(r.id); });
    N111 = item("N111", MessageText(183),
                [this](const MemberRow& r) { OpenOneToOneChat(m_state, r.displayName); });
    N2 = item("N2", MessageText(184),
              [this](const MemberRow& r) { WriteMemo(m_state, r.displayName); });
    N3 = item("N3", MessageText(185), [this](const MemberRow& r) { AddFriend(r.displayName); });
    N14 = item("N14", MessageText(215),
               [this](const MemberRow& r) { AddToBlackList(r.displayName); });
    N8 = item("N8", MessageText(186),
              [this](const MemberRow& r) { InviteUser(r.id, r.gradeText, QString()); });
    N12 = item("N12", MessageText(286), [](const MemberRow& r) { ShowRecords(r); });
    N24 = item("N24", MessageText(546), [](const MemberRow& r) { TransferPoints(r); });
    pmnuSVoice = item("pmnuSVoice", MessageText(187),
                      [this](const MemberRow& r) { ConnectVoice(r.id, r.displayName); });
    pmnuSVoice1 =
        item("pmnuSVoice1", MessageText(188), [this](const MemberRow&) { DisconnectVoice(); });
    // The memo and password dialogs of the own row belong to the my-info panel.
    pmnuSChgMemo = pmnuObserver->addAction(MessageText(2062));
    // These two items bypass the helper and have no handler yet. BuildMyInfo connects them, so it
    // must run after this method.
    pmnuSChgMemo->setObjectName(QStringLiteral("pmnuSChgMemo"));
    pmnuSChgPass = pmnuObserver->addAction(MessageText(2061));
    pmnuSChgPass->setObjectName(QStringLiteral("pmnuSChgPass"));
    // No voice connection exists at the start, so disconnecting is disabled until SetVoiceMenus
    // reports one.
    pmnuSVoice1->setEnabled(false);
    // Items an edition lacks are hidden rather than left out, so the pointers stay valid for
    // SetVoiceMenus.
    for (QAction* a : {pmnuSVoice, pmnuSVoice1})
        a->setVisible(m_edition.voiceChat);
    N14->setVisible(m_edition.blackListItem);
    N24->setVisible(m_edition.pointTransfer);

    lvUserList->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lvUserList, &QWidget::customContextMenuRequested, this,
            &TfrmWaitRoom::lvUserListMouseDown);
    connect(lvUserList, &QTableView::doubleClicked, this, &TfrmWaitRoom::lvUserListDblClick);

    ibtnSearchUser = new QPushButton(MessageText(SearchUserText), pnlUserTop);
    ibtnSearchUser->setObjectName(QStringLiteral("ibtnSearchUser"));
    fbtnAutoGame = new QPushButton(MessageText(AutoGameText), pnlUserTop);
    fbtnAutoGame->setObjectName(QStringLiteral("fbtnAutoGame"));
    if (auto* top = qobject_cast<QHBoxLayout*>(pnlUserTop->layout())) {
        // Places the new buttons right after fbtnYenGame: if that is at 2, they go to 3 and 4. If
        // it is not in the layout, indexOf gives -1 and they go to the front.
        const int at = top->indexOf(fbtnYenGame) + 1;
        top->insertWidget(at, fbtnAutoGame);
        top->insertWidget(at + 1, ibtnSearchUser);
    }
    connect(ibtnSearchUser, &QPushButton::clicked, this,
            [] { MemberServices::SearchUser(QString()); });
    connect(fbtnAutoGame, &QPushButton::clicked, this, &TfrmWaitRoom::fbtnAutoGameClick);
    connect(fbtnYenGame, &QPushButton::clicked, this, &TfrmWaitRoom::fbtnYenGameClick);

    m_autoMatch = new AutoMatch(
        m_state,
        [this](const AutoCandidate& c) {
            // The name must stay qualified: a plain RequestGame would find this class's own
            // method, which returns nothing, while AutoMatch is handed the outcome of the request.
            return MemberRequests::RequestGame(m_state, c.id, c.country, c.memberClass,
                                               {m_hall, m_hallKind}, m_edition);
        },
        this);
    // The range chooser is held as a function, so another one can be put in its place. It writes
    // the chosen limits through the references and returns false when the choice is given up.
    m_chooseAutoRange = [this](int own, int& from, int& to) {
        return TfrmSelectAutoGrade::Choose(window(), own, from, to);
    };
    // Comes last because the panel connects to m_autoMatch, which has just been created.
    BuildAutoPanel();
}

void TfrmWaitRoom::BuildAutoPanel()
{
    // The panel is put into no layout of its parent; ShowAutoPanel gives it its place when it is
    // needed.
    pnlAutoList = new QWidget(pnlRoomBack);
    pnlAutoList->setObjectName(QStringLiteral("pnlAutoList"));
    pnlAutoList->setAutoFillBackground(true);
    lbAutoName = new QLabel(pnlAutoList);
    lbAutoName->setObjectName(QStringLiteral("lbAutoName"));
    // Names come from other members, so they are shown as plain text and any markup in them is not
    // interpreted.
    lbAutoName->setTextFormat(Qt::PlainText);
    pbAutoName = new QProgressBar(pnlAutoList);
    pbAutoName->setObjectName(QStringLiteral("pbAutoName"));
    pbAutoName->setRange(0, 100);
    pbAutoName->setValue(0);
    pbAutoName->setTextVisible(false);
    lvAutoList = new QTreeWidget(pnlAutoList);
    lvAutoList->setObjectName(QStringLiteral("lvAutoList"));
    lvAutoList->setRootIsDecorated(false);
    const QString captions = MessageText(AutoListColumnsText);
    QStringList header;
    // The captions start at field 2 of the catalogue text: AutoIcon takes field 2, AutoName field
    // 3, and so on up to AutoCountry with field 8.
    for (int c = 0; c < AutoColumns; ++c)
        header << GetField(captions, c + 2).trimmed();
    lvAutoList->setHeaderLabels(header);
    // Class, id and country are kept in the row but hidden from the member.
    for (int c : {AutoClass, AutoId, AutoCountry})
        lvAutoList->setColumnHidden(c, true);
    fbtnAutoGameStop = new QPushButton(MessageText(AutoGameStopText), pnlAutoList);
    fbtnAutoGameStop->setObjectName(QStringLiteral("fbtnAutoGameStop"));
    connect(fbtnAutoGameStop, &QPushButton::clicked, this, &TfrmWaitRoom::fbtnAutoGameStopClick);

    auto* top = new QHBoxLayout;
    top->addWidget(lbAutoName);
    top->addWidget(pbAutoName, 1);
    auto* layout = new QVBoxLayout(pnlAutoList);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addWidget(lvAutoList, 1);
    layout->addWidget(fbtnAutoGameStop);
    pnlAutoList->hide();

    // A new candidate list rebuilds all rows from the first one up, so each appended item lands at
    // its candidate's index. Later changes to a single row arrive through rowChanged.
    connect(m_autoMatch, &AutoMatch::listReset, this, [this] {
        lvAutoList->clear();
        for (int row = 0; row < m_autoMatch->candidates().size(); ++row)
            FillAutoRow(row);
    });
    connect(m_autoMatch, &AutoMatch::rowChanged, this, &TfrmWaitRoom::FillAutoRow);
    connect(m_autoMatch, &AutoMatch::rowSelected, this, [this](int row) {
        // topLevelItem returns null for a row that does not exist, and such a selection is
        // ignored.
        if (QTreeWidgetItem* it = lvAutoList->topLevelItem(row)) {
            lvAutoList->setCurrentItem(it);
            lvAutoList->scrollToItem(it);
        }
    });
    connect(m_autoMatch, &AutoMatch::askedNameChanged, lbAutoName, &QLabel::setText);
    // The bar runs from 0 to 100 and ignores values outside that range.
    connect(m_autoMatch, &AutoMatch::progressChanged, pbAutoName, &QProgressBar::setValue);
    connect(m_autoMatch, &AutoMatch::panelShown, this, &TfrmWaitRoom::ShowAutoPanel);
}

// Updates the row or appends it if it is missing. The row must be a valid candidate index, and a
// missing row has to be the next one, because a new item goes to the end of the list.
void TfrmWaitRoom::FillAutoRow(int row)
{
    const AutoCandidate& c = m_autoMatch->candidates().at(row);
    QTreeWidgetItem* it = lvAutoList->topLevelItem(row);
    if (!it)
        it = new QTreeWidgetItem(lvAutoList);
    it->setText(AutoName, c.displayName);
    it->setText(AutoRank, c.gradeText);
    it->setText(AutoState, c.state);
    it->setText(AutoClass, QString::number(c.memberClass));
    it->setText(AutoId, c.id);
    it->setText(AutoCountry, c.country);
}

void TfrmWaitRoom::ShowAutoPanel(bool shown)
{
    if (shown) {
        // The panel covers pnlMenu, taking its present geometry at each showing. Geometry is
        // relative to the parent, so both must have the same parent. Raising puts it above its
        // siblings.
        pnlAutoList->setGeometry(pnlMenu->geometry());
        pnlAutoList->raise();
    }
    pnlAutoList->setVisible(shown);
    // The info pages and the panel take turns: one is hidden while the other is shown.
    pgcMenuInfo->setVisible(!shown);
}

// Returns an empty MemberRow when nothing is selected, so callers can test the id. With several
// rows selected, the first one returned counts.
MemberRow TfrmWaitRoom::SelectedMember() const
{
    const QModelIndexList rows = lvUserList->selectionModel()->selectedRows();
    return rows.isEmpty() ? MemberRow() : MemberAt(*m_users, rows.first().row());
}

// Copies the rows in their present order. They come from the shown list, so the automatic games
// choose among the members it shows at that moment.
QList<MemberRow> TfrmWaitRoom::MemberRows() const
{
    QList<MemberRow> out;
    for (int row = 0; row < m_users->rowCount(); ++row)
        out << MemberAt(*m_users, row);
    return out;
}

// Adds this lobby's hall, kind and edition to the request and drops its result; AutoMatch, which
// is handed the result, calls MemberRequests directly.
void TfrmWaitRoom::RequestGame(const QString& id, const QString& country, int memberClass)
{
    MemberRequests::RequestGame(m_state, id, country, memberClass, {m_hall, m_hallKind}, m_edition);
}

// The member menu passes the display name here, although the parameter is called id.
void TfrmWaitRoom::AddFriend(const QString& id)
{
    MemberRequests::AddFriend(m_state.MyInfo, id);
}

// As with AddFriend, the member menu passes the display name.
void TfrmWaitRoom::AddToBlackList(const QString& id)
{
    MemberRequests::AddToBlackList(m_state.MyInfo, id, m_edition);
}

void TfrmWaitRoom::InviteUser(const QString& id, const QString& gradeText,
                              const QString& roomTypeCode)
{
    MemberRequests::InviteUser(m_state, id, gradeText, roomTypeCode);
}

void TfrmWaitRoom::ConnectVoice(const QString& id, const QString& displayName)
{
    MemberRequests::ConnectVoice(m_state, id, displayName);
}

void TfrmWaitRoom::DisconnectVoice()
{
    MemberRequests::DisconnectVoice(m_state);
}

void TfrmWaitRoom::SetSpeakerLevel(int level)
{
    // The level is brought into 0 to 100 before it reaches the gauge: 130 shows as 100 and -5 as
    // 0.
    gagSpeaker->setValue(std::clamp(level, 0, 100));
}

void TfrmWaitRoom::SetMicLevel(int level)
{
    gagMike->setValue(std::clamp(level, 0, 100));
}

// Connecting and disconnecting are enabled in turn, in the member menu and the chat menu alike, so
// both must be set together. On a disconnect the gauges go back to 0 and do not keep the last
// level.
void TfrmWaitRoom::SetVoiceMenus(bool connected)
{
    pmnuSVoice->setEnabled(!connected);
    pmnuSVoice1->setEnabled(connected);
    chatMenus->pmmuChatMenuVoice->setEnabled(!connected);
    chatMenus->pmmuChatMenuVoice1->setEnabled(connected);
    if (!connected) {
        gagMike->setValue(0);
        gagSpeaker->setValue(0);
    }
}

// MemberRequests decides what the row calls for. When it answers StreakRun, no single member is
// asked and the automatic run over the list starts instead.
void TfrmWaitRoom::lvUserListDblClick()
{
    const MemberRequests::RowOutcome outcome =
        MemberRequests::RequestFromRow(m_state, SelectedMember(), {m_hall, m_hallKind}, m_edition);
    if (outcome == MemberRequests::RowOutcome::StreakRun)
        RequestStreakAutoGame();
}

// Run before the menu is opened: the memo and password items appear on the member's own row alone,
// the password item just in editions that have it.
void TfrmWaitRoom::PrepareMemberMenu(const MemberRow& row)
{
    const bool own = row.id == m_state.MyInfo.UserId;
    pmnuSChgMemo->setVisible(own);
    pmnuSChgPass->setVisible(own && m_edition.passwordItem);
}

void TfrmWaitRoom::lvUserListMouseDown(const QPoint& at)
{
    const QModelIndex index = lvUserList->indexAt(at);
    // The clicked row is selected first because SelectedMember and the menu handlers read the
    // selection. A click below the rows leaves the earlier selection in force.
    if (index.isValid())
        lvUserList->selectRow(index.row());
    const MemberRow row = SelectedMember();
    if (row.id.isEmpty())
        return;
    PrepareMemberMenu(row);
    // The point is relative to the viewport, and the menu opens 5 pixels right and 7 above it: a
    // click at (100, 40) gives (105, 33), then mapped to the screen.
    pmnuObserver->popup(lvUserList->viewport()->mapToGlobal(at + QPoint(5, -7)));
}

// Checks the membership, then whether the member is free to play, and just then asks for a range,
// so a refused member sees no dialog.
void TfrmWaitRoom::fbtnAutoGameClick()
{
    if (m_state.MyInfo.MemberType == 3) {
        ShowMembersOnlyNotice();
        return;
    }
    if (!m_state.RoomInfo.IsFreeToPlay()) {
        DispatchHelpers::Notice(MessageText2(PlayingElsewhereText2), 3);
        return;
    }
    // Both limits start at the member's own position, so the chooser opens on their own rank. The
    // range is in positions, not in grade codes.
    const int own = GradeCodeToPos(m_state.MyInfo.GradeCode);
    int from = own;
    int to = own;
    if (!m_chooseAutoRange(own, from, to))
        return;
    m_autoMatch->StartOrdinary(
        AutoMatch::OrdinaryCandidates(m_state.MyInfo, MemberRows(), from, to));
}

// Without a streak letter of their own the member has no streak game to ask for, and the click
// does nothing.
void TfrmWaitRoom::fbtnYenGameClick()
{
    if (MemberRequests::OwnStreakLetter(m_state.MyInfo))
        RequestStreakAutoGame();
}

// Reached from the button and from a double click in the list, so the check for being free to play
// is made here for both.
void TfrmWaitRoom::RequestStreakAutoGame()
{
    if (!m_state.RoomInfo.IsFreeToPlay()) {
        DispatchHelpers::Notice(MessageText2(PlayingElsewhereText2), 3);
        return;
    }
    pnlAutoList->setGeometry(pnlMenu->geometry());
    // A draw decides the direction of the candidate list: a 1 asks for it backwards.
    const bool backwards = m_autoMatch->draw(2) == 1;
    m_autoMatch->StartStreak(AutoMatch::StreakCandidates(m_state.MyInfo, MemberRows(), backwards));
}

void TfrmWaitRoom::RequestNextAutoGame()
{
    m_autoMatch->RequestNext();
}

// Switches no panel itself: it tells AutoMatch that the run has ended, and ShowAutoPanel follows
// AutoMatch's panelShown signal.
void TfrmWaitRoom::ShowHallMenuPanel()
{
    m_autoMatch->Ended();
}

void TfrmWaitRoom::fbtnAutoGameStopClick()
{
    m_autoMatch->Stop();
}
