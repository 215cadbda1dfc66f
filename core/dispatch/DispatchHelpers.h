#pragma once

#include <QByteArray>
#include <QString>
#include <initializer_list>

// Small helpers that the receive handlers of every concern share.
namespace DispatchHelpers {

// A confirmation box with an OK button, closing itself after timeoutSec
// seconds when that is positive.
void Notice(const QString& text, int timeoutSec = 0);
QString Text(const QByteArray& body);
bool IsOneOf(const QString& code, std::initializer_list<const char*> codes);
void Deliver(qint32 window, int code, const QByteArray& body, int wparam = 0);
// The observation window when it shows the room, else the open room's window.
qint32 RoomWindowByKey(const QByteArray& body, bool observationFirst);
// Ends a running automatic match and gives the lobby its hall menu back.
void EndAutoMatch();

} // namespace DispatchHelpers
