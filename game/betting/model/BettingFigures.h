#pragma once

#include <QString>
#include <QStringList>

// The figures that the betting window shows and the rules of a bet, as plain
// functions over the texts of the betting record.
namespace BettingFigures {

constexpr int BarMaximum = 1000;
// Up to this move a blind betting game shows only the combined pool.
constexpr int BlindLastMove = 70;

// A side's share of the pool as a bar position, ten times the percentage,
// held to 0 .. BarMaximum; an unreadable share is 0.
int BarPosition(const QString& rate);

// The avatar animation variant of each side; empty hides that side's animation.
struct Reactions
{
    QString black;
    QString white;
};
// The leader is the side with the higher bar; equal bars show no animation.
Reactions ReactionVariants(int blackPosition, int whitePosition);
// A side's variant in a covered blind game from a draw of 1 .. 3.
QString BlindVariant(int draw);
// A blind betting game ("3") hides its figures up to move 70 while it runs.
bool BlindCovered(const QString& blindChar, int moveNumber, int roomState);
bool GameOver(int roomState);

// The largest bet for a balance: half from 2000 points, everything below
// 1000, else 1000; nothing for a negative balance.
qint64 MaxBet(qint64 points);
// Whether the bet may still grow at this move for this member class.
bool CanAddToBet(int memberClass, int moveLimitCount);
// The amount after one step button: unchanged when it would pass maxBet.
qint64 AddStep(qint64 amount, qint64 step, qint64 maxBet);

// A 64-bit text of the record as a number; 0 when it is not one.
qint64 Amount(const QString& text);
QString PointsText(const QString& total);
QString OddsText(const QString& odds);
QString BettorsText(const QString& count);
// The combined pool and bettors of a covered blind game.
QString PoolText(const QString& blackTotal, const QString& whiteTotal);
QString PoolBettorsText(const QString& blackBettors, const QString& whiteBettors);

struct Captions
{
    QString myBetting;
    QString results;
};
// The streak-match classes have captions of their own.
Captions CaptionsFor(const QString& classChar);

bool HasPrediction(const QString& whitePrediction);
QString PredictionText(const QString& whitePrediction, const QString& blackPrediction);
QString DanBettorsText(const QString& count);
QString KyuBettorsText(const QString& count);
// "N" is N dan, "-N" N kyu.
QString AverageText(const QString& average);

// The animation file of a code and variant in the program folder; empty
// when the code has no family.
QString AnimationFile(const QString& programDir, int avatarCode, const QString& variant);

// The captions of a counted caption list ("|4|a|b|c|d|"; in the editions of
// comma lists "4,a,b,c,d").
QStringList ColumnCaptions(const QString& text, bool commaCaptions);

} // namespace BettingFigures
