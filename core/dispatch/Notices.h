#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

struct ClientState;
struct TRoomInfo;

// Notices in front of every window, the operators' broadcasts, invitations
// to a room, and the total-users reply with the operator edition's
// statistics log.
namespace Notices {

// Shows the notice on the bottom line or hands it (code 777, kind digit and
// text) to the lobby and every room of rooms, by kind.
void PostNotice(const TRoomInfo& rooms, int kind, const QString& text);
void HandleBroadcast(const QString& ownKey, const TRoomInfo& rooms, const QString& body);
// Asks the member; an invitation that comes while one is asked is refused.
void HandleRoomInvitation(ClientState& state, const QString& body);
// The operator edition's statistics log is in the data folder of the program
// folder given.
void HandleTotalUsers(ClientState& state, const QString& body);

// The statistics timer's tick: asks for the total once a minute from 15:00
// and every quarter hour before.
void Timer1Timer(ClientState& state);
constexpr int Timer1IntervalMs = 60000;
// The bottom line's end event.
void alMsgEnd();

// The clock of the timer and of the logged lines; tests set their own, an
// empty one puts the system clock back.
void SetClock(std::function<QDateTime()> clock);
QString TotalUsersFile(const QString& programDir);

} // namespace Notices
