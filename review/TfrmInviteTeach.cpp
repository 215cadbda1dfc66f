/*
 * Runs one dialog in two shapes: a member picker with a message box, or a list of bans that can be
 * lifted from a popup menu. The static Run functions create it, set the mode, hand its handle to
 * the caller's callback and then run it modally. OnCopyData passes arriving lists to m_users or
 * m_deals, and the fill methods rebuild the trees from those models. Sorting and name search also
 * go through the models, so tree order must match model order. The mode decides which panel is
 * visible and what OK and the ban popup do.
 */
#include "TfrmInviteTeach.h"

#include "Catalogue.h"
#include "Codec.h"
#include "LobbyIcons.h"
#include "MemberRequests.h"
#include "protocol/Builders.h"
#include "protocol/Protocol.h"
#include "services/DialogService.h"
#include "services/LobbyHallInfo.h"
#include "services/MemberDialogs.h"
#include "services/MenuDialogs.h"
#include "services/Services.h"
#include "session/ClientState.h"
#include "session/TMyInfo.h"
#include "windows/DialogForm.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int CaptionText = 517;
constexpr int ColumnsText = 925;
constexpr int SearchText = 2076;
constexpr int ByIdText = 2077;
constexpr int MessageGroupText = 1351;
constexpr int UserInfoText = 182;
constexpr int OneToOneText = 183;
constexpr int MemoText = 184;
constexpr int AddFriendText = 234;
constexpr int NoPickText2 = 68;
constexpr int MessageLimit = 250;
constexpr int IconRole = Qt::UserRole;
constexpr int PointsIconRole = Qt::UserRole + 1;
// The 8 counts the captions that follow, the first of them blank, and matches the eight column
// widths given to lvDealList. Change the count, the captions and the widths together.
const char* const kDealColumns = "|8||대국명 |종료시간|시작시간|설정자| | | |";
const char* const kLiftText = "채팅금지 해제";

// Keeps the icon's index in the item under the given role as well as showing the icon. A negative
// index is still stored, but the cell gets no icon.
void SetIcon(QTreeWidgetItem* item, int column, int role, int index)
{
    item->setData(column, role, index);
    if (index >= 0)
        item->setIcon(column, LobbyIcons::SmallIcon(index));
}

} // namespace

