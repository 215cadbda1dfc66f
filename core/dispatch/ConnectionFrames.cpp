#include "Catalogue.h"
#include "Codec.h"
#include "Fields.h"
#include "Sites.h"
#include "dispatch/DispatchHelpers.h"
#include "dispatch/Dispatcher.h"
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

using namespace DispatchHelpers;
using namespace MessageBox;

void Dispatcher::HandleConnectionFrame(const TRRUrl& url)
{
    using namespace Incoming::Connection;
    const QString body = Text(url.Body);
    if (url.Status != Protocol::StatusOk) {
        // The server answers hello with these when it has no error text for
        // them; the login goes ahead as after an accepted hello.
        const QString code = GetField(body, 1);
        if (code == QLatin1String("109") || code == QLatin1String("99"))
            SendLogin(m_state.MyInfo.UserId, m_state.MyInfo.Password);
        else
            Notice(ErrorMessage(body));
        return;
    }
    if (m_routes.Deliver(url))
        return;
    switch (url.Minor) {
    case HelloAccepted:
        SendLogin(m_state.MyInfo.UserId, m_state.MyInfo.Password);
        break;
    case FtpInfo:
        m_state.FTPInfo = {GetField(body, 1), GetField(body, 2), GetField(body, 3),
                           GetField(body, 4)};
        break;
    default:
        break;
    }
}
