/*
 * Shows the friend list window and carries out its actions on the selected row. The base window
 * supplies the list, the selection, the shared menu and the buttons; the constructor adds the
 * friend actions, and the four buttons share their slots with menu items. Each slot asks for the
 * selected row afresh and stops if there is none, some with a message and some silently. The work
 * itself is passed on to the dispatcher, the services or the request builders.
 */
#include "TfrmFriend.h"

#include "Catalogue.h"
#include "dispatch/DispatchHelpers.h"
#include "dispatch/Dispatcher.h"
#include "dispatch/WindowRegistry.h"
#include "protocol/Builders.h"
#include "records/HallRights.h"
#include "records/MenuInfo.h"
#include "records/RoomTable.h"
#include "services/DialogService.h"
#include "services/HallScreens.h"
#include "services/MemberActions.h"
#include "services/MemberDialogs.h"
#include "services/RoomOpening.h"
#include "services/Services.h"
#include "session/ClientState.h"
#include "windows/RoomWindows.h"

#include <QMenu>
#include <QPushButton>

namespace {

constexpr int ClosedHallText2 = 15;
constexpr int NoOpenRoomText2 = 49;
constexpr int NoSayPartnerText2 = 64;
constexpr int NoMemoRecipientText2 = 65;
constexpr int NotInHallText2 = 66;
constexpr int NoInviteeText2 = 67;
constexpr int LectureRunningText2 = 346;

// Shared by the slots for a refusal: it shows the text with an OK button, and the caller must
// still return by itself.
void Refuse(int text2)
{
    ShowMessageDialog(MessageBox::KindConfirm, MessageText2(text2), MessageBox::ButtonsOk, 0, 0, 3);
}

} // namespace

// The buttons are added before FinishButtons is called, and the menu items go in front of those
// the base window has already put there.
TfrmFriend::TfrmFriend(ClientState& state, QWidget* parent) : MemberListWindow(state, false, parent)
{
    setObjectName(QStringLiteral("frmFriend"));
    setWindowTitle(MessageText(505));
    btnInvite = AddButton(QStringLiteral("btnInvite"), 303);
    btnSay = AddButton(QStringLiteral("btnSay"), 304);
    btnMemo = AddButton(QStringLiteral("btnMemo"), 305);
    btnMove = AddButton(QStringLiteral("btnMove"), 306);
    FinishButtons();
    connect(btnInvite, &QPushButton::clicked, this, &TfrmFriend::Invite);
    connect(btnSay, &QPushButton::clicked, this, &TfrmFriend::Say);
    connect(btnMemo, &QPushButton::clicked, this, &TfrmFriend::Memo);
    connect(btnMove, &QPushButton::clicked, this, &TfrmFriend::Move);
    // The menu reads invite, information, 1:1, memo, move, records, then the
    // change and delete that every list has.
    QMenu* menu = Menu();
    // Each new item is inserted before this same action, so the order of the insert calls below is
    // the order in the menu.
    QAction* first = menu->actions().value(0);
    const auto insert = [&](int text, void (TfrmFriend::*slot)()) {
        auto* action = new QAction(MessageText(text), menu);
        connect(action, &QAction::triggered, this, slot);
        menu->insertAction(first, action);
    };
    insert(186, &TfrmFriend::Invite);
    insert(182, &TfrmFriend::Information);
    insert(183, &TfrmFriend::Say);
    insert(184, &TfrmFriend::Memo);
    insert(230, &TfrmFriend::Move);
    insert(286, &TfrmFriend::Records);
    // Takes the natural size but at least 560 by 300: a hint of 600 by 250 gives 600 by 300.
    resize(sizeHint().expandedTo(QSize(560, 300)));
}

// Invites the friend to a room the user has open. The row only suggests a name; the invitation
// goes to the id that comes back from the dialog, and none is sent without a choice.
void TfrmFriend::Invite()
{
    const FriendRow* row = Selected();
    if (!row) {
        Refuse(NoInviteeText2);
        return;
    }
    // Open rooms are stored from index 1, so a count above 0 guarantees the entry read below. With
    // several rooms open, the first one is used.
    if (m_state.RoomInfo.Count <= 0) {
        Refuse(NoOpenRoomText2);
        return;
    }
    const int hall = m_state.RoomInfo.Channel[1];
    const auto choice = Services::Get<MemberDialogs>().AskInvitationToSend(
        m_state.MenuInfo.HallKindOf(hall), row->displayName);
    if (choice)
        DispatchHelpers::Invite(m_state, hall, m_state.RoomInfo.RoomNo[1],
                                m_state.RoomInfo.Password[1], choice->inviteeId, choice->message,
                                QString());
}

void TfrmFriend::Say()
{
    const FriendRow* row = Selected();
    if (!row) {
        Refuse(NoSayPartnerText2);
        return;
    }
    Dispatcher::HandleUserMessage(m_state, row->displayName, QString(), QStringLiteral("1 "),
                                  QString(), true);
}

void TfrmFriend::Memo()
{
    const FriendRow* row = Selected();
    if (!row) {
        Refuse(NoMemoRecipientText2);
        return;
    }
    Dispatcher::WriteMemo(m_state, row->displayName);
}

// Follows the friend to where the location code places them. Room 12 in a hall opens that game
// room; room 0 in a hall of kind 3 enters the hall; room 0 in a hall of kind 7 is refused.
void TfrmFriend::Move()
{
    const FriendRow* row = Selected();
    if (!row)
        return;
    const FriendPlace place = FriendList::PlaceOf(row->locationCode);
    // Checked before anything is opened, so a closed hall stops the move to its rooms as well.
    if (IsHallClosed(m_state.MenuInfo.HallStatusOf(place.hall))) {
        Refuse(ClosedHallText2);
        return;
    }
    // An open voice lecture window blocks both ways of moving, into a room and into a hall.
    if (Windows().IsOpen(WindowKind::VoiceLecture)) {
        Refuse(LectureRunningText2);
        return;
    }
    const int kind = m_state.MenuInfo.HallKindOf(place.hall);
    // A room number decides on its own; the hall's kind is passed along but limits only the move
    // without a room.
    if (place.room != 0) {
        RoomOpening opening;
        opening.hall = place.hall;
        opening.kind = kind;
        opening.room = place.room;
        RoomWindows::OpenGameRoom(m_state, opening);
    } else if (kind >= 2 && kind <= 5) {
        Services::Get<HallScreens>().SwitchScreen(0);
        Services::Get<HallScreens>().EnterHall(place.hall, kind,
                                               m_state.MenuInfo.HallClassOf(place.hall));
    } else {
        Refuse(NotInHallText2);
    }
}

// Sends two separate requests for the same name, one for the information and one for the profile.
// Both pass 0 where a window handle goes, so neither names this window.
void TfrmFriend::Information()
{
    const FriendRow* row = Selected();
    if (!row)
        return;
    SendUserInfoRequest(0, row->displayName, 1);
    SendUserProfileRequest(0, row->displayName);
}

void TfrmFriend::Records()
{
    if (const FriendRow* row = Selected())
        Services::Get<MemberActions>().ShowUserRecords(row->displayName);
}
