/*
 * Turns the texts of a betting record into numbers, bar positions and captions, and holds the
 * limits of a bet. No function keeps state that changes between calls. Texts that must be added or
 * grouped go through Count, which reads an unparsable one as 0, while odds, single bettor counts
 * and predictions are shown as they came. Bar positions feed ReactionVariants, and GameOver lifts
 * the cover that BlindCovered reports.
 */
#include "model/BettingFigures.h"

#include "Fields.h"
#include "Sites.h"
#include "model/CaptionList.h"
#include "records/AvatarCodes.h"
#include "records/Betting.h"

#include <QtGlobal>
#include <climits>
#include <cmath>
#include <limits>

namespace BettingFigures {

namespace {

const QString kPoints = QStringLiteral(" 점");
const QString kPeople = QStringLiteral(" 명");

qint64 Count(const QString& text)
{
    bool ok = false;
    const qint64 value = TextToInt64(text, &ok);
    return ok ? value : 0;
}

} // namespace

int BarPosition(const QString& rate)
{
    bool ok = false;
    const double value = rate.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return 0;
    // The clamp works on the double, before the cast, because casting a value too large for int is
    // undefined. "52.34" gives 523 and "120" gives 1000.
    return int(qBound(0.0, std::round(value * 10.0), double(BarMaximum)));
}

Reactions ReactionVariants(int blackPosition, int whitePosition)
{
    // Positions are tenths of a percent, so the 200 steps are gaps of 20 percentage points. Black
    // at 650 and white at 350 differ by 300, which gives black "6" and white "3".
    const int d = qAbs(blackPosition - whitePosition);
    if (d == 0)
        return {};
    QString leader, other;
    if (d < 200) {
        leader = other = QStringLiteral("1");
    } else if (d < 400) {
        leader = QStringLiteral("6");
        other = QStringLiteral("3");
    } else if (d < 600) {
        leader = QStringLiteral("8");
        other = QStringLiteral("9");
    } else {
        leader = QStringLiteral("4");
        other = QStringLiteral("5");
    }
    if (blackPosition > whitePosition)
        return {leader, other};
    return {other, leader};
}

QString BlindVariant(int draw)
{
    return draw == 1 ? QStringLiteral("1") : QStringLiteral("6");
}

bool GameOver(int roomState)
{
    return roomState >= 5 && roomState <= 7;
}

bool BlindCovered(const QString& blindChar, int moveNumber, int roomState)
{
    // The limit is inclusive: move 70 is still covered and move 71 is not. A finished game is
    // uncovered at any move.
    return blindChar == QLatin1String("3") && moveNumber <= BlindLastMove && !GameOver(roomState);
}

qint64 MaxBet(qint64 points)
{
    if (points < 0)
        return 0;
    // The three ranges meet at 1000: 999 points allow 999, 1000 to 1999 allow 1000, 2000 allow
    // 1000 and 3001 allow 1500.
    if (points >= 2000)
        return points / 2;
    if (points < 1000)
        return points;
    return 1000;
}

bool CanAddToBet(int memberClass, int moveLimitCount)
{
    const int limit = memberClass == 3 ? Betting::RestrictedMoveLimit : Betting::MoveLimit;
    return moveLimitCount <= limit;
}

qint64 AddStep(qint64 amount, qint64 step, qint64 maxBet)
{
    // Comparing with maxBet - step keeps amount + step from being computed when it could overflow.
    // A step is taken whole or not at all: with a ceiling of 1000 and a step of 100, 900 becomes
    // 1000 but 950 stays 950.
    if (step <= 0 || amount > maxBet - step)
        return amount;
    return amount + step;
}

qint64 Amount(const QString& text)
{
    return Count(text);
}

QString PointsText(const QString& total)
{
    return FormatThousands(Amount(total)) + kPoints;
}

QString OddsText(const QString& odds)
{
    return odds + QStringLiteral(" 배");
}

QString BettorsText(const QString& count)
{
    return count + kPeople;
}

QString PoolText(const QString& blackTotal, const QString& whiteTotal)
{
    // Raising negative totals to 0 also keeps the overflow test below valid, since max() - white
    // cannot itself wrap once white is 0 or more.
    const qint64 black = qMax<qint64>(0, Amount(blackTotal));
    const qint64 white = qMax<qint64>(0, Amount(whiteTotal));
    // Two server totals near the 64-bit limit must not wrap into a negative pool.
    const qint64 pool = black > std::numeric_limits<qint64>::max() - white
                            ? std::numeric_limits<qint64>::max()
                            : black + white;
    return FormatThousands(pool) + kPoints;
}

QString PoolBettorsText(const QString& blackBettors, const QString& whiteBettors)
{
    // Each count is held to the int range but added in 64 bits, so the sum cannot overflow.
    const qint64 black = qBound(qint64(0), Count(blackBettors), qint64(INT_MAX));
    const qint64 white = qBound(qint64(0), Count(whiteBettors), qint64(INT_MAX));
    return QString::number(black + white) + kPeople;
}

Captions CaptionsFor(const QString& classChar)
{
    static const QString streak = QStringLiteral("68bcdefghik");
    // The length test is needed because contains() would also accept an empty text or a run such
    // as "bc".
    if (classChar.size() == 1 && streak.contains(classChar))
        return {QStringLiteral("나의 연승전 베팅정보"), QStringLiteral("연승전 승패")};
    return {QStringLiteral("나의 베팅정보"), QStringLiteral("베팅대국 승패")};
}

bool HasPrediction(const QString& whitePrediction)
{
    // Compares the text, not its value: only the exact "0.0" stands for no prediction.
    return whitePrediction != QLatin1String("0.0");
}

QString PredictionText(const QString& whitePrediction, const QString& blackPrediction)
{
    if (!HasPrediction(whitePrediction))
        return QStringLiteral("승부 예측 자료가 없습니다");
    return whitePrediction + QStringLiteral("% : ") + blackPrediction + QLatin1Char('%');
}

QString DanBettorsText(const QString& count)
{
    return QStringLiteral("단 : ") + count + QStringLiteral("명");
}

QString KyuBettorsText(const QString& count)
{
    return QStringLiteral("급 : ") + count + QStringLiteral("명");
}

QString AverageText(const QString& average)
{
    const QString prefix = QStringLiteral("평균기력 : ");
    // The sign only selects the unit and is dropped from the text: "-3" reads 3급, "2.5" reads
    // 2.5단.
    if (average.startsWith(QLatin1Char('-')))
        return prefix + average.mid(1) + QStringLiteral("급");
    return prefix + average + QStringLiteral("단");
}

QString AnimationFile(const QString& programDir, int avatarCode, const QString& variant)
{
    return AvatarCodes::AnimationFile(programDir, avatarCode, variant);
}

QStringList ColumnCaptions(const QString& text, bool commaCaptions)
{
    return CountedCaptions(text, commaCaptions ? QLatin1Char(',') : QLatin1Char('|'));
}

} // namespace BettingFigures