TfrmInviteTeach::TfrmInviteTeach(ClientState& state, const RoomEdition& edition, QWidget* parent)
    : QDialog(parent), m_state(state), m_edition(edition)
{
    DialogForm::Prepare(this, QStringLiteral("frmInviteTeach"), MessageText(CaptionText));
    // The handle exists from construction on, so the Run functions can pass it out before the
    // dialog is shown.
    m_handle = Windows().Register(this, this);
    auto* content = new QWidget(this);
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(0, 0, 0, 0);

    Panel1 = new QWidget(content);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* panel1 = new QVBoxLayout(Panel1);
    panel1->setContentsMargins(0, 0, 0, 0);
    auto* users = new QWidget(Panel1);
    // The column order is the one fillUsers writes: state icon, name, grade, wins, losses, points
    // icon, memo, id. The id column has width 0 and is what selectedUserId reads, so moving a
    // column means changing the indexes there, in fillUsers and in the click handler below.
    lvUserList =
        DialogForm::AddRowList(users, QStringLiteral("lvUserList"), MessageList(ColumnsText),
                               {{18, Qt::AlignLeft},
                                {100, Qt::AlignLeft},
                                {65, Qt::AlignRight},
                                {40, Qt::AlignRight},
                                {40, Qt::AlignRight},
                                {18, Qt::AlignRight},
                                {200, Qt::AlignLeft},
                                {0, Qt::AlignLeft}});
    panel1->addWidget(users, 1);
    auto* GroupBox1 = new QGroupBox(MessageText(SearchText), Panel1);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* search = new QHBoxLayout(GroupBox1);
    rbtnID = new QRadioButton(MessageText(ByIdText), GroupBox1);
    rbtnID->setObjectName(QStringLiteral("rbtnID"));
    rbtnID->setChecked(true);
    edID = new QLineEdit(GroupBox1);
    edID->setObjectName(QStringLiteral("edID"));
    search->addWidget(rbtnID);
    search->addWidget(edID, 1);
    panel1->addWidget(GroupBox1);
    auto* GroupBox2 = new QGroupBox(MessageText(MessageGroupText), Panel1);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    auto* message = new QVBoxLayout(GroupBox2);
    mmMsg = new QPlainTextEdit(GroupBox2);
    mmMsg->setObjectName(QStringLiteral("mmMsg"));
    mmMsg->setFixedHeight(60);
    message->addWidget(mmMsg);
    panel1->addWidget(GroupBox2);
    stack->addWidget(Panel1);

    Panel3 = new QWidget(content);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    lvDealList = DialogForm::AddRowList(Panel3, QStringLiteral("lvDealList"),
                                        CountedItems(QString::fromUtf8(kDealColumns)),
                                        {{0, Qt::AlignLeft},
                                         {90, Qt::AlignLeft},
                                         {130, Qt::AlignLeft},
                                         {130, Qt::AlignLeft},
                                         {80, Qt::AlignLeft},
                                         {0, Qt::AlignRight},
                                         {0, Qt::AlignLeft},
                                         {0, Qt::AlignLeft}});
    // The dialog starts in the shape of mode 0, matching the initial m_mode; SetMode swaps the
    // panels.
    Panel3->hide();
    stack->addWidget(Panel3);

    const DialogForm::Buttons buttons =
        DialogForm::AddOkCancel(this, content, QStringLiteral("ibtnOK"));
    for (QWidget* w : {static_cast<QWidget*>(lvUserList), static_cast<QWidget*>(lvDealList),
                       static_cast<QWidget*>(edID), static_cast<QWidget*>(mmMsg)})
        DialogForm::ActOnEnterEscape(w, buttons);
    DialogForm::RaiseOnShow(this);
    connect(buttons.ok, &QPushButton::clicked, this, &TfrmInviteTeach::btnOKClick);
    connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);

    // A double click picks, on a row or on the empty area alike.
    lvUserList->viewport()->installEventFilter(this);
    // Copies the clicked row's name into the search field. The search listens to textEdited, which
    // setText does not emit, so this does not start a search that could move the selection to
    // another row.
    connect(lvUserList, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        edID->setText(item->text(1));
        lvUserList->setFocus();
    });
    lvUserList->header()->setSectionsClickable(true);
    connect(lvUserList->header(), &QHeaderView::sectionClicked, this,
            &TfrmInviteTeach::lvUserListColumnClick);
    lvDealList->header()->setSectionsClickable(true);
    connect(lvDealList->header(), &QHeaderView::sectionClicked, this,
            &TfrmInviteTeach::lvDealListColumnClick);
    connect(edID, &QLineEdit::textEdited, this, &TfrmInviteTeach::edIDKeyUp);
    // Clicking the button sorts by name again even when it is already checked, since clicked is
    // emitted on every click.
    connect(rbtnID, &QRadioButton::clicked, this, [this] {
        m_users.SortByName();
        fillUsers();
    });
    // Cuts the message to 250 characters. A pasted text of 260 is replaced by its first 250; that
    // replacement emits textChanged again, and the second pass finds the length within the limit
    // and stops. The cursor is moved to the end because setPlainText puts it at the start.
    connect(mmMsg, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = mmMsg->toPlainText();
        if (text.size() > MessageLimit) {
            mmMsg->setPlainText(text.left(MessageLimit));
            mmMsg->moveCursor(QTextCursor::End);
        }
    });

    lvUserList->setContextMenuPolicy(Qt::CustomContextMenu);
    // The member menu opens just when a row is selected, since its entries all act on that member.
    // The menu lives on the stack, which works because exec returns after it has closed.
    connect(lvUserList, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (selectedUserId().isEmpty())
            return;
        QMenu pmnuObserver(this);
        pmnuObserver.setObjectName(QStringLiteral("pmnuObserver"));
        // Adds one entry, bound to a member slot and given an object name.
        const auto add = [&](const char* name, int text, void (TfrmInviteTeach::*slot)()) {
            QAction* action = pmnuObserver.addAction(MessageText(text), this, slot);
            action->setObjectName(QLatin1String(name));
        };
        add("N5", UserInfoText, &TfrmInviteTeach::N5Click);
        add("N111", OneToOneText, &TfrmInviteTeach::N111Click);
        add("N2", MemoText, &TfrmInviteTeach::N2Click);
        add("N3", AddFriendText, &TfrmInviteTeach::N3Click);
        pmnuObserver.exec(lvUserList->viewport()->mapToGlobal(at));
    });
    lvDealList->setContextMenuPolicy(Qt::CustomContextMenu);
    // This menu opens even without a selected row; pmnuDealL1Click makes that check itself.
    connect(lvDealList, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu pmnuDeal(this);
        pmnuDeal.setObjectName(QStringLiteral("pmnuDeal"));
        QAction* lift = pmnuDeal.addAction(QString::fromUtf8(kLiftText), this,
                                           &TfrmInviteTeach::pmnuDealL1Click);
        lift->setObjectName(QStringLiteral("pmnuDealL1"));
        pmnuDeal.exec(lvDealList->viewport()->mapToGlobal(at));
    });
    resize(560, 440);
}

