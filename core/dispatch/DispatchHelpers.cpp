/*
 * Gives the receive handlers their shared steps: decoding a body, reaching a window, finding a
 * room's window and opening a room. Bodies are decoded to text first, and their fields are then
 * read by number. The only state kept here is the main window pointer; the rest comes from the
 * ClientState passed in or from the registered services.
 */
#include "dispatch/DispatchHelpers.h"

#include "Catalogue.h"
#include "Codec.h"
#include "Fields.h"
#include "dispatch/WindowRegistry.h"
#include "net/FrameWriter.h"
#include "protocol/BuildersConnection.h"
#include "protocol/Protocol.h"
#include "records/RoomTable.h"
#include "services/AutoMatchPanel.h"
#include "services/DialogService.h"
#include "services/ReviewRoomHandles.h"
#include "services/RoomOpener.h"
#include "services/RoomOpening.h"
#include "services/Services.h"
#include "session/ClientState.h"

#include <QPointer>
#include <QWidget>

namespace DispatchHelpers {

void Notice(const QString& text, int timeoutSec)
{
    ShowMessageDialog(MessageBox::KindConfirm, text, MessageBox::ButtonsOk, 0, 0, timeoutSec);
}

QString Text(const QByteArray& body)
{
    return Codec::Decode(body);
}

bool IsOneOf(const QString& code, std::initializer_list<const char*> codes)
{
    for (const char* c : codes)
        if (code == QLatin1String(c))
            return true;
    return false;
}

void Deliver(qint32 window, int code, const QByteArray& body, int wparam)
{
    Windows().Deliver(window, code, wparam, body);
}

qint32 RoomWindowByKey(const ClientState& state, const QByteArray& body, bool observationFirst)
{
    const QString text = Text(body);
    const qint32 channel = GetFieldInt(text, 1);
    const qint32 room = GetFieldInt(text, 2);
    // Observed rooms share one channel, so it is compared once before the slots. If no slot holds
    // the room, the search goes on to the open-room table.
    if (observationFirst && Services::Get<ReviewRoomHandles>().ObservationOpen() &&
        channel == state.ViewBadukRoom.Channel) {
        // Slots are numbered from 1 up to and including Slots; index 0 is not looked at.
        for (int slot = 1; slot <= TViewBadukRoom::Slots; ++slot)
            if (state.ViewBadukRoom.RoomNo[slot] == room)
                return Services::Get<ReviewRoomHandles>().ObservationWindow();
    }
    return state.RoomInfo.FindRoomWindow(channel, room);
}

int FieldCount(const QString& body)
{
    // Counts the fields closed by a bar: "|a|b|" has three bars and gives 2, while "|a|b" gives 1.
    // The lower bound makes an empty body 0 instead of -1.
    return int(qMax<qsizetype>(0, body.count(QLatin1Char('|')) - 1));
}

namespace {
// A QPointer becomes null when its widget is destroyed, so MainWindow() cannot return a dangling
// pointer.
QPointer<QWidget> mainWindow;
}

QWidget* MainWindow()
{
    return mainWindow;
}

void SetMainWindow(QWidget* window)
{
    mainWindow = window;
}

void OpenRoomByType(ClientState& state, const RoomOpening& room)
{
    // Reading index 2 needs three characters. A shorter type gives a null QChar, which matches
    // neither letter and so opens a game room; "ab9" would open a chat room.
    const QChar typeLetter = room.roomType.size() > 2 ? room.roomType.at(2) : QChar();
    if (typeLetter == QLatin1Char('9'))
        RoomOpeners(state)->OpenChatRoom(room);
    else if (typeLetter == QLatin1Char('r'))
        RoomOpeners(state)->OpenVoiceLectureRoom(room);
    else
        RoomOpeners(state)->OpenGameRoom(room);
}

void EndAutoMatch(ClientState& state)
{
    // The state is reset before the panel is shown, so whatever runs from that call already finds
    // the match ended.
    state.AutoMatchRunning = false;
    state.AutoRequestPermit = false;
    state.StreakRequestRunning = false;
    state.AutoMatchIndex = 0;
    Services::Get<AutoMatchPanel>().ShowHallMenuPanel();
}

void Invite(const ClientState& state, int hall, int room, const QString& roomPassword,
            const QString& inviteeId, const QString& message, const QString& roomTypeCode)
{
    if (state.MatchGameFlag != 0) {
        MainFrameWriter().showNotice(MessageText2(Protocol::InvitationRefusedText2));
        return;
    }
    SendInvitation(hall, room, roomPassword, inviteeId, message, roomTypeCode);
}

} // namespace DispatchHelpers
