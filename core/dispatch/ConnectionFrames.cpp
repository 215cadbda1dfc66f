#include "Fields.h"
#include "dispatch/DispatchHelpers.h"
#include "dispatch/Dispatcher.h"
#include "protocol/Builders.h"
#include "protocol/Protocol.h"
#include "records/ServiceRecords.h"
#include "session/ClientState.h"
#include "session/TMyInfo.h"

using namespace DispatchHelpers;

namespace {

// The upload server's record of (0,2).
TFTPInfo ReadFtpInfo(const QString& body)
{
    return {GetField(body, 1), GetField(body, 2), GetField(body, 3), GetField(body, 4)};
}

} // namespace

void Dispatcher::subscribeConnection()
{
    using namespace Incoming::Connection;
    m_routes.Subscribe(Protocol::Major::Connection, HelloAccepted, [this](const TRRUrl&) {
        SendLogin(m_state.MyInfo.UserId, m_state.MyInfo.Password);
    });
    m_routes.Subscribe(Protocol::Major::Connection, FtpInfo, ReadFtpInfo,
                       [this](const TFTPInfo& info) { m_state.FTPInfo = info; });
}

void Dispatcher::HandleConnectionFrame(const TRRUrl& url)
{
    if (url.Status != Protocol::StatusOk) {
        // The server answers hello with these when it has no error text for
        // them; the login goes ahead as after an accepted hello.
        const QString body = Text(url.Body);
        const QString code = GetField(body, 1);
        if (code == QLatin1String("109") || code == QLatin1String("99"))
            SendLogin(m_state.MyInfo.UserId, m_state.MyInfo.Password);
        else
            Notice(ErrorMessage(body));
        return;
    }
    m_routes.Deliver(url);
}
