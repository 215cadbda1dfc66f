#include "GameRooms.h"

#include "TfrmBadukRoom.h"
#include "TfrmMatchBaduk.h"
#include "TfrmMsgMatch.h"
#include "dispatch/DispatchHelpers.h"
#include "dispatch/WindowRegistry.h"
#include "records/SharedGlobals.h"

#include <memory>

RoomWindow* GameRooms::CreateGameRoom(const RoomOpening& room)
{
    return new TfrmBadukRoom(room.hall, room.room);
}

void GameRooms::CloseMatchMessage()
{
    TfrmMsgMatch::CloseCurrent();
}

void GameRooms::ShowMatchOffer(const MatchOfferWindow& offer)
{
    TfrmMsgMatch::ShowOffer(offer);
}

void GameRooms::ShowMatchWaiting(int hall, int hallKind, const QString& otherId, int room)
{
    TfrmMsgMatch::ShowWaiting(hall, hallKind, otherId, room);
}

void GameRooms::RunNegotiation(const NegotiationSetup& setup)
{
    QWidget* main = DispatchHelpers::MainWindow();
    auto dialog = std::make_unique<TfrmMatchBaduk>(setup, main);
    if (main) {
        const QRect m = main->geometry();
        dialog->move(m.left() + (m.width() - dialog->width()) / 2,
                     m.top() + (m.height() - dialog->height()) / 2);
    }
    dialog->SetupStage(setup.stage);
    dialog->exec();
}

namespace {

TfrmMatchBaduk* OpenNegotiation()
{
    return qobject_cast<TfrmMatchBaduk*>(Windows().Window(NegotiationWindow));
}

} // namespace

void GameRooms::ShowOpponentRecord(const QString& body)
{
    if (TfrmMatchBaduk* dialog = OpenNegotiation())
        dialog->ShowOpponentRecord(body);
}

void GameRooms::ShowOpponentProfile(const QString& body)
{
    if (TfrmMatchBaduk* dialog = OpenNegotiation())
        dialog->ShowOpponentProfile(body);
}