// The mode and the excluded ids are set before created is called, because OnCopyData uses the ids
// to filter the list that the callback asks for. The handle belongs to a dialog on the stack, so
// the caller must not keep it after this returns. The choice is copied out of the dialog before it
// is destroyed.
std::optional<InvitationChoice>
TfrmInviteTeach::RunInvitation(ClientState& state, const InviteTeachSetup& setup,
                               const RoomEdition& edition,
                               const std::function<void(qint32)>& created)
{
    QWidget* opener = QApplication::activeWindow();
    TfrmInviteTeach dialog(state, edition, opener);
    dialog.SetMode(setup.mode);
    dialog.ExcludedId1 = setup.whiteId;
    dialog.ExcludedId2 = setup.blackId;
    // The callback may be empty; the dialog then runs without asking for a list.
    if (created)
        created(dialog.Handle());
    if (!DialogForm::RunCentredOn(&dialog, opener))
        return std::nullopt;
    return InvitationChoice{dialog.PickedId(), dialog.Message()};
}

// The result of the dialog is ignored, as bans are lifted through the popup menu while it is open
// and closing it sends nothing more.
void TfrmInviteTeach::RunChatBanList(ClientState& state, int kind, const QString& caption,
                                     const RoomEdition& edition,
                                     const std::function<void(qint32)>& created)
{
    QWidget* opener = QApplication::activeWindow();
    TfrmInviteTeach dialog(state, edition, opener);
    dialog.SetMode(kind, caption);
    if (created)
        created(dialog.Handle());
    DialogForm::RunCentredOn(&dialog, opener);
}

// Exactly one of the two panels is visible afterwards. The caption is used in modes 1 and 2 alone;
// an empty one keeps the title set by the constructor.
void TfrmInviteTeach::SetMode(int mode, const QString& caption)
{
    m_mode = mode;
    const bool bans = mode == 1 || mode == 2;
    Panel1->setVisible(!bans);
    Panel3->setVisible(bans);
    if (bans && !caption.isEmpty())
        setWindowTitle(caption);
}

QString TfrmInviteTeach::Message() const
{
    return mmMsg->toPlainText();
}

// Codes other than the two list messages are ignored. The mode is not checked: either list is read
// and filled even if its panel is hidden.
void TfrmInviteTeach::OnCopyData(int code, int, const QByteArray& raw)
{
    if (code == Protocol::Room::InviteList) {
        // The context is built anew for each message, so the hall and the excluded ids are those
        // in force when the message arrives, not when the dialog was opened.
        MemberPickList::Context context;
        context.ownId = m_state.MyInfo.UserId;
        context.ownKey = m_state.MyInfo.DisplayKey;
        context.excludedId1 = ExcludedId1;
        context.excludedId2 = ExcludedId2;
        context.site = m_edition.site;
        context.lobbyHall = Services::Get<LobbyHallInfo>().CurrentHall();
        m_users.ReadPage(Codec::Decode(raw), context);
        fillUsers();
    } else if (code == Incoming::Service::ChatBanList) {
        m_deals.Read(Codec::Decode(raw));
        fillDeals();
    }
}

// Rebuilds the tree in the order of m_users.Rows(), which edIDKeyUp relies on. Clearing the tree
// loses the selection, so the selected id is noted first and its row made current again; if that
// member is no longer listed, nothing is selected.
void TfrmInviteTeach::fillUsers()
{
    const QString selected = selectedUserId();
    lvUserList->clear();
    for (const MemberPickRow& r : m_users.Rows()) {
        auto* item = new QTreeWidgetItem(
            lvUserList, {QString(), r.displayName, r.gradeText, QString::number(r.wins),
                         QString::number(r.losses), QString(), r.memo, r.id});
        // Grade, wins, losses and the points icon column are aligned to the right like their
        // headers.
        for (int c : {2, 3, 4, 5})
            item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        SetIcon(item, 0, IconRole, r.stateIcon);
        SetIcon(item, 5, PointsIconRole, r.pointsIcon);
        if (!selected.isEmpty() && r.id == selected)
            lvUserList->setCurrentItem(item);
    }
}

