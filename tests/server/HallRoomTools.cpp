#include "HallRecords.h"
#include "HallServer.h"
#include "protocol/Protocol.h"

namespace {

using namespace Protocol;
using HallRecords::Body;

void SetUpRoomTools(HallServer& hall)
{
    // The members of the hall the room's invitation may name, to the dialog that asked.
    hall.onRoom(Room::InviteList, [](HallServer& hall, const HallRequest& r) {
        QList<QStringList> records;
        for (const HallClient* c : hall.clientsInHall(r.fieldInt(1)))
            if (c != &r.client)
                records << HallRecords::UserRecord(*c);
        r.answer(r.major, Room::InviteList, HallRecords::Page(1, 1, records));
    });
    // The invitation reaches the invitee with the inviter's record.
    hall.on(1, Service::Invitation, [](HallServer& hall, const HallRequest& r) {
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
