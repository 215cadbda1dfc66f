/*
 * Builds the listener list's context menu and the messenger button's menu, and carries out what is
 * picked in them. A listener item looks up the selected member at the moment it is picked and does
 * nothing without one. Which items show is settled while the menus are built, from the edition and
 * the member's type, while rights that hang on the seat are tested on the click. The two chat ban
 * submenus hand a numeric tag to banClicked, which tells a rule for the room from a ban on one
 * member. lvObserver and fbtnMessen must exist before the menus are built.
 */
#include "Catalogue.h"
#include "ObserverListView.h"
#include "TfrmVoiceTeachRoom.h"
#include "dispatch/Dispatcher.h"
#include "model/LectureChat.h"
#include "model/RoomTools.h"
#include "protocol/BuildersConnection.h"
#include "protocol/BuildersPlay.h"
#include "protocol/BuildersRecords.h"
#include "protocol/BuildersRoom.h"
#include "records/MenuInfo.h"
#include "services/DialogService.h"
#include "services/MemberActions.h"
#include "services/MemberDialogs.h"
#include "services/Services.h"
#include "session/ClientState.h"
#include "session/MemberSettings.h"
#include "session/TMyInfo.h"
#include "system/SystemHelpers.h"
#include "windows/MainMenuCommands.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

namespace {

constexpr int FriendCaptionText = 1151;
constexpr int BlackListCaptionText = 1154;
constexpr int UnderPreparationText2 = 127;
constexpr int NotAllowedText2 = 100;
// Tags from here on are rules for the whole room; the bans on one member count from BanTag and
// have to stay below this number.
constexpr int LineRuleTag = 200000;
constexpr int BanTag = 100000;
constexpr int MemosInMatchText2 = 132;
constexpr int MessengerPopupX = 73;

// The blacklist is not offered on some editions nor to a restricted member.
bool BlackListOffered(int site, int memberType)
{
    // A refusal is already shown to the member here, so the callers simply stop on false.
    switch (RoomTools::BlackListFor(site, memberType)) {
    case RoomTools::BlackListOffer::NotOffered:
        ShowMessageDialog(MessageBox::KindConfirm, MessageText2(UnderPreparationText2),
                          MessageBox::ButtonsOk);
        return false;
    case RoomTools::BlackListOffer::MembersOnly:
        ShowMembersOnlyNotice();
        return false;
    case RoomTools::BlackListOffer::Offered:
        return true;
    }
    // Reached only by a value outside the enumerators, which counts as not offered.
    return false;
}

// A member's record takes two requests, one for the information and one for the profile.
void AskUserRecord(const QString& id)
{
    SendUserInfoRequest(0, id, 1);
    SendUserProfileRequest(0, id);
}

} // namespace