void TfrmInviteTeach::fillDeals()
{
    lvDealList->clear();
    // The id is written twice: column 0, of width 0, is the one the popup action reads, and column
    // 1 shows it. The last three columns stay empty.
    for (const ChatBanRow& r : m_deals.Rows())
        new QTreeWidgetItem(lvDealList, {r.id, r.id, r.end, r.start, r.setBy});
}

void TfrmInviteTeach::lvUserListColumnClick(int column)
{
    // Column 0 holds just the state icon and does not sort.
    if (column == 0)
        return;
    // The model sorts its rows, and the refill shows the new order while keeping the selected
    // member.
    m_users.ColumnClick(column);
    fillUsers();
}

void TfrmInviteTeach::lvDealListColumnClick(int column)
{
    m_deals.ColumnClick(column);
    fillDeals();
}

// Searches as the user types. The model's row number is used directly as the tree's row number,
// which holds because fillUsers adds the rows in model order. With no match the present selection
// stays.
void TfrmInviteTeach::edIDKeyUp()
{
    const int row = m_users.FindName(edID->text());
    if (row < 0)
        return;
    QTreeWidgetItem* item = lvUserList->topLevelItem(row);
    lvUserList->setCurrentItem(item);
    lvUserList->scrollToItem(item);
}

// The id of the selected member, or empty. The current row alone is not enough, since a tree can
// have a current row that is not selected.
QString TfrmInviteTeach::selectedUserId() const
{
    const QTreeWidgetItem* item = lvUserList->currentItem();
    return item && item->isSelected() ? item->text(7) : QString();
}

// In the ban modes OK simply closes, with no row needed. In the member mode a row must be
// selected; the text in edID does not count by itself, it merely helps to select one.
void TfrmInviteTeach::btnOKClick()
{
    if (m_mode == 1 || m_mode == 2) {
        accept();
        return;
    }
    const QString id = selectedUserId();
    if (id.isEmpty()) {
        ShowMessageDialog(MessageBox::KindConfirm, MessageText2(NoPickText2), MessageBox::ButtonsOk,
                          0, 0, 3);
        return;
    }
    m_pickedId = id;
    accept();
}

// The four member actions read the selection again when they run and do nothing without one. None
// of them closes the dialog or changes PickedId.
void TfrmInviteTeach::N5Click()
{
    const QString id = selectedUserId();
    if (!id.isEmpty())
        MemberRequests::ShowUserInfo(id);
}

void TfrmInviteTeach::N111Click()
{
    const QString id = selectedUserId();
    if (!id.isEmpty())
        MemberRequests::OpenOneToOneChat(m_state, id);
}

void TfrmInviteTeach::N2Click()
{
    const QString id = selectedUserId();
    if (!id.isEmpty())
        MemberRequests::WriteMemo(m_state, id);
}

void TfrmInviteTeach::N3Click()
{
    const QString id = selectedUserId();
    if (!id.isEmpty())
        MemberRequests::AddFriend(m_state.MyInfo, id);
}

// Sends the request with 0 for the selected member, as a chat ban in mode 1 or a one-line
// restriction in mode 2. The row is not removed here; the list changes when another ban list
// message arrives.
void TfrmInviteTeach::pmnuDealL1Click()
{
    const QTreeWidgetItem* item = lvDealList->currentItem();
    if (!item || !item->isSelected())
        return;
    m_pickedId = item->text(0);
    if (m_mode == 1)
        SendChatBan(m_pickedId, 0);
    else if (m_mode == 2)
        SendOneLineRestriction(m_pickedId, 0);
}

// Enter takes the same path as the OK button, so the check for a selected row applies to it too.
void TfrmInviteTeach::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        btnOKClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The filter sits on the viewport, which is where a tree receives its mouse events and whose
// coordinates itemAt expects. A double click on the empty area keeps the row selected before, and
// OK then acts on that one. Returning true stops the tree from handling the double click as well.
bool TfrmInviteTeach::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lvUserList->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        // The row under the double click is the one picked.
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (QTreeWidgetItem* item = lvUserList->itemAt(at))
            lvUserList->setCurrentItem(item);
        btnOKClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
