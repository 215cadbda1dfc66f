#pragma once

#include "RoomCreation.h"
#include "RoomEntry.h"
#include "model/LobbyEdition.h"
#include "model/SelectedRoom.h"

#include <QObject>
#include <functional>
#include <optional>

class QAbstractItemView;
class QAction;
class QMenu;
class QPushButton;
class QWidget;
class RoomListModel;
struct ClientState;

// The lobby's room handlers: entering from the room list and its pop-up
// menu, the create buttons, the refresh button, the observation-room button
// and the operator items. The lobby window gives it the selected row; the
// dialogs are the real ones unless a caller replaces them.
class RoomActions : public QObject
{
    Q_OBJECT
public:
    explicit RoomActions(ClientState& state, QObject* parent = nullptr,
                         const LobbyEdition& edition = LobbyEdition::Current());

    // The selected row of the room list, copied; nothing when none is selected.
    std::function<std::optional<SelectedRoom>()> selectedRow;
    RoomEntry::PasswordPrompt askPassword;
    RoomCreation::NewRoomDialog newRoomDialog;

    // The selection of a view over the room list model becomes the selected
    // row, its double click enters and its right button opens the room menu.
    void followSelection(QAbstractItemView* view, const RoomListModel* model);
    // Wires the lobby's room controls that exist, found by their names:
    // lvRoomList (over a RoomListModel), btnReRoomList, ibtnNewRoom,
    // ibtnNewRoom1 and btnMView.
    void Attach(QWidget* lobby);

    void lvRoomListDblClick();
    void pmnuRoomInClick();
    void ibtnNewRoomClick();
    void ibtnNewRoom1Click();
    void btnReRoomListClick();
    void btnMViewClick();
    void pmnuRoomSeqClick();
    void pmnuRoomUnSeqClick();
    void pmnuRoomWViewClick();
    void pmnuRoomBViewClick();
    void pmnuRoomYGongClick();
    void pmnuRoomBGongClick();
    void pmnuRoomChangBettClick();
    void pmnuRoomChangNoBettClick();
    void pmnuRoomChangJumpClick();
    void pmnuRoomChangNoJumpClick();

    // The room list's pop-up menu with its items, the operator ones visible
    // only on the operator editions.
    QMenu* BuildRoomMenu(QWidget* parent);
    // The observation-room button, hidden where the edition has none.
    static QPushButton* BuildMultiViewButton(QWidget* parent,
                                             const LobbyEdition& edition = LobbyEdition::Current());

    QMenu* pmnuRoomList = nullptr;

private:
    ClientState& m_state;
    LobbyEdition m_edition;
    std::optional<SelectedRoom> row() const;
    QAction* addItem(QMenu* menu, const char* name, const QString& text,
                     void (RoomActions::*slot)());
};
