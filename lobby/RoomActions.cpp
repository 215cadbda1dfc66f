/*
 * Connects the lobby's room controls to the code that enters, creates, lists and manages rooms.
 * Attach finds the controls by object name; followSelection turns the list's selection into the
 * selectedRow function and adds the double click and the pop-up menu. Each room handler asks row()
 * for the selected room at the moment of the click and passes it to RoomEntry or
 * RoomOperatorItems, while the create buttons go to RoomCreation. The edition copied at
 * construction decides which menu items are visible.
 */
#include "RoomActions.h"

#include "Catalogue.h"
#include "RoomOperatorItems.h"
#include "TfrmNewRoom.h"
#include "TfrmPass.h"
#include "dispatch/TeachingRouting.h"
#include "dispatch/WindowRegistry.h"
#include "model/RoomListModel.h"
#include "protocol/BuildersRoom.h"
#include "protocol/Protocol.h"
#include "services/LobbyHallInfo.h"
#include "services/ReviewRoomHandles.h"
#include "services/Services.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QPushButton>

namespace {

constexpr int EnterText = 180;
constexpr int KeepText = 250;
constexpr int ReleaseText = 251;
constexpr int MultiViewText = 2080;

using CodeChange = RoomOperatorItems::CodeChange;

} // namespace

// Sets the real dialogs as defaults, which a caller may replace before the first click. The state
// is held by reference and must outlive this object, while the edition is copied.
RoomActions::RoomActions(ClientState& state, QObject* parent, const LobbyEdition& edition)
    : QObject(parent), askPassword(&TfrmPass::Ask), newRoomDialog(&TfrmNewRoom::Run),
      m_state(state), m_edition(edition)
{
}

void RoomActions::followSelection(QAbstractItemView* view, const RoomListModel* model)
{
    // The lambda keeps plain pointers to view and model, so both must live as long as selectedRow
    // may be called. It reads the selection anew on each call, so the result follows the list.
    selectedRow = [view, model]() -> std::optional<SelectedRoom> {
        const QItemSelectionModel* selection = view->selectionModel();
        if (!selection || !selection->hasSelection())
            return std::nullopt;
        // selectedRows lists just the rows selected across all columns. If there are none, the
        // current index stands in; an invalid one has row -1 and is turned away by the next test.
        const int row = selection->selectedRows().value(0, selection->currentIndex()).row();
        if (row < 0 || row >= model->rowCount())
            return std::nullopt;
        // The row number is used on the model directly, so the view must show this very model,
        // without a sorting or filtering proxy between them.
        return SelectedRoom::FromShownRow(*model, row);
    };
    connect(view, &QAbstractItemView::doubleClicked, this, &RoomActions::lvRoomListDblClick);
    // The menu is built once. A later call for another view reuses it, though it stays a child of
    // the first view. Each call adds connections, so calling this twice for one view would run the
    // handlers twice per click.
    if (!pmnuRoomList)
        pmnuRoomList = BuildRoomMenu(view);
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint& at) {
        // An item view reports this position in the coordinates of its viewport, not of its frame,
        // so the viewport has to do the mapping.
        pmnuRoomList->popup(view->viewport()->mapToGlobal(at));
    });
}

void RoomActions::Attach(QWidget* lobby)
{
    auto* list = lobby->findChild<QAbstractItemView*>(QStringLiteral("lvRoomList"));
    // A missing list, or one over another kind of model, leaves the selection unwired; row() then
    // gives nothing unless a caller has set selectedRow.
    if (const auto* model = list ? dynamic_cast<const RoomListModel*>(list->model()) : nullptr)
        followSelection(list, model);
    // The names must match the object names given where the buttons are built. A button that is
    // not found is skipped, so a lobby may have any subset of them.
    const std::pair<const char*, void (RoomActions::*)()> buttons[] = {
        {"btnReRoomList", &RoomActions::btnReRoomListClick},
        {"ibtnNewRoom", &RoomActions::ibtnNewRoomClick},
        {"ibtnNewRoom1", &RoomActions::ibtnNewRoom1Click},
        {"btnMView", &RoomActions::btnMViewClick}};
    for (const auto& [name, handler] : buttons)
        if (auto* button = lobby->findChild<QAbstractButton*>(QLatin1String(name)))
            connect(button, &QAbstractButton::clicked, this, handler);
}

std::optional<SelectedRoom> RoomActions::row() const
{
    // Calling an empty std::function throws, so an unset selectedRow is treated as no selection.
    return selectedRow ? selectedRow() : std::nullopt;
}

void RoomActions::lvRoomListDblClick()
{
    // The optional is passed on even when it is empty, so RoomEntry::Enter has to deal with a
    // missing selection itself. The operator handlers below stop here instead.
    RoomEntry::Enter(m_state, row(), askPassword);
}

void RoomActions::pmnuRoomInClick()
{
    RoomEntry::Enter(m_state, row(), askPassword);
}

void RoomActions::ibtnNewRoomClick()
{
    RoomCreation::ibtnNewRoomClick(m_state, newRoomDialog, m_edition);
}

void RoomActions::ibtnNewRoom1Click()
{
    RoomCreation::ibtnNewRoom1Click(m_state, newRoomDialog, m_edition);
}

void RoomActions::btnReRoomListClick()
{
    // The hall is read at the click, so the list requested is that of the hall the lobby shows
    // now.
    const LobbyHallInfo& lobby = Services::Get<LobbyHallInfo>();
    SendRoomListRequest(lobby.LobbyWindow(), lobby.CurrentHallKind(), lobby.CurrentHall());
}

