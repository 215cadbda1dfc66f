/*
 * Shows a member list, friends or blacklist, as the server last sent it, and sends the member's
 * edits back. ShowList hands a reply's body to m_list and Render copies its rows into the tree, so
 * the tree and m_list keep the same order, which Selected relies on. Add, Change and Delete only
 * send a request and leave the rows as they are; the rows change when the next list reply reaches
 * ShowList. The m_blackList flag picks the dialog, the texts, the requests and the User.ini
 * section.
 */
#include "MemberListWindow.h"

#include "Catalogue.h"
#include "IniFile.h"
#include "LobbyIcons.h"
#include "Sites.h"
#include "TfrmChgBlackList.h"
#include "protocol/Builders.h"
#include "records/MenuInfo.h"
#include "services/DialogService.h"
#include "session/ClientState.h"
#include "session/MemberSettings.h"
#include "session/TMyInfo.h"
#include "windows/DialogForm.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <memory>

namespace {

constexpr int RestrictedType = 3;
constexpr int ColumnCaptionsText = 903;
constexpr int OnlineImage = 8;
constexpr int OfflineImage = 9;
// Column 6 holds the member's id. Its width is 0 in the constructor's table, so it is hidden.
constexpr int IdColumn = 6;
constexpr int RestrictedLimitText2 = 46;
constexpr int FriendAddText = 1151;
constexpr int BlackListAddText = 1154;
constexpr int FriendDeleteText = 1153;
constexpr int BlackListDeleteText = 1156;

bool Restricted(const TMyInfo& me)
{
    return me.MemberType == RestrictedType;
}

// Returns the blacklist dialog through its base type, so the callers drive both kinds the same
// way. The caller owns the dialog; parent is only its Qt parent, and Qt drops a child that is
// deleted first.
std::unique_ptr<TfrmChgFriend> EntryDialog(const TMyInfo& me, bool blackList, QWidget* parent)
{
    if (blackList)
        return std::make_unique<TfrmChgBlackList>(me, parent);
    return std::make_unique<TfrmChgFriend>(me, parent);
}

} // namespace

// Builds what both windows share. A derived window then adds its own buttons and menu entries and
// calls FinishButtons last.
MemberListWindow::MemberListWindow(ClientState& state, bool blackList, QWidget* parent)
    : QWidget(parent), m_state(state), m_blackList(blackList)
{
    ApplySiteFonts(this);
    m_view = new QTreeWidget(this);
    m_view->setObjectName(blackList ? QStringLiteral("lvBlackList")
                                    : QStringLiteral("lvFriendList"));
    m_view->setRootIsDecorated(false);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    const QStringList labels = MessageList(ColumnCaptionsText);
    const int columns = int(labels.size());
    m_view->setColumnCount(columns);
    m_view->setHeaderLabels(labels);
    m_view->header()->setSectionsClickable(true);
    // Without this the style's own minimum could widen the 18-pixel icon column. It has to come
    // before the widths are set.
    m_view->header()->setMinimumSectionSize(1);
    // Widths for columns 0 to 6, where 0 means hidden. Columns 5 and 6, the location code and the
    // id, are hidden in both windows; the blacklist also hides column 4, the alarm, and gives the
    // memo 170 instead of 120.
    const int widths[] = {18, 90, 238, blackList ? 170 : 120, blackList ? 0 : 48, 0, 0};
    // The captions decide how many columns there are, so the loop stops at the shorter of the two
    // lists and a caption text with more or fewer entries stays within the table.
    for (int c = 0; c < columns && c < int(std::size(widths)); ++c) {
        m_view->setColumnWidth(c, widths[c]);
        m_view->setColumnHidden(c, widths[c] == 0);
    }
    // Sorting changes the order in m_list, not in the tree, so the tree must be drawn again at
    // once or Selected would return the wrong row.
    connect(m_view->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        m_list.SortByColumn(column);
        Render();
    });
    m_menu = new QMenu(this);
    connect(m_view, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // A right click on the empty part of the list opens no menu.
        if (m_view->itemAt(at))
            m_menu->popup(m_view->viewport()->mapToGlobal(at));
    });

    // AddButton puts its buttons into this layout, so it must exist before the first call.
    m_buttons = new QHBoxLayout;
    btnAdd = AddButton(QStringLiteral("btnAdd"), 300);
    btnChange = AddButton(QStringLiteral("btnChange"), 301);
    btnDelete = AddButton(QStringLiteral("btnDelete"), 302);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view, 1);
    layout->addLayout(m_buttons);
    connect(btnAdd, &QPushButton::clicked, this, &MemberListWindow::Add);
    connect(btnChange, &QPushButton::clicked, this, &MemberListWindow::Change);
    connect(btnDelete, &QPushButton::clicked, this, &MemberListWindow::Delete);
    // The menu runs the same methods as the buttons and so acts on the selected row.
    m_menu->addAction(MessageText(231), this, &MemberListWindow::Change);
    m_menu->addAction(MessageText(232), this, &MemberListWindow::Delete);
}

