#pragma once

#include <QString>

class RoomGame;
class ReviewSender;

// What the member asks of a game's review: the director's steps through the
// record, his stones, the answers to the review's questions and the hand-over
// of its direction. The game keeps the review and its record; the window asks
// the member and shows.
class ReviewSteps
{
public:
    // The modes of a hand-over, as the room sends and answers them.
    enum HostMode
    {
        Refused = 0,
        NewHost = 1,
        Offered = 2
    };

    ReviewSteps(RoomGame& game, ReviewSender& sender) : m_game(game), m_sender(sender) {}

    // A player's request for a review of the game.
    void Request();
    // The state of the review in progress, which the game wants when the member joins it.
    void AskState();
    void First();
    void Previous();
    void Next();
    void Last();
    void Redraw();
    // The move typed beside the buttons, at least the first.
    void GoTo(int typed);
    // A click on the board: the director's stone, nothing from anyone else
    // or outside a review in progress.
    void PlaceStone(int row, int column, int colour);
    // The answer to a player's request for a review.
    void Answer(bool yes);
    // The answer to the direction offered by hostId.
    void AnswerHandOver(bool yes, const QString& hostId);
    void OfferDirection(const QString& userId);
    // The close button drops the variation; the director ends the review for
    // the room, and false says the member directs none and leaves the room.
    bool Close();

private:
    RoomGame& m_game;
    ReviewSender& m_sender;
};
