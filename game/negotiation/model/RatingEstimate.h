#pragma once

#include "model/GameConditions.h"

#include <QString>

// What the negotiation shows as the rating change for a win and a loss.
struct RatingInput
{
    QString gameClass;
    int myMemberClass = 0;
    int opponentMemberClass = 0;
    int myGrade = 0; // grade code, 100 added for a provisional rank
    int myPosition = 0;
    int opponentPosition = 0;
    GameType type = GameType::Even;
    int stones = 0; // of a handicap game
    OwnStone ownStone = OwnStone::Black;
    QString opponentGradeText; // as the dialog shows it
};

struct RatingEstimate
{
    enum class Show
    {
        Untouched, // the fields keep what they show
        Empty,
        Values,
    };
    Show show = Show::Empty;
    int win = 0;
    int loss = 0;
    friend bool operator==(const RatingEstimate&, const RatingEstimate&) = default;
};

// The member's advantage in steps: ranks (positive when the member is
// stronger) and the stones in the member's favour.
int RatingAdvantage(const RatingInput& input);
// The expected score in hundredths, or -1 when the estimate gives nothing.
int ExpectedScore(int advantage, int myGrade);
RatingEstimate EstimateRating(const RatingInput& input);
