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

qint32 RoomWindowByKey(const QByteArray& body, bool observationFirst)
{
    const QString text = Text(body);
    const qint32 channel = GetFieldInt(text, 1);
    const qint32 room = GetFieldInt(text, 2);
    if (observationFirst && Services::Get<ReviewRoomHandles>().ObservationOpen() &&
        channel == Client().ViewBadukRoom.Channel) {
        for (int slot = 1; slot <= TViewBadukRoom::Slots; ++slot)
            if (Client().ViewBadukRoom.RoomNo[slot] == room)
                return Services::Get<ReviewRoomHandles>().ObservationWindow();
    }
    return Client().RoomInfo.FindRoomWindow(channel, room);
}

int FieldCount(const QString& body)
{
    return int(qMax<qsizetype>(0, body.count(QLatin1Char('|')) - 1));
}

namespace {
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

void OpenRoomByType(const RoomOpening& room)
{
    const QChar typeLetter = room.roomType.size() > 2 ? room.roomType.at(2) : QChar();
    if (typeLetter == QLatin1Char('9'))
        RoomOpeners().OpenChatRoom(room);
    else if (typeLetter == QLatin1Char('r'))
        RoomOpeners().OpenVoiceLectureRoom(room);
    else
        RoomOpeners().OpenGameRoom(room);
}

void EndAutoMatch()
{
    Client().AutoMatchRunning = false;
    Client().AutoRequestPermit = false;
    Client().StreakRequestRunning = false;
    Client().AutoMatchIndex = 0;
    Services::Get<AutoMatchPanel>().ShowHallMenuPanel();
}

void Invite(int hall, int room, const QString& roomPassword, const QString& inviteeId,
            const QString& message, const QString& roomTypeCode)
{
    if (Client().MatchGameFlag != 0) {
        MainFrameWriter().showNotice(MessageText2(Protocol::InvitationRefusedText2));
        return;
    }
    SendInvitation(hall, room, roomPassword, inviteeId, message, roomTypeCode);
}

} // namespace DispatchHelpers