void TfrmVoiceTeachRoom::buildObserverMenu()
{
    const bool operators = m_edition.operatorTools;
    pmnuObserver = new QMenu(this);
    pmnuObserver->setObjectName(QStringLiteral("pmnuObserver"));
    // Without this policy Qt does not emit customContextMenuRequested, and the menu would not
    // open.
    lvObserver->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lvObserver, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // The menu stays shut when no listener is selected. The position is relative to the
        // viewport, so it is the viewport that maps it to the screen.
        if (selectedListener())
            pmnuObserver->popup(lvObserver->viewport()->mapToGlobal(at));
    });
    // Every item acts on the selected row; without one it does nothing.
    auto item = [this](const char* name, const QString& caption, bool shown,
                       std::function<void(const TObserver&)> act) {
        QAction* a = pmnuObserver->addAction(caption);
        a->setObjectName(QLatin1String(name));
        // An item that is not offered is hidden and not left out, so it can still be found by its
        // object name.
        a->setVisible(shown);
        connect(a, &QAction::triggered, this, [this, act = std::move(act)] {
            // Looked up again here, because the listener may have left while the menu was open.
            if (const TObserver* row = selectedListener())
                act(*row);
        });
    };
    item("N1", MessageCaption(106), true, [](const TObserver& l) { AskUserRecord(l.Name); });
    item("N111", MessageCaption(100), true, [this](const TObserver& l) {
        Dispatcher::HandleUserMessage(m_state, l.Name, QString(), QStringLiteral("1 "), QString(),
                                      true);
    });
    item("N2", MessageCaption(103), true,
         [this](const TObserver& l) { Dispatcher::WriteMemo(m_state, l.Name); });
    // A dialog closed without an entry sends nothing. The id sent is the one the dialog returns;
    // the listener's name only fills it in beforehand.
    item("N3", MessageCaption(107), true, [](const TObserver& l) {
        if (const auto entry = Services::Get<MemberDialogs>().AskMemberEntry(
                false, MessageText(FriendCaptionText), l.Name))
            SendAddFriend(entry->id, entry->alarm ? 1 : 0, entry->memo);
    });
    // The offer is checked before the dialog, so a member who may not use the blacklist is not
    // asked for an entry first.
    item("N15", MessageCaption(215), true, [this](const TObserver& l) {
        if (!BlackListOffered(m_edition.site, m_state.MyInfo.MemberType))
            return;
        if (const auto entry = Services::Get<MemberDialogs>().AskMemberEntry(
                true, MessageText(BlackListCaptionText), l.Name))
            SendAddBlackList(entry->id, entry->alarm ? 1 : 0, entry->memo);
    });
    item("N24", MessageCaption(546), m_edition.pointTransfer, [](const TObserver& l) {
        Services::Get<MemberActions>().TransferPoints(l.Name, GetCountryName(l.DisplayKey),
                                                      l.MemberClass);
    });
    // The item is shown to everyone and the right is tested on the click: operator editions or
    // seats 1 and 2. The seat is read then, since it can change after the menu was built.
    item("N6", MessageCaption(109), true, [this](const TObserver& l) {
        const int seat = m_room.Info.OwnRole;
        if (!m_edition.operatorTools && seat != 1 && seat != 2) {
            ShowMessageDialog(MessageBox::KindConfirm, MessageText2(NotAllowedText2),
                              MessageBox::ButtonsOk);
            return;
        }
        // Picking the own row does nothing, so members cannot ban themselves this way.
        if (l.Id != m_state.MyInfo.UserId)
            SendRoomChatBan(kind(), m_room.Info.Channel, m_room.Info.RoomNo, l.Id);
    });
    pmnuObserver->addSeparator();
    // Putting a member out travels as a room chat line, 90 followed by the id. The items below
    // copy this lambda because it is gone when the function returns.
    auto putOut = [this](const QString& id) {
        SendRoomChat(kind(), m_room.Info.Channel, m_room.Info.RoomNo, QStringLiteral("90") + id);
    };
    item("N8", MessageCaption(252), operators, [putOut](const TObserver& l) { putOut(l.Id); });
    // This item and the next three act on the players of the room, not on the selected row. A row
    // must still be selected, as item() requires one, and the player's id is read on the click.
    item("N16", MessageCaption(335), operators,
         [this, putOut](const TObserver&) { putOut(m_room.Info.White.Id); });
    item("N17", MessageCaption(336), operators,
         [this, putOut](const TObserver&) { putOut(m_room.Info.Black.Id); });
    item("N12", MessageCaption(253), operators,
         [this](const TObserver&) { SendForceDisconnect(m_room.Info.White.Id); });
    item("N13", MessageCaption(254), operators,
         [this](const TObserver&) { SendForceDisconnect(m_room.Info.Black.Id); });
    pmnuObserver->addSeparator();

    pmnuSChatDisBW = pmnuObserver->addMenu(QStringLiteral("채팅금지"));
    pmnuSChatDisBW->setObjectName(QStringLiteral("pmnuSChatDisBW"));
    pmnuSChatDisBW1 = pmnuObserver->addMenu(QStringLiteral("채팅금지(한마디)"));
    pmnuSChatDisBW1->setObjectName(QStringLiteral("pmnuSChatDisBW1"));
    const QList<LectureChat::BanItem> bans =
        LectureChat::BanItems(m_edition.site, m_state.MyInfo.MemberType);
    const QList<LectureChat::BanItem> rules = LectureChat::LineRuleItems(m_edition.site);
    // Both submenus are filled alike; only the range of the tags tells them apart later.
    for (const auto& [menu, items] : {std::pair{pmnuSChatDisBW, bans}, {pmnuSChatDisBW1, rules}}) {
        for (const LectureChat::BanItem& ban : items) {
            QAction* a = menu->addAction(ban.caption);
            a->setData(ban.tag);
            // Copied for the handler, since ban refers to a list entry that is gone by the time of
            // the click.
            const int tag = ban.tag;
            connect(a, &QAction::triggered, this, [this, tag] { banClicked(tag); });
        }
        // A submenu is hidden through its menu action. An empty one would otherwise remain as a
        // dead entry.
        menu->menuAction()->setVisible(!items.isEmpty());
    }
    item("N19", MessageCaption(110), operators, [this](const TObserver&) {
        SendRoomChatRestriction(kind(), m_room.Info.Channel, m_room.Info.RoomNo,
                                m_state.MyInfo.SilentRoom ? 1 : 0, 0);
        MemberSettings::SaveGameOptions(m_state.ProgramDir, m_state.MyInfo);
    });
}