// btnRefresh and btnClose exist only after this call. Buttons stand in the order they are added,
// so calling it earlier would put these two before the window's own.
void MemberListWindow::FinishButtons()
{
    btnRefresh = AddButton(QStringLiteral("btnRefresh"), 307);
    btnClose = AddButton(QStringLiteral("btnClose"), 308);
    connect(btnRefresh, &QPushButton::clicked, this, &MemberListWindow::Refresh);
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
}

QPushButton* MemberListWindow::AddButton(const QString& name, int text)
{
    auto* button = new QPushButton(MessageCaption(text), this);
    button->setObjectName(name);
    m_buttons->addWidget(button);
    return button;
}

// Replaces the whole list. Hall titles are looked up while filling and kept as text in the rows,
// so a later change in MenuInfo shows only after the next reply. For a restricted member, Fill
// cuts the list to FriendList::RestrictedRows.
void MemberListWindow::ShowList(const QString& body)
{
    m_list.Fill(m_state.MyInfo.DisplayKey, body, Restricted(m_state.MyInfo), m_edition.site,
                [this](int hall) { return m_state.MenuInfo.HallTitle(hall); });
    Render();
}

// Rebuilds the tree from m_list in the same order. Clearing it also drops the selection, so after
// a sort or a new reply Change and Delete do nothing until a row is picked again.
void MemberListWindow::Render()
{
    m_view->clear();
    for (const FriendRow& row : m_list.Rows()) {
        auto* item = new QTreeWidgetItem(m_view);
        item->setIcon(0, LobbyIcons::SmallIcon(row.online ? OnlineImage : OfflineImage));
        item->setText(1, row.displayName);
        item->setText(2, row.location);
        item->setText(3, row.memo);
        item->setText(4, row.alarm);
        item->setTextAlignment(4, Qt::AlignCenter);
        item->setText(5, row.locationCode);
        item->setText(IdColumn, row.id);
    }
}

// Finds the row by its position in the tree, which holds only while the tree and m_list have the
// same order. The pointer goes into m_list, so it must not be kept across a new fill or sort.
const FriendRow* MemberListWindow::Selected() const
{
    const QTreeWidgetItem* item = m_view->currentItem();
    // Qt can have a current item that is not selected, for example after the list gets the focus,
    // so both are checked.
    if (!item || !item->isSelected())
        return nullptr;
    const int index = m_view->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item));
    return index >= 0 && index < RowCount() ? &m_list.Rows()[index] : nullptr;
}

// Static, so code without a list window can ask for an entry too. It only returns what was
// entered; sending it is up to the caller.
std::optional<MemberEntryChoice> MemberListWindow::AskEntry(const TMyInfo& me, bool blackList,
                                                            const QString& caption,
                                                            const QString& name, QWidget* over)
{
    const std::unique_ptr<TfrmChgFriend> dialog = EntryDialog(me, blackList, over);
    dialog->SetAdd(caption, name);
    if (!DialogForm::RunCentredOn(dialog.get(), over))
        return std::nullopt;
    return dialog->Choice();
}

