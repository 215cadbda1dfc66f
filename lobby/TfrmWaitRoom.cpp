#include "TfrmWaitRoom.h"

#include "Catalogue.h"
#include "RoomActions.h"
#include "Sites.h"
#include "protocol/BuildersConnection.h"
#include "protocol/BuildersRoom.h"
#include "protocol/Protocol.h"
#include "records/RoomTable.h"
#include "services/Services.h"
#include "session/TMyInfo.h"
#include "system/SystemHelpers.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int FreeButtonText = 1035;
constexpr int MakeRoomText = 168;
constexpr int CurrentRoomText = 1571;
constexpr int MenuTabTexts[] = {1572, 1573, 1574};
constexpr const char* TagProperty = "Tag";
constexpr int RestoreWindowCode = DataCode::Restore;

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

QTreeWidget* NewHallMenu(const QString& name, QWidget* parent)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(name);
    list->setColumnCount(HallColumns);
    list->setRootIsDecorated(false);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->header()->hide();
    list->setColumnWidth(IconColumn, 18);
    list->setColumnWidth(NameColumn, 300);
    for (int column : {NumberColumn, KindColumn, ClassColumn})
        list->setColumnHidden(column, true);
    return list;
}

QString StatusText()
{
    return (MyInfo.AcceptGames ? QStringLiteral("Yes-") : QStringLiteral("No-")) + MyInfo.WaitMemo;
}

bool MayAnnounce(int hallClass)
{
    return IsChatAllowed(hallClass, MyInfo.MemberType, 0, MyInfo.ChatGroup) &&
           RoomInfo.IsNotPlaying();
}

} // namespace