void RoomActions::btnMViewClick()
{
    // Handle 0 stands for no observation window. In that case one is opened; otherwise the
    // existing window gets a restore message, so a second click does not open another.
    const qint32 observation = Services::Get<ReviewRoomHandles>().ObservationWindow();
    if (observation == 0)
        Teaching::OpenMultiView();
    else
        Windows().Deliver(observation, DataCode::Restore, 0, QByteArrayLiteral("WindowNormal"));
}

void RoomActions::pmnuRoomSeqClick()
{
    // The selection may be gone by the time an item is chosen, for example after the list was
    // refreshed; the handler then does nothing. The operator handlers below follow the same
    // pattern.
    if (const auto r = row())
        RoomOperatorItems::KeepRoom(*r);
}

void RoomActions::pmnuRoomUnSeqClick()
{
    if (const auto r = row())
        RoomOperatorItems::ReleaseRoom(*r);
}

void RoomActions::pmnuRoomWViewClick()
{
    if (const auto r = row())
        RoomOperatorItems::PlayerInformation(r->whiteId);
}

void RoomActions::pmnuRoomBViewClick()
{
    if (const auto r = row())
        RoomOperatorItems::PlayerInformation(r->blackId);
}

void RoomActions::pmnuRoomYGongClick()
{
    if (const auto r = row())
        RoomOperatorItems::StreakNotice(*r);
}

void RoomActions::pmnuRoomBGongClick()
{
    if (const auto r = row())
        RoomOperatorItems::BettingNotice(*r);
}

void RoomActions::pmnuRoomChangBettClick()
{
    // The four code changes differ in the CodeChange value alone. On and off are separate items,
    // and neither handler looks at the room's present code.
    if (const auto r = row())
        RoomOperatorItems::ChangeRoomCode(*r, CodeChange::BettingOn);
}

void RoomActions::pmnuRoomChangNoBettClick()
{
    if (const auto r = row())
        RoomOperatorItems::ChangeRoomCode(*r, CodeChange::BettingOff);
}

void RoomActions::pmnuRoomChangJumpClick()
{
    if (const auto r = row())
        RoomOperatorItems::ChangeRoomCode(*r, CodeChange::JumpOn);
}

void RoomActions::pmnuRoomChangNoJumpClick()
{
    if (const auto r = row())
        RoomOperatorItems::ChangeRoomCode(*r, CodeChange::JumpOff);
}

QAction* RoomActions::addItem(QMenu* menu, const char* name, const QString& text,
                              void (RoomActions::*slot)())
{
    QAction* item = menu->addAction(text);
    // The object name lets other code find the item with findChild, whatever its visible text.
    item->setObjectName(QLatin1String(name));
    connect(item, &QAction::triggered, this, slot);
    return item;
}

// Returns a menu owned by the parent and does not store it; followSelection puts it into
// pmnuRoomList.
QMenu* RoomActions::BuildRoomMenu(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("pmnuRoomList"));
    addItem(menu, "pmnuRoomIn", MessageText(EnterText), &RoomActions::pmnuRoomInClick);
    // Items are evaluated left to right inside the braces, so their order here is their order in
    // the menu. They are created on all editions and merely hidden, so a lookup by name finds them
    // everywhere.
    const QList<QAction*> operatorItems{
        addItem(menu, "pmnuRoomSeq", MessageText(KeepText), &RoomActions::pmnuRoomSeqClick),
        addItem(menu, "pmnuRoomUnSeq", MessageText(ReleaseText), &RoomActions::pmnuRoomUnSeqClick),
        addItem(menu, "pmnuRoomWView", QStringLiteral("백 대국자 정보"),
                &RoomActions::pmnuRoomWViewClick),
        addItem(menu, "pmnuRoomBView", QStringLiteral("흑 대국자 정보"),
                &RoomActions::pmnuRoomBViewClick),
        addItem(menu, "pmnuRoomYGong", QStringLiteral("연승전, 퀴브리그 공지 보내기"),
                &RoomActions::pmnuRoomYGongClick),
        addItem(menu, "pmnuRoomBGong", QStringLiteral("베팅대국 공지 보내기"),
                &RoomActions::pmnuRoomBGongClick)};
    for (QAction* item : operatorItems)
        item->setVisible(m_edition.operatorTools);
    const QList<QAction*> siteItems{
        addItem(menu, "pmnuRoomChangBett", QStringLiteral("베팅대국으로 바꾸기"),
                &RoomActions::pmnuRoomChangBettClick),
        addItem(menu, "pmnuRoomChangNoBett", QStringLiteral("베팅대국 해제하기"),
                &RoomActions::pmnuRoomChangNoBettClick),
        addItem(menu, "pmnuRoomChangJump", QStringLiteral("포인트 점프 찬스게임 설정"),
                &RoomActions::pmnuRoomChangJumpClick),
        addItem(menu, "pmnuRoomChangNoJump", QStringLiteral("포인트 점프 찬스게임 해제"),
                &RoomActions::pmnuRoomChangNoJumpClick)};
    // These items hang on roomPointItems, independent of operatorTools, so an edition can show one
    // group without the other.
    for (QAction* item : siteItems)
        item->setVisible(m_edition.roomPointItems);
    return menu;
}

QPushButton* RoomActions::BuildMultiViewButton(QWidget* parent, const LobbyEdition& edition)
{
    auto* button = new QPushButton(MessageText(MultiViewText), parent);
    // Attach looks for this name; until it runs, a click on the button has no effect.
    button->setObjectName(QStringLiteral("btnMView"));
    button->setVisible(edition.multiViewButton);
    return button;
}
