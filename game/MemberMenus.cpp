/*
 * Turns the names of menu items into requests, dialogs and notices. The messenger menu gives its
 * actions their names and hands them to MessengerItem when triggered, while a room passes the
 * names from its observer menu to ObserverItem and learns from the result whether the item was
 * known. Both ways to the blacklist go through BlackListOffered, which explains a refusal to the
 * member itself.
 */
#include "MemberMenus.h"

#include "Catalogue.h"
#include "dispatch/Dispatcher.h"
#include "dispatch/MemberServices.h"
#include "model/RoomEdition.h"
#include "model/RoomTools.h"
#include "protocol/BuildersConnection.h"
#include "protocol/BuildersRecords.h"
#include "records/ChatText.h"
#include "records/MenuInfo.h"
#include "services/DialogService.h"
#include "services/MemberDialogs.h"
#include "services/Services.h"
#include "session/ClientState.h"
#include "session/TMyInfo.h"
#include "system/SystemHelpers.h"
#include "windows/MainMenuCommands.h"

#include <QAction>
#include <QMenu>

namespace {

constexpr int UnderPreparationText2 = 127;
constexpr int MemosInMatchText2 = 132;
constexpr int FriendCaptionText = 1151;
constexpr int BlackListCaptionText = 1154;

void ShowCommon(const QString& text)
{
    ShowMessageDialog(MessageBox::KindConfirm, text, MessageBox::ButtonsOk, 0, 0, 3);
}

// A name that matches no branch does nothing. The names must stay the same as those in
// BuildMessengerMenu.
void MessengerItem(ClientState& state, const QString& name, const RoomEdition& edition)
{
    if (name == QLatin1String("pmnuChat")) {
        // No member is picked in this menu, so the target is empty, where ObserverItem passes one.
        Dispatcher::HandleUserMessage(state, QString(), QString(), QStringLiteral("1 "), QString(),
                                      true);
    } else if (name == QLatin1String("pmnuFriend")) {
        MemberServices::OpenFriendList();
    } else if (name == QLatin1String("pmnuBlackList")) {
        // No else is needed, since a refusal has already shown its notice.
        if (MemberMenus::BlackListOffered(state, edition))
            MemberServices::OpenBlackList();
    } else if (name == QLatin1String("pmnuSearch")) {
        MemberServices::SearchUser(QString());
    } else if (name == QLatin1String("pmnuMemo")) {
        Dispatcher::WriteMemo(state, QString());
    } else if (name == QLatin1String("pmnuMemolist")) {
        // Leaves before MemoRequest is touched, so a refused click does not change what the next
        // memo list is taken for.
        if (state.DoNotDisturb) {
            ShowCommon(MessageText2(MemosInMatchText2));
            return;
        }
        // Set before the request goes out, so the value is in place when the list arrives.
        state.MenuInfo.MemoRequest = 2;
        SendMemoListRequest(state.MyInfo.MemberType);
    }
}

} // namespace

namespace MemberMenus {

void AskUserRecord(const QString& id)
{
    // The record and the profile are separate requests, so both have to be sent.
    SendUserInfoRequest(0, id, 1);
    SendUserProfileRequest(0, id);
}

bool ObserverItem(ClientState& state, const QString& name, const Member& member,
                  const RoomEdition& edition)
{
    const QString& target = member.target;
    if (name == QLatin1String("N1")) {
        AskUserRecord(target);
    } else if (name == QLatin1String("N111")) {
        Dispatcher::HandleUserMessage(state, target, QString(), QStringLiteral("1 "), QString(),
                                      true);
    } else if (name == QLatin1String("N2")) {
        Dispatcher::WriteMemo(state, target);
    } else if (name == QLatin1String("N3")) {
        // An empty result means there is no entry to send, yet the item still counts as handled.
        // What is sent is the id in the entry, not target, so the dialog has the last word on it.
        if (const auto entry = Services::Get<MemberDialogs>().AskMemberEntry(
                false, MessageText(FriendCaptionText), target))
            SendAddFriend(entry->id, entry->alarm ? 1 : 0, entry->memo);
    } else if (name == QLatin1String("N15")) {
        // Still true: the item was recognised and the member has had his notice, so the caller
        // must not try it as one of its own.
        if (!BlackListOffered(state, edition))
            return true;
        if (const auto entry = Services::Get<MemberDialogs>().AskMemberEntry(
                true, MessageText(BlackListCaptionText), target))
            SendAddBlackList(entry->id, entry->alarm ? 1 : 0, entry->memo);
    } else if (name == QLatin1String("N24")) {
        MemberServices::TransferPoints(target, GetCountryName(member.country), member.memberType);
    } else {
        // Leaves the name to the caller, whose menu may hold other items.
        return false;
    }
    return true;
}

bool BlackListOffered(const ClientState& state, const RoomEdition& edition)
{
    // This is more than a query, since both refusals open a dialog. Call it when the member asks
    // for the blacklist, not while a menu is being built or updated.
    switch (RoomTools::BlackListFor(edition, state.MyInfo.MemberType)) {
    case RoomTools::BlackListOffer::NotOffered:
        ShowCommon(MessageText2(UnderPreparationText2));
        return false;
    case RoomTools::BlackListOffer::MembersOnly:
        ShowMembersOnlyNotice();
        return false;
    case RoomTools::BlackListOffer::Offered:
        break;
    }
    return true;
}

QMenu* BuildMessengerMenu(ClientState& state, QWidget* parent, const RoomEdition& edition,
                          std::function<void()> voice)
{
    // The parent owns the menu; with a null parent the caller has to delete it.
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("pmnuTMessen"));
    // The explicit std::pair in the first entry fixes the element type; without it the type of the
    // braced list could not be deduced.
    for (const auto& [name, text] : {std::pair{"pmnuChat", 100},
                                     {"pmnuFriend", 101},
                                     {"pmnuBlackList", 215},
                                     {"pmnuSearch", 102},
                                     {"pmnuMemo", 103},
                                     {"pmnuMemolist", 104},
                                     {"pmnuVoice", 105}}) {
        QAction* a = menu->addAction(MessageCaption(text));
        const QString key = QLatin1String(name);
        a->setObjectName(key);
        if (key == QLatin1String("pmnuVoice")) {
            // The voice item is added even when it cannot be used and only hidden, so it can still
            // be found by its name.
            a->setVisible(voice && edition.voiceButton);
            QObject::connect(a, &QAction::triggered, menu, [voice] {
                if (voice)
                    voice();
            });
        } else {
            // Name and edition are copied into the handler, but state is held by reference and
            // must outlive the menu. With menu as the context object, the connection ends when the
            // menu is destroyed.
            QObject::connect(a, &QAction::triggered, menu,
                             [&state, key, edition] { MessengerItem(state, key, edition); });
        }
    }
    return menu;
}

} // namespace MemberMenus
