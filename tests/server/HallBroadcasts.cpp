#include "HallServer.h"
#include "net/FrameWriter.h"

// A broadcast (1,27) that a client sends, an operator's or a member's paid
// message, reaches every connected client as (1,28).
namespace {

void SetUpBroadcasts(HallServer& hall)
{
    hall.on(1, 27, [](HallServer& hall, const HallRequest& r) {
        hall.log(r.client.memberId + QStringLiteral(" broadcasts ") + r.field(1));
        for (const HallClient* c : hall.clients())
            c->send(1, 28, BodyText::JoinList({r.field(1)}));
    });
}

const HallServer::Registration registration(SetUpBroadcasts);

} // namespace
