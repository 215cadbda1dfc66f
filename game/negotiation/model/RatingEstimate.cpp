/*
 * Estimates the rating points a member would win or lose under the proposed conditions.
 * EstimateRating first rules out classes and rank gaps that show nothing, then turns the advantage
 * into an expected score and splits the stake by it.
 */
#include "model/RatingEstimate.h"

#include <array>

namespace {

// Expected score in hundredths for an advantage of -4 ... 4, kept whole so
// that 100 x (1 - 0.93) comes out as 7.
constexpr std::array<int, 9> kExpected = {3, 7, 16, 30, 50, 70, 84, 93, 97};
constexpr int kMostDistance = 3;

} // namespace

int RatingAdvantage(const RatingInput& input)
{
    int stones = 0;
    if (input.type == GameType::OneStone)
        stones = 1;
    else if (input.type == GameType::Handicap)
        stones = input.stones;
    if (input.ownStone == OwnStone::White)
        stones = -stones;
    else if (input.ownStone == OwnStone::Automatic)
        stones = 0;
    // A lower position is the stronger one. At position 12 against 10 with two stones as Black, 10
    // - 12 + 2 = 0, an even game.
    return input.opponentPosition - input.myPosition + stones;
}

int ExpectedScore(int advantage, int myGrade)
{
    if (advantage >= -4 && advantage <= 4)
        return kExpected[advantage + 4];
    if ((advantage == 5 || advantage == -5) && myGrade < 100)
        return advantage == 5 ? 100 : 0;
    return -1;
}

RatingEstimate EstimateRating(const RatingInput& input)
{
    const auto classWithout = [](int c) { return c == 1 || c == 4 || c == 5; };
    const ClassButton button = ClassButtonOf(input.gameClass);
    const bool rated = button == ClassButton::Contend || button == ClassButton::Betting ||
                       button == ClassButton::RoomBet;
    if (classWithout(input.myMemberClass) || classWithout(input.opponentMemberClass) || !rated ||
        RankDistance(input.opponentPosition, input.myPosition) > kMostDistance)
        return {};
    if (input.ownStone == OwnStone::Automatic)
        return {RatingEstimate::Show::Untouched};

    // Outside positions 9 to 45 the stake is 0, so both values show as 0.
    const int k = input.myPosition >= 9 && input.myPosition <= 45 ? 100 : 0;
    const int expected = ExpectedScore(RatingAdvantage(input), input.myGrade);
    RatingEstimate estimate{RatingEstimate::Show::Values};
    // An expected score of -1 leaves win and loss at 0, yet they are still shown. With 93
    // expected, a win gives 7 and a loss costs 93.
    if (expected >= 0) {
        estimate.win = k * (100 - expected) / 100;
        estimate.loss = k * expected / 100;
    }
    const bool amateurText = input.opponentGradeText.contains(QLatin1Char('K')) ||
                             input.opponentGradeText.contains(QLatin1Char('D'));
    if (amateurText && input.myGrade < 100)
        return {};
    return estimate;
}
