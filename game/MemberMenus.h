#pragma once

#include <QString>
#include <functional>

struct ClientState;
class QMenu;
struct RoomEdition;
class QWidget;

// What the rooms' member menus do, shared by the game room and the
// observation room: the items of the observer menu that act on one member
// and the messenger menu with its items.
namespace MemberMenus {

// The member an observer menu item acts on: whom the requests name, his
// country code and member type.
struct Member
{
    QString target;
    QString country;
    int memberType = 0;
};

// The member's record (7,1) and profile (7,2).
void AskUserRecord(const QString& id);
// The items N1 (information), N111 (one-to-one chat), N2 (memo), N3
// (friend), N15 (blacklist) and N24 (points); false for any other item.
bool ObserverItem(ClientState& state, const QString& item, const Member& member,
                  const RoomEdition& edition);
// The blacklist where the edition and the member have it; else the member is told why.
bool BlackListOffered(const ClientState& state, const RoomEdition& edition);

// The messenger menu (pmnuTMessen) over parent; its voice item acts through
// voice, and is hidden without one and on the editions that lack voice.
QMenu* BuildMessengerMenu(ClientState& state, QWidget* parent, const RoomEdition& edition,
                          std::function<void()> voice);

} // namespace MemberMenus
