#include "engine/EstimateScore.h"

#include "model/BoardTypes.h"

#include <QStringList>

namespace {

double PointsOf(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? value : 0.0;
}

} // namespace

std::optional<EstimateResult> ParseEstimateResult(const QString& body)
{
    const QStringList fields = body.split(QLatin1Char('|'));
    if (fields.size() < 4)
        return std::nullopt;
    EstimateResult result;
    bool whiteOk = false;
    bool blackOk = false;
    result.WhiteScore = fields[1].toInt(&whiteOk);
    result.BlackScore = fields[2].toInt(&blackOk);
    result.Digits = fields[3];
    if (!whiteOk || !blackOk || result.Digits.size() != kBoardPoints)
        return std::nullopt;
    return result;
}

EstimateTotals EstimateTotalsOf(const EstimateResult& result, int blackTaken, int whiteTaken,
                                const QString& komiText, const QString& bonusText)
{
    EstimateTotals totals{double(result.WhiteScore + blackTaken),
                          double(result.BlackScore + whiteTaken)};
    const double komi = PointsOf(komiText);
    if (komi != 0.0) {
        totals.Black -= komi;
        return totals;
    }
    const QString bonus = bonusText.trimmed();
    if (bonus.startsWith(QLatin1Char('-')))
        totals.White += PointsOf(bonus.mid(1));
    else
        totals.Black += PointsOf(bonus);
    return totals;
}