// Messenger items act on no particular member, so they pass an empty name where the listener menu
// passes the selected one.
void TfrmVoiceTeachRoom::buildMessengerMenu()
{
    pmnuTMessen = new QMenu(this);
    pmnuTMessen->setObjectName(QStringLiteral("pmnuTMessen"));
    auto item = [this](const char* name, int text, std::function<void()> act) {
        QAction* a = pmnuTMessen->addAction(MessageCaption(text));
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, std::move(act));
    };
    item("pmnuChat", 100, [this] {
        Dispatcher::HandleUserMessage(m_state, QString(), QString(), QStringLiteral("1 "),
                                      QString(), true);
    });
    item("pmnuFriend", 101, [] { Services::Get<MemberActions>().OpenFriendList(); });
    item("pmnuBlackList", 215, [this] {
        if (BlackListOffered(m_edition.site, m_state.MyInfo.MemberType))
            Services::Get<MemberActions>().OpenBlackList();
    });
    item("pmnuSearch", 102, [] { Services::Get<MemberActions>().SearchUser(QString()); });
    item("pmnuMemo", 103, [this] { Dispatcher::WriteMemo(m_state, QString()); });
    item("pmnuMemolist", 104, [this] {
        // While the member does not want to be disturbed, the memo list is refused before
        // MemoRequest is changed.
        if (m_state.DoNotDisturb) {
            ShowMessageDialog(MessageBox::KindConfirm, MessageText2(MemosInMatchText2),
                              MessageBox::ButtonsOk);
            return;
        }
        // Set before the request goes out, so it is in place when the answer arrives.
        m_state.MenuInfo.MemoRequest = 2;
        SendMemoListRequest(m_state.MyInfo.MemberType);
    });
    connect(fbtnMessen, &QPushButton::clicked, this,
            [this] { pmnuTMessen->popup(fbtnMessen->mapToGlobal(QPoint(MessengerPopupX, 0))); });
}

const TObserver* TfrmVoiceTeachRoom::selectedListener() const
{
    // The menus find the member by id whatever order the rows are in.
    const TObserver* row = lvObserver->Current();
    // The row serves only for its id; the result is the room's own entry. It is null without a
    // selected row, and also when the room no longer knows that id.
    return row ? m_room.FindListener(row->Id) : nullptr;
}

void TfrmVoiceTeachRoom::banClicked(int tag)
{
    // The higher range has to be tested first, since its tags are above BanTag too. Tag 200010
    // sends a room restriction with 10 and needs no selected listener; tag 100003 sends ban 3 for
    // the selected one.
    if (tag >= LineRuleTag) {
        SendRoomChatRestriction(kind(), m_room.Info.Channel, m_room.Info.RoomNo, 1,
                                tag - LineRuleTag);
        return;
    }
    if (const TObserver* row = selectedListener())
        SendChatBan(row->Name, tag - BanTag);
}
