/*
 * Stands between the transport and the rest of the client. Once Bind has attached a TComm, its
 * connection events go to the login service, its raw traffic to the log and its parsed frames to
 * DispatchFrame. That routine picks a handler by major number, and handlers can pass the frame on
 * to the subscriber table, which the constructor begins to fill. Outgoing frames take the opposite
 * way through SendFrame, which does nothing while no transport is bound.
 */
#include "dispatch/Dispatcher.h"

#include "Catalogue.h"
#include "Codec.h"
#include "Fields.h"
#include "Sites.h"
#include "dispatch/DispatchHelpers.h"
#include "dispatch/WindowRegistry.h"
#include "net/TComm.h"
#include "protocol/Builders.h"
#include "protocol/Protocol.h"
#include "records/ChatText.h"
#include "records/RoomTable.h"
#include "records/ServiceRecords.h"
#include "services/DialogService.h"
#include "services/LoginService.h"
#include "services/Services.h"
#include "session/ClientState.h"
#include "session/TMyInfo.h"
#include "system/UrlOpener.h"

#include <QGuiApplication>
#include <QWidget>

using namespace DispatchHelpers;
using namespace MessageBox;

Dispatcher::Dispatcher(ClientState& state, QObject* parent)
    : QObject(parent), m_state(state), m_log(state.MyInfo, state.ProgramDir)
{
    // These come first because a later subscription to the same pair replaces the earlier one:
    // what others add through Routes() replaces or precedes the handlers set here.
    subscribeConnection();
    subscribeServiceFrames();
    subscribeUserInfoFrames();
    subscribeRecordFrames();
    subscribeRoomFrames();
}

Dispatcher::~Dispatcher()
{
    // Another dispatcher may have installed its own log since, so the pointer is cleared only
    // while it is still this one's. Left in place, it would outlive m_log.
    if (MessageBoxLog() == &m_log)
        SetMessageBoxLog(nullptr);
}

void Dispatcher::Bind(TComm* comm)
{
    // Without this, the old transport would go on delivering frames here, and binding the same one
    // twice would handle each frame twice.
    if (m_comm)
        disconnect(m_comm, nullptr, this, nullptr);
    m_comm = comm;
    MainFrameWriter().attach(comm);
    // Null unbinds: the writer has already been given null above, and no signals are connected.
    if (!comm) {
        if (MessageBoxLog() == &m_log)
            SetMessageBoxLog(nullptr);
        return;
    }
    SetMessageBoxLog(&m_log);
    connect(comm, &TComm::OnFrameDropped, this, [this, comm](qint64 bytes) {
        m_log.LogNote(QStringLiteral("frame dropped at %1 bytes, over the bound of %2")
                          .arg(bytes)
                          .arg(comm->MaxFrameBytes()));
    });
    connect(comm, &TComm::OnService, this, [] { Services::Get<LoginService>().SendHello(); });
    // Only field 2 of the error text is passed on; a timeout goes the same way with an empty
    // string.
    connect(comm, &TComm::OnError, this, [](const QString& errMsg) {
        Services::Get<LoginService>().HandleConnectionError(GetField(errMsg, 2));
    });
    connect(comm, &TComm::OnTimeOut, this,
            [] { Services::Get<LoginService>().HandleConnectionError(QString()); });
    connect(comm, &TComm::OnDisconnect, this,
            [] { Services::Get<LoginService>().HandleDisconnect(); });
    connect(comm, &TComm::OnReadRR, this,
            [this](const QByteArray& text) { m_log.LogReceivedFrame(text); });
    connect(comm, &TComm::OnSend, this,
            [this](const QByteArray& text) { m_log.LogSentFrame(text); });
    connect(comm, &TComm::OnUrlRR, this, &Dispatcher::DispatchFrame);
}

void Dispatcher::SetMainWindow(QWidget* window)
{
    m_mainWindow = window;
    DispatchHelpers::SetMainWindow(window);
}

void Dispatcher::SendFrame(const QByteArray& frame)
{
    if (m_comm)
        m_comm->Send(frame);
}

// A null url is ignored. Override cursors form a stack, so the loop pops until none is left; the
// cast limits this to GUI applications.
void Dispatcher::DispatchFrame(PRRUrl url)
{
    if (!url)
        return;
    // Windows show the hourglass while they wait for a reply.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    // The transport reuses its frame record, and a handler may run a modal
    // loop in which the next frame arrives, so each frame is handled from a copy.
    const TRRUrl frame = *url;
    // Majors 2 and 3 share one routine and the room majors 4, 5, 8 and 9 another. A number without
    // a case, such as 10, is dropped silently.
    switch (static_cast<quint32>(frame.Major)) {
    case 0:
        HandleConnectionFrame(frame);
        break;
    case 1:
        HandleServiceFrame(frame);
        break;
    case 2:
    case 3:
        HandleSubscribedFrame(frame);
        break;
    case 4:
    case 5:
    case 8:
    case 9:
        HandleRoomFrame(frame);
        break;
    case 6:
        HandleGiboFrame(frame);
        break;
    case 7:
        HandleUserInfoFrame(frame);
        break;
    default:
        break;
    }
}

void Dispatcher::HandleSubscribedFrame(const TRRUrl& url)
{
    // An error reply ends here in a box with a three-second timeout and reaches no subscriber.
    if (url.Status != Protocol::StatusOk) {
        Notice(ErrorMessage(Text(url.Body)), 3);
        return;
    }
    m_routes.Deliver(url);
}

QString Dispatcher::ErrorMessage(const QString& body)
{
    const QString code = GetField(body, 1);
    // The server's own wording is the starting value, kept when the catalogue has none: code 12
    // with "Full" then gives "(12)Full".
    QString text = GetField(body, 2);
    GetServerErrorText(code, text);
    return QLatin1Char('(') + code + QLatin1Char(')') + text;
}
