/*
 * Works out the jump offer from the winner and the member's id, and goes on to the question and
 * the answer only when the result is WinnerAsked.
 */
#include "JumpChanceQuestion.h"

#include "Catalogue.h"
#include "protocol/BuildersPlay.h"
#include "services/DialogService.h"
#include "session/ClientState.h"
#include "session/TMyInfo.h"
#include "system/Sounds.h"

namespace {

constexpr int QuestionText2 = 337;

} // namespace

JumpChance::Offer AskJumpChance(ClientState& state, const JumpChance::Winner& winner, int hall,
                                int roomKind, int room)
{
    const JumpChance::Offer offer =
        JumpChance::OfferAtGameEnd(winner, state.MyInfo.UserId, hall, roomKind, state.PJumpInfo);
    // In the other cases nothing is asked or sent, and the caller acts on the returned offer.
    if (offer != JumpChance::Offer::WinnerAsked)
        return offer;
    const bool yes = ShowMessageDialog(MessageBox::KindSelection, MessageText2(QuestionText2),
                                       MessageBox::ButtonsYesNo);
    if (yes)
        Sounds::Play(QStringLiteral("wavjumpstart"));
    // A No is sent too, as 0; the returned offer is the same for either answer.
    SendJumpChoice(roomKind, hall, room, yes ? 1 : 0);
    return offer;
}
