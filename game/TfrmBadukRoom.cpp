#include "TfrmBadukRoom.h"

#include "Codec.h"
#include "Fields.h"
#include "Sites.h"
#include "protocol/BuildersRoom.h"
#include "protocol/Protocol.h"
#include "records/RoomTable.h"
#include "session/TMyInfo.h"
#include "windows/RoomWindows.h"

#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TfrmBadukRoom::TfrmBadukRoom(int hall, int room)
    : m_hall(hall), m_room(room), m_events(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("frmBadukRoom"));
    GetSiteCharset();
    ApplySiteFonts(this);
    m_events->setReadOnly(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_events);
}

void TfrmBadukRoom::OnCopyData(int code, int, const QByteArray& body)
{
    const QString text = Codec::Decode(body);
    m_events->appendPlainText(QString::number(code) + QLatin1Char(' ') + text);
    if (code == DataCode::Close) {
        close();
        return;
    }
    if (code == Incoming::Room::EnterRoom && GetField(text, 3) == MyInfo.UserId)
        RoomInfo.RegisterRoomWindow(Windows().HandleOf(this), m_hall, m_room, 0, 0);
}

void TfrmBadukRoom::closeEvent(QCloseEvent* event)
{
    SendLeaveRoom(m_kind, m_hall, m_room);
    RoomInfo.RemoveRoomWindow(m_hall, m_room);
    RoomWindows::ReleaseRoomButton(Windows().HandleOf(this));
    event->accept();
}