void MemberListWindow::Add()
{
    // Fill caps a restricted member's rows at the same constant, so a full list has exactly
    // RestrictedRows rows and is refused here before the dialog opens. The count is that of the
    // last reply shown.
    if (Restricted(m_state.MyInfo) && RowCount() >= FriendList::RestrictedRows) {
        ShowMessageDialog(MessageBox::KindConfirm, MessageText2(RestrictedLimitText2),
                          MessageBox::ButtonsOk, 0, 0, 3);
        return;
    }
    const auto choice =
        AskEntry(m_state.MyInfo, m_blackList,
                 MessageText(m_blackList ? BlackListAddText : FriendAddText), QString(), this);
    if (!choice)
        return;
    // A new blacklist entry is sent with 0 for the alarm, whatever the dialog holds; a friend gets
    // the alarm chosen.
    if (m_blackList)
        SendAddBlackList(choice->id, 0, choice->memo);
    else
        SendAddFriend(choice->id, choice->alarm ? 1 : 0, choice->memo);
}

void MemberListWindow::Change()
{
    const FriendRow* row = Selected();
    if (!row)
        return;
    const std::unique_ptr<TfrmChgFriend> dialog = EntryDialog(m_state.MyInfo, m_blackList, this);
    // The row is used only to fill the dialog. What is sent afterwards comes from the dialog's
    // Choice, so a list reply that arrives meanwhile can't change it.
    dialog->SetChange(*row);
    if (!DialogForm::RunCentredOn(dialog.get(), this))
        return;
    const MemberEntryChoice choice = dialog->Choice();
    if (m_blackList)
        SendChangeBlackList(choice.id, choice.alarm ? 1 : 0, choice.memo);
    else
        SendChangeFriend(choice.id, choice.alarm ? 1 : 0, choice.memo);
}

void MemberListWindow::Delete()
{
    const FriendRow* row = Selected();
    if (!row)
        return;
    // Copied before the question is asked, since row points into m_list and would not survive a
    // refill while the box waits for its answer.
    const QString id = row->id;
    if (!ShowMessageDialog(
            MessageBox::KindSelection,
            MessageText(m_blackList ? BlackListDeleteText : FriendDeleteText, {row->displayName}),
            MessageBox::ButtonsYesNo, 0, 0, 0))
        return;
    if (m_blackList)
        SendDeleteBlackList(id);
    else
        SendDeleteFriend(id);
}

void MemberListWindow::Refresh()
{
    if (m_blackList)
        SendBlackListRequest();
    else
        SendFriendListRequest();
}

// Both windows store their place in the same User.ini, so each needs its own section or they would
// overwrite each other's.
QString MemberListWindow::Section() const
{
    return m_blackList ? QStringLiteral("BLACKLISTWINDOW") : QStringLiteral("FRIENDWINDOW");
}

// A place past the right or lower edge of the primary screen is pulled back by the window's size.
// With a screen 1920 wide, a saved LEFT of 2000 and a window 640 wide, left becomes 1280. Without
// a saved place the window goes to 200, 150.
void MemberListWindow::LoadWindowPos()
{
    IniFile ini(MemberSettings::UserIniPath(m_state.ProgramDir));
    int left = ini.readInt(Section(), QStringLiteral("LEFT"), 200);
    int top = ini.readInt(Section(), QStringLiteral("TOP"), 150);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize area = screen->size();
        if (left >= area.width())
            left = area.width() - width();
        if (top >= area.height())
            top = area.height() - height();
    }
    move(left, top);
}

// The window is hidden and shown again during the run, so each showing brings it to the front and
// makes it active.
void MemberListWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    raise();
    activateWindow();
}

void MemberListWindow::closeEvent(QCloseEvent* event)
{
    IniFile ini(MemberSettings::UserIniPath(m_state.ProgramDir));
    // x and y include the window frame, as move does, so the place read back by LoadWindowPos does
    // not drift by the frame's size.
    ini.writeInt(Section(), QStringLiteral("LEFT"), x());
    ini.writeInt(Section(), QStringLiteral("TOP"), y());
    QWidget::closeEvent(event);
}
