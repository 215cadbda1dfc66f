/*
 * Passes a room invitation from one hall client to another, looking the invitee up by the member
 * id in field 4.
 */
#include "HallRecords.h"
#include "HallServer.h"
#include "protocol/Protocol.h"

namespace {

using namespace Protocol;
using HallRecords::Body;

void SetUpRoomTools(HallServer& hall)
{
    // The invitation reaches the invitee with the inviter's record.
    hall.on(1, Service::Invitation, [](HallServer& hall, const HallRequest& r) {
        // An invitee who is not connected gets nothing, and the inviter is sent no error.
        HallClient* invitee = hall.client(r.field(4));
        if (!invitee)
            return;
        const QString inviter = r.client.memberId;
        invitee->send(1, Incoming::Service::RoomInvitation,
                      Body({r.field(1), r.field(2), r.field(3), inviter, inviter, QString(),
                            QStringLiteral("35"), QStringLiteral("KR"), r.field(5), r.field(6)}));
    });
}

const HallServer::Registration registration(SetUpRoomTools);

} // namespace
