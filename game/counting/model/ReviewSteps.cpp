/*
 * Turns the member's review actions into messages to the room. Apart from Close, which drops the
 * local variation, the steps only send and leave record and board as they are. Move numbers go out
 * without the handicap stones, converted by ReviewRecord.
 */
#include "model/ReviewSteps.h"

#include "model/ReviewSender.h"
#include "model/RoomGame.h"

void ReviewSteps::Request()
{
    m_sender.SendReviewRequest(m_game.OwnId());
}

void ReviewSteps::AskState()
{
    m_sender.SendReviewStateRequest();
}

void ReviewSteps::First()
{
    m_sender.SendReviewGoTo(1);
}

void ReviewSteps::Previous()
{
    m_sender.SendReviewPrevious();
}

void ReviewSteps::Next()
{
    m_sender.SendReviewNext();
}

void ReviewSteps::Last()
{
    m_sender.SendReviewGoTo(ReviewRecord::LastMove(m_game.Record().Moves));
}

void ReviewSteps::Redraw()
{
    m_sender.SendReviewRedraw();
}

void ReviewSteps::GoTo(int typed)
{
    m_sender.SendReviewGoTo(ReviewRecord::TypedMove(typed, m_game.Record().Moves));
}

void ReviewSteps::PlaceStone(int row, int column, int colour)
{
    // StoneToSend checks the room state and the host; an empty text means the click is dropped.
    const QString stone =
        m_game.Review().StoneToSend(m_game.Info().RoomState, m_game.OwnId(), row, column, colour);
    if (!stone.isEmpty())
        m_sender.SendReviewStone(stone);
}

void ReviewSteps::Answer(bool yes)
{
    m_sender.SendReviewAnswer(yes ? 1 : 0);
}

// The id of the member who offered goes back with a refusal as well as with a yes.
void ReviewSteps::AnswerHandOver(bool yes, const QString& hostId)
{
    m_sender.SendReviewHostChange(yes ? NewHost : Refused, hostId);
}

void ReviewSteps::OfferDirection(const QString& userId)
{
    m_sender.SendReviewHostChange(Offered, userId);
}

bool ReviewSteps::Close()
{
    m_game.Review().Close();
    // The variation is already gone for everyone at this point, but the end is sent for the
    // director alone.
    if (!m_game.Review().IsHost(m_game.OwnId()))
        return false;
    m_sender.SendReviewEnd();
    return true;
}
