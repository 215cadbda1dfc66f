#include "TfrmSearchUser.h"

#include "Catalogue.h"
#include "Fields.h"
#include "MemberLocation.h"
#include "MemberRequests.h"
#include "Sites.h"
#include "dispatch/DispatchHelpers.h"
#include "protocol/BuildersConnection.h"
#include "records/MenuInfo.h"
#include "records/RoomTable.h"
#include "services/DialogService.h"
#include "services/MemberDialogs.h"
#include "services/Services.h"
#include "session/ClientState.h"
#include "system/SystemHelpers.h"
#include "windows/Placement.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int ColumnsText = 929;
constexpr int Columns = 5;
constexpr int NameWidth = 85;
constexpr int LocationWidth = 300;
constexpr int NoChatPartnerText2 = 71;
constexpr int NoMemoRecipientText2 = 72;
constexpr int NoInviteeText2 = 73;
constexpr int NoRoomText2 = 49;
constexpr int AddFriendCaption = 1151;
constexpr int BoxSeconds = 3;

void Refuse(int text2)
{
    ShowMessageDialog(MessageBox::KindConfirm, MessageText2(text2), MessageBox::ButtonsOk, 0, 0,
                      BoxSeconds);
}

void Invite(const ClientState& state, const SearchResultRow& row)
{
    const int hall = state.RoomInfo.Channel[1];
    const auto choice = Services::Get<MemberDialogs>().AskInvitationToSend(
        state.MenuInfo.HallKindOf(hall), row.shownName);
    if (choice)
        DispatchHelpers::Invite(state, hall, state.RoomInfo.RoomNo[1], state.RoomInfo.Password[1],
                                choice->inviteeId, choice->message, QString());
}

void AddFriend(const SearchResultRow& row)
{
    const auto entry = Services::Get<MemberDialogs>().AskMemberEntry(
        false, MessageText(AddFriendCaption), row.shownName);
    if (entry)
        SendAddFriend(entry->id, entry->alarm ? 1 : 0, entry->memo);
}

} // namespace

TfrmSearchUser::TfrmSearchUser(ClientState& state, QWidget* parent)
    : QDialog(parent), m_state(state)
{
    setObjectName(QStringLiteral("frmSearchUser"));
    setWindowTitle(MessageText(528));

    lvSearch = new QTreeWidget(this);
    lvSearch->setObjectName(QStringLiteral("lvSearch"));
    lvSearch->setRootIsDecorated(false);
    lvSearch->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvSearch->setSelectionMode(QAbstractItemView::SingleSelection);
    lvSearch->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvSearch->setColumnCount(Columns);
    QStringList headers = MessageList(ColumnsText);
    headers.resize(Columns);
    lvSearch->setHeaderLabels(headers);
    lvSearch->setColumnWidth(0, NameWidth);
    lvSearch->setColumnWidth(1, LocationWidth);
    for (int c = 2; c < Columns; ++c)
        lvSearch->setColumnHidden(c, true);
    lvSearch->installEventFilter(this);

    const auto button = [this](const char* name, int caption) {
        auto* b = new QPushButton(MessageText(caption), this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    fbtnSay = button("fbtnSay", 304);
    fbtnMemo = button("fbtnMemo", 305);
    fbtnFriend = button("fbtnFriend", 314);
    fbtnInvite = button("fbtnInvite", 303);
    fbtnGo = button("fbtnGo", 306);
    fbtnClose = button("fbtnClose", 308);
    connect(fbtnSay, &QPushButton::clicked, this,
            [this] { choose(Action::Say, NoChatPartnerText2); });
    connect(fbtnMemo, &QPushButton::clicked, this,
            [this] { choose(Action::Memo, NoMemoRecipientText2); });
    connect(fbtnFriend, &QPushButton::clicked, this, [this] { choose(Action::Friend, 0); });
    connect(fbtnInvite, &QPushButton::clicked, this,
            [this] { choose(Action::Invite, NoInviteeText2); });
    connect(fbtnGo, &QPushButton::clicked, this, [this] { choose(Action::Go, 0); });
    connect(fbtnClose, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {fbtnSay, fbtnMemo, fbtnFriend, fbtnInvite, fbtnGo})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(fbtnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lvSearch);
    layout->addLayout(buttons);
    ApplySiteFonts(this);
}

void TfrmSearchUser::AddResults(const QString& body, int mode)
{
    for (const SearchResultRow& row :
         ReadSearchResults(m_state.MyInfo.DisplayKey, m_state.MenuInfo, body, mode)) {
        m_rows << row;
        auto* item = new QTreeWidgetItem(lvSearch);
        item->setText(0, row.shownName);
        item->setText(1, row.location);
        item->setText(2, QString::number(row.channel));
        item->setText(3, QString::number(row.room));
        item->setText(4, row.id);
    }
}

std::optional<SearchResultRow> TfrmSearchUser::selectedRow() const
{
    const QList<QTreeWidgetItem*> selected = lvSearch->selectedItems();
    if (selected.isEmpty())
        return std::nullopt;
    const int index = lvSearch->indexOfTopLevelItem(selected.first());
    if (index < 0 || index >= m_rows.size())
        return std::nullopt;
    return m_rows.at(index);
}

void TfrmSearchUser::choose(Action action, int refusal2)
{
    const std::optional<SearchResultRow> row = selectedRow();
    if (!row) {
        if (refusal2 != 0)
            Refuse(refusal2);
        return;
    }
    if (action == Action::Invite && m_state.RoomInfo.Count <= 0) {
        Refuse(NoRoomText2);
        return;
    }
    m_chosen = action;
    m_chosenRow = *row;
    accept();
}

void TfrmSearchUser::Act()
{
    if (!m_chosen)
        return;
    switch (*m_chosen) {
    case Action::Say:
        MemberRequests::OpenOneToOneChat(m_state, m_chosenRow.shownName);
        break;
    case Action::Memo:
        MemberRequests::WriteMemo(m_state, m_chosenRow.shownName);
        break;
    case Action::Invite:
        Invite(m_state, m_chosenRow);
        break;
    case Action::Go:
        MemberLocation::GoTo(m_state, m_chosenRow.channel, m_chosenRow.room);
        break;
    case Action::Friend:
        AddFriend(m_chosenRow);
        break;
    }
}

void TfrmSearchUser::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    raise();
    activateWindow();
}

bool TfrmSearchUser::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lvSearch && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmSearchUser::Run(ClientState& state, const QString& body, int mode, QWidget* mainWindow)
{
    TfrmSearchUser window(state, mainWindow);
    window.AddResults(body, mode);
    if (mainWindow)
        Placement::CentreOn(&window, mainWindow->frameGeometry());
    ModalDialogHook(1, 0);
    window.exec();
    ModalDialogHook(2, 0);
    window.Act();
}
