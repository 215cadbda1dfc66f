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
#include "records/SharedGlobals.h"
#include "services/CommunityService.h"
#include "services/GameService.h"
#include "services/LobbyService.h"
#include "services/LoginService.h"
#include "services/ReviewService.h"
#include "services/Services.h"
#include "session/TMyInfo.h"
#include "system/UrlOpener.h"
#include "windows/DialogService.h"

using namespace DispatchHelpers;
using namespace MessageBox;

void Dispatcher::DistributeNotice(int kind, const QString& text)
{
    const QByteArray bytes = Codec::Encode(QString::number(kind % 10) + text);
    // Handles are taken first: a window may close while it shows the notice.
    QList<qint32> targets{Services::Lobby().LobbyWindow()};
    for (int i = 1; i <= RoomInfo.Count && i <= TRoomInfo::Capacity; ++i)
        targets << RoomInfo.Handle[i];
    for (qint32 target : targets)
        Deliver(target, DataCode::Notice, bytes);
}

void Dispatcher::SendCloseRequest(qint32 window)
{
    Deliver(window, DataCode::Close, QByteArrayLiteral("Close"));
}

void Dispatcher::SendRestoreRequest(qint32 window)
{
    Deliver(window, DataCode::Restore, QByteArrayLiteral("WindowNormal"));
}

void Dispatcher::ForwardChatBanList(qint32 window, const QByteArray& body)
{
    Deliver(window, Incoming::Service::ChatBanList, body);
}
