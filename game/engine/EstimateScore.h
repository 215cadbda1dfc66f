#pragma once

#include <QString>
#include <optional>

// The fields of an estimate's answer "|white score|black score|digits|".
struct EstimateResult
{
    int WhiteScore = 0;
    int BlackScore = 0;
    QString Digits; // 361 owners column by column: 0 neutral, 1 white, 2 black
};
std::optional<EstimateResult> ParseEstimateResult(const QString& body);

// Both sides' totals of an estimate: area scores, prisoners, and the komi
// taken from black; a bonus counts only in a game without komi, for white
// when written with a leading '-'. Komi and bonus are read as numbers, so
// "0", "0.00" and a blank all mean none.
struct EstimateTotals
{
    double White = 0;
    double Black = 0;
};
EstimateTotals EstimateTotalsOf(const EstimateResult& result, int blackTaken, int whiteTaken,
                                const QString& komiText, const QString& bonusText);