TfrmWaitRoom::TfrmWaitRoom(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmWaitRoom"));
    GetSiteCharset();
    ApplySiteFonts(this);

    pnlWaitRoom = new QWidget(this);
    pnlWaitRoom->setObjectName(QStringLiteral("pnlWaitRoom"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(pnlWaitRoom);

    auto* layout = new QHBoxLayout(pnlWaitRoom);
    auto* left = new QVBoxLayout;
    lbTitle = new QLabel(pnlWaitRoom);
    lbTitle->setObjectName(QStringLiteral("lbTitle"));
    lbTitle->setTextFormat(Qt::PlainText);
    left->addWidget(lbTitle);

    auto* rooms = new QHBoxLayout;
    lbView = new QLabel(MessageText(CurrentRoomText), pnlWaitRoom);
    lbView->setObjectName(QStringLiteral("lbView"));
    rooms->addWidget(lbView);
    QPushButton** buttons[] = {&btnView1, &btnView2, &btnView3};
    for (int i = 0; i < 3; ++i) {
        auto* button = new QPushButton(MessageText(FreeButtonText), pnlWaitRoom);
        button->setObjectName(QStringLiteral("btnView%1").arg(i + 1));
        button->setProperty(TagProperty, 0);
        connect(button, &QPushButton::clicked, this, [button] {
            Windows().Deliver(Tag(button), RestoreWindowCode, 0, QByteArrayLiteral("WindowNormal"));
        });
        rooms->addWidget(button);
        *buttons[i] = button;
    }
    rooms->addStretch();
    ibtnNewRoom = new QPushButton(MessageText(MakeRoomText), pnlWaitRoom);
    ibtnNewRoom->setObjectName(QStringLiteral("ibtnNewRoom"));
    ibtnNewRoom1 = new QPushButton(pnlWaitRoom);
    ibtnNewRoom1->setObjectName(QStringLiteral("ibtnNewRoom1"));
    ibtnNewRoom1->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    btnMView = RoomActions::BuildMultiViewButton(pnlWaitRoom);
    for (QPushButton* button : {ibtnNewRoom, ibtnNewRoom1, btnMView})
        rooms->addWidget(button);
    left->addLayout(rooms);

    auto* counters = new QHBoxLayout;
    MsgParam1 = MsgParam2 = QStringLiteral("0");
    lbUserCnt = new QLabel(MessageText(1575), pnlWaitRoom);
    lbUserCnt->setObjectName(QStringLiteral("lbUserCnt"));
    lbTotalCount = new QLabel(MessageText(1577), pnlWaitRoom);
    lbTotalCount->setObjectName(QStringLiteral("lbTotalCount"));
    lbTotalCount->hide();
    counters->addWidget(lbUserCnt);
    counters->addWidget(lbTotalCount);
    counters->addStretch();
    left->addLayout(counters);
    left->addStretch();
    layout->addLayout(left, 1);

    pgcMenu = new QTabWidget(pnlWaitRoom);
    pgcMenu->setObjectName(QStringLiteral("pgcMenu"));
    pgcMenu->setFixedWidth(250);
    QWidget** pages[] = {&pgtMenu1, &pgtMenu2, &pgtMenu3};
    QTreeWidget** lists[] = {&lvMenu1, &lvMenu2, &lvMenu3};
    for (int i = 0; i < 3; ++i) {
        auto* page = new QWidget(pgcMenu);
        page->setObjectName(QStringLiteral("pgtMenu%1").arg(i + 1));
        auto* pageLayout = new QVBoxLayout(page);
        pageLayout->setContentsMargins(0, 0, 0, 0);
        *lists[i] = NewHallMenu(QStringLiteral("lvMenu%1").arg(i + 1), page);
        pageLayout->addWidget(*lists[i]);
        pgcMenu->addTab(page, MessageText(MenuTabTexts[i]));
        *pages[i] = page;
    }
    pgcMenu->setCurrentIndex(0);
    layout->addWidget(pgcMenu);

    m_handle = Windows().Register(this, this);
    roomActions = new RoomActions(this);
    roomActions->Attach(this);
}

TfrmWaitRoom::~TfrmWaitRoom()
{
    if (&Services::Lobby() == this)
        Services::SetLobby(nullptr);
}

qint32 TfrmWaitRoom::Tag(const QPushButton* button)
{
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
    lbTitle->setText(GetHallName(hall));
    m_hall = hall;
    m_hallKind = kind;
    m_hallClass = gradeClass;
    using namespace Protocol::ChatChannel;
    if (hall >= FirstChannelHall && hall <= LastChannelHall)
        SendJoinChatChannel(hall + ChannelOffset);
    lbUserCnt->show();
    SendEnterHall(kind, hall);
}

void TfrmWaitRoom::RequestHallLists(int, int, int gradeClass)
{
    if (MayAnnounce(gradeClass))
        SendWaitingStatus(m_hallKind, m_hall, StatusText());
    if (IsEngineEdition(CurrentSite()))
        return;
    SendHallUserListRequest(m_hallKind, m_hall);
    SendRoomListRequest(m_handle, m_hallKind, m_hall);
}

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
    item->setText(NameColumn, dash < 0 ? title : title.mid(dash + 1));
    item->setText(NumberColumn, QString::number(hall));
    item->setText(KindColumn, QString::number(kind));
    item->setText(ClassColumn, QString::number(gradeClass));
    item->setData(IconColumn, Qt::UserRole, kind - 1);
}

void TfrmWaitRoom::ClearHallMenus()
{
    for (QTreeWidget* list : {lvMenu1, lvMenu2, lvMenu3})
        list->clear();
}

void TfrmWaitRoom::SetHallMenuTabVisible(int menu, bool visible)
{
    if (menu == 2 || menu == 3)
        pgcMenu->setTabVisible(menu - 1, visible);
}

void TfrmWaitRoom::SendMyStatus(int)
{
    // The member's own row in the user list (which keeps mode 1 silent)
    // comes with the lists.
    if (MayAnnounce(m_hallClass))
        SendWaitingStatus(m_hallKind, m_hall, StatusText());
}

void TfrmWaitRoom::ShowTotalLabel()
{
    lbTotalCount->show();
}

void TfrmWaitRoom::MoveWaitingCountLabel(int left)
{
    lbUserCnt->move(left, lbUserCnt->y());
}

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
        if (window == 0 || Tag(button) != window)
            continue;
        button->setProperty(TagProperty, 0);
        button->setText(caption);
    }
}

void TfrmWaitRoom::OnCopyData(int, int, const QByteArray&) {}
