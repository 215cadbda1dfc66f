#pragma once

#include "services/RoomOpening.h"

#include <QByteArray>
#include <QString>
#include <initializer_list>

class QWidget;
struct ClientState;

// Small helpers that the receive handlers of every concern share.
namespace DispatchHelpers {

// A confirmation box with an OK button, closing itself after timeoutSec
// seconds when that is positive.
void Notice(const QString& text, int timeoutSec = 0);
QString Text(const QByteArray& body);
bool IsOneOf(const QString& code, std::initializer_list<const char*> codes);
void Deliver(qint32 window, int code, const QByteArray& body, int wparam = 0);
// The observation window when it shows the room, else the open room's window.
qint32 RoomWindowByKey(const ClientState& state, const QByteArray& body, bool observationFirst);
// Number of '|' fields of a body that begins with '|'.
int FieldCount(const QString& body);
// The main window, for what is placed over it; nullptr before it exists.
QWidget* MainWindow();
void SetMainWindow(QWidget* window);
// Opens the room through the opener of its room type's third character:
// '9' a chat room, 'r' a voice lecture room, any other a game room.
void OpenRoomByType(ClientState& state, const RoomOpening& room);
// Ends a running automatic match and gives the lobby its hall menu back.
void EndAutoMatch(ClientState& state);
// Invites a member into a room; nothing goes while the member plays a match
// or betting game, and a notice says so instead.
void Invite(const ClientState& state, int hall, int room, const QString& roomPassword,
            const QString& inviteeId, const QString& message, const QString& roomTypeCode);

} // namespace DispatchHelpers
